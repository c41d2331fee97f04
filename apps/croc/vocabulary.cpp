/*
 * Builds the help text for the script language by asking a real runner on a real game World what
 * it knows, so the list follows the registered modules. The entries are grouped by section and
 * laid out in two columns.
 */
#include "apps/croc/vocabulary.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "apps/croc/game_world.hpp"
#include "engine/script/script_runner.hpp"
#ifdef CROC_WINDOW
#include "apps/croc/window/window_commands.hpp"
#endif

namespace croc::app {

void addWindowOnlyCommands([[maybe_unused]] ScriptRunner& runner) {
#ifdef CROC_WINDOW
    // There is no window session to pass, hence the null.
    window::addWindowCommands(runner, nullptr);
#endif
}

std::string vocabularyText() {
    auto world = makeGameWorld({});
    // The runner refers to the world, so the world is declared first and destroyed last. Nothing
    // is played, so no output stream is given.
    ScriptRunner runner(*world, nullptr);
    addWindowOnlyCommands(runner);
    const std::vector<ScriptRunner::Entry> entries = runner.vocabulary();

    // Sections in the order they were first registered, their entries in registration order.
    std::vector<std::string> sections;
    std::size_t width = 0;
    for (const auto& e : entries) {
        if (std::find(sections.begin(), sections.end(), e.section) == sections.end())
            sections.push_back(e.section);
        width = std::max(width, e.usage.size());
    }
    // The cap keeps a single long usage from pushing all the help text far to the right.
    width = std::min<std::size_t>(width, 44);
    std::string out;
    for (const auto& section : sections) {
        out += (out.empty() ? "" : "\n") + section + "\n";
        for (const auto& e : entries) {
            if (e.section != section) continue;
            // A usage longer than the column takes a line of its own, and its help follows on the
            // next line, indented to the same column. With the width at 44, a usage of 50
            // characters is split this way.
            out += e.usage.size() <= width ? fmt::format("  {:<{}}  {}\n", e.usage, width, e.help)
                                           : fmt::format("  {}\n  {:<{}}  {}\n", e.usage, "", width, e.help);
        }
    }
#ifndef CROC_WINDOW
    out += "\nthe window's commands (croc play --script) are not in this build\n";
#endif
    return out;
}

}  // namespace croc::app

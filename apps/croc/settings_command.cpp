/*
 * Opens one settings store, performs the named action on it and prints what the store has to
 * report. Values go to stdout and reports to stderr, so output can be piped. The result is 1 when
 * a set or a flush fails.
 */
#include <iostream>

#include "apps/croc/commands.hpp"
#include "engine/store/settings_store.hpp"

namespace croc::app {

int settingsCommand(const SettingsOptions& o) {
    SettingsStore store(o.file.empty() ? defaultSettingsPath() : std::filesystem::path(o.file));
    int code = 0;
    if (o.action == "show") {
        std::cout << "# " << store.file().string() << "\n";
        for (const auto& [key, value] : store.entries())
            std::cout << key << " = " << value << "\n";
    } else if (o.action == "get") {
        std::cout << store.get(o.key) << "\n";
    } else if (o.action == "set") {
        // The caller must have filled value for this action.
        if (!store.set(o.key, *o.value)) code = 1;
    } else if (o.action == "reset") {
        store.clear();
    }
    // Only the actions that change the store are flushed; show and get leave the file alone.
    if ((o.action == "set" || o.action == "reset") && !store.flush()) code = 1;
    for (const auto& report : store.takeReports())
        std::cerr << report << "\n";
    return code;
}

}  // namespace croc::app

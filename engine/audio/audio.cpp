/*
 * Advances the playing audio sources each frame and holds the master volume and pause. Clips are
 * read from assets as a name and a length, and scripts can check volume, pause and whether an
 * object's source plays. Registration makes the clip section, the component and the expectations
 * known to a registry, while installation gives one World its Audio system.
 */
#include "engine/audio/audio.hpp"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/errors.hpp"
#include "engine/data/asset_entries.hpp"
#include "engine/scene/asset_table.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script_runner.hpp"

namespace croc {

void Audio::setMasterVolume(float volume) {
    // NaN fails both range comparisons and would pass through unchanged, so it is tested first and
    // becomes silence.
    masterVolume_ = std::isnan(volume) ? 0.0f : volume < 0 ? 0.0f : volume > 1 ? 1.0f : volume;
}

void Audio::frame(double) {
    // Returning before the list is touched freezes every source at its position and keeps it
    // listed, so clearing the flag lets it carry on.
    if (paused_) return;
    // The scaled step passed in is ignored, so slow motion or a time scale of 0 does not affect
    // sound.
    const double dt = world_.clock().unscaledDeltaTime();
    // The second function tells the list which sources are still playing after the step; the
    // others are dropped and join again when they next start.
    sources_.forEach([dt](AudioSource& s) { s.advance(dt); },
                     [](const AudioSource& s) { return s.isPlaying(); });
}

namespace {

void readClips(const nlohmann::json& section, AssetTable& table, ReadContext& ctx) {
    assets::readEntries(section, [&](const std::string& name, const nlohmann::json& entry) {
        assets::allowOnly(entry, {"length"});
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        float length = 0;
        assets::required(entry, "length", length, ctx);
        // Written as a negation so that NaN is refused too; a length of 0 is allowed.
        if (!(length >= 0)) throw DataError("a clip's length cannot be negative", "/length");
        clip->length = length;
        table.add<AudioClip>(name, std::move(clip));
    });
}

Audio& audioOf(ScriptRunner& r) {
    return ScriptRunner::need(r.world().system<Audio>(), "audio");
}

void addExpectations(ScriptRunner& runner) {
    using Found = std::optional<std::string>;
    runner.section("audio (engine/audio)");
    runner.addExpectation("expect volume N [TOL]", "the master volume, within TOL (0.0001)",
                          [](ScriptRunner& r, const ScriptRunner::Args& a) -> Found {
                              r.require(a, 1);
                              // The tolerance matters because a float cannot hold a value such as
                              // 0.3 exactly.
                              double tol = ScriptRunner::tolerance(a, 1);
                              float v = audioOf(r).masterVolume();
                              if (std::fabs(v - ScriptRunner::number(a[0])) <= tol) return std::nullopt;
                              return fmt::format("{}", v);
                          });
    runner.addExpectation("expect paused true|false", "all sound is paused, or not",
                          [](ScriptRunner& r, const ScriptRunner::Args& a) -> Found {
                              r.require(a, 1);
                              bool v = audioOf(r).paused();
                              // An empty result means that the expectation holds; otherwise the
                              // text is the state actually found.
                              return v == ScriptRunner::boolean(a[0]) ? Found{} : Found{v ? "true" : "false"};
                          });
    runner.addExpectation("expect playing OBJ true|false", "the object's audio source is playing, or not",
                          [](ScriptRunner& r, const ScriptRunner::Args& a) -> Found {
                              r.require(a, 2);
                              SceneObject& o = r.object(a[0]);
                              auto* source = o.getComponent<AudioSource>();
                              // An object without a source is a script error, so "expect playing
                              // OBJ false" does not pass on it.
                              if (source == nullptr)
                                  throw ScriptError(fmt::format("'{}' has no AudioSource", o.path()));
                              bool v = source->isPlaying();
                              return v == ScriptRunner::boolean(a[1]) ? Found{} : Found{v ? "true" : "false"};
                          });
}

}  // namespace

void registerAudioTypes(TypeRegistry& registry) {
    // The component type stands for the whole registration: once it is known, the section and the
    // expectations are not added again.
    if (registry.find<AudioSource>() != nullptr) return;
    registry.addAssetSection("clips", &readClips);
    registry.add<AudioSource>("AudioSource");
    registry.addScriptCommands(&addExpectations);
}

void installAudio(World& world) {
    // A second call keeps the existing system with its volume, pause flag and playing sources.
    if (world.system<Audio>() == nullptr) world.addSystem(std::make_unique<Audio>(world));
}

}  // namespace croc

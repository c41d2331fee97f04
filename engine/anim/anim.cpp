/*
 * Plugs the animation module into the engine: registration gives the type registry two asset
 * readers, two component types and the script expectations, and installation gives a world the
 * system that steps them. The readers turn JSON entries into controllers and clips and store them
 * by name in the asset table. Each frame the system advances its animators and then its clip
 * players by the same time step. The expectations look an animator up by object and return nothing
 * on success or the actual value as text.
 */
#include "engine/anim/anim.hpp"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/errors.hpp"
#include "engine/data/asset_entries.hpp"
#include "engine/scene/asset_table.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script_runner.hpp"

namespace croc {

void AnimationSystem::frame(double scaledDt) {
    const auto dt = static_cast<float>(scaledDt);
    animators_.forEach([dt](Animator& a) { a.advance(dt); });
    players_.forEach([dt](LegacyAnimation& p) { p.advance(dt); });
}

namespace {

void readControllers(const nlohmann::json& section, AssetTable& table, ReadContext& ctx) {
    assets::readEntries(section, [&](const std::string& name, const nlohmann::json& entry) {
        table.add<AnimatorController>(name, AnimatorController::read(name, entry, ctx));
    });
}

void readClips(const nlohmann::json& section, AssetTable& table, ReadContext& ctx) {
    assets::readEntries(section, [&](const std::string& name, const nlohmann::json& entry) {
        assets::allowOnly(entry, {"length", "loop", "keys"});
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        assets::required(entry, "length", clip->length, ctx);
        // Written as a negated >= so that NaN is refused along with negative numbers; zero passes.
        // The length has to be known before the keys, because the pose track is read against it.
        if (!(clip->length >= 0)) throw DataError("a clip's length cannot be negative", "/length");
        assets::optional(entry, "loop", clip->loop, ctx);
        if (assets::has(entry, "keys"))
            assets::within(
                "/keys", [&] { clip->pose = PoseTrack::read(assets::at(entry, "keys"), clip->length, ctx); });
        // The clip enters the table only once all its fields are read, so an entry that throws
        // leaves no half-filled clip behind.
        table.add<AnimationClip>(name, std::move(clip));
    });
}

Animator& animatorOf(ScriptRunner& r, const std::string& ref) {
    SceneObject& o = r.object(ref);
    auto* a = o.getComponent<Animator>();
    if (a == nullptr) throw ScriptError(fmt::format("'{}' has no Animator", o.path()));
    return *a;
}

void addExpectations(ScriptRunner& runner) {
    using Found = std::optional<std::string>;
    runner.section("animation (engine/anim)");
    runner.addExpectation("expect animstate OBJ STATE", "the object's animator is in STATE",
                          [](ScriptRunner& r, const ScriptRunner::Args& a) -> Found {
                              r.require(a, 2);
                              const std::string& state = animatorOf(r, a[0]).currentStateName();
                              // An empty optional means the expectation holds. On a mismatch the
                              // real state name is reported, with "no state" in place of an empty
                              // one.
                              return state == a[1] ? Found{} : Found{state.empty() ? "no state" : state};
                          });
    runner.addExpectation("expect animparam OBJ NAME VALUE [TOL]",
                          "an animator parameter (a number, or true|false) within TOL (0.0001)",
                          [](ScriptRunner& r, const ScriptRunner::Args& a) -> Found {
                              r.require(a, 3);
                              Animator& animator = animatorOf(r, a[0]);
                              double tol = ScriptRunner::tolerance(a, 3);
                              double want = a[2] == "true" || a[2] == "false"
                                                ? (ScriptRunner::boolean(a[2]) ? 1 : 0)
                                                : ScriptRunner::number(a[2]);
                              // Parameters of every kind are stored as floats, so one getter
                              // serves numbers and booleans alike. A parameter never set reads 0
                              // and thus matches "false". The tolerance also absorbs float
                              // rounding: 0.1 comes back about 1.5e-9 too large.
                              double v = animator.getFloat(a[1]);
                              return std::fabs(v - want) <= tol ? Found{} : Found{fmt::format("{}", v)};
                          });
}

}  // namespace

void registerAnimTypes(TypeRegistry& registry) {
    // Animator stands for the whole set: once it is registered, a repeated call adds no section,
    // type or command again.
    if (registry.find<Animator>() != nullptr) return;
    registry.addAssetSection("animations", &readClips);
    registry.addAssetSection("controllers", &readControllers);
    registry.add<Animator>("Animator");
    registry.add<LegacyAnimation>("LegacyAnimation");
    registry.addScriptCommands(&addExpectations);
}

void installAnim(World& world) {
    // Install the system before animators go live, since they look it up at that moment and are
    // not listed when it is absent.
    if (world.system<AnimationSystem>() == nullptr) world.addSystem(std::make_unique<AnimationSystem>());
}

}  // namespace croc

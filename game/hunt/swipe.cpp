/*
 * Turns finger drags into camera pitch and yaw, and reads and writes touch records as JSON so that
 * the remembered touch can be a field. A touch that begins is stored, a moved one is measured
 * against it, and an ended one clears it; there is a single stored start, shared by all fingers.
 * The angles build up in rotX and rotY, which are taken from the camera once at start and then
 * overwrite its rotation.
 */
#include "game/hunt/swipe.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/errors.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc {

void FieldTraits<Touch>::read(Touch& v, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_object())
        throw DataError("expected a touch record (an object), found " + std::string(j.type_name()));
    // Filled as a local and copied out last, so a record that fails halfway leaves `v` untouched;
    // absent keys keep the defaults of Touch.
    Touch t;
    for (const auto& [key, value] : j.items()) {
        try {
            if (key == "id") {
                fields::read(t.id, value, ctx);
            } else if (key == "position") {
                fields::read(t.position, value, ctx);
            } else if (key == "delta") {
                fields::read(t.delta, value, ctx);
            } else if (key == "phase") {
                std::string name;
                fields::read(name, value, ctx);
                bool known = false;
                for (TouchPhase p :
                     {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended}) {
                    if (name == touchPhaseName(p)) {
                        t.phase = p;
                        known = true;
                    }
                }
                if (!known)
                    throw DataError("expected \"began\", \"moved\", \"stationary\" or \"ended\", found \"" +
                                    name + "\"");
            } else {
                throw DataError("unknown field '" + key + "' of a touch record");
            }
        } catch (DataError& e) {
            // Puts the key in front of the error's path before passing it on, so a fault inside
            // "position" is reported under that name.
            e.prependPath(pointerTo(key));
            throw;
        }
    }
    v = t;
}

void FieldTraits<Touch>::write(const Touch& v, nlohmann::json& out) {
    out = nlohmann::json::object();
    fields::write(v.id, out["id"]);
    fields::write(std::string(touchPhaseName(v.phase)), out["phase"]);
    fields::write(v.position, out["position"]);
    fields::write(v.delta, out["delta"]);
}

}  // namespace croc

namespace croc::game {

void swipe::describe(croc::TypeBuilder<swipe>& t) {
    CROC_FIELDS(t, intiTouch, cam, rotX, rotY, ori, rotspeed, dir);
    t.expect("cam is set", [](const swipe& s) -> std::optional<std::string> {
        if (!s.cam) return "no camera is set in 'cam': dragging turns nothing";
        return std::nullopt;
    });
}

void swipe::onCreated() {
    input_ = world().system<croc::Input>();
}

void swipe::onStarted() {
    ori = cam->transform().eulerAngles();
    rotX = ori.x;
    rotY = ori.y;
}

void swipe::onPhysicsStep() {
    if (input_ == nullptr) return;
    const float dt = deltaTime();
    for (const croc::Touch& touch : input_->touches()) {
        switch (touch.phase) {
            case croc::TouchPhase::Began:
                intiTouch = touch;
                break;
            case croc::TouchPhase::Moved: {
                // With the default speed and direction, a finger 100 pixels to the positive side
                // of its start gives dx = -100, so yaw grows by 30 degrees per second, or 0.6 in a
                // step of 0.02 s.
                const float dx = intiTouch.position.x - touch.position.x;
                const float dy = intiTouch.position.y - touch.position.y;
                rotX -= dy * dt * rotspeed * dir;
                rotY += dx * dt * rotspeed * dir;
                // The stored angle itself is clamped, so pushing against the limit piles up no
                // excess that must be dragged back first.
                rotX = croc::clamp(rotX, -pitchLimit, pitchLimit);
                cam->transform().setEulerAngles({rotX, rotY, 0});
                break;
            }
            case croc::TouchPhase::Ended:
                intiTouch = croc::Touch{};
                break;
            case croc::TouchPhase::Stationary:
                break;
        }
    }
}

}  // namespace croc::game

#include "engine/input/input.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/list.hpp"
#include "engine/scene/world.hpp"

namespace croc {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
    }
    return "?";
}

Input::Input() {
    // Fingers and keys are few; room reserved once keeps frames free of allocation.
    live_.reserve(10);
    touches_.reserve(10);
    pending_.reserve(32);
    carry_.reserve(32);
    deferredIds_.reserve(10);
    keys_.reserve(8);
    pendingKeys_.reserve(8);
    held_.reserve(8);
    changes_.reserve(8);
    pendingChanges_.reserve(16);
    carryChanges_.reserve(16);
}

const Touch& Input::touch(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= touches_.size())
        throwIndex(this, index, touches_.size());
    return touches_[static_cast<std::size_t>(index)];
}

bool Input::keyPressed(std::string_view name) const {
    return std::find(keys_.begin(), keys_.end(), name) != keys_.end();
}

bool Input::keyHeld(std::string_view name) const {
    return std::find(held_.begin(), held_.end(), name) != held_.end();
}

void Input::touchBegin(int id, Vec2 position) {
    pending_.push_back({EventKind::Begin, id, position});
}
void Input::touchMove(int id, Vec2 position) {
    pending_.push_back({EventKind::Move, id, position});
}
void Input::touchEnd(int id, Vec2 position) {
    pending_.push_back({EventKind::End, id, position});
}

void Input::pressKey(std::string_view name) {
    if (std::find(pendingKeys_.begin(), pendingKeys_.end(), name) == pendingKeys_.end())
        pendingKeys_.emplace_back(name);
}

void Input::keyDown(std::string_view name) {
    pendingChanges_.push_back({std::string(name), true});
}

void Input::keyUp(std::string_view name) {
    pendingChanges_.push_back({std::string(name), false});
}

void Input::releaseKeys() {
    pendingChanges_.clear();
    for (const std::string& key : held_)
        pendingChanges_.push_back({key, false});
}

void Input::setAxes(Vec2 axes) {
    pendingAxes_ = {clamp(axes.x, -1.0f, 1.0f), clamp(axes.y, -1.0f, 1.0f)};
}

Input::Live* Input::find(int id) {
    for (Live& l : live_)
        if (l.touch.id == id) return &l;
    return nullptr;
}

bool Input::deferred(int id) const {
    return std::find(deferredIds_.begin(), deferredIds_.end(), id) != deferredIds_.end();
}

bool Input::apply(const Event& e) {
    Live* l = find(e.id);
    switch (e.kind) {
        case EventKind::Begin:
            // A finger lifted this frame goes down again on the next one.
            if (l != nullptr && l->touch.phase == TouchPhase::Ended) return false;
            if (l == nullptr) {
                live_.push_back({});
                l = &live_.back();
            }
            l->touch = {e.id, TouchPhase::Began, e.position, Vec2(0)};
            l->lastFrame = e.position;
            return true;
        case EventKind::Move:
            if (l == nullptr || l->touch.phase == TouchPhase::Ended)
                return true;  // not down: nothing to move
            l->touch.position = e.position;
            if (l->touch.phase != TouchPhase::Began) {
                l->touch.delta = e.position - l->lastFrame;
                l->touch.phase = l->touch.delta == Vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
            }
            return true;
        case EventKind::End:
            if (l == nullptr || l->touch.phase == TouchPhase::Ended) return true;
            // Began shows for a whole frame before the end.
            if (l->touch.phase == TouchPhase::Began) return false;
            l->touch.phase = TouchPhase::Ended;
            l->touch.position = e.position;
            l->touch.delta = e.position - l->lastFrame;
            return true;
    }
    return true;
}

bool Input::applyKey(const KeyChange& c) {
    // A key changes once a frame at most, so a tap is held for a whole frame and a
    // key let go and pressed again between two frames is seen up on one of them.
    for (const KeyChange& seen : changes_)
        if (seen.name == c.name) return false;
    const auto held = std::find(held_.begin(), held_.end(), c.name);
    if (c.down) {
        if (held != held_.end()) return true;  // already held: the repeat changes nothing
        held_.push_back(c.name);
        changes_.push_back(c);
        if (!keyPressed(c.name)) keys_.push_back(c.name);
        return true;
    }
    if (held == held_.end()) return true;  // not held: nothing to lift
    held_.erase(held);
    changes_.push_back(c);
    return true;
}

void Input::applyKeys() {
    changes_.clear();
    carryChanges_.clear();
    for (const KeyChange& c : pendingChanges_) {
        // Once one change of a key waits, the later ones wait behind it, in order.
        const bool waiting = std::any_of(carryChanges_.begin(), carryChanges_.end(),
                                         [&](const KeyChange& w) { return w.name == c.name; });
        if (waiting || !applyKey(c)) carryChanges_.push_back(c);
    }
    std::swap(pendingChanges_, carryChanges_);
}

void Input::frameStart() {
    // Last frame's ended touches are gone; the others rest until an event moves them.
    std::erase_if(live_, [](const Live& l) { return l.touch.phase == TouchPhase::Ended; });
    for (Live& l : live_) {
        l.lastFrame = l.touch.position;
        l.touch.phase = TouchPhase::Stationary;
        l.touch.delta = Vec2(0);
    }

    carry_.clear();
    deferredIds_.clear();
    for (const Event& e : pending_) {
        if (deferred(e.id) || !apply(e)) {
            carry_.push_back(e);
            if (!deferred(e.id)) deferredIds_.push_back(e.id);
        }
    }
    std::swap(pending_, carry_);

    touches_.clear();
    for (const Live& l : live_)
        touches_.push_back(l.touch);

    std::swap(keys_, pendingKeys_);
    pendingKeys_.clear();
    applyKeys();
    axes_ = pendingAxes_;
}

void installInput(World& world) {
    if (world.system<Input>() == nullptr) world.addSystem(std::make_unique<Input>());
}

}  // namespace croc

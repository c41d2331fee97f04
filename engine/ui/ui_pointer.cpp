/*
 * Finds what lies under a screen point and turns finger and key events into button presses, slider
 * moves or game touches. Finger hits and key bindings go through the same scene walk, so both
 * agree on which element is in front. The router keeps one record for each finger that is down and
 * each bound key that is down. A record is stored before the bindings of its press run and removed
 * before those of its release, because a binding may change the scene or call back into the
 * router.
 */
#include "engine/ui/ui_pointer.hpp"

#include <algorithm>
#include <memory>

#include "engine/input/input.hpp"
#include "engine/scene/scene_walk.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_layer.hpp"

namespace croc {

namespace {

// True makes the walk skip the object and its whole subtree, so a disabled layer also hides the
// layers nested in it.
bool hidesChildren(const SceneObject& o) {
    if (!o.activeSelf() || o.pendingDestroy()) return true;
    for (const auto& c : o.components())
        if (const auto* l = dynamic_cast<const UiLayer*>(c.get()); l != nullptr && !l->enabled()) return true;
    return false;
}

// The button on the element's object, or the nearest above it on the same layer.
Button* owningButton(UiElement& element) {
    if (auto* b = dynamic_cast<Button*>(&element)) return b;
    // The button test comes before the layer test, so a button on the layer's own object still
    // counts, while one above that object does not.
    for (SceneObject* o = &element.object(); o != nullptr; o = o->parent()) {
        if (Button* b = o->getComponent<Button>()) return b;
        if (o->getComponent<UiLayer>() != nullptr) break;
    }
    return nullptr;
}

// A button without these bindings is not held at all; its press can only end in a click.
bool holds(const Button& b) {
    return !b.onDown.empty() || !b.onUp.empty();
}

// The topmost shown element for which `pick` holds: the later in scene order wins within
// the same sort order, a higher sort order over a lower.
template <typename Pick>
UiElement* topmost(const World& world, Pick pick) {
    UiElement* best = nullptr;
    int bestOrder = 0;
    walkScene(world.roots(), [&](SceneObject& o) {
        if (hidesChildren(o)) return Walk::SkipChildren;
        for (const auto& c : o.components()) {
            auto* e = dynamic_cast<UiElement*>(c.get());
            if (e == nullptr || !e->isActiveAndEnabled() || !pick(*e)) continue;
            const UiLayer* layer = e->layer();
            const int order = layer != nullptr ? layer->sortOrder() : 0;
            // The null test lets a first element with a negative order win over the initial 0.
            // Equal orders replace the best: for orders 0, 5, 5, 0 in walk order the third element
            // is kept.
            if (best == nullptr || order >= bestOrder) {
                best = e;
                bestOrder = order;
            }
        }
        return Walk::Continue;
    });
    return best;
}

}  // namespace

UiHit hitTest(const World& world, const Vec2& screenPoint, const Vec2& screenSize) {
    UiElement* best = topmost(world, [&](const UiElement& e) {
        if (!e.hitTarget()) return false;
        const UiLayer* layer = e.layer();
        // Layers may differ in reference size, so the point is converted for each element's own
        // layer; without a layer the rectangle is taken to be in screen pixels.
        return e.rect().contains(layer != nullptr ? layer->toLayer(screenPoint, screenSize) : screenPoint);
    });
    return best != nullptr ? UiHit{best, owningButton(*best)} : UiHit{};
}

Button* boundButton(const World& world, std::string_view key) {
    if (key.empty()) return nullptr;
    // The cast holds because the predicate accepts only Buttons; a null result stays null.
    return static_cast<Button*>(topmost(world, [&](const UiElement& e) {
        const auto* b = dynamic_cast<const Button*>(&e);
        return b != nullptr && b->boundTo(key);
    }));
}

Vec2 screenCentre(const UiElement& element, const Vec2& screenSize) {
    const UiRect r = element.rect();
    Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
    const UiLayer* layer = element.layer();
    // The inverse of UiLayer::toLayer: a centre of (320, 180) in a 1280 by 720 layer is (640, 360)
    // on a 2560 by 1440 screen. A reference size of zero or less skips the division.
    if (layer != nullptr && layer->referenceWidth() > 0 && layer->referenceHeight() > 0)
        c = {c.x * screenSize.x / layer->referenceWidth(), c.y * screenSize.y / layer->referenceHeight()};
    return c;
}

// All four edges count as on screen, so x equal to the width passes.
bool onScreen(const Vec2& p, const Vec2& screenSize) {
    return p.x >= 0 && p.y >= 0 && p.x <= screenSize.x && p.y <= screenSize.y;
}

PointerRouter::PointerRouter(World& world) : world_(world) {
    fingers_.reserve(10);
    keys_.reserve(8);
}

Input* PointerRouter::input() {
    // Looked up on first use and then cached; while no Input is found, each call looks again.
    if (input_ == nullptr) input_ = world_.system<Input>();
    return input_;
}

// The pointer goes stale once fingers_ gains or loses an entry, so look the finger up again after
// running a binding.
const PointerRouter::Finger* PointerRouter::find(int finger) const {
    for (const Finger& f : fingers_)
        if (f.id == finger) return &f;
    return nullptr;
}

PointerRouter::Finger* PointerRouter::find(int finger) {
    // as_const selects the const overload; without it this function would call itself.
    return const_cast<Finger*>(std::as_const(*this).find(finger));
}

Button* PointerRouter::button(int finger) const {
    const Finger* f = find(finger);
    return f != nullptr ? f->pressed.get() : nullptr;
}

Slider* PointerRouter::slider(int finger) const {
    const Finger* f = find(finger);
    return f != nullptr ? f->slider.get() : nullptr;
}

// A finger on a button that refused the press is not found here, because its handle was left
// empty.
int PointerRouter::fingerOn(const Button& button) const {
    for (const Finger& f : fingers_)
        if (f.pressed.get() == &button) return f.id;
    return -1;
}

Vec2 PointerRouter::position(int finger) const {
    const Finger* f = find(finger);
    return f != nullptr ? f->at : Vec2(0);
}

// With fingers 0, 1 and 3 down the result is 2.
int PointerRouter::freeFinger() const {
    int id = 0;
    while (isDown(id))
        ++id;
    return id;
}

void PointerRouter::down(int finger, const Vec2& screenPoint, const Vec2& screenSize) {
    // A finger that is still down lifts first, clicking nothing.
    if (Finger* old = find(finger)) lift(*old, old->at, nullptr);
    Finger f;
    f.id = finger;
    f.at = screenPoint;
    const UiHit hit = hitTest(world_, screenPoint, screenSize);
    auto* slider = dynamic_cast<Slider*>(hit.element);
    Button* b = slider == nullptr ? hit.button : nullptr;
    // Set even when the button refuses the press, so a button that is not interactable still keeps
    // the finger from becoming a game touch.
    f.interface = b != nullptr || slider != nullptr;
    if (b != nullptr && b->canPress()) f.pressed = b;
    f.slider = slider;
    if (!f.interface && input() != nullptr) input()->touchBegin(finger, screenPoint);
    fingers_.push_back(f);
    // The bindings run last: they may load a scene or press other buttons.
    if (slider != nullptr) slide(*slider, screenPoint, screenSize);
    if (b != nullptr && b->canPress() && holds(*b) && b->hold()) {
        // Searched for again because the bindings run by hold() may have changed fingers_ or
        // lifted this finger.
        if (Finger* held = find(finger)) held->holding = true;
    }
}

void PointerRouter::move(int finger, const Vec2& screenPoint, const Vec2& screenSize) {
    Finger* f = find(finger);
    if (f == nullptr) return;
    f->at = screenPoint;
    if (!f->interface && input() != nullptr) input()->touchMove(finger, screenPoint);
    if (Slider* slider = f->slider.get()) slide(*slider, screenPoint, screenSize);
}

void PointerRouter::slide(Slider& slider, const Vec2& screenPoint, const Vec2& screenSize) {
    const UiLayer* layer = slider.layer();
    slider.slide(slider.valueAt(layer != nullptr ? layer->toLayer(screenPoint, screenSize) : screenPoint));
}

void PointerRouter::up(int finger, const Vec2& screenPoint, const Vec2& screenSize) {
    if (Finger* f = find(finger)) lift(*f, screenPoint, &screenSize);
}

void PointerRouter::cancel(int finger) {
    if (Finger* f = find(finger)) lift(*f, f->at, nullptr);
}

void PointerRouter::cancelAll() {
    // Each lift erases its finger, which is what ends the loop.
    while (!fingers_.empty())
        lift(fingers_.back(), fingers_.back().at, nullptr);
    cancelKeys();
}

const PointerRouter::KeyPress* PointerRouter::findKey(std::string_view key) const {
    for (const KeyPress& k : keys_)
        if (Button::sameKey(k.key, key)) return &k;
    return nullptr;
}

Button* PointerRouter::keyButton(std::string_view key) const {
    const KeyPress* k = findKey(key);
    return k != nullptr ? k->pressed.get() : nullptr;
}

void PointerRouter::keyDown(std::string_view key) {
    if (findKey(key) != nullptr) return;
    Button* b = boundButton(world_, key);
    // A key bound to no shown button leaves no record, so its keyUp does nothing.
    if (b == nullptr) return;
    const bool takes = b->canPress();
    // A refused press is recorded too, with an empty handle; that record makes further keyDown
    // calls return early until the key goes up.
    keys_.push_back({std::string(key), takes ? b : nullptr, false});
    // As for a finger, the bindings run last.
    if (takes && holds(*b) && b->hold()) {
        for (KeyPress& k : keys_)
            if (Button::sameKey(k.key, key)) k.holding = true;
    }
}

void PointerRouter::keyUp(std::string_view key) {
    const KeyPress* found = findKey(key);
    if (found == nullptr) return;
    // Copied because the erase destroys the record, and the handle and holding flag are needed
    // afterwards.
    const KeyPress k = *found;
    std::erase_if(keys_, [&](const KeyPress& g) { return Button::sameKey(g.key, key); });
    Button* b = k.pressed.get();
    if (b == nullptr) return;
    if (k.holding) b->release();
    // A key has no position, so unlike a finger's click this one needs no hit test.
    if (!b->onClick.empty()) b->press();
}

void PointerRouter::cancelKeys() {
    while (!keys_.empty()) {
        const KeyPress k = keys_.back();
        // Removed before release() runs, so its bindings see the key as up; the loop also clears
        // keys they press.
        keys_.pop_back();
        if (Button* b = k.pressed.get(); b != nullptr && k.holding) b->release();
    }
}

void PointerRouter::frameStart() {
    Input* in = input();
    if (in == nullptr) return;
    // In the order they came; Input changes each key once a frame at most.
    for (const Input::KeyChange& change : in->keyChanges()) {
        if (change.down)
            keyDown(change.name);
        else
            keyUp(change.name);
    }
}

// A null clickSize marks a cancel: a held button is still released, but no click can follow.
void PointerRouter::lift(Finger& finger, const Vec2& screenPoint, const Vec2* clickSize) {
    // The erase below invalidates `finger`, so the rest works on this copy.
    const Finger f = finger;
    std::erase_if(fingers_, [&](const Finger& g) { return g.id == f.id; });
    if (!f.interface) {
        if (input() != nullptr) input()->touchEnd(f.id, screenPoint);
        return;
    }
    Button* b = f.pressed.get();
    if (b == nullptr) return;
    if (f.holding) b->release();
    // A click counts only when the finger lifts over the button it went down on.
    if (clickSize != nullptr && !b->onClick.empty() && hitTest(world_, screenPoint, *clickSize).button == b)
        b->press();
}

void installPointer(World& world) {
    if (world.system<PointerRouter>() == nullptr) world.addSystem(std::make_unique<PointerRouter>(world));
}

}  // namespace croc

/*
 * Turns SDL mouse and keyboard events into the engine's own input: the left button becomes a
 * finger, and keys become movement axes, a held sprint button, the pause menu or named key
 * presses. handle sorts the events. A mouse press goes to a showing ad first, then to a banner,
 * then to the interface; a key goes to a button bound to it before the built-in controls. What is
 * held is remembered between events so that each release matches its press, and losing the
 * window's focus lets go of it all.
 */
#include "apps/croc/window/input_mapper.hpp"

#include <algorithm>

#include "apps/croc/window/ui_layout.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_pointer.hpp"
#include "platform/ads/ads_service.hpp"
#include "platform/ads/simulated_ads_sdk.hpp"
#include "platform/controls/controls_service.hpp"
#include "platform/controls/touch_button.hpp"

namespace croc::app::window {

namespace {

bool binds(const Button& b, std::string_view operation) {
    for (const Binding& binding : b.onClick)
        if (binding.operationName == operation) return true;
    return false;
}

// Whether a finger could press the button now: it takes presses and nothing shown covers its middle.
bool reachable(const World& world, Button& b) {
    // Any fixed screen serves here, as long as the button's centre and the hit test are worked out
    // on the same one.
    const Vec2 screen{1280, 720};
    return b.canPress() && hitTest(world, screenCentre(b, screen), screen).button == &b;
}

}  // namespace

Vec2 keyAxes(bool left, bool right, bool down, bool up) {
    // Opposite keys cancel to 0. A diagonal is scaled by 0.7071, so right and up give (0.707,
    // 0.707), of length 1, and are no faster than one key.
    Vec2 a(static_cast<float>(right) - static_cast<float>(left),
           static_cast<float>(up) - static_cast<float>(down));
    if (a.x != 0 && a.y != 0) a *= 0.70710678f;
    return a;
}

InputMapper::InputMapper(World& world)
    : world_(world), input_(world.system<Input>()), pointer_(world.system<PointerRouter>()) {}

platform::SimulatedAdsSdk* InputMapper::ads() const {
    auto* service = world_.system<platform::AdsService>();
    return service != nullptr ? service->simulated() : nullptr;
}

void InputMapper::handle(const SDL_Event& event, const Vec2& windowSize) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events, marked SDL_TOUCH_MOUSEID; these are
            // skipped so that a touch doesn't count as a mouse press too.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                mouseButton(event.type == SDL_MOUSEBUTTONDOWN,
                            Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                            windowSize);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                mouseMove(Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                          windowSize);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(event.key, event.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
            break;
        default:
            break;
    }
}

void InputMapper::mouseButton(bool down, const Vec2& windowPoint, const Vec2& windowSize) {
    // The ad and banner rectangles are compared with window pixels, while the pointer router gets
    // the point converted by toEngine.
    platform::SimulatedAdsSdk* sdk = ads();
    const Vec2 point = toEngine(windowPoint, windowSize);
    if (down) {
        if (mouseDown_) return;
        mouseDown_ = true;
        // A showing ad swallows the press wherever it lands. Only whether it began on the close
        // rectangle is kept, for the release to check.
        if (sdk != nullptr && sdk->showing()) {
            onAdClose_ = adCloseRect(windowSize).contains(windowPoint);
            return;
        }
        if (sdk != nullptr && sdk->bannerShown() &&
            bannerRect(sdk->bannerAlignment(), sdk->buildConfiguration().adaptiveBanner, windowSize)
                .contains(windowPoint))
            return;
        // Set only when the press reaches the interface, so moves and the release of a press taken
        // by an ad or banner are not passed on.
        touching_ = true;
        if (pointer_ != nullptr) pointer_->down(mouseFinger, point, windowSize);
        return;
    }
    // Ignores a release whose press was not seen here, or was already cancelled by releaseAll.
    if (!mouseDown_) return;
    mouseDown_ = false;
    if (onAdClose_) {
        onAdClose_ = false;
        // Closing takes both press and release on the rectangle, so sliding off it first backs
        // out. The ad is checked again, as it may have ended in between.
        if (sdk != nullptr && sdk->showing() && adCloseRect(windowSize).contains(windowPoint)) sdk->finish();
    }
    if (!touching_) return;
    touching_ = false;
    if (pointer_ != nullptr) pointer_->up(mouseFinger, point, windowSize);
}

void InputMapper::mouseMove(const Vec2& windowPoint, const Vec2& windowSize) {
    // Only drags are passed on; a mouse moving with no press on the interface does nothing.
    if (touching_ && pointer_ != nullptr)
        pointer_->move(mouseFinger, toEngine(windowPoint, windowSize), windowSize);
}

void InputMapper::key(const SDL_KeyboardEvent& k, bool down) {
    // Held keys send repeats, which would otherwise count as new presses.
    if (k.repeat != 0) return;
    // The key's name on the keyboard's layout, or its position's name when it has none.
    const char* name =
        k.keysym.sym != SDLK_UNKNOWN ? SDL_GetKeyName(k.keysym.sym) : SDL_GetScancodeName(k.keysym.scancode);
    const bool named = name != nullptr && *name != '\0';
    // Claiming only keeps the key from the built-in controls; the engine's input hears of it by
    // name either way.
    if (!claimed(k.keysym.scancode, down, named ? name : nullptr)) builtIn(k.keysym.scancode, down);
    if (input_ == nullptr || !named) return;
    if (down)
        input_->keyDown(name);
    else
        input_->keyUp(name);
}

bool InputMapper::claimed(SDL_Scancode scancode, bool down, const char* name) {
    const auto at = std::find(claimed_.begin(), claimed_.end(), scancode);
    if (!down) {
        // A release goes by what the press did, not by the buttons there now. If the button
        // vanished while the key was held, the release is still claimed.
        if (at == claimed_.end()) return false;
        claimed_.erase(at);
        return true;
    }
    if (at != claimed_.end()) return true;
    if (name == nullptr || boundButton(world_, name) == nullptr) return false;
    claimed_.push_back(scancode);
    return true;
}

void InputMapper::builtIn(SDL_Scancode scancode, bool down) {
    // Scancodes are positions on the keyboard, so the movement keys stay in the same place on
    // layouts where other letters sit there.
    switch (scancode) {
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_LEFT:
            left_ = down;
            break;
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_RIGHT:
            right_ = down;
            break;
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_UP:
            up_ = down;
            break;
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_DOWN:
            down_ = down;
            break;
        case SDL_SCANCODE_LSHIFT:
            shiftLeft_ = down;
            break;
        case SDL_SCANCODE_RSHIFT:
            shiftRight_ = down;
            break;
        default:
            break;
    }
    updateAxes();
    // Each shift key has its own flag, so letting go of one while the other is held keeps the
    // sprint.
    sprint(shiftLeft_ || shiftRight_);
    if (down && scancode == SDL_SCANCODE_ESCAPE) escape();
}

void InputMapper::updateAxes() {
    const Vec2 a = keyAxes(left_, right_, down_, up_);
    // The axes are sent only when they change, so unrelated keys send nothing.
    if (a == axes_) return;
    axes_ = a;
    if (input_ != nullptr) input_->setAxes(a);
}

void InputMapper::sprint(bool hold) {
    // A valid sprint_ means the button is being held. If it was missing or refused the press, or
    // has since gone, the handle is not valid and the next built-in key event with shift down
    // tries again.
    if (hold == sprint_.valid()) return;
    if (!hold) {
        sprint_->release();
        sprint_ = nullptr;
        return;
    }
    auto* controls = world_.system<platform::ControlsService>();
    platform::TouchButton* button = controls != nullptr ? controls->button("sprint") : nullptr;
    if (button != nullptr && button->press()) sprint_ = button;
}

// Escape works the pause menu as a finger would: it closes the menu through its
// Resume button, or opens it through the pause button, whichever is shown and
// not covered (an end screen covers the pause button).
void InputMapper::escape() {
    Button* pause = nullptr;
    for (Button* b : world_.findAll<Button>()) {
        if (!reachable(world_, *b)) continue;
        if (binds(*b, "Resume")) {
            b->press();
            return;
        }
        // The first reachable pause button is only remembered, because a Resume button later in
        // the list takes precedence.
        if (pause == nullptr && binds(*b, "pause")) pause = b;
    }
    if (pause != nullptr) pause->press();
}

void InputMapper::releaseAll() {
    // The flags are cleared before updateAxes, which then sends zero axes if the player was
    // moving.
    left_ = right_ = up_ = down_ = false;
    shiftLeft_ = shiftRight_ = false;
    updateAxes();
    if (sprint_.valid()) sprint(false);
    // The keys' buttons and the mouse let go where they are, clicking nothing.
    claimed_.clear();
    if (input_ != nullptr) input_->releaseKeys();
    if (pointer_ != nullptr) pointer_->cancelKeys();
    // A mouse release that arrives later finds no press and is ignored, and a press held on an
    // ad's close rectangle no longer finishes the ad.
    mouseDown_ = false;
    onAdClose_ = false;
    if (touching_ && pointer_ != nullptr) pointer_->cancel(mouseFinger);
    touching_ = false;
}

}  // namespace croc::app::window

/*
 * Keeps the hooks pointer beside a handle to its owner, which tells hooks() whether the pointer
 * may still be used.
 */
#include "platform/controller/controller_hooks.hpp"

#include "engine/scene/component.hpp"

namespace croc::platform {

void ControllerHooksService::offer(Component& owner, ControllerHooks& hooks) {
    owner_.reset(&owner);
    hooks_ = &hooks;
}

void ControllerHooksService::withdraw(const Component& owner) {
    // A replaced owner must not clear its successor's hooks.
    if (owner_.get() != &owner) return;
    owner_.reset();
    hooks_ = nullptr;
}

}  // namespace croc::platform

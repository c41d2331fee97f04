#pragma once
// The check shared by the farm's animators: the behaviour's own object carries
// the Animator its operations drive.

#include <optional>
#include <string>
#include <utility>

#include "engine/anim/animator.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

// `idle` says what stays still without one, for the check's report.
template <class T>
void expectOwnAnimator(croc::TypeBuilder<T>& t, std::string idle) {
    t.expect("an animator on its object", [idle = std::move(idle)](const T& b) -> std::optional<std::string> {
        if (b.object().template getComponent<croc::Animator>() != nullptr) return std::nullopt;
        return "no Animator on its object: " + idle;
    });
}

}  // namespace croc::game

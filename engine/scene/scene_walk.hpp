#pragma once
// The one depth-first walk over a scene in scene order (roots in order, each
// object before its children, children in order).

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/scene/scene_object.hpp"

namespace croc {

enum class Walk { Continue, SkipChildren, Stop };

namespace detail {
// The walk's stack, reused per thread so a walk does not allocate once it has warmed up.
// Each walk works above the entries it found, so a walk may run inside another's visit.
inline std::vector<SceneObject*>& walkStack() {
    thread_local std::vector<SceneObject*> stack;
    return stack;
}

template <class Visit>
SceneObject* walkFrom(std::size_t base, Visit& visit) {
    auto& stack = walkStack();
    while (stack.size() > base) {
        SceneObject* o = stack.back();
        stack.pop_back();
        Walk next = Walk::Continue;
        if constexpr (std::is_void_v<decltype(visit(*o))>) {
            visit(*o);
        } else {
            next = visit(*o);
        }
        if (next == Walk::Stop) {
            stack.resize(base);
            return o;
        }
        if (next == Walk::SkipChildren) continue;
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(it->get());
    }
    return nullptr;
}
}  // namespace detail

// Calls visit(object) for every object below `roots` in scene order; `visit` returns a Walk
// (or void, to see everything). Returns the object at which the walk stopped, or nullptr.
// `visit` must not add or remove objects.
template <class Visit>
SceneObject* walkScene(const std::vector<std::unique_ptr<SceneObject>>& roots, Visit&& visit) {
    auto& stack = detail::walkStack();
    const std::size_t base = stack.size();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        stack.push_back(it->get());
    return detail::walkFrom(base, visit);
}

// The same walk over `top` and everything below it.
template <class Visit>
SceneObject* walkSubtree(SceneObject& top, Visit&& visit) {
    auto& stack = detail::walkStack();
    const std::size_t base = stack.size();
    stack.push_back(&top);
    return detail::walkFrom(base, visit);
}

}  // namespace croc

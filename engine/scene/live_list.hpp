#pragma once
// The list a system keeps of its live components (audio sources, animators,
// agents): a component joins when it becomes live (or, where the system wants
// fewer, when it has work) and is dropped lazily, at the next walk after it
// stopped being live or wanted, or was destroyed. Handles make a
// destroyed component read as gone, so nothing dangles across scene unloads.
// The component type holds `bool listed_` and befriends LiveList.

#include <algorithm>
#include <vector>

#include "engine/scene/handle.hpp"

namespace croc {

template <class T>
class LiveList {
    struct AnyLive {
        bool operator()(const T&) const { return true; }
    };

  public:
    void add(T& component) {
        if (component.listed_) return;
        component.listed_ = true;
        items_.emplace_back(&component);
    }

    // Calls f for every entry that is live and that `wanted` keeps (all live ones unless
    // told), in the order they joined. Entries that join during the walk wait for the
    // next one; nothing is removed while walking. The others leave after the walk.
    template <class F, class Wanted = AnyLive>
    void forEach(F&& f, Wanted wanted = {}) {
        const std::size_t count = items_.size();
        bool stale = false;
        for (std::size_t i = 0; i < count; ++i) {
            T* c = items_[i].get();
            if (c == nullptr || !c->isActiveAndEnabled() || !wanted(*c)) {
                stale = true;
                continue;
            }
            f(*c);
        }
        if (stale) prune(wanted);
    }

    std::size_t size() const { return items_.size(); }

  private:
    template <class Wanted>
    void prune(const Wanted& wanted) {
        std::erase_if(items_, [&](const Handle<T>& h) {
            T* c = h.get();
            if (c == nullptr) return true;
            if (c->isActiveAndEnabled() && wanted(*c)) return false;
            c->listed_ = false;
            return true;
        });
    }

    std::vector<Handle<T>> items_;
};

}  // namespace croc

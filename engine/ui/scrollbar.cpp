/*
 * Registers the scroll position and handle size as fields and clamps both on attachment.
 */
#include "engine/ui/scrollbar.hpp"

namespace croc {

void Scrollbar::describe(TypeBuilder<Scrollbar>& t) {
    t.inherit<UiElement>();
    t.field("value", &Scrollbar::value_).field("size", &Scrollbar::size_);
}

void Scrollbar::attached() {
    setValue(value_);
    setSize(size_);
}

}  // namespace croc

/*
 * Registers an image's scene fields and, on attachment, passes the stored fill amount through the
 * clamping setter.
 */
#include "engine/ui/image.hpp"

namespace croc {

void Image::describe(TypeBuilder<Image>& t) {
    t.inherit<UiElement>();
    t.field("fillAmount", &Image::fillAmount_)
        .field("sprite", &Image::sprite_)
        .field("material", &Image::material_);
}

void Image::attached() {
    setFillAmount(fillAmount_);
}

}  // namespace croc

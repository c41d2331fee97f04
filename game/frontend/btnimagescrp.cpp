#include "game/frontend/btnimagescrp.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"

namespace croc::game {

namespace {
// The picture of a button is the image on its own object; a button without one is a fault of the scene.
croc::Image& pictureOf(croc::Button& button) {
    return *croc::Handle<croc::Image>(button.image());
}
}  // namespace

void btnimagescrp::describe(croc::TypeBuilder<btnimagescrp>& t) {
    CROC_FIELDS(t, a, image1, imag2);
    CROC_OPS(t, ondown, onup);
    t.expect("button a carries an image", [](const btnimagescrp& s) -> std::optional<std::string> {
        if (s.a && s.a->image() == nullptr) return "button a has no Image on its object: no picture to swap";
        return std::nullopt;
    });
}

void btnimagescrp::ondown() {
    pictureOf(*a).setSprite(imag2);
    invoke("onup", pressedTime);
}

void btnimagescrp::onup() {
    pictureOf(*a).setSprite(image1);
}

}  // namespace croc::game

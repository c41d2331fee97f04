#pragma once
// Image: a picture on a layer. Its fill amount (0 empty to 1 full) is clamped,
// so adding past the end stops at exactly 1.

#include <memory>

#include "engine/render/render_assets.hpp"
#include "engine/ui/ui_element.hpp"

namespace croc {

class Image : public UiElement {
  public:
    static void describe(TypeBuilder<Image>& t);

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }

    // The picture; none draws a plain rectangle in the image's colour.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    void clearMaterial() { material_.reset(); }

  protected:
    void attached() override;

  private:
    float fillAmount_ = 1;
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Material> material_;
};

}  // namespace croc

#pragma once
// Renderer: draws its object as a simple shape with its list of materials, or
// as a model ("model": a name among the scene's models) when it names one that
// was read; its first material's colour shows on the model's skin parts.
// Headless it is data; the window draws it.
//
// Materials are shared (scene assets) until the renderer asks for its own:
// material() and materials() copy each shared material the first time, so a
// colour set through them changes this renderer alone; sharedMaterial() and
// sharedMaterials() reach the assets themselves, which every user sees.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/list.hpp"
#include "engine/render/model.hpp"
#include "engine/render/render_assets.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {

enum class RenderShape { Box, Sphere, Capsule, Plane };
const char* shapeName(RenderShape shape);

template <>
struct FieldTraits<RenderShape> {
    static std::string kind() { return "shape"; }
    static void read(RenderShape& v, const nlohmann::json& j, ReadContext& ctx);
    static void write(const RenderShape& v, nlohmann::json& out);
    static constexpr bool holdsReferences = false;
    static void remap(RenderShape&, const Remap&) {}
};

class Renderer : public Component {
  public:
    using MaterialList = List<std::shared_ptr<Material>>;

    static void describe(TypeBuilder<Renderer>& t);

    // In a scene file: "box", "sphere", "capsule" or "plane".
    RenderShape shape() const { return shape_; }
    void setShape(RenderShape shape) { shape_ = shape; }

    // The model drawn instead of the shape; nullptr when none is named.
    const std::shared_ptr<Model>& model() const { return model_; }
    void setModel(std::shared_ptr<Model> model) { model_ = std::move(model); }
    // Whether the window draws the model (it names one that was read) rather than the shape.
    bool drawsModel() const { return model_ && model_->loaded(); }

    // This renderer's own copy of its first material (made on first use). Throws
    // IndexOutOfRange when the renderer has no material.
    std::shared_ptr<Material> material();
    // The first material as assigned (shared or own); nullptr when there is none.
    std::shared_ptr<Material> sharedMaterial() const;
    // Puts `material` in the first place (adding one when the list is empty).
    void setMaterial(std::shared_ptr<Material> material);
    void setSharedMaterial(std::shared_ptr<Material> material) { setMaterial(std::move(material)); }

    // Own copies of every material (made on first use), as a new list.
    MaterialList materials();
    const MaterialList& sharedMaterials() const { return materials_; }
    void setMaterials(MaterialList materials);
    void setSharedMaterials(MaterialList materials) { setMaterials(std::move(materials)); }

    // Whether `material` is a copy this renderer made for itself.
    bool owns(const Material* material) const;

  private:
    std::shared_ptr<Material>& instanced(std::size_t slot);

    RenderShape shape_ = RenderShape::Box;
    MaterialList materials_;
    std::shared_ptr<Model> model_;
    std::vector<std::shared_ptr<Material>> owned_;  // copies made by material()/materials()
};

}  // namespace croc

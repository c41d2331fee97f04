/*
 * Reads and writes a renderer's shape by name and manages its material list. Materials stay shared
 * until material() or materials() asks for own copies; both go through instanced(), which records
 * each copy in owned_ so that it is not copied again.
 */
#include "engine/render/renderer.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/errors.hpp"

namespace croc {

namespace {
// Indexed by the RenderShape value, so the order must match the enum, and the loop in read()
// counts these four.
constexpr const char* shapeNames[] = {"box", "sphere", "capsule", "plane"};
}

const char* shapeName(RenderShape shape) {
    return shapeNames[static_cast<int>(shape)];
}

void FieldTraits<RenderShape>::read(RenderShape& v, const nlohmann::json& j, ReadContext&) {
    if (j.is_string()) {
        for (int i = 0; i < 4; ++i) {
            if (j.get<std::string>() == shapeNames[i]) {
                v = static_cast<RenderShape>(i);
                return;
            }
        }
    }
    throw DataError("expected a shape: \"box\", \"sphere\", \"capsule\" or \"plane\"");
}

void FieldTraits<RenderShape>::write(const RenderShape& v, nlohmann::json& out) {
    out = shapeName(v);
}

void Renderer::describe(TypeBuilder<Renderer>& t) {
    t.field("shape", &Renderer::shape_)
        .field("materials", &Renderer::materials_)
        .field("model", &Renderer::model_);
}

bool Renderer::owns(const Material* material) const {
    return std::any_of(owned_.begin(), owned_.end(), [&](const auto& m) { return m.get() == material; });
}

// Swaps a shared material in the slot for a copy; an empty slot stays null. The copy has its own
// colour but still points to the same texture object.
std::shared_ptr<Material>& Renderer::instanced(std::size_t slot) {
    std::shared_ptr<Material>& m = materials_[slot];
    if (m && !owns(m.get())) {
        auto copy = std::make_shared<Material>(*m);
        copy->name = m->name + " (Instance)";
        // Holding the copy here keeps its address from being reused while owns() compares against
        // it.
        owned_.push_back(copy);
        m = std::move(copy);
    }
    return m;
}

std::shared_ptr<Material> Renderer::material() {
    return instanced(0);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::setMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_[0] = std::move(material);
    }
}

Renderer::MaterialList Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i)
        instanced(i);
    return materials_;
}

// owned_ is left alone, so an own copy that is put back later is still recognised.
void Renderer::setMaterials(MaterialList materials) {
    materials_ = std::move(materials);
}

}  // namespace croc

#pragma once
// The World's render assets by name. A scene declares its textures, materials,
// sprites and models; the first declaration of a name in a World makes the asset and
// every later scene that declares the same name gets that same asset, as
// project-wide assets behave: a material whose main texture was changed in the
// menu shows the change on the hunt's crocodile. Without this system each
// scene gets its own assets.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/model.hpp"
#include "engine/render/render_assets.hpp"
#include "engine/scene/system.hpp"

namespace croc {

class SharedAssets : public System {
  public:
    // The asset already known by this name, or `fresh`, which is then remembered.
    std::shared_ptr<Texture> keep(const std::string& name, std::shared_ptr<Texture> fresh) {
        return keepIn(textures_, name, std::move(fresh));
    }
    std::shared_ptr<Material> keep(const std::string& name, std::shared_ptr<Material> fresh) {
        return keepIn(materials_, name, std::move(fresh));
    }
    std::shared_ptr<Sprite> keep(const std::string& name, std::shared_ptr<Sprite> fresh) {
        return keepIn(sprites_, name, std::move(fresh));
    }

    std::shared_ptr<Model> keep(const std::string& name, std::shared_ptr<Model> fresh) {
        return keepIn(models_, name, std::move(fresh));
    }

    std::shared_ptr<Material> material(const std::string& name) const { return findIn(materials_, name); }
    std::shared_ptr<Texture> texture(const std::string& name) const { return findIn(textures_, name); }
    std::shared_ptr<Sprite> sprite(const std::string& name) const { return findIn(sprites_, name); }
    std::shared_ptr<Model> model(const std::string& name) const { return findIn(models_, name); }

  private:
    template <class A>
    using Table = std::unordered_map<std::string, std::shared_ptr<A>>;

    template <class A>
    static std::shared_ptr<A> keepIn(Table<A>& table, const std::string& name, std::shared_ptr<A> fresh) {
        auto [it, inserted] = table.try_emplace(name, std::move(fresh));
        return it->second;
    }
    template <class A>
    static std::shared_ptr<A> findIn(const Table<A>& table, const std::string& name) {
        auto it = table.find(name);
        return it == table.end() ? nullptr : it->second;
    }

    Table<Texture> textures_;
    Table<Material> materials_;
    Table<Sprite> sprites_;
    Table<Model> models_;
};

}  // namespace croc

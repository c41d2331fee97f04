#pragma once
// What a field reader needs while a scene is built: the World, the file's
// objects by id, and the scene's declared assets. Readers throw DataError;
// the scene reader adds the JSON path and collects it.

#include <string>
#include <string_view>
#include <unordered_map>

namespace croc {

class World;
class SceneObject;
class AssetTable;

class ReadContext {
  public:
    ReadContext(World& world, const AssetTable* assets) : world_(world), assets_(assets) {}

    World& world() const { return world_; }
    const AssetTable* assets() const { return assets_; }
    void addId(std::string id, SceneObject& object) { ids_[std::move(id)] = &object; }
    SceneObject* byId(std::string_view id) const;
    // "#id", or a path from the root of this scene; nullptr when nothing matches.
    SceneObject* resolve(std::string_view reference) const;

  private:
    World& world_;
    const AssetTable* assets_;
    std::unordered_map<std::string, SceneObject*> ids_;
};

}  // namespace croc

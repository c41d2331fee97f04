#pragma once
// What a field reader needs while a scene is built: the World, the file's
// objects by id, and the scene's declared assets. Readers throw DataError;
// the scene reader adds the JSON path and collects it.

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace croc {

class World;
class SceneObject;
class AssetTable;

class ReadContext {
  public:
    ReadContext(World& world, const AssetTable* assets, std::string file = {})
        : world_(world), assets_(assets), file_(std::move(file)) {}

    World& world() const { return world_; }
    const AssetTable* assets() const { return assets_; }
    // The scene file being read ("" when it has none); files the scene names are found beside it.
    const std::string& file() const { return file_; }
    void addId(std::string id, SceneObject& object) { ids_[std::move(id)] = &object; }
    SceneObject* byId(std::string_view id) const;
    // "#id", or a path from the root of this scene; nullptr when nothing matches.
    SceneObject* resolve(std::string_view reference) const;

  private:
    World& world_;
    const AssetTable* assets_;
    std::string file_;
    std::unordered_map<std::string, SceneObject*> ids_;
};

}  // namespace croc

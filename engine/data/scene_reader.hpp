#pragma once
// Builds the objects of a scene file in a World.
//
// A scene file:
//     { "assets": { ... },
//       "objects": [ { "name": "Level", "id": "level", "tag": "Player", "active": true,
//                      "survive": false, "position": [0,0,0], "rotation": [0,90,0], "scale": [1,1,1],
//                      "components": [ { "type": "mange_quorvin", "enabled": true,
//                                        "fields": { "hunger": "Canvas/Hunger", "speed": 2 } } ],
//                      "children": [ ... ] } ] }
// A reference is the path of an object from the scene root ("Canvas/Hunger",
// "Lamp[1]" for the second of equal names), "#id" for an object with that id,
// or null. A reference to a component names the object; the field's type picks
// the component on it.
//
// Reading is strict and runs in two passes: every object and component is
// made first, so references can point anywhere in the file; then every field
// is read. Every problem is collected with the JSON path where it is, and
// reading goes on, so one pass reports them all. Objects nest at most
// maxSceneDepth levels; deeper ones are left out, with a problem.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace croc {

class AssetTable;
class SceneBuilder;
class SceneObject;

inline constexpr int maxSceneDepth = 64;

struct ReadIssue {
    std::string file;
    std::string path;  // JSON pointer, e.g. /objects/0/components/1/fields/speed
    std::string message;
    std::string text() const;  // "file: /path: message"
};

struct BuiltScene {
    std::vector<SceneObject*> roots;  // built inactive in the hierarchy; the caller activates them
    std::vector<ReadIssue> issues;
    std::shared_ptr<const AssetTable> assets;  // what the scene declared, by name
};

BuiltScene buildScene(SceneBuilder& builder, const nlohmann::json& scene, const std::string& file);

}  // namespace croc

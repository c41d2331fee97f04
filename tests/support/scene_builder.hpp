#pragma once
// Scene JSON built in code, for test scenes too large or too regular to write
// inline: objects, components and bindings in the scene file's own layout. An
// object's empty component or child list, and a component's empty fields, are
// left out.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/math.hpp"

namespace croc::test::scene {

using Json = nlohmann::json;

// A component of type `type` with its fields.
Json component(const std::string& type, Json fields = Json::object());
// The component, disabled when its object is created.
Json disabled(Json component);

// An object with its components and children.
Json object(const std::string& name, Json components = Json::array(), Json children = Json::array());
// An object that starts inactive.
Json inactive(const std::string& name, Json components = Json::array(), Json children = Json::array());
// An object carrying a UiLayer, enabled or not, over its children.
Json layer(const std::string& name, bool enabled, Json children = Json::array());

// The object, placed: its position, and its rotation in degrees.
Json at(Json object, const Vec3& position);
Json at(Json object, const Vec3& position, const Vec3& rotation);
Json tagged(Json object, const std::string& tag);

// A button event's binding: `op` on the object at `target`.
Json binding(const std::string& target, const std::string& op);

// `count` inactive objects named prefix0, prefix1, ..., and their paths under `parent`.
struct Row {
    Json objects;
    Json paths;
};
Row inactiveRow(const std::string& parent, const std::string& prefix, int count);

// The text of a scene file holding `objects` (and `assets`, when any).
std::string sceneText(Json objects, Json assets = Json::object());

}  // namespace croc::test::scene

/*
 * Builds scene JSON by nesting calls: the functions that decorate an object or component take it
 * by value, set keys on that copy and return it, so a value the caller passes without moving stays
 * unchanged. Components go into objects, objects into other objects' children, and sceneText turns
 * the top-level list into text. No state is kept between calls.
 */
#include "tests/support/scene_builder.hpp"

#include <utility>

namespace croc::test::scene {

namespace {

Json vector(const Vec3& v) {
    return Json::array({v.x, v.y, v.z});
}

}  // namespace

Json component(const std::string& type, Json fields) {
    Json c = {{"type", type}};
    if (!fields.empty()) c["fields"] = std::move(fields);
    return c;
}

Json disabled(Json component) {
    component["enabled"] = false;
    return component;
}

namespace {
// `{one}` is a list of one with g++ but the element itself with clang (a braced list of one
// JSON value copies it): a lone component or child is made a list of one either way.
Json listOf(Json items) {
    // An array, or the null that empty braces give, passes through unchanged; object() then drops
    // it if it is empty.
    return items.is_object() ? Json::array({std::move(items)}) : items;
}
}  // namespace

Json object(const std::string& name, Json components, Json children) {
    Json o = {{"name", name}};
    components = listOf(std::move(components));
    children = listOf(std::move(children));
    if (!components.empty()) o["components"] = std::move(components);
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

Json inactive(const std::string& name, Json components, Json children) {
    Json o = object(name, std::move(components), std::move(children));
    o["active"] = false;
    return o;
}

Json layer(const std::string& name, bool enabled, Json children) {
    Json ui = component("UiLayer");
    return object(name, Json::array({enabled ? ui : disabled(ui)}), std::move(children));
}

Json at(Json object, const Vec3& position) {
    object["position"] = vector(position);
    return object;
}

Json at(Json object, const Vec3& position, const Vec3& rotation) {
    object = at(std::move(object), position);
    object["rotation"] = vector(rotation);
    return object;
}

Json tagged(Json object, const std::string& tag) {
    object["tag"] = tag;
    return object;
}

Json binding(const std::string& target, const std::string& op) {
    // Each inner pair starts with a string, so the JSON library reads the braces as an object with
    // two keys, not as nested arrays.
    return {{"target", target}, {"op", op}};
}

// The objects carry bare names and are not attached to anything; the caller must place them under
// `parent` for the paths to resolve. With parent "Ui", prefix "b" and count 2, the paths are
// "Ui/b0" and "Ui/b1".
Row inactiveRow(const std::string& parent, const std::string& prefix, int count) {
    // Starting from arrays makes a count of 0 give two empty lists, not nulls.
    Row row{Json::array(), Json::array()};
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i);
        row.objects.push_back(inactive(name));
        row.paths.push_back(parent + "/" + name);
    }
    return row;
}

std::string sceneText(Json objects, Json assets) {
    Json scene = Json::object();
    if (!assets.empty()) scene["assets"] = std::move(assets);
    scene["objects"] = std::move(objects);
    return scene.dump();
}

}  // namespace croc::test::scene

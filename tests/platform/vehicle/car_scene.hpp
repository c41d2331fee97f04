#pragma once
// Scenes for car tests: flat ground, cars on four wheels, and a small closed
// track with walls and waypoints round its middle.

#include <string>

#include "tests/support/scene_builder.hpp"

namespace croc::test::cars {

using scene::Json;

// A wide solid slab whose top is at y = 0.
inline Json ground(float size = 600) {
    return scene::at(scene::object("Ground", Json::array({scene::component(
                                                 "BoxCollider", {{"size", Json::array({size, 1, size})}})})),
                     {0, -0.5f, 0});
}

// A 1200 kg car at `position` facing `yaw` degrees (0: +z), wheels FL FR RL RR;
// `vehicle` and `body` add to or replace the Vehicle's and the RigidBody's fields.
inline Json car(const std::string& name, const Vec3& position, float yaw = 0, Json vehicle = Json::object(),
                Json body = Json::object(), Json extra = Json::array()) {
    auto wheel = [](const char* n, float x, float z) { return scene::at(scene::object(n), {x, 0, z}); };
    Json vehicleFields = {{"frontWheels", Json::array({name + "/FL", name + "/FR"})},
                          {"rearWheels", Json::array({name + "/RL", name + "/RR"})}};
    vehicleFields.update(vehicle);
    Json bodyFields = {{"mass", 1200}, {"drag", 0.05}};
    bodyFields.update(body);
    Json components = Json::array({scene::component("RigidBody", bodyFields),
                                   scene::component("BoxCollider", {{"size", Json::array({1.8, 0.7, 4.2})},
                                                                    {"center", Json::array({0, 0.5, 0})}}),
                                   scene::component("Vehicle", vehicleFields)});
    for (auto& c : extra)
        components.push_back(c);
    return scene::at(scene::object(name, components,
                                   Json::array({wheel("FL", -0.8f, 1.35f), wheel("FR", 0.8f, 1.35f),
                                                wheel("RL", -0.8f, -1.35f), wheel("RR", 0.8f, -1.35f)})),
                     position, {0, yaw, 0});
}

// The track: a road 12 m wide round a rectangle, walled outside (x ±40, z ±25)
// and inside (an island x ±28, z ±13). Waypoints W0..W5 run clockwise seen from
// above along the road's middle, from the top straight's middle.
struct Track {
    static constexpr float outerX = 40, outerZ = 25, innerX = 28, innerZ = 13;
    static constexpr float midX = 34, midZ = 19;  // the road's middle line

    static bool onRoad(const Vec3& p) {
        const bool inside = std::abs(p.x) < outerX && std::abs(p.z) < outerZ;
        const bool onIsland = std::abs(p.x) < innerX && std::abs(p.z) < innerZ;
        return inside && !onIsland;
    }

    static Json objects() {
        auto wall = [](const std::string& n, const Vec3& at, const Vec3& size) {
            return scene::at(
                scene::object(n, Json::array({scene::component(
                                     "BoxCollider", {{"size", Json::array({size.x, size.y, size.z})}})})),
                at);
        };
        Json list = Json::array({ground(200), wall("WallN", {0, 1, outerZ + 0.5f}, {2 * outerX + 2, 2, 1}),
                                 wall("WallS", {0, 1, -outerZ - 0.5f}, {2 * outerX + 2, 2, 1}),
                                 wall("WallE", {outerX + 0.5f, 1, 0}, {1, 2, 2 * outerZ + 2}),
                                 wall("WallW", {-outerX - 0.5f, 1, 0}, {1, 2, 2 * outerZ + 2}),
                                 wall("Island", {0, 1, 0}, {2 * innerX, 2, 2 * innerZ})});
        const Vec3 points[] = {{0, 0, midZ},  {midX, 0, midZ},   {midX, 0, -midZ},
                               {0, 0, -midZ}, {-midX, 0, -midZ}, {-midX, 0, midZ}};
        Json waypoints = Json::array();
        for (int i = 0; i < 6; ++i)
            waypoints.push_back(scene::at(scene::object("W" + std::to_string(i)), points[i]));
        list.push_back(scene::object("Waypoints", Json::array(), waypoints));
        return list;
    }

    static Json waypointPaths() {
        Json paths = Json::array();
        for (int i = 0; i < 6; ++i)
            paths.push_back("Waypoints/W" + std::to_string(i));
        return paths;
    }
};

// A rival: a car on the track with a waypoint driver, `driver` adding to its fields.
inline Json rival(const std::string& name, const Vec3& position, float yaw, Json driver = Json::object()) {
    Json fields = {{"waypoints", Track::waypointPaths()}};
    fields.update(driver);
    return car(name, position, yaw, Json::object(), Json::object(),
               Json::array({scene::component("WaypointDriver", fields)}));
}

}  // namespace croc::test::cars

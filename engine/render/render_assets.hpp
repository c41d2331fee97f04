#pragma once
// The render assets a scene declares once and fields name. Headless they are
// data; the window draws them. A texture is a named colour, optionally with a
// simple pattern, so skins can be told apart on screen.

#include <memory>
#include <string>

#include "engine/core/math.hpp"

namespace croc {

struct Texture {
    static constexpr const char* assetKind = "texture";
    std::string name;
    Color color;
    // "", "stripes", "spots", "checks", "grass" (mottled, for ground), "water" (moving ripples)
    std::string pattern;
};

// Shared by every renderer that uses it until one asks for its own copy.
struct Material {
    static constexpr const char* assetKind = "material";
    std::string name;
    std::shared_ptr<Texture> mainTexture;
    Color color;
};

struct Sprite {
    static constexpr const char* assetKind = "sprite";
    std::string name;
    std::shared_ptr<Texture> texture;
    Color color;
};

}  // namespace croc

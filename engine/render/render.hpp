#pragma once
// The render data module: textures, materials, sprites and models (asset
// sections "textures", "materials", "sprites", "models"), and the Renderer, Camera, Light,
// ParticleSystem and TrailRenderer components.
//
//     "assets": { "textures": { "skin0": { "color": [0.2, 0.6, 0.2], "pattern": "spots" } },
//                 "materials": { "RockMat": { "texture": "skin0", "color": [1, 1, 1, 1] } },
//                 "sprites": { "star": { "texture": "skin0" } },
//                 "models": { "crocodile": { "file": "models/crocodile.glb" } } }

#include "engine/render/camera.hpp"
#include "engine/render/effects.hpp"
#include "engine/render/model.hpp"
#include "engine/render/render_assets.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shared_assets.hpp"

namespace croc {

class TypeRegistry;
class World;

// Both are safe to call twice.
void registerRenderTypes(TypeRegistry& registry);
void installRender(World& world);  // SharedAssets: one asset per name across the World's scenes

}  // namespace croc

#pragma once
// EffectRenderer: particle systems and trails over the 3D view. A particle
// system that is emitting shows a fountain of round sprites rising from its
// object and fading; a trail remembers where its object went for the trail's
// time and draws it as a fading line. Both run on game time, so a pause
// freezes them. Needs a current OpenGL 3.3 core context.

#include <glm/mat4x4.hpp>
#include <vector>

#include "apps/croc/window/gl.hpp"
#include "engine/core/math.hpp"
#include "engine/render/effects.hpp"
#include "engine/scene/handle.hpp"

namespace croc::app::window {

class SceneScan;

struct EffectVertex {
    float position[3];
    float color[4];
    float size;  // sprite diameter in metres; 0 for line points
};

// The sprites of one emitting particle system at `origin`, `time` seconds of game time in.
void particleSprites(const Vec3& origin, double time, std::uint32_t seed, std::vector<EffectVertex>& out);

class EffectRenderer {
  public:
    static constexpr int spritesPerSystem = 24;
    static constexpr int trailPoints = 96;

    EffectRenderer();
    ~EffectRenderer();
    EffectRenderer(const EffectRenderer&) = delete;
    EffectRenderer& operator=(const EffectRenderer&) = delete;

    // Follows the trails' objects; call once per world frame, with game time.
    void track(const SceneScan& scan, double time);
    void draw(const SceneScan& scan, const glm::mat4& viewProjection, int viewportHeight, double time);

  private:
    struct Trail {
        Handle<TrailRenderer> trail;
        Vec3 points[trailPoints];
        double times[trailPoints];
        int first = 0, count = 0;
        bool seen = false;
    };
    Trail* trailFor(const TrailRenderer& trail);

    GLuint program_ = 0;
    GLint viewProjection_ = -1, viewportHeight_ = -1, sprites_ = -1;
    GLuint vao_ = 0, buffer_ = 0;
    std::vector<Trail> trails_;
    std::vector<EffectVertex> spriteVertices_;
    std::vector<EffectVertex> lines_;
};

}  // namespace croc::app::window

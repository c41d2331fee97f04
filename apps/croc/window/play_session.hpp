#pragma once
// PlaySession: a World played in the window. One frame: the window's events
// (the mouse and keys as touch input, interface presses), one World frame,
// then the picture (the scene, its effects, the interface and the simulated
// ads SDK's banner and full-screen ads; the interface planned first, so an
// opaque panel over the whole window leaves the 3D view undrawn) and the
// sound. The game's App system sees the window: links really open, a
// resolution or full-screen change the game asks for is applied, and a quit
// closes the window.

#include <memory>

#include "apps/croc/window/effect_renderer.hpp"
#include "apps/croc/window/frame_stats.hpp"
#include "apps/croc/window/gl_window.hpp"
#include "apps/croc/window/input_mapper.hpp"
#include "apps/croc/window/scene_renderer.hpp"
#include "apps/croc/window/scene_scan.hpp"
#include "apps/croc/window/sound_output.hpp"
#include "apps/croc/window/ui_painter.hpp"
#include "engine/app/app.hpp"

namespace croc::app {
struct PlayOptions;
}

namespace croc::app::window {

class PlaySession {
  public:
    PlaySession(GlWindow& window, World& world);

    // One frame of `dt` unscaled seconds, drawn and shown.
    void frame(double dt);
    // Plays until the window closes or the game quits, on real frame time (at most maxFrameTime a frame).
    void playFreely();
    static constexpr double maxFrameTime = 0.1;

    // Draws the current state again (no World frame) and saves it; false when the file cannot be written.
    bool saveScreenshot(const std::string& path);

    bool closed() const { return closed_; }
    World& world() { return world_; }
    GlWindow& window() { return window_; }
    Vec2 windowSize() const { return window_.size(); }
    const FrameStats& stats() const { return stats_; }
    // What the interface painted, counted while the rate is shown.
    const InterfaceArea& interfaceArea() const { return interfaceArea_; }
    const SoundOutput& sound() const { return sound_; }
    void showRate(bool show) { showRate_ = show; }
    // Lets go of the mouse, keys and sprint button.
    void releaseInput() { input_.releaseAll(); }

  private:
    void pollEvents();
    void followApp();
    void draw();

    GlWindow& window_;
    World& world_;
    App* app_ = nullptr;
    Resolution applied_;
    bool appliedFullscreen_ = false;
    SceneScan scan_;
    SceneRenderer scene_;
    EffectRenderer effects_;
    UiPainter painter_;
    InputMapper input_;
    SoundOutput sound_;
    FrameStats stats_;
    InterfaceArea interfaceArea_;
    Uint64 lastFrame_ = 0;
    bool closed_ = false;
    bool showRate_ = false;
};

// `croc play`: returns the process's exit code.
int play(const PlayOptions& options);

}  // namespace croc::app::window

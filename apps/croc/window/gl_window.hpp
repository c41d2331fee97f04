#pragma once
// GlWindow: the SDL window with its OpenGL 3.3 core context (vsync where the
// display has it) and Dear ImGui on top of it (its SDL2 and OpenGL3 backends),
// with a TrueType font when the system has DejaVu Sans.

#include <SDL.h>

#include <string>

#include "engine/core/math.hpp"

struct ImFont;

namespace croc::app::window {

class GlWindow {
  public:
    // Throws std::runtime_error when there is no display or no 3.3 core context.
    GlWindow(const std::string& title, int width, int height, bool fullscreen);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    Vec2 size() const;                                 // window pixels (mouse positions count in these)
    void drawableSize(int& width, int& height) const;  // framebuffer pixels
    bool fullscreen() const;
    bool vsync() const { return vsync_; }
    double refreshRate() const;  // frames per second of the window's display; 60 when it does not say
    // Resizes, and fills the display (its desktop mode) or leaves it.
    void apply(int width, int height, bool fullscreen);

    void beginUi();  // an ImGui frame begins
    void endUi();    // ImGui's draw lists are drawn
    void present();
    ImFont& font() const { return *font_; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    ImFont* font_ = nullptr;
    bool vsync_ = false;
};

}  // namespace croc::app::window

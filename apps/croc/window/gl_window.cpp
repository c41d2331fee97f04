/*
 * Brings up SDL video, a window, an OpenGL context and Dear ImGui, each resting on the one before,
 * and takes them down in reverse. A frame calls beginUi, builds its ImGui widgets, then calls
 * endUi and present. The context is made current once, in the constructor, and other code's GL
 * objects must be deleted before the window is destroyed.
 */
#include "apps/croc/window/gl_window.hpp"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <stdexcept>

#include "apps/croc/window/gl.hpp"
#include "apps/croc/window/ui_painter.hpp"

namespace croc::app::window {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

GlWindow::GlWindow(const std::string& title, int width, int height, bool fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("no display");
    // Without a display SDL falls back to drivers that show nothing; a player would
    // face a window no one can see or close. They serve only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A driver of "dummy" passes when SDL_VIDEODRIVER is exactly "dummy", and is refused when the
    // variable is unset or names something else.
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display (neither DISPLAY nor WAYLAND_DISPLAY reaches one)");
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    // No destructor runs when a constructor throws, so the failure paths undo the earlier steps by
    // hand.
    if (window_ == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fail("cannot open a window");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fail("no OpenGL 3.3 core context");
    }
    SDL_GL_MakeCurrent(window_, context_);
    // SDL returns 0 when it accepts the interval; otherwise the window works on without vsync and
    // vsync() says so.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files to the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // The font goes into the atlas before the first frame, when the backend makes its texture from
    // it.
    font_ = &addUiFont(*io.Fonts);
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

GlWindow::~GlWindow() {
    // The OpenGL backend frees its GL objects here, so the context must still exist, and both
    // backends go before the ImGui context they are attached to.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();  // and what SDL started besides (its desktop-bus connection)
}

Vec2 GlWindow::size() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void GlWindow::drawableSize(int& width, int& height) const {
    // On a high-DPI display this can exceed size(): a 1280x720 window at scale 2 has 2560x1440
    // framebuffer pixels, the measure glViewport needs.
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

double GlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

bool GlWindow::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test holds for desktop fullscreen
    // too.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void GlWindow::apply(int width, int height, bool fullscreen) {
    // Leaves fullscreen before resizing, so the size goes to the ordinary window. A width or
    // height of zero or less leaves the size alone.
    if (fullscreen != this->fullscreen())
        SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen && width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
}

void GlWindow::beginUi() {
    // The backends go first, as ImGui::NewFrame uses the display size, time and mouse state they
    // supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void GlWindow::endUi() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void GlWindow::present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace croc::app::window

/*
 * Runs the game in a window, frame by frame, and holds the command that sets this up. A frame
 * hands the window's events to the game, advances the world, applies what the game asked of the
 * window, then scans the world once for effects, sound and picture to read. The size last agreed
 * between window and game is remembered, so a change on either side reaches the other without
 * echoing back. play() runs a script, a number of frames or free play, and turns the outcome into
 * an exit code.
 */
#include "apps/croc/window/play_session.hpp"

#include <backends/imgui_impl_sdl.h>
#include <fmt/format.h>
#include <imgui.h>

#include <iostream>
#include <random>

#include "apps/croc/commands.hpp"
#include "apps/croc/game_world.hpp"
#include "apps/croc/window/screenshot.hpp"
#include "apps/croc/window/window_commands.hpp"
#include "engine/audio/audio.hpp"
#include "engine/script/script_runner.hpp"
#include "platform/ads/ads_service.hpp"

namespace croc::app::window {

PlaySession::PlaySession(GlWindow& window, World& world)
    : window_(window), world_(world), app_(world.system<App>()), input_(world) {
    if (app_ != nullptr) {
        // Starting from the game's own values keeps the first frame from resizing the window.
        applied_ = app_->resolution();
        appliedFullscreen_ = app_->fullScreen();
    }
    lastFrame_ = SDL_GetPerformanceCounter();
}

void PlaySession::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        if (e.type == SDL_QUIT) closed_ = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && app_ != nullptr) {
            // Recorded together with what the game is told, so followApp() finds no difference and
            // does not resize the window in turn.
            applied_ = {e.window.data1, e.window.data2};
            appliedFullscreen_ = window_.fullscreen();
            app_->setResolution(applied_.width, applied_.height, appliedFullscreen_);
        }
        input_.handle(e, window_.size());
    }
}

// The game asked for another resolution or full screen (F5): the window follows.
void PlaySession::followApp() {
    if (app_ == nullptr) return;
    if (app_->quitRequested()) closed_ = true;
    if (app_->resolution() == applied_ && app_->fullScreen() == appliedFullscreen_) return;
    // If the window ends up at another size than asked, its size event brings the real one back to
    // the game.
    applied_ = app_->resolution();
    appliedFullscreen_ = app_->fullScreen();
    window_.apply(applied_.width, applied_.height, appliedFullscreen_);
}

void PlaySession::frame(double dt) {
    pollEvents();
    world_.frame(dt);
    followApp();
    // Scanned after the world has moved, so effects, sound and picture show this frame's state.
    scan_.scan(world_);
    effects_.track(scan_, world_.clock().time());
    sound_.update(scan_.audioSources(), world_.system<Audio>());
    draw();
    window_.present();
    // Measured from present to present, so the sleep in playFreely() counts in the rate.
    const Uint64 now = SDL_GetPerformanceCounter();
    stats_.add(static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency()));
    lastFrame_ = now;
}

// The interface is planned first: when an opaque panel of it covers the whole window, the 3D
// view is not drawn at all; its opaque fills that nothing drawn before overlaps are clears.
void PlaySession::draw() {
    int width = 0;
    int height = 0;
    window_.drawableSize(width, height);
    const Vec2 size = window_.size();
    window_.beginUi();
    auto* ads = world_.system<platform::AdsService>();
    // Drawable pixels to a window unit: 2560 across a window 1280 wide gives 2.
    const float scale = size.x > 0 ? static_cast<float>(width) / size.x : 1;
    painter_.plan(scan_, ads != nullptr ? ads->simulated() : nullptr, size, window_.font(), scale);
    if (!painter_.coversWindow()) {
        const glm::mat4 vp = scene_.draw(scan_, width, height, static_cast<float>(world_.clock().time()));
        effects_.draw(scan_, vp, height, world_.clock().time());
    }
    painter_.clear(height);
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    painter_.paint(list, window_.font());
    if (showRate_)
        interfaceArea_.add(shadedArea(list) / (size.x * size.y), painter_.clearedArea() / (size.x * size.y));
    if (showRate_ && stats_.count() > 0) {
        const std::string rate = fmt::format("{:.0f} fps", ImGui::GetIO().Framerate);
        ImGui::GetForegroundDrawList()->AddText(&window_.font(), 20, ImVec2(8, 8),
                                                IM_COL32(255, 255, 255, 230), rate.c_str());
    }
    window_.endUi();
}

// Free play runs at the display's rate. A working swap interval already waits for
// the display; without one (or when the driver ignores it) the loop sleeps off what
// is left of the frame, so the window never spins at hundreds of frames a second.
void PlaySession::playFreely() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double period = 1.0 / window_.refreshRate();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!closed_) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = static_cast<double>(now - last) / frequency;
        last = now;
        // A stall of 2 seconds moves the game by 0.1 s and not in one leap, and the first pass,
        // with almost no time gone, still steps by 0.0001 s.
        frame(std::clamp(dt, 1e-4, maxFrameTime));
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        // At 60 Hz a frame that took 4.2 ms leaves 12.47 ms; the cast cuts this to 12, so the
        // sleep asked for stays within the period.
        if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
    }
}

bool PlaySession::saveScreenshot(const std::string& path) {
    scan_.scan(world_);
    // Drawn anew because the back buffer's contents are undefined after a present; the pixels are
    // then read before the next one.
    draw();
    int width = 0;
    int height = 0;
    window_.drawableSize(width, height);
    bool ok = writePng(path, readFramebuffer(width, height));
    window_.present();
    return ok;
}

int play(const PlayOptions& o) {
    const bool scripted = !o.script.empty() || o.frames.has_value();
    // Scripted runs default to seed 1 so that they repeat; free play takes a random seed, and a
    // given one wins over both.
    const std::uint64_t seed = o.seed.value_or(scripted ? 1 : std::random_device{}());
    // Declared before the session that owns the world, so it is destroyed after it. The
    // PlaySession below lives in an inner block, so its OpenGL objects are deleted while the
    // window still exists.
    std::unique_ptr<GlWindow> window;
    Session started;
    const int startCode = startSession(o, seed, "play", started, [&](World& world) {
        try {
            window = std::make_unique<GlWindow>("croc", o.width, o.height, o.fullscreen);
        } catch (const std::exception& e) {
            std::cerr << "croc play: " << e.what() << " (croc run plays without a window)\n";
            return noWindowExitCode;
        }
        if (App* app = world.system<App>()) {
            app->setHeadless(false);
            SDL_DisplayMode mode{};
            if (SDL_GetDesktopDisplayMode(0, &mode) == 0) app->setDisplayResolution({mode.w, mode.h});
            // The game learns the size the window really got, which may differ from the one asked
            // for.
            const Vec2 size = window->size();
            app->setResolution(static_cast<int>(size.x), static_cast<int>(size.y), o.fullscreen);
        }
        return 0;
    });
    if (startCode != 0) return startCode;
    World* world = started.world.get();

    int code = 0;
    {
        PlaySession session(*window, *world);
        session.showRate(o.stats);
        if (!session.sound().available())
            std::cerr << "croc play: no sound output (" << session.sound().problem() << ")\n";
        bool scriptOk = true;
        if (!o.script.empty()) {
            ScriptRunner runner(*world, stdout);
            addWindowCommands(runner, &session);
            scriptOk = runner.runText(started.script).ok();
            // A failed script gives exit code 1 and skips free play, though a requested number of
            // frames still runs.
            if (!scriptOk) code = 1;
        }
        if (o.frames) {
            // Steps by the world's own frame time rather than measured time, so the run does not
            // depend on the machine's speed.
            for (int i = 0; i < *o.frames && !session.closed(); ++i)
                session.frame(world->clock().frameTime());
        } else if (scriptOk) {
            session.playFreely();
        }
        if (!o.screenshot.empty() && !session.closed() && !session.saveScreenshot(o.screenshot)) {
            std::cerr << "croc play: cannot write the screenshot " << o.screenshot << "\n";
            // Overrides the script's 1 when both fail.
            code = 2;
        }
        if (o.stats) {
            const FrameStats& s = session.stats();
            int w = 0;
            int h = 0;
            window->drawableSize(w, h);
            std::cout << fmt::format(
                "frames: {} at {}x{}, median {:.1f} fps (95% of frames at {:.1f} fps or more){}\n", s.count(),
                w, h, s.medianFps(), s.rateAt(0.95), window->vsync() ? ", vsync on" : ", no vsync");
            const InterfaceArea& a = session.interfaceArea();
            std::cout << fmt::format("interface: {:.2f} screens shaded and {:.2f} cleared a frame\n",
                                     a.shadedPerFrame(), a.clearedPerFrame());
        }
        session.releaseInput();
    }
    // Reported on the error stream, but the exit code stays as it was.
    if (!world->settings().flush()) std::cerr << "croc play: the settings could not be written\n";
    return code;
}

}  // namespace croc::app::window

#pragma once
// Application services, world.system<App>(): quitting, opening web pages,
// the display's resolution and full-screen state, and random colours from
// the run's seeded random source.
//
// Web pages: only links that pass urlProblem() open. Headless runs (the
// default; the window clears the flag) only log "open url: <url>"; otherwise
// the system's opener (xdg-open) is started with the link as its one argument,
// through posix_spawnp, never a shell. A refused link is logged as an engine
// line naming why.
//
// Script expectation: `expect resolution W H [full|window]`.

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/url_check.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/system.hpp"

namespace croc {

class TypeRegistry;
class World;
class Random;

struct Resolution {
    int width = 0;
    int height = 0;
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

// h, s, v and the result in 0..1 (h wraps).
Color hsvToRgb(float h, float s, float v, float alpha = 1);
// A colour drawn uniformly in hue, saturation and value within the ranges (each clamped to 0..1), alpha 1.
Color randomColor(Random& random, float hueMin, float hueMax, float satMin, float satMax, float valMin,
                  float valMax);

class App : public System {
  public:
    explicit App(World& world) : world_(world) {}
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Asks the application to end; the runner reads quitRequested(). Logs "quit".
    void quit();
    bool quitRequested() const { return quitRequested_; }

    // True when the link was opened (or, headless, logged as opened).
    bool openUrl(std::string_view url);
    bool headless() const { return headless_; }
    void setHeadless(bool headless) { headless_ = headless; }
    // The program that opens links ("xdg-open"); found on PATH.
    void setOpener(std::string program) { opener_ = std::move(program); }

    // The display (monitor) the game runs on; the window sets it.
    Resolution displayResolution() const { return display_; }
    void setDisplayResolution(Resolution display) { display_ = display; }
    // The game's screen: its size and whether it fills the display.
    Resolution resolution() const { return screen_; }
    int width() const { return screen_.width; }
    int height() const { return screen_.height; }
    bool fullScreen() const { return fullScreen_; }
    void setResolution(int width, int height, bool fullScreen);
    void setFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }

    Color randomColor(float hueMin, float hueMax, float satMin, float satMax, float valMin, float valMax);

    void frameStart() override;  // reaps finished openers

  private:
    bool spawnOpener(std::string_view url);
    void reap();

    World& world_;
    bool quitRequested_ = false;
    bool headless_ = true;
    std::string opener_ = "xdg-open";
    std::vector<int> children_;
    Resolution display_{1920, 1080};
    Resolution screen_{1280, 720};
    bool fullScreen_ = false;
};

// Both are safe to call twice.
void registerAppTypes(TypeRegistry& registry);
void installApp(World& world);

}  // namespace croc

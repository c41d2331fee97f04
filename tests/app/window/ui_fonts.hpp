#pragma once
// The window's painter without a window: Dear ImGui's font in a context of its
// own, and the interface of a World planned and painted as the window does it
// (its GL clears aside), for tests that read the layout and what it shades.
#ifdef CROC_WINDOW

#include <imgui.h>

#include <vector>

#include "apps/croc/window/scene_scan.hpp"
#include "apps/croc/window/ui_painter.hpp"
#include "engine/scene/world.hpp"

namespace croc::test {

class UiFonts {
  public:
    UiFonts() {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        font_ = &app::window::addUiFont(*io.Fonts);
        unsigned char* pixels = nullptr;
        int w = 0;
        int h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ~UiFonts() { ImGui::DestroyContext(context_); }
    UiFonts(const UiFonts&) = delete;
    UiFonts& operator=(const UiFonts&) = delete;

    // What the painter draws of `world` in a window of `size`, with `clearScale` as the window
    // plans its clears (0: none).
    const std::vector<app::window::LaidText>& lay(World& world, const Vec2& size, float clearScale = 1) {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(size.x, size.y);
        io.DeltaTime = 1.0f / 60;
        ImGui::NewFrame();
        scan_.scan(world);
        painter_.setRecording(true);
        painter_.plan(scan_, nullptr, size, *font_, clearScale);
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        painter_.paint(list, *font_);
        shaded_ = app::window::shadedArea(list) / (size.x * size.y);
        ImGui::EndFrame();
        return painter_.laidTexts();
    }
    // The screens of pixels the last layout shades as geometry (its clears aside).
    float shaded() const { return shaded_; }
    const app::window::UiPainter& painter() const { return painter_; }

  private:
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    app::window::SceneScan scan_;
    app::window::UiPainter painter_;
    float shaded_ = 0;
};

}  // namespace croc::test

#endif

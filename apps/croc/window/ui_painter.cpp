#include "apps/croc/window/ui_painter.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "apps/croc/window/scene_scan.hpp"
#include "apps/croc/window/ui_layout.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layer.hpp"
#include "platform/ads/simulated_ads_sdk.hpp"

namespace croc::app::window {

namespace {

ImU32 rgba(const Color& c) {
    auto channel = [](float v) { return static_cast<int>(std::lround(clamp01(v) * 255)); };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

Color times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color shade(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

ImVec2 at(float x, float y) {
    return ImVec2(x, y);
}

void fillRect(ImDrawList& list, float x, float y, float w, float h, const Color& c) {
    if (w <= 0 || h <= 0) return;
    list.AddRectFilled(at(x, y), at(x + w, y + h), rgba(c));
}

// A text laid out in its rectangle: broken into lines at spaces where it is wider,
// each line centred, the block centred; a block taller than the rectangle is set
// smaller, down to half its size.
struct TextLines {
    static constexpr int maxLines = 16;
    const char* begin[maxLines] = {};
    const char* end[maxLines] = {};
    int count = 0;
};

TextLines breakLines(ImFont& font, float size, float width, const char* text) {
    TextLines lines;
    const char* p = text;
    const char* const stop = text + std::strlen(text);
    while (p < stop && lines.count < TextLines::maxLines) {
        const char* lineEnd = font.CalcWordWrapPositionA(size / font.FontSize, p, stop, width);
        if (lineEnd == p) ++lineEnd;  // not even one character fits: take it anyway
        const char* newline =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(lineEnd - p)));
        if (newline != nullptr) lineEnd = newline;
        lines.begin[lines.count] = p;
        lines.end[lines.count] = lineEnd;
        ++lines.count;
        p = lineEnd;
        while (p < stop && (*p == ' ' || *p == '\n'))
            ++p;
    }
    return lines;
}

void centredText(ImDrawList& list, ImFont& font, float size, const ScreenRect& r, const Color& c,
                 const char* text) {
    TextLines lines = breakLines(font, size, r.width, text);
    const float smallest = size * 0.5f;
    while (static_cast<float>(lines.count) * size > r.height && size * 0.9f >= smallest) {
        size *= 0.9f;
        lines = breakLines(font, size, r.width, text);
    }
    float y = r.y + (r.height - static_cast<float>(lines.count) * size) / 2;
    for (int i = 0; i < lines.count; ++i, y += size) {
        const ImVec2 extent = font.CalcTextSizeA(size, 1e9f, 0, lines.begin[i], lines.end[i]);
        list.AddText(&font, size, at(r.x + (r.width - extent.x) / 2, y), rgba(c), lines.begin[i],
                     lines.end[i]);
    }
}

// The image's colour with its sprite's and material's tints.
Color imageColor(const Image& image) {
    Color c = image.color();
    if (const auto& sprite = image.sprite()) {
        c = times(c, sprite->color);
        if (sprite->texture) c = times(c, sprite->texture->color);
    }
    if (const auto& material = image.material()) {
        c = times(c, material->color);
        if (material->mainTexture) c = times(c, material->mainTexture->color);
    }
    return c;
}

void drawTrack(ImDrawList& list, const ScreenRect& r, const Color& c) {
    fillRect(list, r.x, r.y, r.width, r.height, shade(Color{c.r, c.g, c.b, c.a * 0.6f}, 0.45f));
}

void drawFullScreenAd(ImDrawList& list, ImFont& font, const Vec2& size, bool rewarded) {
    fillRect(list, 0, 0, size.x, size.y, {0.05f, 0.05f, 0.07f, 0.94f});
    const float big = size.y * 0.07f;
    ScreenRect title{0, size.y * 0.35f, size.x, big};
    centredText(list, font, big, title, {1, 1, 1, 1}, rewarded ? "Rewarded video" : "Advertisement");
    ScreenRect note{0, size.y * 0.35f + big * 1.4f, size.x, big * 0.5f};
    centredText(
        list, font, big * 0.45f, note, {0.75f, 0.75f, 0.8f, 1},
        rewarded ? "simulated ad: close it to collect the reward" : "simulated ad: close it to go on");
    const ScreenRect close = adCloseRect(size);
    list.AddRectFilled(at(close.x, close.y), at(close.x + close.width, close.y + close.height),
                       rgba({0.85f, 0.85f, 0.88f, 1}), close.width * 0.2f);
    const float m = close.width * 0.28f;
    const ImU32 ink = rgba({0.1f, 0.1f, 0.12f, 1});
    list.AddLine(at(close.x + m, close.y + m), at(close.x + close.width - m, close.y + close.height - m), ink,
                 3);
    list.AddLine(at(close.x + close.width - m, close.y + m), at(close.x + m, close.y + close.height - m), ink,
                 3);
}

}  // namespace

Color greyedOut(const Color& c) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {lerp(c.r, grey, 0.8f) * 0.8f, lerp(c.g, grey, 0.8f) * 0.8f, lerp(c.b, grey, 0.8f) * 0.8f,
            c.a * 0.7f};
}

void UiPainter::draw(const SceneScan& scan, const platform::SimulatedAdsSdk* ads, const Vec2& windowSize,
                     ImDrawList& list, ImFont& font) {
    order_.clear();
    for (const UiElement* e : scan.elements()) {
        if (!e->layersShown()) continue;
        const UiLayer* layer = e->layer();
        order_.emplace_back(layer != nullptr ? layer->sortOrder() : 0, e);
    }
    std::stable_sort(order_.begin(), order_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each sort order's elements, then the key tags of its buttons over them.
    for (std::size_t from = 0; from < order_.size();) {
        std::size_t to = from;
        for (; to < order_.size() && order_[to].first == order_[from].first; ++to)
            drawElement(*order_[to].second, windowSize, list, font);
        drawKeyTags(from, to, windowSize, list, font);
        from = to;
    }

    if (ads == nullptr) return;
    if (ads->bannerShown()) {
        const ScreenRect r =
            bannerRect(ads->bannerAlignment(), ads->buildConfiguration().adaptiveBanner, windowSize);
        fillRect(list, r.x, r.y, r.width, r.height, {0.16f, 0.17f, 0.2f, 1});
        list.AddRect(at(r.x, r.y), at(r.x + r.width, r.y + r.height), rgba({0.9f, 0.75f, 0.2f, 1}), 0, 0, 2);
        centredText(list, font, r.height * 0.45f, r, {1, 1, 1, 1}, "Ad banner");
    }
    if (ads->showing(platform::AdKind::Interstitial)) drawFullScreenAd(list, font, windowSize, false);
    if (ads->showing(platform::AdKind::RewardedVideo)) drawFullScreenAd(list, font, windowSize, true);
}

void UiPainter::drawKeyTags(std::size_t from, std::size_t to, const Vec2& windowSize, ImDrawList& list,
                            ImFont& font) const {
    for (std::size_t i = from; i < to; ++i) {
        const auto* button = dynamic_cast<const Button*>(order_[i].second);
        if (button == nullptr || button->key().empty()) continue;
        const ScreenRect r = screenRect(*button, windowSize);
        // Readable on a small button, never larger than a label.
        const float size = std::clamp(r.height * 0.3f, 13.0f, 22.0f);
        const char* name = button->key().c_str();
        const ImVec2 extent = font.CalcTextSizeA(size, 1e9f, 0, name);
        const float pad = size * 0.3f;
        const float inset = std::min(4.0f, r.height * 0.05f);
        const float w = std::min(extent.x + 2 * pad, r.width - 2 * inset);
        const float h = extent.y + pad;
        const float x = r.x + r.width - inset - w;
        const float y = r.y + inset;
        const bool greyed = !button->interactable();
        list.AddRectFilled(at(x, y), at(x + w, y + h), rgba({0.06f, 0.06f, 0.08f, greyed ? 0.5f : 0.85f}),
                           size * 0.25f);
        list.PushClipRect(at(x, y), at(x + w, y + h), true);
        list.AddText(&font, size, at(x + (w - extent.x) / 2, y + pad / 2),
                     rgba(greyed ? Color{0.6f, 0.6f, 0.6f, 0.8f} : Color{1, 1, 1, 1}), name);
        list.PopClipRect();
    }
}

void UiPainter::drawElement(const UiElement& element, const Vec2& windowSize, ImDrawList& list,
                            ImFont& font) {
    const ScreenRect r = screenRect(element, windowSize);
    if (const auto* button = dynamic_cast<const Button*>(&element)) {
        const bool greyed = !button->interactable();
        // A button with a picture is drawn by its image; the button adds its outline.
        if (button->image() == nullptr) {
            Color c = button->held() ? shade(button->color(), 0.75f) : button->color();
            fillRect(list, r.x, r.y, r.width, r.height, greyed ? greyedOut(c) : c);
        }
        Color edge = shade(button->color(), 0.45f);
        edge.a = greyed ? 0.4f : 0.9f;
        list.AddRect(at(r.x, r.y), at(r.x + r.width, r.y + r.height), rgba(edge), 0, 0, 2);
    } else if (const auto* image = dynamic_cast<const Image*>(&element)) {
        Color c = imageColor(*image);
        const Button* owner = image->object().getComponent<Button>();
        if (owner != nullptr && owner->isActiveAndEnabled() && !owner->interactable()) c = greyedOut(c);
        fillRect(list, r.x, r.y, r.width * image->fillAmount(), r.height, c);
    } else if (const auto* slider = dynamic_cast<const Slider*>(&element)) {
        const float v = slider->normalizedValue();
        drawTrack(list, r, slider->color());
        const bool across = r.width >= r.height;
        if (across) {
            fillRect(list, r.x, r.y, r.width * v, r.height, slider->color());
            list.AddCircleFilled(at(r.x + r.width * v, r.y + r.height / 2), r.height * 0.7f,
                                 rgba({1, 1, 1, 1}));
        } else {
            fillRect(list, r.x, r.y + r.height * (1 - v), r.width, r.height * v, slider->color());
            list.AddCircleFilled(at(r.x + r.width / 2, r.y + r.height * (1 - v)), r.width * 0.7f,
                                 rgba({1, 1, 1, 1}));
        }
    } else if (const auto* bar = dynamic_cast<const Scrollbar*>(&element)) {
        drawTrack(list, r, bar->color());
        const float share = std::max(bar->size(), 0.05f);
        if (r.width >= r.height) {
            fillRect(list, r.x + bar->value() * (1 - share) * r.width, r.y, share * r.width, r.height,
                     bar->color());
        } else {  // bottom to top
            const float h = share * r.height;
            fillRect(list, r.x, r.y + r.height - h - bar->value() * (r.height - h), r.width, h, bar->color());
        }
    } else if (const auto* text = dynamic_cast<const Text*>(&element)) {
        if (text->text().empty()) return;
        const UiLayer* layer = text->layer();
        const float scale =
            layer != nullptr && layer->referenceHeight() > 0 ? windowSize.y / layer->referenceHeight() : 1;
        const float size = std::max(4.0f, static_cast<float>(text->fontSize()) * scale);
        centredText(list, font, size, r, text->color(), text->text().c_str());
    } else {
        fillRect(list, r.x, r.y, r.width, r.height, element.color());
    }
}

}  // namespace croc::app::window

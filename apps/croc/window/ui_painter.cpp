/*
 * Paints the interface into a Dear ImGui draw list while skipping or cheapening work that would
 * not show. plan() sorts the shown elements, works out what each one covers, hides those lying
 * under opaque fills and picks the fills that a plain framebuffer clear can do. clear() issues
 * those clears, and paint() adds everything else as geometry, so the clears have to reach the
 * framebuffer before the list is rendered. All three share the entries in order_, which hold the
 * element pointers and text layouts of the latest plan. draw() is the short route, planning
 * without clears and painting at once.
 */
#include "apps/croc/window/ui_painter.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "apps/croc/window/gl.hpp"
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

// Clamped and rounded to the nearest step, so 0.5 becomes 128. The opacity tests and the clears go
// through this same conversion, which keeps them in step with the pixels drawn.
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

// Relative luminance as WCAG defines it: each channel is turned from sRGB to linear light first,
// then weighted by how bright the eye finds it.
float luminance(const Color& c) {
    auto linear = [](float v) {
        v = clamp01(v);
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// `c` painted over `under`, both with their alpha.
Color over(const Color& under, const Color& c) {
    // The lower colour counts only for what the upper lets through: alpha 0.5 over an opaque
    // colour gives a = 0.5, b = 0.5 and an opaque result. Two fully transparent colours return
    // early, as the mix would divide by zero.
    const float a = clamp01(c.a);
    const float b = clamp01(under.a) * (1 - a);
    const float out = a + b;
    if (out <= 0) return {0, 0, 0, 0};
    auto mix = [&](float top, float below) { return (top * a + below * b) / out; };
    return {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), out};
}

ImVec2 at(float x, float y) {
    return ImVec2(x, y);
}

void fillRect(ImDrawList& list, float x, float y, float w, float h, const Color& c) {
    if (w <= 0 || h <= 0) return;
    list.AddRectFilled(at(x, y), at(x + w, y + h), rgba(c));
}

// Centres the block of lines vertically and each line by its own measured width. The layout holds
// pointers into the text it was made from, so that text must still be alive and unchanged here.
void centredText(ImDrawList& list, ImFont& font, const ScreenRect& r, const Color& c,
                 const TextLayout& layout) {
    float y = r.y + (r.height - layout.height()) / 2;
    for (int i = 0; i < layout.count; ++i, y += layout.size)
        list.AddText(&font, layout.size, at(r.x + (r.width - layout.width[i]) / 2, y), rgba(c),
                     layout.begin[i], layout.end[i]);
}

void centredText(ImDrawList& list, ImFont& font, float size, const ScreenRect& r, const Color& c,
                 const char* text) {
    centredText(list, font, r, c, layOutText(font, size, r.width, r.height, text));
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

// White becomes a grey of 0.45 at alpha 0.6, so the scene shows through the track and the filled
// part stands out against it.
Color trackColor(const Color& c) {
    return shade(Color{c.r, c.g, c.b, c.a * 0.6f}, 0.45f);
}

void drawTrack(ImDrawList& list, const ScreenRect& r, const Color& c) {
    fillRect(list, r.x, r.y, r.width, r.height, trackColor(c));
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

// A scrollbar's handle: across from the left, upright from the bottom.
ScreenRect scrollHandle(const Scrollbar& bar, const ScreenRect& r) {
    // The handle keeps at least a twentieth of the bar, and the value moves it over the remaining
    // length only, so it stays inside at both ends. A bar 200 wide with size 0.25 and value 1 has
    // a 50 wide handle starting at 150.
    const float share = std::max(bar.size(), 0.05f);
    if (r.width >= r.height)
        return {r.x + bar.value() * (1 - share) * r.width, r.y, share * r.width, r.height};
    const float h = share * r.height;
    return {r.x, r.y + r.height - h - bar.value() * (r.height - h), r.width, h};
}

Color buttonFill(const Button& button) {
    const Color c = button.held() ? shade(button.color(), 0.75f) : button.color();
    return button.interactable() ? c : greyedOut(c);
}

Color imageFill(const Image& image) {
    const Color c = imageColor(image);
    // An image on the same object as a disabled button is greyed with it, since the button leaves
    // its own fill to its image. A button that is not active leaves the image's colour alone.
    const Button* owner = image.object().getComponent<Button>();
    return owner != nullptr && owner->isActiveAndEnabled() && !owner->interactable() ? greyedOut(c) : c;
}

// What a button, image, slider or scrollbar paints at a point of its rectangle `r`
// (fully transparent where it paints nothing: a text, a button drawn by its image).
Color paintAt(const UiElement& element, const ScreenRect& r, const Vec2& p) {
    // Mirrors the fills of drawElement() for a single point, so a change to how an element is
    // filled belongs in both. Outlines, key tags and a slider's round handle are not counted.
    const Color none{0, 0, 0, 0};
    if (const auto* button = dynamic_cast<const Button*>(&element))
        return button->image() == nullptr ? buttonFill(*button) : none;
    if (const auto* image = dynamic_cast<const Image*>(&element))
        return p.x <= r.x + r.width * image->fillAmount() ? imageFill(*image) : none;
    if (const auto* slider = dynamic_cast<const Slider*>(&element)) {
        const float v = slider->normalizedValue();
        const bool filled = r.width >= r.height ? p.x <= r.x + r.width * v : p.y >= r.y + r.height * (1 - v);
        return filled ? over(trackColor(slider->color()), slider->color()) : trackColor(slider->color());
    }
    if (const auto* bar = dynamic_cast<const Scrollbar*>(&element)) {
        const Color track = trackColor(bar->color());
        return scrollHandle(*bar, r).contains(p) ? over(track, bar->color()) : track;
    }
    if (dynamic_cast<const Text*>(&element) != nullptr) return none;
    return element.color();
}

// A button's key tag: readable on a small button, never larger than a label.
struct KeyTag {
    ScreenRect box;
    float size = 0;
    ImVec2 extent;
    float pad = 0;
};

KeyTag keyTag(const Button& button, const ScreenRect& r, ImFont& font) {
    KeyTag tag;
    // Three tenths of the button's height within 13 to 22 pixels: a button 40 high gets 13, one
    // 100 high gets 22.
    tag.size = std::clamp(r.height * 0.3f, 13.0f, 22.0f);
    tag.extent = font.CalcTextSizeA(tag.size, 1e9f, 0, button.key().c_str());
    tag.pad = tag.size * 0.3f;
    const float inset = std::min(4.0f, r.height * 0.05f);
    // The box never grows wider than the button less its insets; drawKeyTags() clips a longer key
    // to it.
    const float w = std::min(tag.extent.x + 2 * tag.pad, r.width - 2 * inset);
    tag.box = {r.x + r.width - inset - w, r.y + inset, w, tag.extent.y + tag.pad};
    return tag;
}

// A colour every pixel of which hides what lies under it, once drawn as the window's 8 bits.
bool opaque(const Color& c) {
    // Tested after rounding to 8 bits, so an alpha of 0.999 counts as opaque because it is drawn
    // as 255.
    return (rgba(c) >> IM_COL32_A_SHIFT & 0xFF) == 0xFF;
}

bool invisible(const Color& c) {
    return (rgba(c) & IM_COL32_A_MASK) == 0;
}

// The whole pixels of a rectangle at the framebuffer's scale, when its edges fall on them.
bool onWholePixels(const ScreenRect& r, float scale, int& x, int& y, int& w, int& h) {
    // Allows a thousandth of a pixel for float error. The checks stop at the first edge that
    // fails, leaving the later outputs unset, so callers may use the numbers only when the result
    // is true.
    auto whole = [](float v, int& out) {
        out = static_cast<int>(std::lround(v));
        return std::abs(v - static_cast<float>(out)) < 1e-3f;
    };
    return whole(r.x * scale, x) && whole(r.y * scale, y) && whole(r.width * scale, w) &&
           whole(r.height * scale, h);
}

}  // namespace

// Breaks the text into at most maxLines lines that fit the width, then retries at smaller sizes
// until the block fits. The lines point into `text` and copy nothing, so the layout is valid only
// as long as that string is.
TextLayout layOutText(ImFont& font, float size, float width, float height, const char* text) {
    const char* const stop = text + std::strlen(text);
    auto layOut = [&](float at) {
        TextLayout lines;
        lines.size = at;
        const char* p = text;
        while (p < stop && lines.count < TextLayout::maxLines) {
            // The wrap function takes a scale relative to the font's own size, not a size in
            // pixels.
            const char* lineEnd = font.CalcWordWrapPositionA(at / font.FontSize, p, stop, width);
            if (lineEnd == p) ++lineEnd;  // not even one character fits: take it anyway
            // The wrapped stretch can contain a line break, so the line is cut at the first one.
            const char* newline =
                static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(lineEnd - p)));
            if (newline != nullptr) lineEnd = newline;
            const auto i = static_cast<std::size_t>(lines.count++);
            lines.begin[i] = p;
            lines.end[i] = lineEnd;
            lines.width[i] = font.CalcTextSizeA(at, 1e9f, 0, p, lineEnd).x;
            lines.widest = std::max(lines.widest, lines.width[i]);
            p = lineEnd;
            // Skipping the separators keeps a wrapped line from starting with a space, which would
            // spoil its centring. It also folds runs of line breaks, so blank lines between
            // paragraphs vanish.
            while (p < stop && (*p == ' ' || *p == '\n'))
                ++p;
        }
        // False when the lines ran out before the text did, which sends the loop below to a
        // smaller size.
        lines.complete = p >= stop;
        return lines;
    };
    TextLayout lines = layOut(size);
    // Each step takes a tenth off and stops before going under half. Size 20 goes 18, 16.2 and so
    // on down to about 10.6, as the next step would be 9.6; text that still does not fit is
    // returned at that size and may overflow.
    const float smallest = size * 0.5f;
    // Smaller while the block is too tall or a word is wider than the rectangle.
    while ((lines.height() > height || lines.widest > width || !lines.complete) &&
           lines.size * 0.9f >= smallest)
        lines = layOut(lines.size * 0.9f);
    return lines;
}

ImFont& addUiFont(ImFontAtlas& atlas) {
    constexpr const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::error_code ec;
    // The path is checked first because Dear ImGui may assert on a font file it cannot open, and
    // the error code keeps the check from throwing. Without the file the built-in font serves. The
    // atlas owns the font, so the reference lives only as long as the atlas.
    ImFont* font = std::filesystem::exists(path, ec) ? atlas.AddFontFromFileTTF(path, 32.0f) : nullptr;
    return font != nullptr ? *font : *atlas.AddFontDefault();
}

float fontScale(const UiLayer* layer, const Vec2& windowSize) {
    if (layer == nullptr || layer->referenceWidth() <= 0 || layer->referenceHeight() <= 0) return 1;
    // Rectangles stretch separately on each axis but glyphs cannot, so text takes the smaller
    // ratio: a 1920 x 1080 reference in a 960 x 1080 window gives 0.5.
    return std::min(windowSize.x / layer->referenceWidth(), windowSize.y / layer->referenceHeight());
}

// The WCAG contrast ratio, the same whichever colour comes first. It runs from 1 for equal
// luminance to 1.05 / 0.05 = 21 for black against white.
float contrastRatio(const Color& a, const Color& b) {
    const float la = luminance(a);
    const float lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Pulls each channel most of the way to the colour's grey, then darkens it and thins the alpha.
// Pure red has a grey of 0.3 and comes out near (0.35, 0.19, 0.19). An opaque colour ends at alpha
// 0.7, so a greyed fill neither hides what is under it nor becomes a clear.
Color greyedOut(const Color& c) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {lerp(c.r, grey, 0.8f) * 0.8f, lerp(c.g, grey, 0.8f) * 0.8f, lerp(c.b, grey, 0.8f) * 0.8f,
            c.a * 0.7f};
}

// Finds two areas with opposite duties. `bounds` must hold everything the element may draw,
// because an element is dropped when its bounds are covered, and one too small would make visible
// parts vanish. `fill` must hold only pixels that are surely opaque, and stays empty otherwise,
// because other elements are dropped on the strength of it.
void UiPainter::footprint(Entry& entry, const Vec2& windowSize, ImFont& font) const {
    const UiElement& element = *entry.element;
    const ScreenRect& r = entry.rect;
    entry.fill = {};
    entry.bounds = {};
    auto fillWith = [&](const ScreenRect& area, const Color& c) {
        if (invisible(c)) return;
        entry.bounds = entry.bounds.united(area);
        if (opaque(c) && !area.empty()) {
            entry.fill = area;
            entry.fillColor = c;
        }
    };
    if (const auto* button = dynamic_cast<const Button*>(&element)) {
        if (button->image() == nullptr) fillWith(r, buttonFill(*button));
        entry.bounds = entry.bounds.united(r.grown(2));  // the outline, across the edge
        if (!button->key().empty()) entry.bounds = entry.bounds.united(keyTag(*button, r, font).box);
    } else if (const auto* image = dynamic_cast<const Image*>(&element)) {
        fillWith({r.x, r.y, r.width * image->fillAmount(), r.height}, imageFill(*image));
    } else if (dynamic_cast<const Slider*>(&element) != nullptr) {
        // The disc's centre can sit right at the end of the track, so it reaches past by its
        // radius: a track 20 thick needs 14 and a pixel more. No fill is reported, so a slider
        // never hides anything.
        entry.bounds = r.grown(0.7f * std::min(r.width, r.height) + 1);  // the handle's disc
    } else if (dynamic_cast<const Scrollbar*>(&element) != nullptr) {
        entry.bounds = r;
    } else if (const auto* text = dynamic_cast<const Text*>(&element)) {
        // Leaving the bounds empty makes hideCovered() mark the text hidden, so it is not drawn
        // without a layout.
        if (text->text().empty() || invisible(text->color())) return;
        const float size =
            std::max(4.0f, static_cast<float>(text->fontSize()) * fontScale(text->layer(), windowSize));
        // Kept in the entry so that the bounds, the drawing and the recorded text all rest on the
        // same line breaks.
        entry.layout = layOutText(font, size, r.width, r.height, text->text().c_str());
        const TextLayout& l = entry.layout;
        const ScreenRect ink{r.x + (r.width - l.widest) / 2, r.y + (r.height - l.height()) / 2, l.widest,
                             l.height()};
        entry.bounds = ink.grown(l.size * 0.25f);  // glyphs reach a little past their advances
    } else {
        fillWith(r, element.color());
    }
}

// An element wholly under an opaque fill drawn after it is left out; a button's key tag is
// drawn after its whole sort order, so only a later sort order's fill hides a tagged button.
void UiPainter::hideCovered(const ScreenRect& banner) {
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Entry& e = order_[i];
        if (e.bounds.empty()) {
            e.hidden = true;
            continue;
        }
        // The banner is drawn opaque over all the elements, so it hides them whatever their sort
        // order. With no banner shown the rectangle is empty and cannot cover bounds that have an
        // area.
        if (banner.covers(e.bounds)) {
            e.hidden = true;
            continue;
        }
        const auto* button = dynamic_cast<const Button*>(e.element);
        const bool tagged = button != nullptr && !button->key().empty();
        // Only later entries are painted on top. One that is hidden itself may still serve:
        // whatever covers it covers this element too.
        for (std::size_t j = i + 1; j < order_.size() && !e.hidden; ++j) {
            const Entry& above = order_[j];
            if (tagged && above.sortOrder == e.sortOrder) continue;
            e.hidden = above.fill.covers(e.bounds) && !above.fill.empty();
        }
    }
}

// An opaque fill is a clear when nothing drawn before it as geometry overlaps it.
void UiPainter::planClears() {
    // Every clear runs before any geometry is rendered. A fill lying over earlier geometry must
    // therefore stay geometry, or the older shapes would end up on top of it. Clears may overlap
    // one another, as clear() issues them in painting order.
    drawn_.clear();
    for (Entry& e : order_) {
        if (e.hidden) continue;
        int x = 0, y = 0, w = 0, h = 0;
        e.cleared = !e.fill.empty() && onWholePixels(e.fill, clearScale_, x, y, w, h) &&
                    std::none_of(drawn_.begin(), drawn_.end(),
                                 [&](const ScreenRect& d) { return d.overlaps(e.fill); });
        // What it draws besides its fill (a button's outline and tag, a text's glyphs).
        const bool fillOnly = dynamic_cast<const Button*>(e.element) == nullptr;
        // A cleared button still counts as drawn, because its outline and tag remain geometry that
        // a later clear would wrongly end up beneath.
        if (!e.cleared || !fillOnly) drawn_.push_back(e.bounds);
    }
}

void UiPainter::plan(const SceneScan& scan, const platform::SimulatedAdsSdk* ads, const Vec2& windowSize,
                     ImFont& font, float clearScale) {
    // The ads and the elements are kept as plain pointers for clear() and paint(), so they must
    // outlive those calls.
    ads_ = ads;
    windowSize_ = windowSize;
    clearScale_ = clearScale;
    coversWindow_ = false;
    order_.clear();
    for (const UiElement* e : scan.elements()) {
        if (!e->layersShown()) continue;
        Entry& entry = order_.emplace_back();
        entry.element = e;
        entry.sortOrder = e->layer() != nullptr ? e->layer()->sortOrder() : 0;
    }
    // Stable, so elements of equal sort order keep the order of the scan, which decides who paints
    // over whom.
    std::stable_sort(order_.begin(), order_.end(),
                     [](const Entry& a, const Entry& b) { return a.sortOrder < b.sortOrder; });
    for (Entry& e : order_) {
        e.rect = screenRect(*e.element, windowSize);
        footprint(e, windowSize, font);
    }
    ScreenRect banner;
    if (ads != nullptr && ads->bannerShown())
        banner = bannerRect(ads->bannerAlignment(), ads->buildConfiguration().adaptiveBanner, windowSize);
    // Comes before the two steps below, since both pass over hidden entries.
    hideCovered(banner);
    const ScreenRect window{0, 0, windowSize.x, windowSize.y};
    // True when one visible fill alone hides the whole window; several fills that do so together
    // are not noticed.
    coversWindow_ = std::any_of(order_.begin(), order_.end(), [&](const Entry& e) {
        return !e.hidden && !e.fill.empty() && e.fill.covers(window);
    });
    for (Entry& e : order_)
        e.cleared = false;
    // A scale of zero asks for no clears, and every fill is then drawn as geometry.
    if (clearScale > 0) planClears();
}

// Uses the scale stored by plan(), so `framebufferHeight` must belong to the same framebuffer. The
// scissor test is switched on only if something is cleared and is off again afterwards, but the
// clear colour and the scissor box stay changed.
void UiPainter::clear(int framebufferHeight) const {
    bool scissor = false;
    for (const Entry& e : order_) {
        int x = 0, y = 0, w = 0, h = 0;
        if (!e.cleared || !onWholePixels(e.fill, clearScale_, x, y, w, h)) continue;
        if (!scissor) glEnable(GL_SCISSOR_TEST);
        scissor = true;
        // The colour exactly as Dear ImGui's 8 bits would draw it.
        const ImU32 c = rgba(e.fillColor);
        auto channel = [&](int shift) { return static_cast<float>(c >> shift & 0xFF) / 255.0f; };
        // OpenGL counts rows from the bottom: in a framebuffer 720 high, a fill at y 100 and 50
        // high starts at row 570.
        glScissor(x, framebufferHeight - y - h, w, h);
        glClearColor(channel(IM_COL32_R_SHIFT), channel(IM_COL32_G_SHIFT), channel(IM_COL32_B_SHIFT), 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (scissor) glDisable(GL_SCISSOR_TEST);
}

void UiPainter::paint(ImDrawList& list, ImFont& font) {
    // The recorded texts describe the latest paint only.
    laid_.clear();
    // Each sort order's elements, then the key tags of its buttons over them.
    for (std::size_t from = 0; from < order_.size();) {
        std::size_t to = from;
        for (; to < order_.size() && order_[to].sortOrder == order_[from].sortOrder; ++to)
            drawElement(to, list, font);
        drawKeyTags(from, to, list, font);
        from = to;
    }
    drawAds(list, font);
}

void UiPainter::draw(const SceneScan& scan, const platform::SimulatedAdsSdk* ads, const Vec2& windowSize,
                     ImDrawList& list, ImFont& font) {
    // Nothing here calls clear(), so the scale of zero is needed to keep every fill in the list.
    plan(scan, ads, windowSize, font, 0);
    paint(list, font);
}

float UiPainter::clearedArea() const {
    float area = 0;
    for (const Entry& e : order_)
        if (e.cleared) area += e.fill.width * e.fill.height;
    return area;
}

std::size_t UiPainter::hiddenCount() const {
    return static_cast<std::size_t>(
        std::count_if(order_.begin(), order_.end(), [](const Entry& e) { return e.hidden; }));
}

// Runs last, so ads lie over the whole interface, and a full-screen ad over the banner as well.
void UiPainter::drawAds(ImDrawList& list, ImFont& font) const {
    if (ads_ == nullptr) return;
    const Vec2& size = windowSize_;
    if (ads_->bannerShown()) {
        const ScreenRect r =
            bannerRect(ads_->bannerAlignment(), ads_->buildConfiguration().adaptiveBanner, size);
        fillRect(list, r.x, r.y, r.width, r.height, {0.16f, 0.17f, 0.2f, 1});
        list.AddRect(at(r.x, r.y), at(r.x + r.width, r.y + r.height), rgba({0.9f, 0.75f, 0.2f, 1}), 0, 0, 2);
        centredText(list, font, r.height * 0.45f, r, {1, 1, 1, 1}, "Ad banner");
    }
    if (ads_->showing(platform::AdKind::Interstitial)) drawFullScreenAd(list, font, size, false);
    if (ads_->showing(platform::AdKind::RewardedVideo)) drawFullScreenAd(list, font, size, true);
}

// Handles the entries from `from` up to but not including `to`, one sort order's worth. Drawing
// tags after all of those elements keeps a neighbour or the button's own image from covering them.
void UiPainter::drawKeyTags(std::size_t from, std::size_t to, ImDrawList& list, ImFont& font) const {
    for (std::size_t i = from; i < to; ++i) {
        if (order_[i].hidden) continue;
        const auto* button = dynamic_cast<const Button*>(order_[i].element);
        if (button == nullptr || button->key().empty()) continue;
        const KeyTag tag = keyTag(*button, order_[i].rect, font);
        const ScreenRect& b = tag.box;
        const bool greyed = !button->interactable();
        list.AddRectFilled(at(b.x, b.y), at(b.x + b.width, b.y + b.height),
                           rgba({0.06f, 0.06f, 0.08f, greyed ? 0.5f : 0.85f}), tag.size * 0.25f);
        // A key wider than its box is centred all the same, so the clip trims it equally on both
        // sides.
        list.PushClipRect(at(b.x, b.y), at(b.x + b.width, b.y + b.height), true);
        list.AddText(&font, tag.size, at(b.x + (b.width - tag.extent.x) / 2, b.y + tag.pad / 2),
                     rgba(greyed ? Color{0.6f, 0.6f, 0.6f, 0.8f} : Color{1, 1, 1, 1}), button->key().c_str());
        list.PopClipRect();
    }
}

// Draws one planned entry, relying on the rectangle, fill and layout that plan() stored for it.
void UiPainter::drawElement(std::size_t index, ImDrawList& list, ImFont& font) {
    const Entry& entry = order_[index];
    if (entry.hidden) return;
    const UiElement& element = *entry.element;
    const ScreenRect& r = entry.rect;
    auto drawFill = [&] {
        // A cleared fill is already in the framebuffer; drawing it again would only shade the same
        // pixels twice.
        if (!entry.cleared)
            fillRect(list, entry.fill.x, entry.fill.y, entry.fill.width, entry.fill.height, entry.fillColor);
    };
    if (const auto* button = dynamic_cast<const Button*>(&element)) {
        // A button with a picture is drawn by its image; the button adds its outline.
        if (button->image() == nullptr) {
            // An empty fill means the colour is translucent or the area is empty, so the button is
            // painted from its current colour instead.
            if (entry.fill.empty())
                fillRect(list, r.x, r.y, r.width, r.height, buttonFill(*button));
            else
                drawFill();
        }
        Color edge = shade(button->color(), 0.45f);
        edge.a = button->interactable() ? 0.9f : 0.4f;
        list.AddRect(at(r.x, r.y), at(r.x + r.width, r.y + r.height), rgba(edge), 0, 0, 2);
    } else if (const auto* image = dynamic_cast<const Image*>(&element)) {
        if (entry.fill.empty())
            fillRect(list, r.x, r.y, r.width * image->fillAmount(), r.height, imageFill(*image));
        else
            drawFill();
    } else if (const auto* slider = dynamic_cast<const Slider*>(&element)) {
        const float v = slider->normalizedValue();
        drawTrack(list, r, slider->color());
        const bool across = r.width >= r.height;
        if (across) {
            fillRect(list, r.x, r.y, r.width * v, r.height, slider->color());
            list.AddCircleFilled(at(r.x + r.width * v, r.y + r.height / 2), r.height * 0.7f,
                                 rgba({1, 1, 1, 1}));
        } else {
            // With y pointing down, filling from the bottom means starting lower: at value 0.25
            // the fill begins three quarters of the way down.
            fillRect(list, r.x, r.y + r.height * (1 - v), r.width, r.height * v, slider->color());
            list.AddCircleFilled(at(r.x + r.width / 2, r.y + r.height * (1 - v)), r.width * 0.7f,
                                 rgba({1, 1, 1, 1}));
        }
    } else if (const auto* bar = dynamic_cast<const Scrollbar*>(&element)) {
        drawTrack(list, r, bar->color());
        const ScreenRect handle = scrollHandle(*bar, r);
        fillRect(list, handle.x, handle.y, handle.width, handle.height, bar->color());
    } else if (const auto* text = dynamic_cast<const Text*>(&element)) {
        centredText(list, font, r, text->color(), entry.layout);
        if (recording_) record(index);
    } else if (entry.fill.empty()) {
        fillRect(list, r.x, r.y, r.width, r.height, element.color());
    } else {
        drawFill();
    }
}

// Stores where a text landed and the worst contrast it can have against what is painted under it.
// The real scene behind the interface is not known here, so black and white stand for its
// extremes.
void UiPainter::record(std::size_t index) {
    const Entry& entry = order_[index];
    const ScreenRect& r = entry.rect;
    const TextLayout& layout = entry.layout;
    LaidText laid;
    laid.element = entry.element;
    laid.rect = r;
    laid.layout = layout;
    laid.color = laid.element->color();
    laid.ink = {r.x + (r.width - layout.widest) / 2, r.y + (r.height - layout.height()) / 2, layout.widest,
                layout.height()};
    // The ink's middle and corners (a hair inside), over a black and a white view.
    const ScreenRect& k = laid.ink;
    // One pixel inside the corners, or half the ink's size when that is smaller, so the points do
    // not cross over on tiny texts.
    const float e = std::min({1.0f, k.width / 2, k.height / 2});
    const Vec2 points[] = {k.centre(),
                           {k.x + e, k.y + e},
                           {k.x + k.width - e, k.y + e},
                           {k.x + e, k.y + k.height - e},
                           {k.x + k.width - e, k.y + k.height - e}};
    // The largest ratio there is, so the first sample can only lower it.
    laid.contrast = 21;
    for (const Color& scene : {Color{0, 0, 0, 1}, Color{1, 1, 1, 1}}) {
        for (const Vec2& p : points) {
            const Color under = paintedUnder(index, p, scene);
            // Translucent text is blended with its background first, as its visible colour depends
            // on it.
            laid.contrast = std::min(laid.contrast, contrastRatio(over(under, laid.color), under));
        }
    }
    laid_.push_back(laid);
}

// Composites the earlier entries in painting order over the given scene colour, stopping short of
// `index` so the text itself is left out.
Color UiPainter::paintedUnder(std::size_t index, const Vec2& point, const Color& scene) const {
    Color c = scene;
    for (std::size_t i = 0; i < index; ++i) {
        const Entry& e = order_[i];
        if (e.rect.contains(point)) c = over(c, paintAt(*e.element, e.rect, point));
    }
    return c;
}

// Adds up the triangles' areas as a measure of the pixels to shade. Overlaps count every time and
// clip rectangles are ignored; a 10 by 20 rectangle made of two triangles adds 200.
float shadedArea(const ImDrawList& list) {
    float area = 0;
    const ImDrawIdx* idx = list.IdxBuffer.Data;
    const ImDrawVert* v = list.VtxBuffer.Data;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
            // Indices are relative to the command's own vertex offset, which must be added to find
            // the right vertex in a large list.
            const ImVec2 a = v[cmd.VtxOffset + idx[cmd.IdxOffset + i]].pos;
            const ImVec2 b = v[cmd.VtxOffset + idx[cmd.IdxOffset + i + 1]].pos;
            const ImVec2 c = v[cmd.VtxOffset + idx[cmd.IdxOffset + i + 2]].pos;
            // Half the cross product of two edges, made positive because its sign depends on the
            // triangle's winding.
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
    }
    return area;
}

}  // namespace croc::app::window

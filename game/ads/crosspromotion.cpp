#include "game/ads/crosspromotion.hpp"

#include "engine/app/app.hpp"
#include "engine/audio/audio.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

namespace {
constexpr float openTimeScale = 0.00000001f;
}

void crosspromotion::describe(croc::TypeBuilder<crosspromotion>& t) {
    CROC_FIELDS(t, ads);
    CROC_CLASS_FIELDS(t, adnumb);
    CROC_OPS(t, adcall);
    t.expect("ads holds at least one promotion", [](const crosspromotion& c) -> std::optional<std::string> {
        if (!c.ads.empty()) return std::nullopt;
        return std::string("ads is empty; every opening shows the entry at the shared index adnumb");
    });
}

crosspromotion* crosspromotion::otherOpenPanel() const {
    for (crosspromotion* panel : world().findAll<crosspromotion>())
        if (panel != this && panel->frozen_) return panel;
    return nullptr;
}

void crosspromotion::onEnabled() {
    // The index is shared by every panel; one whose list is shorter starts again from its first entry.
    if (adnumb < 0 || adnumb >= ads.length()) adnumb = 0;
    ads[adnumb]->setActive(true);
    adnumb = adnumb + 1 >= ads.length() ? 0 : adnumb + 1;

    croc::Audio& audio = *world().system<croc::Audio>();
    if (const crosspromotion* open = otherOpenPanel()) {
        savedTimeScale_ = open->savedTimeScale_;
        savedPaused_ = open->savedPaused_;
    } else {
        savedTimeScale_ = clock().timeScale();
        savedPaused_ = audio.paused();
    }
    frozen_ = true;
    clock().setTimeScale(openTimeScale);
    audio.setPaused(true);
}

void crosspromotion::onDisabled() {
    if (!frozen_) return;  // the opening was cut short before it froze anything
    frozen_ = false;
    if (otherOpenPanel() != nullptr) return;  // the last panel to close puts the state back
    clock().setTimeScale(savedTimeScale_);
    world().system<croc::Audio>()->setPaused(savedPaused_);
}

// The panel closes whether or not the opener took the link.
void crosspromotion::adcall(const std::string& url1) {
    world().system<croc::App>()->openUrl(url1);
    object().setActive(false);
}

}  // namespace croc::game

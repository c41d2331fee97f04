/*
 * Runs the level menu on top of the settings store. Starting the menu turns stored progress into
 * open buttons; a level button writes the choice back and fills the panel; race then loads the
 * scene, or back closes the panel. LevelNumber is read at start and written by pickLevel, so a
 * level picked here can raise lockNumb the next time the menu starts.
 */
#include "game/racing/level_setting.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/racing/race_levels.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

namespace {

using racing::RaceMode;

// The name the menu shows for a car choice 0 to 4; nullptr for any other value.
const char* carNameOf(int bus) {
    // The nullptr result lets onFrame leave the label as it is.
    switch (bus) {
        case 0:
            return "Mercedes";
        case 1:
            return "Shubert";
        case 2:
            return "Jafeerson";
        case 3:
            return "Lassiter";
        case 4:
            return "SmithCoupe";
        default:
            return nullptr;
    }
}

}  // namespace

void LevelSetting::describe(croc::TypeBuilder<LevelSetting>& t) {
    CROC_FIELDS(t, btn, loc, button, RaceButton, loading, instr, mode, clasmode, knockmode, timemode, onemode,
                lap, laps, knocks, time, lapknocktime, racernum, carname, maps, map1, map2, map3, Descr);
    CROC_OPS(t, Level1, Level2, Level3, Level4, Level5, Level6, Level7, Level8, Level9, Level10, Level11,
             Level12, race, back);
    t.expect("btn and loc hold the 11 buttons and lock marks of levels 2 to 12",
             [](const LevelSetting& s) -> std::optional<std::string> {
                 if (s.btn.length() != levelButtons)
                     return fmt::format("btn has {} entries; it holds the buttons of levels 2 to 12",
                                        s.btn.length());
                 // onStarted uses one index for both lists, so their lengths must agree.
                 if (s.loc.length() != s.btn.length())
                     return fmt::format("loc has {} entries, btn has {}; entry j of both is level j + 2",
                                        s.loc.length(), s.btn.length());
                 // The handle is tested before it is followed, so an unset entry is reported by
                 // its index: btn[3] is the button of level 5.
                 for (int j = 0; j < s.btn.length(); ++j)
                     if (!s.btn[j] || s.btn[j]->getComponent<croc::Button>() == nullptr)
                         return fmt::format("btn[{}] is no object with a Button", j);
                 return std::nullopt;
             });
    t.loadsScene("Game");
}

void LevelSetting::onStarted() {
    croc::SettingsStore& store = settings();
    // The key is only ever raised here: with lockNumb 3 and LevelNumber 5 it becomes 5, and
    // picking level 2 afterwards leaves it at 5.
    if (store.get(keys::lockNumb) < store.get(keys::LevelNumber))
        store.set(keys::lockNumb, store.get(keys::LevelNumber));
    log().game("lock level " + std::to_string(store.get(keys::LevelNumber)));
    log().game("lock " + std::to_string(store.get(keys::lockNumb)));

    // The key is read again before each pass. Other modes share lockNumb and can
    // raise it past 12, so the loop also stops at the end of the arrays.
    const int last = std::min(btn.length(), loc.length());
    // With lockNumb 5 the bound is 4, so j runs from 0 to 3 and levels 2 to 5 open. A value of 0
    // or 1 opens none.
    for (int j = 0; j < last && j < store.get(keys::lockNumb) - 1; ++j) {
        croc::Button* b = btn[j]->getComponent<croc::Button>();
        if (b == nullptr) throw croc::MissingReference("an object without a Button", &btn);
        b->setInteractable(true);
        loc[j]->setActive(false);
    }
    store.set(keys::winning, 0);
}

void LevelSetting::onFrame() {
    // Reading the key every frame shows a changed car at once; a number outside 0 to 4 keeps the
    // last name.
    if (const char* name = carNameOf(settings().get(keys::BusNumber))) carname->setText(name);
}

void LevelSetting::click(const croc::Handle<croc::AudioSource>& sound) {
    // The key counts as on when it is 0; any other value mutes the click.
    if (settings().get(keys::SoundOnOff) == 0) sound->play();
}

void LevelSetting::pickLevel(int level) {
    // The level must have an entry in the race table, as the pointer is followed at once; the
    // button operations pass 1 to 12.
    const racing::RaceLevel& race = *racing::raceLevel(level);
    click(button);
    // The choice travels through these keys: race() passes no level on, and LevelInstr reads
    // LevelNumber for its picture.
    settings().set(keys::LevelNumber, level);
    settings().set(keys::TrackNumber, race.track);
    instr->setActive(true);
    switch (race.mode) {
        case RaceMode::Classic:
            mode->setSprite(clasmode);
            break;
        case RaceMode::Knockout:
            mode->setSprite(knockmode);
            break;
        case RaceMode::TimeTrial:
            mode->setSprite(timemode);
            break;
        case RaceMode::OneVersusOne:
            mode->setSprite(onemode);
            break;
    }
    // Classic and one-versus-one both end at the lap picture.
    lap->setSprite(race.mode == RaceMode::Knockout ? knocks : race.mode == RaceMode::TimeTrial ? time : laps);
    lapknocktime->setText(racing::goalText(race.mode));
    racernum->setText(std::string(racing::racerCount));
    // A track other than 1 or 2 gets map3.
    maps->setSprite(race.track == 1 ? map1 : race.track == 2 ? map2 : map3);
    Descr->setText(std::string(racing::descriptionOf(race.mode)));
}

void LevelSetting::race() {
    click(RaceButton);
    loading->setEnabled(true);
    // Time runs at normal speed again before the load, whatever scale was in force.
    clock().setTimeScale(1);
    world().loadScene("Game");
}

void LevelSetting::back() {
    click(button);
    // Only the panel closes; the level and track stored by pickLevel stay chosen.
    instr->setActive(false);
}

}  // namespace croc::game

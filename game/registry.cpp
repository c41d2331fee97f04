// Every behaviour of the game, one line each: the name scene files, scripts and
// buttons know it by, and its C++ type. A new behaviour adds its line here and
// nothing else: the headers come from game/all_headers.hpp, which the build
// writes from the list of every header under game/. Types register in the order
// of the lines.
#include "game/registry.hpp"

#include "engine/scene/type_registry.hpp"
#include "game/all_headers.hpp"

namespace croc::game {

// Each line pairs a C++ type with a string written by hand, and the compiler checks the type
// alone. Renaming a class therefore leaves its string as it was, which keeps existing scene files,
// scripts and buttons working; changing the string cuts them off. The two agree on every line but
// one: ParkingGame goes by "game", so searching for the class name in scene files does not find
// it.
void registerTypes(TypeRegistry& r) {
    // ads/
    r.add<PelkoAdsTest>("PelkoAdsTest");
    // Spelling and capitals belong to the name. Tidying this string would register a different
    // one, and whatever refers to the present spelling would no longer match.
    r.add<insterial_call>("insterial_call");
    r.add<OstrelAdsRewardedButton1>("OstrelAdsRewardedButton1");
    r.add<adsicons_switch>("adsicons_switch");
    r.add<adiconcall>("adiconcall");
    r.add<crosspromotion>("crosspromotion");
    r.add<native>("native");
    r.add<adsformat>("adsformat");
    // construction/
    r.add<brdgcons>("brdgcons");
    r.add<jackscrpt>("jackscrpt");
    r.add<brdpick>("brdpick");
    r.add<tianicontrol>("tianicontrol");
    r.add<towerkrn>("towerkrn");
    r.add<box>("box");
    // A name with a number at its end is a type of its own, not a variant of the one before: box
    // and box12 need a line each, as do road, road1 and the road_materi types. Removing one leaves
    // its name without a type even though a near twin remains.
    r.add<box12>("box12");
    r.add<unloadblocks>("unloadblocks");
    r.add<updownsc>("updownsc");
    r.add<blocksc>("blocksc");
    r.add<CRANCON>("CRANCON");
    r.add<crancon2>("crancon2");
    r.add<cran2>("cran2");
    r.add<cran3>("cran3");
    r.add<cran4>("cran4");
    r.add<CRANLVL>("CRANLVL");
    // earthworks/
    r.add<loader>("loader");
    r.add<loa_scr>("loa_scr");
    r.add<lvlrestri>("lvlrestri");
    r.add<loader_script>("loader_script");
    r.add<road_materi>("road_materi");
    r.add<road_materi1>("road_materi1");
    r.add<road_materi2>("road_materi2");
    r.add<road>("road");
    r.add<road1>("road1");
    r.add<roadnew>("roadnew");
    r.add<roaddown>("roaddown");
    r.add<road_elements>("road_elements");
    r.add<trash_clear_script>("trash_clear_script");
    r.add<scndlevelsc>("scndlevelsc");
    r.add<lvl2rockani>("lvl2rockani");
    r.add<rock>("rock");
    r.add<drill>("drill");
    // farming/
    r.add<lookats>("lookats");
    r.add<planon>("planon");
    r.add<pushingani>("pushingani");
    r.add<cutterani>("cutterani");
    r.add<hall>("hall");
    r.add<movs>("movs");
    r.add<farm_chores>("farm_chores");
    // frontend/
    r.add<AdsScript>("AdsScript");
    r.add<Main_Menu>("Main_Menu");
    r.add<BackAudio>("BackAudio");
    r.add<clrchanger>("clrchanger");
    r.add<Canvas_handler>("Canvas_handler");
    r.add<Lvl>("Lvl");
    r.add<scrollbarvalue>("scrollbarvalue");
    r.add<instructionscript>("instructionscript");
    r.add<loadingfill>("loadingfill");
    r.add<loadingscene>("loadingscene");
    r.add<imagfilling>("imagfilling");
    r.add<imgflng2>("imgflng2");
    r.add<mainmenuslider>("mainmenuslider");
    r.add<btnaniccontrol>("btnaniccontrol");
    r.add<btnimagescrp>("btnimagescrp");
    r.add<imgcolorch>("imgcolorch");
    r.add<spritecolor>("spritecolor");
    r.add<sliderscript>("sliderscript");
    r.add<onoff_script>("onoff_script");
    r.add<disabletrue>("disabletrue");
    r.add<endcanvas>("endcanvas");
    r.add<FullScreenOption>("FullScreenOption");
    r.add<MusicVolume>("MusicVolume");
    r.add<level_picker>("level_picker");
    // hunt/
    r.add<mange_quorvin>("mange_quorvin");
    // Stands in the hunt group, while ParkingAnim1 stands in the parking group; they are two
    // separate types with separate names.
    r.add<ParkingAnim>("ParkingAnim");
    r.add<script_handler>("script_handler");
    r.add<thirdpe>("thirdpe");
    r.add<crocanicontrol>("crocanicontrol");
    r.add<Pause_quorvin>("Pause_quorvin");
    r.add<finalscene>("finalscene");
    r.add<animalmov>("animalmov");
    r.add<agent_script>("agent_script");
    r.add<hiphop>("hiphop");
    r.add<enmemyonoff>("enmemyonoff");
    r.add<LIGHT>("LIGHT");
    r.add<AnotherCamera>("AnotherCamera");
    r.add<swipe>("swipe");
    r.add<BiteCue>("BiteCue");
    // parking/
    r.add<ParkingGame>("game");
    r.add<ParkingAnim1>("ParkingAnim1");
    r.add<ParkingLevels>("ParkingLevels");
    r.add<walk>("walk");
    r.add<walk1>("walk1");
    r.add<doorop>("doorop");
    r.add<dooranimation>("dooranimation");
    r.add<forward>("forward");
    r.add<m15Direction>("m15Direction");
    r.add<Bus_Move>("Bus_Move");
    r.add<crorota>("crorota");
    r.add<tiremovs>("tiremovs");
    r.add<trailren>("trailren");
    r.add<management>("management");
    r.add<testsc>("testsc");
    r.add<raining>("raining");
    r.add<animacon>("animacon");
    r.add<EndingCube>("EndingCube");
    r.add<wrack>("wrack");
    r.add<crashed>("crashed");
    // props/
    r.add<rcoket>("rcoket");
    r.add<rcoket1>("rcoket1");
    r.add<helicopter>("helicopter");
    r.add<rockfall>("rockfall");
    r.add<aim>("aim");
    r.add<aim2>("aim2");
    r.add<arrowscrpt>("arrowscrpt");
    r.add<camerasc>("camerasc");
    r.add<camlvl4>("camlvl4");
    r.add<goal_zone>("goal_zone");
    r.add<briefing>("briefing");
    // racing/
    r.add<LevelSetting>("LevelSetting");
    r.add<Animtr>("Animtr");
    r.add<LevelFirst>("LevelFirst");
    r.add<CarGet>("CarGet");
    r.add<LevelInstr>("LevelInstr");
    r.add<CheckKnock>("CheckKnock");
    r.add<NosOff>("NosOff");
    r.add<nosPlayScreen>("nosPlayScreen");
    r.add<PlayCamera>("PlayCamera");
    r.add<levelwins>("levelwins");
    r.add<GameManagement>("GameManagement");
    r.add<control>("control");
    // This string names the type. The op names "timeUp" and "leave" are listed apart from it, in
    // RaceFinish::describe.
    r.add<RaceFinish>("RaceFinish");
    r.add<NitroBoost>("NitroBoost");
}

// Passes the address of registerTypes without calling it, so making the Module registers nothing
// yet. The name "game" here is the module's, apart from the behaviour that is registered under the
// same word.
Module module() {
    return {"game", &registerTypes, {}};
}

}  // namespace croc::game

// Fills, slider and scrollbar values, and texts read as numbers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/asset_table.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layer.hpp"
#include "engine/ui/ui_types.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;

// Returns new options on each call, so a test can add modules of its own before handing them to a
// world.
WorldOptions uiOptions() {
    WorldOptions options;
    options.modules.push_back(typesModule(&registerUiTypes));
    return options;
}

// One row of the clamping table: the range is applied first, then `set` is written and `expected`
// must be read back. `what` names the row when a check fails.
struct ClampCase {
    const char* what;
    float min, max;  // the slider's range (images and scrollbars are always 0..1)
    float set;
    float expected;
};

// One element of each kind on one object; the table sets each and reads back.
class Clamping : public ::testing::TestWithParam<ClampCase> {};

TEST_P(Clamping, SetValuesStayInTheirRange) {
    const ClampCase& c = GetParam();
    auto world = makeWorld(uiOptions());
    SceneObject& o = world->createObject("Element");
    auto& image = o.addComponent<Image>();
    auto& scrollbar = o.addComponent<Scrollbar>();
    auto& slider = o.addComponent<Slider>();
    // The range has to be set before the value. A slider starts with a range of 0..1, so writing
    // 4.5 before widening it to 0..5 would leave the value at 1.
    slider.setMinValue(c.min);
    slider.setMaxValue(c.max);

    slider.setValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.what;
    // Images and scrollbars have no range to set, so they join in only on the rows that use 0..1.
    if (c.min == 0 && c.max == 1) {
        image.setFillAmount(c.set);
        scrollbar.setValue(c.set);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.expected) << c.what;
        EXPECT_FLOAT_EQ(scrollbar.value(), c.expected) << c.what;
    }
}

// The rows cover both ends, values on an end, and ranges away from zero: with -3..-1, writing 0
// gives -1, the nearer end. With the minimum 1 above the maximum 0, writing 2 gives 1.
INSTANTIATE_TEST_SUITE_P(Ui, Clamping,
                         ::testing::Values(ClampCase{"inside", 0, 1, 0.4f, 0.4f},
                                           ClampCase{"past the top stops at exactly 1", 0, 1, 1.0001f, 1.0f},
                                           ClampCase{"far past the top", 0, 1, 7.5f, 1.0f},
                                           ClampCase{"below the bottom", 0, 1, -0.2f, 0.0f},
                                           ClampCase{"the ends themselves", 0, 1, 1.0f, 1.0f},
                                           ClampCase{"a wider range", 0, 5, 4.5f, 4.5f},
                                           ClampCase{"past a wider range", 0, 5, 6.0f, 5.0f},
                                           ClampCase{"below a raised bottom", 2, 3, 1.0f, 2.0f},
                                           ClampCase{"a negative range", -3, -1, 0.0f, -1.0f},
                                           ClampCase{"a range given the wrong way round", 1, 0, 2.0f, 1.0f}));

TEST(Slider, NarrowingTheRangeClampsTheValue) {
    auto world = makeWorld(uiOptions());
    auto& slider = world->createObject("S").addComponent<Slider>();
    // A value of 8 in the range 0..10 is 8 / 10 = 0.8 of the way along.
    slider.setMaxValue(10);
    slider.setValue(8);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.8f);
    slider.setMaxValue(5);
    EXPECT_FLOAT_EQ(slider.value(), 5) << "a lowered top pulls the value down";
    slider.setValue(2);
    // The value 2 is valid in 0..5 until the minimum rises to 4. It then moves to 4, which is the
    // bottom of 4..5, so the normalized value is (4 - 4) / (5 - 4) = 0.
    slider.setMinValue(4);
    EXPECT_FLOAT_EQ(slider.value(), 4) << "a raised bottom lifts the value";
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0);
}

TEST(Slider, AddingToAFullMeterGivesItsMaximum) {
    auto world = makeWorld(uiOptions());
    auto& slider = world->createObject("Meter").addComponent<Slider>();
    slider.setValue(0.95f);
    slider.setValue(slider.value() + 0.1f);
    // The sum is about 1.05 and is clamped. The comparison is exact on purpose: the stored value
    // must be the maximum itself, so that code testing for a full meter with == works.
    EXPECT_EQ(slider.value(), 1.0f);
}

TEST(Slider, AFingerSetsTheValueAlongItsWidthAndRunsTheChangeBindingsOnlyOnAChange) {
    auto world = worldWithScene(R"({ "objects": [
      { "name": "Logic", "components": [ { "type": "Recorder", "fields": { "label": "r" } } ] },
      { "name": "Ui", "components": [ { "type": "UiLayer" } ], "children": [
        { "name": "Boom", "components": [ { "type": "Slider", "fields": {
            "x": 100, "y": 50, "width": 400, "height": 20, "minValue": 10, "maxValue": 20,
            "onValueChanged": [ { "target": "Logic", "op": "ping" } ] } } ] } ] } ]})",
                                uiOptions());
    auto& slider = *world->findPath("Ui/Boom")->getComponent<Slider>();
    EXPECT_FLOAT_EQ(slider.valueAt({100, 60}), 10);
    // The x position is mapped onto the range: (400 - 100) / 400 = 0.75 of the width, so 10 + 0.75
    // * 10 = 17.5. The left edge at 100 gives the minimum.
    EXPECT_FLOAT_EQ(slider.valueAt({400, 60}), 17.5f);
    EXPECT_FLOAT_EQ(slider.valueAt({900, 60}), 20) << "past the right edge is the maximum";
    takeEvents();
    // slide() stands for a finger: it clamps, stores and runs onValueChanged if the value became
    // different. It returns whether the slider took the finger, so the repeated call below is
    // still true.
    EXPECT_TRUE(slider.slide(17.5f));
    EXPECT_TRUE(slider.slide(17.5f));  // no change, no binding
    EXPECT_TRUE(slider.slide(99));     // clamped to 20: a change
    EXPECT_FLOAT_EQ(slider.value(), 20);
    slider.setValue(12);  // code setting the value is no finger
    // Two pings for four writes: 17.5 and 20 were changes made by slide(), the repeated 17.5
    // changed nothing, and setValue(12) runs no bindings.
    EXPECT_EQ(eventsOf(takeEvents(), "r"), (std::vector<std::string>{"r ping", "r ping"}));
    world->findPath("Ui")->getComponent<UiLayer>()->setEnabled(false);
    EXPECT_FALSE(slider.slide(15)) << "a hidden slider takes no finger";
    // The refused slide leaves the value that setValue() stored.
    EXPECT_FLOAT_EQ(slider.value(), 12);
}

TEST(UiElements, SceneDataOutsideTheRangeIsClampedWhenRead) {
    auto world = worldWithScene(R"({ "objects": [
      { "name": "Meter", "components": [ { "type": "Slider", "fields": { "value": 1.7 } } ] },
      { "name": "Wide", "components": [
          { "type": "Slider", "fields": { "minValue": 10, "maxValue": 20, "value": 3 } } ] },
      { "name": "Bar", "components": [ { "type": "Scrollbar", "fields": { "value": -2, "size": 3 } } ] },
      { "name": "Fill", "components": [ { "type": "Image", "fields": { "fillAmount": 4 } } ] }
    ]})",
                                uiOptions());
    // Meter gives no range, so the default 0..1 turns 1.7 into 1.
    EXPECT_FLOAT_EQ(world->findPath("Meter")->getComponent<Slider>()->value(), 1);
    // Here the scene's own range applies: 3 is raised to the minimum of 10, not held to the
    // default range.
    EXPECT_FLOAT_EQ(world->findPath("Wide")->getComponent<Slider>()->value(), 10);
    EXPECT_FLOAT_EQ(world->findPath("Bar")->getComponent<Scrollbar>()->value(), 0);
    // A scrollbar's size is clamped to 0..1 as well as its value, so 3 becomes 1.
    EXPECT_FLOAT_EQ(world->findPath("Bar")->getComponent<Scrollbar>()->size(), 1);
    EXPECT_FLOAT_EQ(world->findPath("Fill")->getComponent<Image>()->fillAmount(), 1);
}

TEST(UiElements, ACopyKeepsTheValuesAndTheRange) {
    auto world = worldWithScene(R"({ "objects": [
      { "name": "Wide", "components": [
          { "type": "Slider", "fields": { "minValue": 10, "maxValue": 20, "value": 15 } } ] }
    ]})",
                                uiOptions());
    SceneObject& copy = world->instantiate(*world->findPath("Wide"), Vec3(0), Quat(1, 0, 0, 0));
    auto* s = copy.getComponent<Slider>();
    // 15 lies outside the default 0..1, so a copy that clamped the value before taking over the
    // range would not end up with 15.
    EXPECT_FLOAT_EQ(s->value(), 15);
    EXPECT_FLOAT_EQ(s->maxValue(), 20);
}

// Sprites and materials come from the render module's sections in the game; this
// test brings its own so the image's asset fields can be read from a scene.
void registerTestAssets(TypeRegistry& r) {
    // The handler receives the JSON found under this section name. Only the keys matter: "lock":
    // {} adds a Sprite named "lock", which an image's "sprite" field can then refer to by that
    // name.
    r.addAssetSection("testSprites", [](const nlohmann::json& section, AssetTable& table, ReadContext&) {
        for (const auto& [name, entry] : section.items()) {
            auto s = std::make_shared<Sprite>();
            s->name = name;
            table.add<Sprite>(name, s);
        }
    });
    // Materials go into the same table under their own type, in the same way.
    r.addAssetSection("testMaterials", [](const nlohmann::json& section, AssetTable& table, ReadContext&) {
        for (const auto& [name, entry] : section.items()) {
            auto m = std::make_shared<Material>();
            m->name = name;
            table.add<Material>(name, m);
        }
    });
}

TEST(Image, SpriteAndMaterialFromTheSceneCanBeSwappedAndCleared) {
    WorldOptions options = uiOptions();
    // This module is added to the UI types, and before loading, because the scene uses both the
    // asset sections and Image.
    options.modules.push_back(typesModule(&registerTestAssets));
    auto world = worldWithScene(R"({ "assets": { "testSprites": { "lock": {}, "open": {} },
                                                 "testMaterials": { "grey": {} } },
      "objects": [ { "name": "Level2", "components": [
          { "type": "Image", "fields": { "sprite": "lock", "material": "grey", "color": [1, 0, 0, 1] } } ] } ]
    })",
                                std::move(options));
    auto* image = world->findPath("Level2")->getComponent<Image>();
    // The pointer is asserted first, so a name that was not resolved ends the test before the
    // sprite is dereferenced.
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->name, "lock");
    ASSERT_NE(image->material(), nullptr);
    EXPECT_EQ(image->material()->name, "grey");
    EXPECT_EQ(image->color(), (Color{1, 0, 0, 1}));

    image->clearMaterial();
    // Clearing leaves a null material, so code that reads material() has to allow for null.
    EXPECT_EQ(image->material(), nullptr);
    // This sprite is made in code and was never added to an asset table; the image accepts it all
    // the same.
    auto pressed = std::make_shared<Sprite>();
    pressed->name = "pressed";
    image->setSprite(pressed);
    EXPECT_EQ(image->sprite()->name, "pressed");
}

TEST(UiElements, RectAndColourComeFromTheScene) {
    auto world = worldWithScene(R"({ "objects": [
      { "name": "Title", "components": [
          { "type": "Text", "fields": { "x": 10, "y": 600, "width": 300, "height": 50, "text": "Hunt" } } ] }
    ]})",
                                uiOptions());
    auto* t = world->findPath("Title")->getComponent<Text>();
    UiRect r = t->rect();
    EXPECT_FLOAT_EQ(r.x, 10);
    EXPECT_FLOAT_EQ(r.y, 600);
    EXPECT_FLOAT_EQ(r.width, 300);
    EXPECT_FLOAT_EQ(r.height, 50);
    // The rectangle spans 10..310 by 600..650, so (150, 620) is inside, while (150, 660) is 10
    // past its far edge in y.
    EXPECT_TRUE(r.contains(Vec2(150, 620)));
    EXPECT_FALSE(r.contains(Vec2(150, 660)));
    EXPECT_EQ(t->text(), "Hunt");
    EXPECT_EQ(t->color(), (Color{0, 0, 0, 1})) << "texts are black unless set";
}

// ---- texts as whole numbers --------------------------------------------------

struct NumberCase {
    const char* text;
    // No value means that the text must not be read as a whole number.
    std::optional<int> expected;
};

class WholeNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WholeNumber, ReadsOnlyWholeNumbers) {
    const NumberCase& c = GetParam();
    auto world = makeWorld(uiOptions());
    auto& text = world->createObject("Bonus").addComponent<Text>();
    text.setText(c.text);
    // tryInt() and asInt() follow the same rules and differ only in how they report a bad text:
    // the first returns an empty optional, the second throws ParseFault.
    EXPECT_EQ(text.tryInt(), c.expected) << '"' << c.text << '"';
    if (c.expected) {
        EXPECT_EQ(text.asInt(), *c.expected);
    } else {
        EXPECT_THROW(text.asInt(), ParseFault);
    }
}

// White space around the number, one leading sign and leading zeros are accepted. Anything left
// over refuses the whole text, so "12a" does not give 12. 2147483647 is the largest 32-bit int,
// and one more is refused, not wrapped round.
INSTANTIATE_TEST_SUITE_P(Ui, WholeNumber,
                         ::testing::Values(NumberCase{"12", 12}, NumberCase{"0", 0},
                                           NumberCase{"  250 ", 250}, NumberCase{"-7", -7},
                                           NumberCase{"+40", 40}, NumberCase{"\t3\n", 3},
                                           NumberCase{"007", 7}, NumberCase{"2147483647", 2147483647},
                                           NumberCase{"12a", std::nullopt}, NumberCase{"", std::nullopt},
                                           NumberCase{"   ", std::nullopt}, NumberCase{"1.5", std::nullopt},
                                           NumberCase{"-", std::nullopt}, NumberCase{"+-3", std::nullopt},
                                           NumberCase{"--3", std::nullopt}, NumberCase{"1 2", std::nullopt},
                                           NumberCase{"x", std::nullopt},
                                           NumberCase{"2147483648", std::nullopt}));

// Reads a text as a number the way a bonus button does, then notes that it went on.
class BonusReader : public Behaviour {
  public:
    // Static, so the notes are shared by all readers and outlive the world. A test has to clear
    // them before it starts.
    static inline std::vector<std::string> notes;
    // Filled from the scene, where the field names the object "Bonus" that carries the Text.
    Handle<Text> bonus;
    // The names given here are the ones the scene data and callOperation() use, so renaming one
    // means changing those strings too.
    static void describe(TypeBuilder<BonusReader>& t) {
        t.field("bonus", &BonusReader::bonus);
        t.op("pay", &BonusReader::pay).op("next", &BonusReader::next);
    }
    void pay() {
        // asInt() throws on a bad text, which leaves pay() before the note is added. A missing
        // "paid" note therefore shows that the operation was cut short.
        int amount = bonus->asInt();
        notes.push_back("paid " + std::to_string(amount));
    }
    void next() { notes.push_back("next"); }
};

TEST(Text, ABadNumberAbortsOnlyTheOperationThatReadIt) {
    WorldOptions options = uiOptions();
    // BonusReader has to be registered before the scene is loaded, since the scene creates one by
    // that type name.
    options.modules.push_back(typesModule([](TypeRegistry& r) { r.add<BonusReader>("BonusReader"); }));
    auto world = worldWithScene(R"({ "objects": [
      { "name": "Bonus", "components": [ { "type": "Text", "fields": { "text": "100" } } ] },
      { "name": "Win", "components": [ { "type": "BonusReader", "fields": { "bonus": "Bonus" } } ] }
    ]})",
                                std::move(options));
    BonusReader::notes.clear();
    auto* reader = world->findPath("Win")->getComponent<BonusReader>();
    // callOperation() finds the operation by its name and returns true when it ran to its end.
    EXPECT_TRUE(world->callOperation(*reader, "pay"));

    world->findPath("Bonus")->getComponent<Text>()->setText("12a");
    // The count is taken just before the bad call, so the check below can demand exactly one new
    // engine line.
    std::size_t engineLines = world->log().engineCount();
    // The fault thrown in pay() is caught inside callOperation(), which returns false, and the
    // same reader still accepts "next" afterwards.
    EXPECT_FALSE(world->callOperation(*reader, "pay"));
    EXPECT_TRUE(world->callOperation(*reader, "next"));
    // The second pay() left no note: "paid 100" comes from the first call and "next" from the
    // third.
    EXPECT_THAT(BonusReader::notes, ElementsAre("paid 100", "next"));
    // Asserted so that the entry read below is there; the successful "next" must not have added a
    // line of its own.
    ASSERT_EQ(world->log().engineCount(), engineLines + 1);
    const std::string& line = world->log().entries().back().text;
    // The log line has to name the component type, the object and the operation, and also quote
    // the text that could not be read, so that the faulty scene data can be found.
    EXPECT_NE(line.find("BonusReader on 'Win' in pay"), std::string::npos) << line;
    EXPECT_NE(line.find("\"12a\""), std::string::npos) << line;
}

}  // namespace
}  // namespace croc::test

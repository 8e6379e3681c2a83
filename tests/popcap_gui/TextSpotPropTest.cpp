// Text spots bound to a property node: the layout and style values, typing driven by the
// owner's clock, the text key, the edit mark taken out when the spot goes, and the history.
#include "popcap/gui/TextSpotProp.h"
#include "base/property/PropertyManager.h"
#include "popcap/gui/TextSpot.h"
#include "tests/support/SpotSkin.h"

namespace {

using namespace tarvo::popcap;

// Each test builds text spots over one small language tree, changes them through the spot, its
// holder or the bound node, and checks what the others then show. The spots pass a null first
// argument, so no clock runs by itself: typing advances only when a test calls update_typing.
class TextSpotPropTest : public tarvo::test::SpotSkin {
protected:
    void SetUp() override {
        make_skins("<ui/>", "<ui/>", "<ui><intro>Once upon a time</intro><other>Next</other></ui>");
        // The table keeps a pointer to the fixture's own font, so a font value can be resolved by
        // name and compared by address.
        resources.fonts["fonts/main"] = &font;
    }
    // Node and key are separate paths, but both are looked up in the language tree, so style
    // values land on the same node that holds the text.
    std::unique_ptr<TextSpotProp> make(const std::string& node, const std::string& key) {
        return std::make_unique<TextSpotProp>(nullptr, node, key, lang_property_manager_id,
                                              lang_property_manager_id);
    }
    // Reads through a holder of its own, which shows that a value is stored in the node and not
    // just kept in the spot.
    std::string node_value(const std::string& node, const std::string& name) {
        PopCapPropertyHolder holder(node, lang_property_manager_id);
        std::string out;
        holder.find_property(name, out);
        return out;
    }
    std::wstring language_text(const std::string& key) { return skin()->text(key); }
    tarvo::test::FixedFont font{5, 10};
};

TEST_F(TextSpotPropTest, NodeValuesStyleTheSpotAndFollowChanges) {
    auto prop = make("ui/intro", "ui/intro");
    TextSpot& spot = prop->text_spot();
    EXPECT_EQ(spot.text(), L"Once upon a time");
    EXPECT_EQ(spot.position(), tarvo::math::Point2<int>(0, 0));
    EXPECT_EQ(spot.size().width, 50) << "a node without a layout gets 50 by 50";
    // The XML gives this node no properties, so these defaults were written while the spot was
    // being made.
    EXPECT_EQ(node_value("ui/intro", "align"), "left");
    EXPECT_EQ(node_value("ui/intro", "rect_alignment_ver"), "top");
    EXPECT_EQ(node_value("ui/intro", "chars_per_time"), "0");
    EXPECT_EQ(spot.font(), nullptr);

    // A second holder on the same node: changes made through it can reach the spot only by way of
    // the node.
    PopCapPropertyHolder holder("ui/intro", lang_property_manager_id);
    auto set = [&](const char* name, const char* text) {
        // The result of find is used unchecked, so the name must already exist on the node; making
        // the spot has put it there.
        holder.node()->find(name)->set_text(text);
    };
    set("font", "fonts/main");
    EXPECT_EQ(spot.font(), &font);
    set("font", "no such font");
    EXPECT_EQ(spot.font(), &font) << "an unknown font keeps the font";
    set("color", "10; 20; 30");
    EXPECT_EQ(spot.color().m_blue, 30);
    prop->spot_holder().set_position({12, 34});
    EXPECT_EQ(spot.position(), tarvo::math::Point2<int>(12, 34));
    prop->spot_holder().set_dimensions({300, 40});
    EXPECT_EQ(spot.size().width, 300);
}

TEST_F(TextSpotPropTest, TypingByTheOwnersClock) {
    auto prop = make("ui/intro", "ui/intro");
    prop->set_typing(2, 0.5f);
    prop->restart_typing();
    prop->update_typing(1.2f);
    const TextTyping& t = prop->typing();
    // 1.2 s holds two whole steps of 0.5 s, so 2 * 2 = 4 characters show; the 0.2 s left over is
    // 0.4 of the next step, in which 2 more are appearing.
    EXPECT_EQ(t.m_shown, 4);
    EXPECT_NEAR(t.m_elapsed, 0.2f, 1e-5f);
    EXPECT_NEAR(t.m_fraction, 0.4f, 1e-5f);
    EXPECT_EQ(t.m_appearing, 2);
    EXPECT_FALSE(prop->typing_finished());
    for (int i = 0; i < 4; ++i)
        prop->update_typing(1.0f);
    EXPECT_TRUE(prop->typing_finished()) << "16 characters after 5.2 s at 2 per 0.5 s";

    PopCapPropertyHolder holder("ui/intro", lang_property_manager_id);
    holder.node()->find("chars_per_time")->set_text("2");
    holder.node()->find("time_appear")->set_text("0.5");
    EXPECT_EQ(prop->visible_chars(), 0) << "a new time restarts the typing";
    prop->update_typing(1.2f);
    holder.node()->find("time_appear")->set_text("0");
    prop->update_typing(1.0f);
    EXPECT_EQ(prop->visible_chars(), 4) << "off: the counts stay as they were";

    // Zero characters per step is a different case from the zero step time above: time passes, yet
    // nothing is added.
    prop->set_typing(0, 0.5f);
    prop->restart_typing();
    prop->update_typing(3.0f);
    EXPECT_EQ(prop->visible_chars(), 0) << "no characters per step reveal nothing";

    prop->set_typing(2, -1.0f);
    prop->restart_typing();
    prop->update_typing(1.0f);
    EXPECT_EQ(prop->visible_chars(), 0) << "a negative step time is no typing, not a hang";

    prop->set_typing(2, 0.5f);
    prop->restart_typing();
    // One whole step fits into 0.6 s, giving the 2 characters that a restart would have cleared.
    prop->update_typing(0.6f);
    prop->set_text_path("ui/intro");
    EXPECT_EQ(prop->visible_chars(), 2) << "the same key changes nothing";
    prop->set_text_path("ui/other");
    EXPECT_EQ(prop->text_spot().text(), L"Next");
    EXPECT_EQ(prop->visible_chars(), 0);
    prop->set_text_path("ui/missing");
    EXPECT_TRUE(skin()->text_exists("ui/missing")) << "a missing key is created";
    EXPECT_EQ(prop->text_spot().text(), L"");
}

TEST_F(TextSpotPropTest, TinyStepsRevealAtMostTheRestOfTheTextInAFrame) {
    auto prop = make("ui/intro", "ui/intro"); // 16 characters
    // 0.016 s holds 1.6 million steps of 1e-8 s and about 1.6e28 of 1e-30 s, more than an integer
    // can count, so the step count has to be bounded by the text left. With 3 characters a step,
    // 16 is no multiple either: six steps would give 18, and the result must stop at the text's
    // length.
    for (float step : {1e-8f, 1e-10f, 1e-30f}) {
        prop->set_typing(3, step);
        prop->restart_typing();
        prop->update_typing(0.016f);
        EXPECT_EQ(prop->visible_chars(), 16) << step;
        for (int frame = 0; frame < 100; ++frame)
            prop->update_typing(0.016f);
        EXPECT_EQ(prop->visible_chars(), 16) << step;
        EXPECT_TRUE(prop->typing_finished()) << step;
    }
}

TEST_F(TextSpotPropTest, TheEditMarkGoesOnlyWhereItIs) {
    make("ui/intro", "ui/intro").reset();
    EXPECT_EQ(language_text("ui/intro"), L"Once upon a time") << "never edited: untouched";

    // The mark is the underscore at index 4, where the cursor is set below; destroying the spot
    // while it is editing takes out that one character.
    skin()->create_language_path("ui/intro", L"Once_ upon");
    auto prop = make("ui/intro", "ui/intro");
    prop->set_cursor(4);
    prop->set_editing(true);
    prop.reset();
    EXPECT_EQ(language_text("ui/intro"), L"Once upon");

    // The editor moved on without its mark: no letter of the text is lost.
    prop = make("ui/intro", "ui/intro");
    // Index 2 holds the letter c, so removal has to check the character and not trust the cursor.
    prop->set_cursor(2);
    prop->set_editing(true);
    prop.reset();
    EXPECT_EQ(language_text("ui/intro"), L"Once upon");
    prop = make("ui/intro", "ui/intro");
    // The text has 9 characters, so 40 lies past its end and must not be used as an index.
    prop->set_cursor(40);
    prop->set_editing(true);
    prop.reset();
    EXPECT_EQ(language_text("ui/intro"), L"Once upon");
}

// A push also leaves its text on the redo list, and undo adds the text it returns there again.
// After one push and one undo the list therefore holds "one" twice, and two redos empty it.
TEST(TextSpotPropHistory, UndoAndRedo) {
    TextSpotProp::UndoRedo history;
    EXPECT_FALSE(history.can_undo());
    history.push(L"one");
    EXPECT_TRUE(history.can_redo()) << "the redo list holds the pushed text alone";
    EXPECT_EQ(history.undo(), L"one");
    EXPECT_FALSE(history.can_undo());
    EXPECT_EQ(history.redo(), L"one");
    EXPECT_EQ(history.redo(), L"one") << "the redo list held the text twice";
    EXPECT_FALSE(history.can_redo());
    history.push(L"two");
    history.push(L"three");
    EXPECT_EQ(history.undo(), L"three");
    EXPECT_EQ(history.undo(), L"two");
    // Redo returns the text undone last, so "two" comes before "three".
    EXPECT_EQ(history.redo(), L"two");
    EXPECT_EQ(history.current(), L"two");
}

} // namespace

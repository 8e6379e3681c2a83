// The radio's settings: the alphabet text read item by item, the colour, point and pair texts,
// a wave without a speed, the defaults of missing keys, and the two values the game cannot run
// on refused with the key named.
#include "tests/minigame_radio/RadioFixture.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <stdexcept>

namespace tarvo::test {
namespace {

using radio::RadioAlphabet;
using radio::RadioAlphabetEntry;

// Checks the settings at two levels: the alphabet parser is called directly with short texts,
// while the other tests edit the fixture's node and load it as the game would. Bad input is
// treated in two ways, and the tests keep them apart: a missing key is logged and replaced by a
// default, and a value that cannot be used makes the load throw. Edits to the node add up within a
// test, so a test that needs a fresh node must restore it itself.
TEST(RadioAlphabetTest, ItemsGiveTheirEntriesAndAlternatives) {
    struct Case {
        const wchar_t* text;
        RadioAlphabet expected;
    };
    // Entries are keyed by the lower-case letter and hold the character as written, its code and
    // whether it is the item's first character. In "Bv-..." the v differs from b and gets an entry
    // of its own marked false; in "Aa.-" the second letter is just the lower case of the first and
    // adds none. When a letter comes twice the later code wins, as "Aa.-A-" leaves "-".
    const Case cases[] = {
        {L"Aa.-", {{L'a', {L'A', ".-", true}}}},
        {L"Bv-...", {{L'b', {L'B', "-...", true}}, {L'v', {L'v', "-...", false}}}},
        // An item followed at once by the next letter has no code.
        {L"AaBb-..", {{L'a', {L'A', "", true}}, {L'b', {L'B', "-..", true}}}},
        {L" b-...", {{L' ', {L' ', "-...", true}}, {L'b', {L'b', "-...", false}}}},
        // A lone last character ends the text: no alternative, no entry for what lies past it.
        {L"Aa.-B", {{L'a', {L'A', ".-", true}}, {L'b', {L'B', "", true}}}},
        {L"Aa.-A-", {{L'a', {L'A', "-", true}}}},
        {L"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(radio::parse_radio_alphabet(c.text), c.expected)
            << std::string(c.text, c.text + std::wcslen(c.text));
}

class RadioSettingsTest : public RadioFixture {};

TEST_F(RadioSettingsTest, ColoursPointsAndWavesReadFromTheirTexts) {
    struct Case {
        const char* text;
        Sexy::Color colour;
    };
    for (const Case& c : {Case{"255;128;0", {255, 128, 0, 255}}, Case{"10;20", {10, 20, 0, 255}},
                          Case{"", {0, 0, 0, 255}}}) {
        // Components missing from the text become 0 and the alpha is 255, so "10;20" gives (10,
        // 20, 0, 255) and an empty text opaque black.
        attr("radio", "wave_matched_color", c.text);
        open();
        EXPECT_EQ(settings->wave_matched_color, c.colour) << c.text;
    }
    // remove() erases the first place where the text is found, and speed 60 belongs to the
    // target's wave; the player's 30 stays.
    remove(" speed=\"60\"");
    open();
    EXPECT_EQ(settings->wave_dst_params.speed, 0) << "a wave without a speed stands still";
    EXPECT_EQ(settings->wave_user_params.speed, 30);
    // The right and bottom edges are the position plus the dimensions: 20 + 200 = 220 and 20 + 80
    // = 100.
    const math::RectI box = settings->wave_user_params.out_box;
    EXPECT_EQ(box.left, 20);
    EXPECT_EQ(box.top, 20);
    EXPECT_EQ(box.right, 220);
    EXPECT_EQ(box.bottom, 100);
    EXPECT_EQ(settings->message, L"SOS");
    EXPECT_EQ(settings->transmitting_indicator.text, L"ON AIR");
    EXPECT_EQ(settings->alphabet.size(), 7u) << "no alternative differs from its lower case";
    EXPECT_EQ(settings->alphabet_elements_interval.x, 60);
    EXPECT_EQ(settings->message_sent_complete_color_animation.size(), 2u);
    EXPECT_FLOAT_EQ(settings->wave_dst_change_time_interval.y, 5);
}

TEST_F(RadioSettingsTest, MissingKeysAreLoggedAndTakeTheirDefaults) {
    // The text given to remove() must match the node exactly, leading space included: erasing at a
    // position that was not found throws.
    remove(" click_short_time=\"0.25\"");
    // Only dot_and_dash_inputed has these three attributes in a row; char_inputed has no
    // disappearing_time and so keeps its own times.
    remove(" appearing_time=\"0.125\" show_time=\"0.25\" disappearing_time=\"0.125\"");
    remove("<complete_color_animation><key_0 time=\"0\" value=\"0\"/>"
           "<key_1 time=\"1\" value=\"1\"/></complete_color_animation>");
    // The skin is created again with no radio texts at all, so each lookup falls back to its key:
    // the node's lang_xml_path "radio" with "/message" added.
    set_texts("<ui/>");
    open();
    EXPECT_EQ(settings->click_short_time, 0);
    EXPECT_EQ(log_count("Not exists value for: t/radio/@click_short_time"), 1u);
    EXPECT_EQ(settings->dot_and_dash_inputed_appearing_time, 1);
    EXPECT_EQ(settings->dot_and_dash_inputed_show_time, 1);
    EXPECT_EQ(settings->dot_and_dash_inputed_disappearing_time, 1);
    EXPECT_EQ(log_count("!message_sent_complete_color_animation.keys.empty()"), 1u);
    // Missing texts are their keys.
    EXPECT_EQ(log_count("skin().text_exist(lang_xml_path + \"/alphabet\")"), 1u);
    EXPECT_EQ(log_count("skin().text_exist(lang_xml_path + \"/message\")"), 1u);
    EXPECT_EQ(settings->message, L"radio/message");
}

TEST_F(RadioSettingsTest, ValuesTheGameCannotRunOnAreRefusedNamingTheFileAndTheKey) {
    struct Case {
        const char* element;
        const char* name;
        const char* value;
        const char* key;
    };
    // The out_box case names wave_dst_params because attr() changes the first out_box in the node,
    // which is the target's. Its position 2147483647 is the largest int, and adding the width of
    // 200 would overflow.
    const Case cases[] = {
        {"alphabet", "elements_num_in_col", "0", "t/radio/alphabet/@elements_num_in_col"},
        {"wave_dst_params", "length", "0", "t/radio/wave_dst_params/@length"},
        {"wave_user_params", "length", "0.0", "t/radio/wave_user_params/@length"},
        // Corners beyond int once the size is added; numbers that are none.
        {"out_box", "position", "2147483647;0", "t/radio/wave_dst_params/out_box/@position"},
        {"message", "position", "2147483647;20", "t/radio/message/@position"},
        {"wave_user_params", "speed", "nan", "t/radio/wave_user_params/@speed"},
        {"alphabet", "elements_num_in_col", "many", "t/radio/alphabet/@elements_num_in_col"},
    };
    const std::string original = node_xml;
    for (const Case& c : cases) {
        // Without this the bad value of an earlier case would remain in the node, and the load
        // could stop there and name the wrong key.
        node_xml = original;
        attr(c.element, c.name, c.value);
        set_settings_xml(document());
        radio::RadioSettings s;
        try {
            // The settings are loaded directly, without starting the radio, so an exception can
            // only concern the values. If none comes, the failure is recorded and the remaining
            // cases still run.
            load_settings(s, "t/radio");
            ADD_FAILURE() << c.key << " was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("mini_games.xml"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace tarvo::test

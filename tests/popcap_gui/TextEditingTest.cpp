// The in-place text editing keys over a text spot's language text: the mark at selection,
// typing, backspace and delete of the two-character line break, the moving keys, Return, undo
// and redo through the record, a spot edited through the running layout editor, and text
// typed through the window's own events into an edit box and into a spot, saved and read back.
#include "platform/os/Registry.h"
#include "platform/sexy/app/KeyCodes.h"
#include "platform/sexy/font/ImageFont.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/PopCapVisualHoldersManager.h"
#include "popcap/PropertyWindow.h"
#include "popcap/gui/EditBox.h"
#include "popcap/gui/TextSpot.h"
#include "popcap/gui/TextSpotProp.h"
#include "popcap/gui/TextSpotPropEventListener.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/FakeInspectPane.h"
#include "tests/support/Paths.h"
#include "tests/support/Pixels.h"
#include "tests/support/SpotSkin.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace tarvo::popcap;

class Editing : public tarvo::test::SpotSkin {
protected:
    void SetUp() override { make_skins("<ui/>", "<ui/>", "<ui><t>abcde</t><empty/></ui>"); }
    // A spot over "ui/t" holding the text, its cursor placed and the mark in the text.
    std::unique_ptr<TextSpotProp> spot_with(const std::wstring& text, int cursor) {
        skin()->create_language_path("ui/t", text);
        auto prop = std::make_unique<TextSpotProp>(
            nullptr, "ui/t", "ui/t", lang_property_manager_id, lang_property_manager_id);
        prop->set_cursor(cursor);
        prop->set_editing(cursor >= 0);
        return prop;
    }
    std::wstring stored() { return skin()->text("ui/t"); }
    void select() { listener.on_selected(nullptr); }
    void key(int k) { listener.on_key_down(nullptr, k); }
    void type(wchar_t c) { listener.on_char(nullptr, c); }

    TextSpotProp prop{nullptr, "ui/t", "ui/t", lang_property_manager_id, lang_property_manager_id};
    TextSpotPropEventListener listener{&prop};
};

TEST_F(Editing, SelectionMarksTheEndAndDeselectionRemovesTheMark) {
    select();
    EXPECT_EQ(stored(), L"abcde_");
    EXPECT_EQ(prop.text_spot().text(), L"abcde_") << "the spot shows each stored text";
    EXPECT_EQ(prop.cursor(), 5);
    EXPECT_TRUE(prop.is_editing());
    select(); // already editing
    EXPECT_EQ(stored(), L"abcde_");
    listener.on_deselected(nullptr);
    EXPECT_EQ(stored(), L"abcde");
    EXPECT_EQ(prop.cursor(), -1);
    EXPECT_FALSE(prop.is_editing());
}

TEST_F(Editing, TypingGoesBeforeTheMarkAndUndoRestoresWithTheMarkAtTheEnd) {
    select();
    key(36); // Home
    key(39);
    key(39);
    EXPECT_EQ(stored(), L"ab_cde");
    EXPECT_FALSE(prop.undo_redo().can_undo()); // moving pushes nothing
    type(L'X');
    EXPECT_EQ(stored(), L"abX_cde");
    type(L'\x01'); // control characters too
    EXPECT_EQ(stored(), L"abX\x01_cde");
    type(8); // backspace comes as a key
    EXPECT_EQ(stored(), L"abX\x01_cde");

    listener.set_ctrl_down(true);
    type(L'z'); // never typed with Ctrl
    key(90);
    EXPECT_EQ(stored(), L"abXcde_");
    key(90);
    EXPECT_EQ(stored(), L"abcde_");
    EXPECT_EQ(prop.cursor(), 5);
    // Redo gives the text of before the last edit again: the redo stack's top.
    listener.set_shift_down(true);
    key(90);
    EXPECT_EQ(stored(), L"abcde_");
    key(122);
    EXPECT_EQ(stored(), L"abXcde_");
}

TEST_F(Editing, ReturnMakesOneLineBreakThoughItsCharacterFollows) {
    select();
    key(13);
    type(13); // the character the Return key makes after its press
    EXPECT_EQ(stored(), L"abcde\n_");
    listener.set_ctrl_down(true);
    key(90);
    EXPECT_EQ(stored(), L"abcde_") << "one edit to undo";
}

TEST_F(Editing, TheKeysTable) {
    const struct {
        const wchar_t* text;
        int cursor;
        int key;
        const wchar_t* want;
        int want_cursor;
        bool pushed;
    } cases[] = {
        {L"a\\n_b", 3, 8, L"a_b", 1, true},      // backspace after the escape takes both
        {L"ab_c", 2, 8, L"a_c", 1, true},        // backspace
        {L"_ab", 0, 8, L"_ab", 0, false},        // nothing before the mark
        {L"a_\\nb", 1, 46, L"a_b", 1, true},     // delete of the escape takes both
        {L"a_bc", 1, 46, L"a_c", 1, true},       // delete
        {L"ab_", 2, 46, L"ab_", 2, false},       // nothing after the mark
        {L"a\\n_b", 3, 37, L"a_\\nb", 1, false}, // left jumps the escape
        {L"ab_", 2, 37, L"a_b", 1, false},
        {L"a_\\nb", 1, 39, L"a\\n_b", 3, false}, // right jumps it too
        {L"a_b", 1, 39, L"ab_", 2, false},
        {L"a_b", 1, 35, L"ab_", 2, false},  // End
        {L"ab_", 2, 36, L"_ab", 0, false},  // Home
        {L"a_b", 1, 13, L"a\n_b", 2, true}, // Return: a real line feed
    };
    for (const auto& c : cases) {
        auto t = spot_with(c.text, c.cursor);
        TextSpotPropEventListener l(t.get());
        l.on_key_down(nullptr, c.key);
        EXPECT_EQ(stored(), c.want) << c.key;
        EXPECT_EQ(t->cursor(), c.want_cursor) << c.key;
        EXPECT_EQ(t->undo_redo().can_undo(), c.pushed) << c.key;
    }
}

TEST_F(Editing, WithoutACursorOnlyRedoActs) {
    TextSpotProp empty(nullptr, "ui/empty", "ui/empty", lang_property_manager_id,
                       lang_property_manager_id);
    TextSpotPropEventListener l(&empty);
    empty.set_cursor(-2); // no text: no cursor
    l.on_selected(nullptr);
    l.on_char(nullptr, L'a');
    l.on_key_down(nullptr, 13);
    EXPECT_EQ(skin()->text("ui/empty"), L"");
    EXPECT_FALSE(empty.undo_redo().can_undo());
    empty.undo_redo().push(L"back");
    l.set_ctrl_down(true);
    l.set_shift_down(true);
    l.on_key_down(nullptr, 90);
    EXPECT_EQ(skin()->text("ui/empty"), L"back_");
    EXPECT_EQ(empty.cursor(), 4);
}

// The whole path: with the switch on, a spot made while the editor exists listens to its
// holder; selecting the holder in the property window and typing edits the text in place.
class InPlaceEditing : public tarvo::test::SpotSkin {
protected:
    void SetUp() override {
        tarvo::test::installed_fake_pane() = &pane;
        set_property_window_entry(&tarvo::test::installed_fake_pane_entry);
        release_property_window();
        make_skins("<ui/>", "<ui/>", "<ui><t>Hello</t></ui>");
        set_visual_holders_manager(&app.visual_holders());
        Sexy::clear_key_states();
    }
    void TearDown() override {
        app.visual_holders().deactivate();
        set_visual_holders_manager(nullptr);
        set_can_edit(false);
        release_property_window();
        set_property_window_entry(nullptr);
        tarvo::test::installed_fake_pane() = nullptr;
        SpotSkin::TearDown();
    }
    static void set_can_edit(bool on) {
        app_config_values().set("debug/@can_edit_text", on);
        app_config_values().sync_values();
    }
    std::unique_ptr<TextSpotProp> make_spot() {
        return std::make_unique<TextSpotProp>(nullptr, "ui/t", "ui/t", lang_property_manager_id,
                                              lang_property_manager_id);
    }
    void key(int vk) {
        app.mWidgetManager->KeyDown(vk);
        app.mWidgetManager->KeyUp(vk);
    }

    apptest::TempHome home;
    apptest::TestApp app;
    tarvo::test::FakePane pane;
};

TEST_F(InPlaceEditing, ASelectedSpotTakesTheKeysOfTheEditor) {
    auto off = make_spot();
    set_can_edit(true);
    auto spot = make_spot();
    pane.selection = {spot->spot_holder().node()};
    app.visual_holders().activate();
    EXPECT_EQ(skin()->text("ui/t"), L"Hello_");
    EXPECT_EQ(off->cursor(), -1) << "made with the switch off: no listener";
    app.mWidgetManager->KeyChar(L'!');
    key(Sexy::VK_LEFT);
    EXPECT_EQ(spot->text_spot().text(), L"Hello_!");
    key(Sexy::VK_BACK);
    EXPECT_EQ(spot->text_spot().text(), L"Hell_!");
    app.visual_holders().deactivate();
    EXPECT_EQ(skin()->text("ui/t"), L"Hell!");
    EXPECT_FALSE(spot->is_editing());

    // A spot that goes while selected leaves its text whole and the editor without it.
    app.visual_holders().activate();
    EXPECT_EQ(skin()->text("ui/t"), L"Hell!_");
    spot.reset();
    EXPECT_EQ(skin()->text("ui/t"), L"Hell!");
    key(Sexy::VK_BACK);
    EXPECT_EQ(skin()->text("ui/t"), L"Hell!");
}

// The keyboard as the player's system delivers it: SDL's events, pumped by the running
// application from its window.
class TypedThroughTheWindow : public InPlaceEditing {
protected:
    void SetUp() override {
        tarvo::os::set_registry_file(home.path() + "/registry.txt");
        app.Init(); // dummy video driver: a window without a screen
        InPlaceEditing::SetUp();
    }
    void type_text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        app.process();
    }
    void press(SDL_Scancode scancode) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = scancode;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        e.type = SDL_KEYUP;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        app.process();
    }
    // A fresh skin over the saved files.
    void reload_skin() {
        destroy_skin();
        create_skin(&resources);
    }
};

TEST_F(TypedThroughTheWindow, CyrillicAndLatinReachAnEditBoxAndShowInABitmapFont) {
    // The bitmap font has a red Cyrillic "a" and a green "B".
    Sexy::ImageFont font(tarvo::test::data_path("fonts/image/small.txt"));
    ASSERT_TRUE(font.IsLoaded()) << font.GetError();
    EditBox box(app.mWidgetManager);
    box.Resize(0, 0, 40, 12);
    box.set_font(&font);
    box.set_text_color(Sexy::Color::White); // the glyphs keep their own colours
    box.set_focus();
    type_text("\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0 Bob"); // "Anna" in Cyrillic
    EXPECT_EQ(box.text(), L"\x0410\x043D\x043D\x0430 Bob");

    box.set_text(L"");
    type_text("\xD0\xB0"); // Cyrillic small a
    type_text("B");
    EXPECT_EQ(box.text(), L"\x0430"
                          L"B");
    auto image = tarvo::test::make_image(40, 12);
    Sexy::Graphics g(image.get());
    box.Draw(&g);
    int red = 0, green = 0;
    for (std::uint32_t p : tarvo::test::bits_of(*image)) {
        red += p == 0xFFFF0000u;
        green += p == 0xFF00FF00u;
    }
    EXPECT_EQ(red, 2 * 3) << "the Cyrillic glyph is drawn";
    EXPECT_EQ(green, 3 * 2);
}

TEST_F(TypedThroughTheWindow, AnInPlaceEditKeepsItsCharactersAndLineBreaksThroughASave) {
    set_can_edit(true);
    tarvo::test::FixedFont font(5, 10);
    auto spot = make_spot();
    spot->text_spot().set_font(&font);
    spot->text_spot().set_size({200, 100});
    pane.selection = {spot->spot_holder().node()};
    app.visual_holders().activate();
    type_text("\xD0\x96x"); // Cyrillic Zhe, x
    press(SDL_SCANCODE_RETURN);
    type_text("y");
    EXPECT_EQ(spot->text_spot().text(), L"Hello\x0416x\ny_");
    app.visual_holders().deactivate();
    const std::wstring edited = L"Hello\x0416x\ny";
    EXPECT_EQ(skin()->text("ui/t"), edited);
    auto lines = [](TextSpot& s) {
        std::vector<std::wstring> out;
        for (int i = 0; i < s.line_count(); ++i)
            out.push_back(s.line_text(i));
        return out;
    };
    const std::vector<std::wstring> two_lines = {L"Hello\x0416x", L"y"};
    EXPECT_EQ(lines(spot->text_spot()), two_lines);

    ASSERT_TRUE(skin()->save_language());
    spot.reset();
    reload_skin();
    EXPECT_EQ(skin()->text("ui/t"), edited);
    auto again = make_spot();
    again->text_spot().set_font(&font);
    again->text_spot().set_size({200, 100});
    EXPECT_EQ(lines(again->text_spot()), two_lines);
}

} // namespace

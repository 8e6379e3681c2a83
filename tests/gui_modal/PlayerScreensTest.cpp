// The player screens over a headless screen stack and the real profiles manager, its file in a
// temporary per-user folder: the name the new-player screen accepts and hands over, the select
// screen's list, log-in, new player and removal (the logged-in player logged off first), and
// the screens as they are drawn.
#include "Gui/modal/PlayerScreens.h"

#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "Gui/screens/PushScreenEffectHolder.h"
#include "Gui/screens/ScreenSystem.h"
#include "base/config/ConfigValues.h"
#include "platform/os/Folders.h"
#include "platform/sexy/app/KeyCodes.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Control.h"
#include "popcap/ScreenEffect.h"
#include "popcap/Skin.h"
#include "popcap/gui/EditBox.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/ListBox.h"
#include "popcap/gui/StringSpot.h"
#include "popcap/gui/TextSpot.h"
#include "tests/support/GridFont.h"
#include "tests/support/ModalPictures.h"
#include "tests/support/SessionFixture.h"
#include "tests/support/SpotSkin.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace tarvo;
using namespace tarvo::game::gui;

// Colours are ARGB with the alpha in the top byte. Picture::count() compares whole pixels, so a
// half-transparent or blended pixel does not count as one of these.
constexpr std::uint32_t white = 0xFFFFFFFFu, yellow = 0xFFFFFF00u, blue = 0xFF0000FFu;

// The grid font's metrics, each character drawn as a filled 8 by 10 box.
class PaintedGridFont : public test::GridFont {
public:
    // The copy has the painting class too, so text drawn through a duplicated font still leaves
    // its boxes. It is a plain new, which somebody has to delete.
    Sexy::Font* Duplicate() override { return new PaintedGridFont(*this); }
    void DrawString(Sexy::Graphics* g, int x, int y, const std::wstring& text,
                    const Sexy::Color& color, const Sexy::Rect& clip) override {
        GridFont::DrawString(g, x, y, text, color, clip);
        g->SetColor(color);
        // Character i gets a box from x + 10 * i, 8 wide and 10 high, with its last row on y. That
        // is 80 pixels a character, spaces included, and the pixel counts in the tests are built
        // on it: "Ann" is 3 * 80 = 240.
        for (std::size_t i = 0; i < text.size(); ++i)
            g->FillRect(x + int(i) * 10, y - 9, 8, 10);
    }
};

// Full-screen roots; the edit box 200 wide at (100, 300), the prompt's yellow text 250 down;
// the list 200 by 100 at (100, 100) with white text on a blue selection; the removal's name in
// yellow at y 200.
const char* const skin_xml =
    "<menu>"
    "<new-player position=\"0;0\" dimensions=\"1024;768\">"
    "<edit position=\"100;300\" dimensions=\"200;20\"><text color=\"255;255;255\"/></edit>"
    "<ok position=\"100;400\" dimensions=\"60;20\"/><cancel position=\"200;400\" "
    "dimensions=\"60;20\"/>"
    "<text color=\"255;255;0\" position_y=\"250\"/></new-player>"
    "<select-player position=\"0;0\" dimensions=\"1024;768\">"
    "<list-box position=\"100;100\" dimensions=\"200;100\"><text color=\"200;200;200\"/>"
    "<select color=\"0;0;255\"/><select_text color=\"255;255;255\"/></list-box>"
    "<ok position=\"100;400\" dimensions=\"60;20\"/>"
    "<new-player position=\"200;400\" dimensions=\"60;20\"/>"
    "<remove-player position=\"300;400\" dimensions=\"60;20\"/></select-player>"
    "<confirm-remove-player position=\"0;0\" dimensions=\"1024;768\">"
    "<name position=\"0;200\" color=\"255;255;0\"/>"
    "<ok position=\"100;400\" dimensions=\"60;20\"/><cancel position=\"200;400\" "
    "dimensions=\"60;20\"/></confirm-remove-player>"
    "</menu>";

// The prompt has four characters on purpose of the drawing test: 40 pixels wide in the grid font,
// and so starting at x = (1024 - 40) / 2 = 492.
const char* const texts_xml = "<menu><new-player><text>Name</text></new-player></menu>";

// Tests reach the screens through the stack: a request is made, system.calculate() carries it out,
// and only then is the result looked at. Config values, the screen size and the current folder
// belong to the whole process, so SetUp() keeps the old size and folder for TearDown().
class PlayerScreensTest : public test::SpotSkin {
protected:
    void SetUp() override {
        // The players' save folders are made under the current folder.
        old_cwd = os::current_directory();
        os::set_current_directory(dir.path());
        old_screen = popcap::screen_size();
        popcap::set_screen_size(1024, 768);
        make_skins(skin_xml, "<ui/>", texts_xml, skin_xml);
        for (const char* id :
             {"menu/new-player/edit/font", "menu/new-player/text/font",
              "menu/select-player/list-box/font", "menu/confirm-remove-player/name/font"})
            resources.fonts[id] = &font;
        // With the 10-pixel font this leaves room for exactly six characters.
        set_config("new_player_screen/@name_max_width", "60");
        profiles.set_path(home.home() + "/saves\\profiles.dat");
        // The controller is given the address of system and the profiles, so it must be dropped
        // while both still exist, which TearDown() does.
        system.set_session_controller(
            boost::make_shared<test::SessionFixtureController>(&system, profiles));
        system.calculate(0);
    }
    // The order matters: the pop is carried out by calculate(0) while the session controller is
    // still there, and only then is the controller taken away. The current folder is put back
    // before the base's TearDown(), so the process no longer stands in dir when the base finishes.
    void TearDown() override {
        system.pop_all_screens();
        system.calculate(0);
        system.set_session_controller(nullptr);
        set_config("new_player_screen/@name_max_width", "100");
        popcap::set_screen_size(old_screen.width, old_screen.height);
        os::set_current_directory(old_cwd);
        SpotSkin::TearDown();
    }
    // The value goes into the application's shared config and outlives the screen that reads it,
    // so it has to be set before the screen that depends on it is created.
    static void set_config(const std::string& key, const std::string& value) {
        popcap::app_config_values().set(key, value);
        popcap::app_config_values().sync_values();
    }
    // The cast is unchecked. It holds because SetUp() installs a SessionFixtureController; with
    // another controller, or after TearDown() has cleared it, this must not be called.
    game::core::Session& session() {
        return static_cast<test::SessionFixtureController&>(*system.session_controller()).session;
    }
    // The order of the names is the order of the list's lines, and the tests pick lines by it:
    // after {"Ann", "Bob", "Cid"}, on_click(1) means Bob.
    void add_players(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            profiles.add(boost::make_shared<game::core::Profile>(name));
    }
    // With nobody logged in there is no profile to ask for a name, so a marker text stands in, and
    // a failed comparison prints something readable.
    std::string logged_in() {
        return session().current_profile() ? session().current_profile()->name() : "<none>";
    }
    // Pushes through the session controller and lets the stack take the screen with a step of zero
    // time. The returned pointer keeps the screen alive after it has been closed, so a test can
    // still ask whether it is on the stack.
    template <class Screen> boost::shared_ptr<Screen> push(const boost::shared_ptr<Screen>& s) {
        system.session_controller()->push_modal_screen(s);
        system.calculate(0);
        return s;
    }
    // Only addresses are compared; the screen itself is not touched.
    bool on_stack(const screens::Screen* screen) {
        const std::vector<screens::Screen*> stack = system.pending_stack();
        return std::find(stack.begin(), stack.end(), screen) != stack.end();
    }
    screens::Screen* top() { return system.top_screen(); }
    // A press and a release, made by the button's selected flag alone. No mouse position or focus
    // takes part, so this does not test where the button lies.
    static void click(popcap::ImageTextPushButton& button) {
        button.set_selected(true);
        button.set_selected(false);
    }
    // Typed key by key into the edit box, then its frame's update.
    static void type(NewPlayerScreen& screen, const std::wstring& text) {
        for (const wchar_t c : text)
            screen.edit().KeyChar(c);
        screen.edit().Update();
    }
    // Reads the lines' own texts, not what is drawn: a name too wide for the list still comes back
    // whole, all 20 letters of it in the test of the last logged-in player.
    static std::vector<std::wstring> lines(popcap::ListBox& list) {
        std::vector<std::wstring> out;
        for (int i = 0; i < int(list.GetLines().size()); ++i)
            out.push_back(list.line_text(i));
        return out;
    }
    // One screen's pixels, row after row. The row length of 1024 is fixed in count(), so it fits
    // only pictures of the size draw() makes.
    struct Picture {
        std::vector<std::uint32_t> bits;
        // Counts the pixels of exactly this colour in the rectangle, its right and lower edges
        // excluded. The rectangle must lie inside the picture, as nothing checks it. Pixel (492,
        // 250) is bits[250 * 1024 + 492], which is 256492.
        int count(std::uint32_t argb, int x0, int y0, int w, int h) const {
            int n = 0;
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x)
                    n += bits[std::size_t(y * 1024 + x)] == argb;
            return n;
        }
    };
    // Draws the screen's control as it stands, without an update first, so whatever a test wants
    // to see must already have been typed or selected.
    Picture draw(popcap::BasicScreen& screen) {
        Sexy::MemoryImage image;
        image.Create(1024, 768);
        // Opaque black is none of the colours the tests count, so the background adds nothing to a
        // count.
        std::fill_n(image.GetBits(), 1024 * 768, 0xFF000000u);
        {
            Sexy::Graphics g(&image);
            screen.control()->draw_at(&g, 0, 0);
        }
        return {std::vector<std::uint32_t>(image.GetBits(), image.GetBits() + 1024 * 768)};
    }

    std::string old_cwd;
    math::Dimensions2<int> old_screen;
    test::TempHome home{"home", "tarvo-players"};
    // SetUp() puts this object's address into resources.fonts under all four font names, so it has
    // to stay in place while the skins are in use.
    PaintedGridFont font;
    // The order of these members is needed: widgets takes the address of app, and system the
    // addresses of both. They are destroyed in reverse, so system goes while everything it points
    // to is still there.
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    game::core::ProfilesManager profiles;
    ScreenSystem system{&widgets, &app, nullptr, nullptr};
};

// Follows the button through one run of edits: "" off, "An" on, "Ann" off, back to "An" on, "ann"
// on, "" off. Each change is followed by the edit box's Update() before the button is read.
TEST_F(PlayerScreensTest, OkIsEnabledOnlyForANameNoPlayerHas) {
    add_players({"Ann"});
    const auto screen = push(NewPlayerScreen::create(&system));
    EXPECT_FALSE(screen->ok_button().is_enabled()) << "empty";
    type(*screen, L"An");
    EXPECT_TRUE(screen->ok_button().is_enabled());
    type(*screen, L"n");
    EXPECT_FALSE(screen->ok_button().is_enabled()) << "taken";
    // Backspace leaves "An", so the button has to come back after a clash and not stay off.
    screen->edit().KeyDown(Sexy::VK_BACK);
    screen->edit().Update();
    EXPECT_TRUE(screen->ok_button().is_enabled());
    // set_text() replaces the whole text without any key, and the button must follow this road as
    // well.
    screen->edit().set_text(L"ann");
    screen->edit().Update();
    EXPECT_TRUE(screen->ok_button().is_enabled()) << "names compare case-sensitively";
    screen->edit().set_text(L"");
    screen->edit().Update();
    EXPECT_FALSE(screen->ok_button().is_enabled());
}

TEST_F(PlayerScreensTest, TheNameStopsGrowingAtTheConfiguredWidth) {
    const auto screen = push(NewPlayerScreen::create(&system));
    // 60 pixels: six characters of the 10-pixel font.
    type(*screen, L"Abcdefgh");
    // "Abcdef" fills the 60 pixels; a seventh character would need 70. The g and the h are refused
    // while the six typed before them stay.
    EXPECT_EQ(screen->edit().text(), L"Abcdef");
}

TEST_F(PlayerScreensTest, TheNameCallbackGetsTheTypedTextOrNothing) {
    const auto screen = push(NewPlayerScreen::create(&system));
    // The test has clicked nothing, so the focus comes from showing the screen.
    EXPECT_EQ(widgets.mFocusWidget, &screen->edit()) << "the edit box has the keys";
    // Every call is recorded, so the test sees both how often the callback runs and what it is
    // given.
    std::vector<std::string> names;
    screen->set_name_callback([&](const std::string& name) { names.push_back(name); });
    // The spaces at both ends are part of the test: they arrive in the callback untrimmed. The
    // wide letters arrive as one byte each, З, о and я as C7, EE and FF.
    type(*screen, L" Зоя ");
    // Enter as the application delivers it: to the focused box and to the screen stack.
    widgets.KeyDown(Sexy::VK_RETURN);
    system.process_message(Sexy::WM_KEYDOWN, Sexy::VK_RETURN, 0);
    system.calculate(0);
    // The one Enter went to two receivers, the focused box and the screen stack, yet it must give
    // the name only once.
    EXPECT_EQ(names.size(), 1u);
    // Three more ways to answer: forward and OK hand over the text again, back hands over an empty
    // string. Together with the Enter that makes the four entries compared below.
    screen->on_forward();
    click(screen->ok_button());
    screen->on_back();
    EXPECT_EQ(names,
              (std::vector<std::string>{" \xC7\xEE\xFF ", " \xC7\xEE\xFF ", " \xC7\xEE\xFF ", ""}));
    EXPECT_TRUE(on_stack(screen.get())) << "the callback closes the screen, not the screen";
}

// A press on the question's panel, beside the box and the buttons, or on the disabled OK: what
// is typed next still goes into the box.
TEST_F(PlayerScreensTest, APressOnThePanelLeavesTheKeysWithTheBox) {
    // The OK button is disabled while the box is empty, and this test types nothing until the end.
    const auto screen = push(NewPlayerScreen::create(&system));
    // The points are taken from the laid-out controls. With this skin the panel starts at (0, 0)
    // and OK at (100, 400), so the presses land at (3, 3) and (102, 402), both clear of the edit
    // box.
    const math::Point2<int> panel = screen->control()->absolute_position();
    const math::Point2<int> ok = screen->ok_button().absolute_position();
    // Without this the second press could be a working OK, which is a different case.
    ASSERT_FALSE(screen->ok_button().is_enabled());
    for (const auto& [x, y] :
         {std::pair{panel.x + 3, panel.y + 3}, std::pair{ok.x + 2, ok.y + 2}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        // As the application delivers a click: to the widgets and to the screens.
        widgets.MouseDown(x, y, 0, 1);
        // The mouse message carries its point in one number, y in the upper 16 bits and x in the
        // lower 16: (102, 402) becomes 402 << 16 | 102.
        system.process_message(Sexy::WM_LBUTTONDOWN, 0, std::uint32_t(y << 16 | x));
        widgets.MouseUp(x, y, 0, 1);
        system.process_message(Sexy::WM_LBUTTONUP, 0, std::uint32_t(y << 16 | x));
        system.calculate(0.01f);
        EXPECT_EQ(widgets.mFocusWidget, &screen->edit());
    }
    // The letter goes in through the widget manager and not straight to the box, so it arrives
    // only if the box still has the focus.
    widgets.KeyChar(L'm');
    EXPECT_EQ(screen->edit().text(), L"m");
}

// A transition that runs until the test ends it.
class HeldEffect : public popcap::PushScreenEffect {
public:
    using PushScreenEffect::PushScreenEffect;
    // Reads the test's own flag through the pointer, so the pointer must be set before the stack
    // first asks. Setting the flag to false ends the transition.
    bool is_running() override { return *running; }
    // Points at a local of the test and owns nothing.
    bool* running = nullptr;
};

TEST_F(PlayerScreensTest, KeysTypedWhileTheQuestionMovesInAreKept) {
    // The skins are made again with an effect type for the new-player screen, so that pushing it
    // asks the factory for a transition. This has to come before the screen is created.
    make_skins(skin_xml, "<menu><new-player push_screen_effect_type=\"held\"/></menu>", texts_xml,
               skin_xml);
    bool running = true;
    // The factory stays set after the screen has been shown, and it refers to the local flag, so
    // the test takes it away again at its end.
    set_push_screen_effect_factory([&running](BasicScreen* screen, const std::string&,
                                              const std::string&) -> popcap::PushScreenEffect* {
        auto* effect = new HeldEffect(screen);
        effect->running = &running;
        return effect;
    });
    const auto screen = push(NewPlayerScreen::create(&system));
    // Makes sure that the transition really runs; otherwise the keys below would prove nothing
    // about it.
    ASSERT_NE(screen->running_show_effect(), nullptr);
    // As the application delivers them: the keys to the focused widget and to the screens.
    const auto key = [this](int vk, wchar_t c) {
        widgets.KeyDown(vk);
        system.process_message(Sexy::WM_KEYDOWN, std::uint32_t(vk), 0);
        // Backspace is passed with c = 0, so it sends the key messages but no character.
        if (c) {
            widgets.KeyChar(c);
            system.process_message(Sexy::WM_CHAR, std::uint32_t(c), 0);
        }
        widgets.KeyUp(vk);
        system.process_message(Sexy::WM_KEYUP, std::uint32_t(vk), 0);
        // A frame passes after each key, so the typing is spread over the running transition and
        // not packed into one moment.
        system.calculate(0.01f);
    };
    // The text goes "A", "An", "A", "Ab": editing works during the transition, not just adding
    // letters.
    key('A', L'A');
    key('N', L'n');
    key(Sexy::VK_BACK, 0);
    key('B', L'b');
    EXPECT_EQ(screen->edit().text(), L"Ab") << "typed from the question's first frame";
    running = false;
    // The flag alone changes nothing on the stack; it takes this step to notice that the effect
    // has ended and let go of it.
    system.calculate(0.01f);
    EXPECT_EQ(screen->running_show_effect(), nullptr);
    key('C', L'c');
    EXPECT_EQ(screen->edit().text(), L"Abc");
    // The key helper goes through the widgets and the screens but does not update the edit box
    // itself, so the button is read only after this call.
    screen->edit().Update();
    EXPECT_TRUE(screen->ok_button().is_enabled());
    // The running flag ends with this test, and the factory must not refer to it any longer.
    set_push_screen_effect_factory(nullptr);
}

TEST_F(PlayerScreensTest, TheListShowsThePlayersWithTheLastLoggedInSelected) {
    {
        // This first screen is opened before any player is added and gone before the names below
        // go in.
        const auto screen = push(SelectPlayerScreen::create(&system));
        EXPECT_TRUE(lines(screen->list_box()).empty());
        // The push was a step of zero time; the buttons' states are read after a step in which
        // time passes.
        system.calculate(0.02f);
        EXPECT_FALSE(screen->ok_button().is_enabled());
        EXPECT_FALSE(screen->remove_player_button().is_enabled());
        EXPECT_TRUE(screen->new_player_button().is_enabled());
        screen->on_forward();
        system.calculate(0);
        EXPECT_TRUE(on_stack(screen.get())) << "Enter with no line does nothing";
        system.pop_all_screens();
        system.calculate(0);
    }
    // A name wider than the list's 170 pixels of text shows shortened.
    const std::string long_name(20, 'w');
    // The long name takes 20 * 10 = 200 pixels, over the 170 there are.
    add_players({"Ann", "Bob", long_name});
    // An empty or unknown last name falls back to the first line. The name that shows shortened
    // selects nothing, -1, and then neither OK nor removal can be used.
    struct Case {
        std::string last_logged;
        int selected;
    } cases[] = {{"Bob", 1}, {"", 0}, {"Gone", 0}, {long_name, -1}};
    for (const Case& c : cases) {
        // The name is written to both the application's and the user's config, so the screen finds
        // the same one in either.
        set_config("profiles/@last_logged", c.last_logged);
        popcap::user_config_values().set("profiles/@last_logged", c.last_logged);
        const auto screen = push(SelectPlayerScreen::create(&system));
        // The lines must be the same in every case: the last logged-in name moves the selection
        // and not the order.
        EXPECT_EQ(lines(screen->list_box()),
                  (std::vector<std::wstring>{L"Ann", L"Bob", std::wstring(20, L'w')}));
        EXPECT_EQ(screen->list_box().selection(), c.selected) << c.last_logged;
        system.calculate(0.02f);
        EXPECT_EQ(screen->ok_button().is_enabled(), c.selected >= 0) << c.last_logged;
        EXPECT_EQ(screen->remove_player_button().is_enabled(), c.selected >= 0);
        // Each case needs a fresh screen, since the selection under test is the one it opens with.
        system.pop_all_screens();
        system.calculate(0);
    }
}

// Four ways to leave the list, each starting with Ann logged in and Bob's line selected. OK and
// Enter take the selected line, a double click takes the line it hits, and going back changes
// nobody.
TEST_F(PlayerScreensTest, LoggingInClosesTheListAndSwitchesThePlayer) {
    add_players({"Ann", "Bob", "Cid"});
    session().set_current_profile(profiles.find("Ann"));
    struct Case {
        const char* how;
        std::string expected;
    } cases[] = {{"ok", "Bob"}, {"enter", "Bob"}, {"double click", "Cid"}, {"esc", "Ann"}};
    for (const Case& c : cases) {
        // The round before may have left Bob or Cid logged in. Without this reset the "esc" case
        // could not tell an unchanged player from a switched one.
        session().set_current_profile(profiles.find("Ann"));
        const auto screen = push(SelectPlayerScreen::create(&system));
        screen->list_box().on_click(1);
        // As a std::string, how is compared by its text; comparing the two char pointers would
        // compare addresses.
        const std::string how = c.how;
        if (how == "ok")
            click(screen->ok_button());
        else if (how == "enter")
            screen->on_forward();
        else if (how == "double click")
            screen->list_box().on_double_click(2);
        else
            screen->on_back();
        system.calculate(0);
        EXPECT_FALSE(on_stack(screen.get())) << how;
        EXPECT_EQ(logged_in(), c.expected) << how;
    }
    // The last round set Ann and then went back, so hers is the name kept as the last logged in.
    EXPECT_EQ(session().last_logged_profile(), "Ann");
}

TEST_F(PlayerScreensTest, ANewPlayerFromTheListIsMadeAndLoggedIn) {
    add_players({"Ann"});
    session().set_current_profile(profiles.find("Ann"));
    const auto list = push(SelectPlayerScreen::create(&system));
    // An empty name closes only the new-player screen.
    click(list->new_player_button());
    system.calculate(0);
    // top() gives a plain pointer and the cast gives null for any other kind of screen. The
    // pointer is good only while that screen is open, so it is fetched anew after each click on
    // the new-player button.
    auto asking = dynamic_cast<NewPlayerScreen*>(top());
    ASSERT_NE(asking, nullptr);
    asking->on_back();
    system.calculate(0);
    // The list is still open and on top, ready for the second try.
    EXPECT_EQ(top(), list.get());
    EXPECT_EQ(profiles.count(), 1u);
    EXPECT_EQ(logged_in(), "Ann");
    // An existing name logs that player in and closes both.
    add_players({"Bob"});
    // Bob was added while the list was already open, so the name is known to the profiles though
    // the list was built without him.
    click(list->new_player_button());
    system.calculate(0);
    asking = dynamic_cast<NewPlayerScreen*>(top());
    ASSERT_NE(asking, nullptr);
    // OK is disabled for a name that is taken, so this case goes on with on_forward() instead.
    asking->edit().set_text(L"Bob");
    asking->on_forward();
    system.calculate(0);
    EXPECT_FALSE(on_stack(list.get()));
    // Still two: giving an existing name must not make a second Bob.
    EXPECT_EQ(profiles.count(), 2u);
    EXPECT_EQ(logged_in(), "Bob");
    // A new name is a new profile, logged in and saved.
    const auto again = push(SelectPlayerScreen::create(&system));
    click(again->new_player_button());
    system.calculate(0);
    asking = dynamic_cast<NewPlayerScreen*>(top());
    ASSERT_NE(asking, nullptr);
    type(*asking, L"Cid");
    click(asking->ok_button());
    system.calculate(0);
    EXPECT_FALSE(on_stack(again.get()));
    ASSERT_EQ(profiles.count(), 3u);
    EXPECT_EQ(logged_in(), "Cid");
    // A second manager on the same path shares no memory with the first, so what it knows has come
    // from the saved file.
    game::core::ProfilesManager reread;
    reread.set_path(profiles.path());
    EXPECT_TRUE(reread.contains("Cid")) << "the log-in saved the profiles";
}

TEST_F(PlayerScreensTest, ARemovalAsksFirstAndTheLastPlayerTakesTheRemovedPlace) {
    add_players({"Ann", "Bob", "Cid", "Dan"});
    session().set_current_profile(profiles.find("Dan"));
    const auto list = push(SelectPlayerScreen::create(&system));
    list->list_box().on_click(1);
    // Cancelled: nothing changes.
    click(list->remove_player_button());
    system.calculate(0);
    auto asking = dynamic_cast<ConfirmRemovePlayerScreen*>(top());
    ASSERT_NE(asking, nullptr);
    EXPECT_EQ(asking->name_spot().text(), L"Bob");
    asking->on_back();
    system.calculate(0);
    EXPECT_EQ(top(), list.get());
    EXPECT_EQ(profiles.count(), 4u);
    // Confirmed with Enter: Dan moves into Bob's place, and the list follows.
    list->list_box().on_click(1);
    click(list->remove_player_button());
    system.calculate(0);
    // The earlier question has been closed, so its pointer is replaced here before it is used
    // again.
    asking = dynamic_cast<ConfirmRemovePlayerScreen*>(top());
    ASSERT_NE(asking, nullptr);
    asking->on_forward();
    system.calculate(0);
    EXPECT_EQ(top(), list.get());
    ASSERT_EQ(profiles.count(), 3u);
    // Ann, Bob, Cid, Dan becomes Ann, Dan, Cid: the last entry fills the gap at 1 and the count
    // drops by one. An index kept from before a removal may therefore mean another player
    // afterwards.
    EXPECT_EQ(profiles.profile_at(1)->name(), "Dan");
    EXPECT_EQ(lines(list->list_box()), (std::vector<std::wstring>{L"Ann", L"Dan", L"Cid"}));
    // Dan moved from index 3 to index 1, and the log-in must survive that move.
    EXPECT_EQ(logged_in(), "Dan") << "removing another player logs nobody off";
}

TEST_F(PlayerScreensTest, RemovingTheLoggedInPlayerLogsThatPlayerOffAndKeepsTheSaves) {
    add_players({"Ann", "Bob"});
    session().set_current_profile(profiles.find("Bob"));
    // Taken while Bob is logged in and kept, because the folder is looked into after he has been
    // logged off.
    const std::string saves = session().player_dir();
    ASSERT_FALSE(saves.empty());
    std::filesystem::create_directories(saves);
    // The stream is a temporary, so the file is written and closed at the end of this statement.
    std::ofstream(saves + "/level.sav") << "kept";
    const auto list = push(SelectPlayerScreen::create(&system));
    // The list opens on the player who logged in last, so Bob needs no click before his removal.
    ASSERT_EQ(list->list_box().selection(), 1);
    click(list->remove_player_button());
    system.calculate(0);
    auto asking = dynamic_cast<ConfirmRemovePlayerScreen*>(top());
    ASSERT_NE(asking, nullptr);
    asking->on_forward();
    system.calculate(0);
    EXPECT_EQ(logged_in(), "<none>");
    EXPECT_FALSE(profiles.contains("Bob"));
    // Only the profile goes; the player's folder and the file in it stay.
    EXPECT_TRUE(std::filesystem::exists(saves + "/level.sav"));
    EXPECT_EQ(lines(list->list_box()), std::vector<std::wstring>{L"Ann"});
}

TEST_F(PlayerScreensTest, TheNewPlayerScreenDrawsThePromptCentredAndTheTypedName) {
    const auto screen = push(NewPlayerScreen::create(&system));
    type(*screen, L"Ann");
    const Picture picture = draw(*screen);
    // "Name": four boxes centred on the screen's width, on the prompt's line.
    EXPECT_EQ(picture.count(yellow, 492, 250, 40, 12), 4 * 80);
    // The same number over the whole screen as in the prompt's window, so no yellow lies outside
    // it.
    EXPECT_EQ(picture.count(yellow, 0, 0, 1024, 768), 4 * 80);
    // "Ann" in the edit box's text colour.
    EXPECT_GE(picture.count(white, 100, 300, 200, 20), 3 * 80);
    // The typed name must stay in its box: nothing white above y 290, though the prompt is drawn
    // there.
    EXPECT_EQ(picture.count(white, 0, 0, 1024, 290), 0);
}

TEST_F(PlayerScreensTest, TheSelectScreenDrawsTheListWithTheSelectedLineMarked) {
    add_players({"Ann", "Bob"});
    set_config("profiles/@last_logged", "Bob");
    // Bob has to be the last player before the screen is created, so that it opens with his line
    // selected.
    popcap::user_config_values().set("profiles/@last_logged", "Bob");
    const auto screen = push(SelectPlayerScreen::create(&system));
    const Picture picture = draw(*screen);
    const int line = screen->list_box().GetLineHeight();
    // Ann's line in the text colour, Bob's white on the blue selection band.
    const std::uint32_t grey = 0xFFC8C8C8u;
    // The skin's 200;200;200 is C8C8C8 in hex. Three letters of it mean that Ann alone has the
    // normal text colour.
    EXPECT_EQ(picture.count(grey, 100, 100, 200, 100), 3 * 80);
    EXPECT_EQ(picture.count(white, 100, 100, 200, 100), 3 * 80);
    // Bob's letters cover a part of the band, so only its presence is checked and not its size.
    EXPECT_GT(picture.count(blue, 100, 100, 200, 100), 0);
    EXPECT_EQ(picture.count(blue, 100, 100, 200, line), 0) << "Ann's line is not marked";
}

TEST_F(PlayerScreensTest, TheRemovalQuestionShowsTheNameCentred) {
    // The screen shows the name it is given; no profile called Ann is added here.
    const auto screen = push(ConfirmRemovePlayerScreen::create(&system, "Ann"));
    const Picture picture = draw(*screen);
    EXPECT_EQ(picture.count(yellow, 0, 0, 1024, 768), 3 * 80);
    // "Ann" is 30 pixels wide and starts at (1024 - 30) / 2 = 497. The window holds as many yellow
    // pixels as the whole screen, so the name lies entirely in it.
    EXPECT_EQ(picture.count(yellow, 497, 190, 30, 40), 3 * 80);
}

// The three screens as the demo data draws them: the panels with their titles, the prompt,
// a typed name, the list with the last player selected and the name asked about.
class DemoPlayerScreens : public test::DemoModalFixture {
protected:
    void SetUp() override {
        DemoModalFixture::SetUp();
        old_screen = popcap::screen_size();
        popcap::set_screen_size(1024, 768);
        profiles.set_path(home.home() + "/saves\\profiles.dat");
        for (const char* name : {"Mira", "Anna", "Bob"})
            profiles.add(boost::make_shared<game::core::Profile>(name));
        popcap::user_config_values().set("profiles/@last_logged", std::string("Anna"));
        system.set_session_controller(
            boost::make_shared<test::SessionFixtureController>(&system, profiles));
        system.calculate(0);
    }
    // As in the other fixture, the screens leave the stack before the controller goes, and the
    // base is torn down last.
    void TearDown() override {
        system.pop_all_screens();
        system.calculate(0);
        system.set_session_controller(nullptr);
        popcap::set_screen_size(old_screen.width, old_screen.height);
        DemoModalFixture::TearDown();
    }
    std::vector<std::uint32_t> draw(popcap::Control& root, int width, int height) override {
        Sexy::MemoryImage image;
        image.Create(width, height);
        // The picture starts opaque black, so a panel that does not cover the whole screen leaves
        // the same background in every run.
        std::fill_n(image.GetBits(), width * height, 0xFF000000u);
        {
            Sexy::Graphics g(&image);
            root.draw_at(&g, 0, 0);
        }
        return std::vector<std::uint32_t>(image.GetBits(), image.GetBits() + width * height);
    }
    std::string output_prefix() const override { return "players_"; }
    template <class Screen> boost::shared_ptr<Screen> push(const boost::shared_ptr<Screen>& s) {
        system.session_controller()->push_modal_screen(s);
        system.calculate(0);
        return s;
    }

    math::Dimensions2<int> old_screen;
    test::TempHome home{"home", "tarvo-demo-players"};
    // app belongs to the base fixture, so it is built before these members and destroyed after
    // them. The pointers to it in widgets and system stay good throughout.
    Sexy::WidgetManager widgets{&app};
    game::core::ProfilesManager profiles;
    ScreenSystem system{&widgets, &app, nullptr, nullptr};
};

TEST_F(DemoPlayerScreens, TheNewPlayerTheListAndTheRemovalQuestion) {
    const auto asking = push(NewPlayerScreen::create(&system));
    EXPECT_EQ(asking->prompt().text(), L"Type your name, then press Enter or OK.");
    // The name is typed up to "Mira", which is taken, and then to "Mirah", which is not. The
    // stored picture therefore shows a typed name with OK enabled.
    for (const wchar_t c : std::wstring(L"Mira"))
        asking->edit().KeyChar(c);
    asking->edit().Update();
    EXPECT_FALSE(asking->ok_button().is_enabled()) << "Mira plays already";
    asking->edit().KeyChar(L'h');
    asking->edit().Update();
    EXPECT_TRUE(asking->ok_button().is_enabled());
    expect_drawn_as_stored(*asking, "new_player");
    system.pop_all_screens();
    system.calculate(0);

    const auto list = push(SelectPlayerScreen::create(&system));
    // Anna's line, second in the order in which SetUp() added the names.
    EXPECT_EQ(list->list_box().selection(), 1);
    EXPECT_EQ(list->new_player_button().label(), L"New player");
    EXPECT_EQ(list->remove_player_button().label(), L"Remove");
    expect_drawn_as_stored(*list, "select_player");
    system.pop_all_screens();
    system.calculate(0);

    // The stack was emptied before, so this question is opened on its own and not over the list.
    const auto removal = push(ConfirmRemovePlayerScreen::create(&system, "Anna"));
    expect_drawn_as_stored(*removal, "confirm_remove_player");
}

} // namespace

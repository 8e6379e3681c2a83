// The modal dialogs: the dialog type that gives a screen its controls and fonts, the screen's
// own resource group held beside the type's, the centred title, and the buttons that pop the
// dialog before their callback runs.
#include "Gui/screens/ModalScreenWithText.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/ScreenWithTextAndButtons.h"
#include "Gui/screens/SessionController.h"

#include "base/property/PropertyManagerRegistry.h"
#include "main/SingleSessionController.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Control.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StringSpot.h"
#include "popcap/gui/TextSpot.h"
#include "popcap/gui/TextSpotProp.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <map>
#include <stdexcept>
#include <string>

namespace {

using namespace tarvo;
using game::gui::ModalScreenWithText;
using game::gui::ScreenWithTextAndButtons;

// Every character 10 pixels wide, lines 12 high.
class GridFont : public Sexy::Font {
public:
    GridFont() { m_height = 12; }
    // The width ignores both characters, so a text's width is ten times its length, with no
    // kerning: "Quit?" measures 50.
    int CharWidthKern(wchar_t, wchar_t) override { return 10; }
    void DrawString(Sexy::Graphics*, int, int, const std::wstring&, const Sexy::Color&,
                    const Sexy::Rect&) override {}
};

// Keeps the balance of loads and releases for each group, so an entry is the number of holds still
// standing. A group that was not loaded also reads as 0, because operator[] makes a missing entry.
class CountingResources : public test::FakeSkinResources {
public:
    bool load_group(const std::string& group) override {
        ++uses[group];
        return true;
    }
    void release_group(const std::string& group) override { --uses[group]; }
    std::map<std::string, int> uses;
};

class ModalScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("common.xml", "<menu/>");
        // Sizes stand apart from the skin. The dialog's 300 by 200 belongs to the confirm type,
        // while the quit screen places its own text; the plain screen needs its own size because
        // it names no type.
        dir.write("lang.xml", "<menu><dialogs><confirm dimensions=\"300; 200\"/></dialogs>"
                              "<quit><text position=\"10; 40\" dimensions=\"280; 100\"/></quit>"
                              "<plain dimensions=\"200; 100\"/></menu>");
        // Three cases share this skin: quit names a type with a title and a text, broken names the
        // empty type bare, and plain names no type at all.
        dir.write("skin.xml", "<menu>"
                              "<dialogs><confirm><title position=\"0; 17\"/>"
                              "<text color=\"1; 2; 3\"/></confirm>"
                              "<bare/></dialogs>"
                              "<quit type=\"confirm\"/>"
                              "<broken type=\"bare\"/>"
                              "<plain/>"
                              "</menu>");
        dir.write("texts.xml", "<menu><quit title=\"Quit?\" text=\"Really quit the game?\"/>"
                               "</menu>");
        registry.add(popcap::common_property_manager_id, dir / "common.xml");
        registry.add(popcap::lang_property_manager_id, dir / "lang.xml");
        registry.make_read_only();
        popcap::set_property_managers(&registry);
        popcap::set_skin_file_path(dir / "skin.xml");
        popcap::set_language_xml_path(dir / "texts.xml");
        popcap::set_resources_xml_path(dir / "none.xml");
        // Fonts are entered under the confirm type's path and nowhere else. A quit text that
        // carries this font must therefore have found it through the type.
        resources.fonts["menu/dialogs/confirm/title/font"] = &font;
        resources.fonts["menu/dialogs/confirm/text/font"] = &font;
        popcap::create_skin(&resources);
    }
    // The skin is destroyed while the resources it was created with still stand. The global
    // pointer to the registry is then cleared, since the registry goes with the fixture.
    void TearDown() override {
        popcap::destroy_skin();
        popcap::set_property_managers(nullptr);
    }

    test::TempFolder dir;
    popcap::PropertyManagerRegistry registry;
    CountingResources resources;
    GridFont font;
    // Must be declared before the widget manager, which takes its address. Members are destroyed
    // in reverse, so the manager goes first.
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
};

TEST_F(ModalScreensTest, TheDialogTypeGivesControlsAndFontsTheScreenItsTexts) {
    {
        ModalScreenWithText quit(nullptr, "menu/quit");
        EXPECT_EQ(quit.dialog_path(), "menu/dialogs/confirm");
        EXPECT_EQ(quit.skin_path(), "menu/dialogs/confirm");
        EXPECT_EQ(quit.screen_path(), "menu/quit");
        // The quit screen has no dimensions of its own, so this width can come from the confirm
        // type alone.
        EXPECT_EQ(quit.control()->dimensions().width, 300);
        // Both groups are held while the dialog exists.
        EXPECT_EQ(resources.uses["menu/dialogs/confirm"], 1);
        // The two counts are separate because the type's path and the screen's path differ here.
        EXPECT_EQ(resources.uses["menu/quit"], 1);
        EXPECT_EQ(quit.title().text(), L"Quit?");
        EXPECT_EQ(quit.text().text(), L"Really quit the game?");
        EXPECT_EQ(quit.text().font(), &font);
        EXPECT_EQ(quit.text().color(), Sexy::Color(1, 2, 3));
        // Five characters of 10 pixels and the string spot's margins, centred on 300, at the
        // type's title height.
        EXPECT_EQ(quit.title().size().width, 70);
        // The title is centred by its full size with margins: (300 - 70) / 2 = 115. The 17 is the
        // y of the title's position in the skin.
        EXPECT_EQ(quit.title().position(), math::Point2<int>(115, 17));
        EXPECT_EQ(quit.text_properties().text_path(), "menu/quit/@text");
        quit.set_text(L"Sure?");
        EXPECT_EQ(quit.text().text(), L"Sure?");
        // The text keeps the rectangle it is aligned in, whatever its length.
        EXPECT_EQ(quit.text().size().width, 280);
        EXPECT_EQ(quit.text().size().height, 100);
        // Five characters take 50 of the 280 pixels, so the new text fits on the first line
        // without wrapping.
        EXPECT_EQ(quit.text().line_text(0), L"Sure?");
    }
    // The inner block has ended the dialog's life, so any hold left now would be one it failed to
    // return.
    EXPECT_EQ(resources.uses["menu/dialogs/confirm"], 0);
    EXPECT_EQ(resources.uses["menu/quit"], 0);
}

TEST_F(ModalScreensTest, WithoutATypeTheScreenHoldsItsOwnGroupTwice) {
    {
        ModalScreenWithText plain(nullptr, "menu/plain");
        EXPECT_TRUE(plain.dialog_path().empty());
        EXPECT_EQ(plain.skin_path(), "menu/plain");
        EXPECT_EQ(plain.control()->dimensions().width, 200);
        // With no type the skin path equals the screen path, so both holds fall on the same group.
        // Each needs its own release for the count to return to 0 below.
        EXPECT_EQ(resources.uses["menu/plain"], 2);
    }
    EXPECT_EQ(resources.uses["menu/plain"], 0);
}

TEST_F(ModalScreensTest, ATypeWithoutFontsIsNoDialog) {
    try {
        ModalScreenWithText broken(nullptr, "menu/broken");
        // Reached only if the constructor returns, which would mean the missing fonts went
        // unnoticed.
        FAIL() << "made without fonts";
    } catch (const std::exception& e) {
        // The message has to name the font under the type's path, not under menu/broken, since the
        // type is where the font is looked for.
        EXPECT_NE(std::string(e.what()).find("menu/dialogs/bare/title/font"), std::string::npos)
            << e.what();
    }
    // An object whose constructor throws does not get its own destructor run, so any hold taken by
    // then has to be returned by parts that were already built.
    EXPECT_EQ(resources.uses["menu/broken"], 0) << "the group is let go with the screen";
    EXPECT_EQ(resources.uses["menu/dialogs/bare"], 0);
}

TEST_F(ModalScreensTest, AButtonThatPopsFirstQueuesThePopBeforeItsCallback) {
    game::gui::ScreenSystem system(&widgets, &app, nullptr, nullptr,
                                   game::gui::make_single_session_controller);
    system.calculate(0); // the session starts
    // Takes off whatever the session put on the stack at its start. The calculation after it
    // applies the request, so the dialog starts on an empty stack.
    system.pop_all_screens();
    system.calculate(0);
    game::gui::SessionControllerBase& controller = *system.session_controller();
    auto dialog = boost::make_shared<ScreenWithTextAndButtons>(&system, "menu/quit");
    // Made ahead so that the callback can push it and the checks can compare its address.
    auto next = boost::make_shared<game::gui::BasicScreen>(&system, "");
    controller.push_modal_screen(dialog);
    system.calculate(0);
    int calls = 0;
    // The last argument asks for the pop before the callback. In the other order the pop would
    // meet the newly pushed screen on top instead of the dialog.
    popcap::ImageTextPushButton& ok = dialog->add_button(
        "ok", [&] { ++calls, controller.push_screen(next); }, true);
    dialog->add_button(
        "cancel", [&] { ++calls; }, false);
    EXPECT_EQ(dialog->button_count(), 2u);
    EXPECT_EQ(ok.parent(), dialog->control());
    // Selecting the button stands in for a click and runs its callback at once, without a
    // calculation in between.
    ok.set_selected(true);
    EXPECT_EQ(calls, 1);
    // Pop, then push: the dialog leaves and the next screen is on top.
    EXPECT_EQ(system.pending_stack().back(), next.get());
    // The pending stack already shows the result of both requests: the dialog is off and the
    // pushed screen is alone. The calculation that follows makes it the real stack.
    EXPECT_EQ(system.pending_stack().size(), 1u);
    system.calculate(0);
    EXPECT_EQ(system.top_screen(), next.get());
    // Two buttons have the indexes 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(dialog->on_button(2), std::out_of_range);
}

} // namespace

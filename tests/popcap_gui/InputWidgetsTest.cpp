// The framework-backed input widgets: edit box ids and its once-a-frame change action, its skin
// colours; the slide bar's percents; the list box's shortened lines, selection and clicks, and
// its scroll bar made, destroyed and made again as lines come and go.
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/gui/EditBox.h"
#include "popcap/gui/ListBox.h"
#include "popcap/gui/ScrollBar.h"
#include "popcap/gui/Slidebar.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/TestSkin.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tarvo::popcap;

// Every character 10 pixels wide, lines 20 apart.
class GridFont : public Sexy::Font {
public:
    // Height 16 plus offset 4 gives the pitch of 20 that the list box tests count their rows with.
    GridFont() {
        m_height = 16;
        m_ascent = 12;
        m_line_spacing_offset = 4;
    }
    int CharWidthKern(wchar_t, wchar_t) override { return 10; }
    void DrawString(Sexy::Graphics*, int, int, const std::wstring&, const Sexy::Color&,
                    const Sexy::Rect&) override {}
    Sexy::Font* Duplicate() override { return new GridFont(*this); }
};

// The nodes differ in what they lack: "volume" gets no font, "name" no thumb image, and "plain"
// has a scroll bar without thumb dimensions. The tests for failing constructors and for the thumb
// highlight depend on these gaps, so filling one in would change their results.
const char* const skin_xml =
    "<ui>"
    "<name position=\"10; 20\" dimensions=\"200; 30\">"
    "<background color=\"1;2;3\"/><border color=\"4;5;6\"/>"
    "<text color=\"7;8;9\"/><hilite_text color=\"10;11;12\"/></name>"
    "<pictured position=\"0; 0\" dimensions=\"50; 30\">"
    "<background color=\"1;2;3\"/><border color=\"4;5;6\"/></pictured>"
    "<volume position=\"5; 6\" dimensions=\"100; 20\"/>"
    "<players position=\"0; 0\" dimensions=\"200; 68\">"
    "<scrollbar dimensions=\"16; 68\"><thumb dimensions=\"16; 20\"/></scrollbar>"
    "</players>"
    "<plain position=\"0; 0\" dimensions=\"200; 68\">"
    "<scrollbar dimensions=\"16; 68\"/></plain>"
    "</ui>";

// Members are built top down and destroyed bottom up, so the widget manager and the skin go before
// the images, the font and the resources whose addresses they were given. Widgets made in a test
// body are gone before any of these.
class InputWidgetsTest : public ::testing::Test {
protected:
    InputWidgetsTest() {
        image.Create(4, 4);
        for (const char* id : {"ui/name/font", "ui/players/font", "ui/plain/font"})
            resources.fonts[id] = &font;
        for (const char* id : {"ui/pictured", "ui/volume/thumb"})
            resources.images[id] = &image;
        for (const std::string bar : {"ui/players/scrollbar", "ui/plain/scrollbar"}) {
            resources.images[bar + "/thumb_normal"] = &normal;
            resources.images[bar + "/thumb_active"] = &active;
            resources.images[bar + "/thumb_selected"] = &selected;
        }
    }

    tarvo::test::FakeSkinResources resources;
    GridFont font;
    Sexy::MemoryImage image, normal, active, selected;
    // The skin reads the resources when a widget asks, so the maps may change afterwards.
    tarvo::test::TestSkin skin{skin_xml, &resources};
    Sexy::WidgetManager widgets{nullptr};
};

bool same(const Sexy::Color& a, const Sexy::Color& b) {
    return a.m_red == b.m_red && a.m_green == b.m_green && a.m_blue == b.m_blue &&
           a.m_alpha == b.m_alpha;
}

TEST_F(InputWidgetsTest, EditBoxIdsAreNeverReused) {
    auto first = std::make_unique<EditBox>(&widgets);
    EditBox second(&widgets);
    EXPECT_EQ(second.mId, first->mId + 1);
    first.reset();
    EditBox third(&widgets);
    // The ids n and n + 1 are taken, so the third box gets n + 2 although the box with n is gone.
    // Its id minus 2 is therefore the id of the destroyed first box.
    EXPECT_EQ(third.mId, second.mId + 1);
    // A late notification for the destroyed box finds nothing and allows nothing.
    EXPECT_FALSE(third.mEditListener->AllowChar(third.mId - 2, L'a'));
    EXPECT_TRUE(third.mEditListener->AllowChar(third.mId, L'a'));
}

TEST_F(InputWidgetsTest, EditBoxReportsAChangeOncePerFrameAfterIt) {
    EditBox box(&widgets, "ui/name");
    int changes = 0;
    std::wstring entered;
    box.set_change_action([&] { ++changes; });
    box.set_enter_action([&](const std::wstring& text) { entered = text; });
    box.set_focus();
    // Three characters come in before the next frame. They count as one change, and the action
    // runs in UpdateFrame rather than in KeyChar.
    for (wchar_t c : std::wstring(L"abc"))
        widgets.KeyChar(c);
    EXPECT_EQ(changes, 0);
    widgets.UpdateFrame();
    EXPECT_EQ(changes, 1);
    widgets.UpdateFrame();
    EXPECT_EQ(changes, 1);
    box.set_text(L"xyz");
    widgets.UpdateFrame();
    EXPECT_EQ(changes, 2);
    widgets.KeyDown(0x0D);
    EXPECT_EQ(entered, L"xyz");
}

TEST_F(InputWidgetsTest, ClicksAndTheSelectionGoWhereTheTextIsDrawn) {
    // 10 pixels alone, 6 after another character: the kerning pulls each character 4 pixels
    // toward the one before.
    struct KernedFont : GridFont {
        int CharWidthKern(wchar_t, wchar_t prev) override { return prev ? 6 : 10; }
        void DrawString(Sexy::Graphics*, int x, int, const std::wstring& text, const Sexy::Color&,
                        const Sexy::Rect&) override {
            drawn.push_back({x, text});
        }
        // Without this override the box's copy would be a plain GridFont, and the static_cast
        // below would be invalid.
        Sexy::Font* Duplicate() override { return new KernedFont(*this); }
        std::vector<std::pair<int, std::wstring>> drawn;
    } kerned;
    EditBox box(&widgets, "ui/name");
    box.set_font(&kerned);
    box.set_text(L"abcd");
    // The prefixes of "abcd" are 0, 10, 16, 22 and 28 pixels wide, so the clicks fall at x 14, 24,
    // 30, 36 and 42 and must set the cursor to 0 through 4. Adding up unkerned widths would expect
    // the last three at 34, 44 and 54.
    for (int i = 0; i <= 4; ++i) {
        // The box is at x 10; its text starts 4 pixels in.
        const int x = 10 + 4 + kerned.StringWidth(std::wstring(L"abcd").substr(0, i));
        widgets.MouseDown(x, 25, 0, 1);
        widgets.MouseUp(x, 25, 0, 1);
        EXPECT_EQ(box.mCursorPos, i) << "a click at " << x;
    }

    // The selected "cd" is drawn again over the whole text, where "abcd" put its "c".
    box.mHilitePos = 2;
    // The last click left the cursor at 4, so an anchor at 2 selects "cd". The box draws with its
    // own copy of the font, and the calls are recorded there, not in kerned.drawn.
    auto* font = static_cast<KernedFont*>(box.GetFont());
    Sexy::MemoryImage canvas;
    canvas.Create(200, 30);
    Sexy::Graphics g(&canvas);
    box.Draw(&g);
    // "ab" is 16 wide, which puts the pen at 4 + 16 = 20; the kerning pulls "c" back by 4, so the
    // second draw starts at 16. Starting it at 20 would shift the highlighted text against the
    // text under it.
    const std::vector<std::pair<int, std::wstring>> drawn = {{4, L"abcd"}, {4 + 10 + 6 - 4, L"cd"}};
    EXPECT_EQ(font->drawn, drawn);
}

TEST_F(InputWidgetsTest, TypingAfterAClickKeepsEveryCharacterAndADragSelectionIsReplaced) {
    EditBox box(&widgets, "ui/name");
    box.set_focus();
    // A click on the empty box, then a name: the click's anchor selects nothing typed after it.
    widgets.MouseDown(20, 25, 0, 1);
    widgets.MouseUp(20, 25, 0, 1);
    for (wchar_t c : std::wstring(L"anna"))
        widgets.KeyChar(c);
    EXPECT_EQ(box.text(), L"anna");

    // A drag over the whole text selects it; a character typed then replaces it.
    widgets.MouseDown(11, 25, 0, 1);
    // The drag runs from x 11, left of the text's start at 14, to 300, past the box's right edge
    // at 210. The selection must take in the whole text even though the pointer leaves the box.
    widgets.MouseMove(300, 25);
    widgets.MouseUp(300, 25, 0, 1);
    widgets.KeyChar(L'b');
    widgets.KeyChar(L'o');
    EXPECT_EQ(box.text(), L"bo");
}

TEST_F(InputWidgetsTest, AScreenClickedOnItsWayOutLeavesTheKeysWithTheBoxThatHadThem) {
    EditBox box(&widgets, "ui/name");
    box.set_focus();
    // A screen over everything, going away (a logo fading out), takes a click meant for it.
    Sexy::Widget outgoing;
    outgoing.Resize(0, 0, 1024, 768);
    widgets.AddWidget(&outgoing);
    widgets.MouseDown(20, 25, 0, 1);
    widgets.MouseUp(20, 25, 0, 1);
    ASSERT_EQ(widgets.mFocusWidget, &outgoing);
    // Removing the focused widget hands the focus back to the one that had it before, so the next
    // character reaches the box without another set_focus.
    widgets.RemoveWidget(&outgoing);
    EXPECT_EQ(widgets.mFocusWidget, &box);
    EXPECT_TRUE(box.mHasFocus);
    widgets.KeyChar(L'a');
    EXPECT_EQ(box.text(), L"a");

    // A box gone meanwhile is not given the keys back.
    {
        // The inner scope destroys this box while the outgoing screen holds the focus. The removal
        // then has nobody to hand the keys to, and the focus ends up null rather than going
        // further back to the first box.
        EditBox gone(&widgets, "ui/name");
        gone.set_focus();
        widgets.AddWidget(&outgoing);
        widgets.SetFocus(&outgoing);
    }
    widgets.RemoveWidget(&outgoing);
    EXPECT_EQ(widgets.mFocusWidget, nullptr);
}

TEST_F(InputWidgetsTest, ADestroyedWidgetIsNoLongerTheManagersTarget) {
    {
        EditBox box(&widgets, "ui/name");
        // Pressed and not released, so the manager still holds the box as its focus and as the
        // widget last pressed when the box is destroyed.
        widgets.MouseDown(15, 25, 0, 1);
        EXPECT_EQ(widgets.mFocusWidget, &box);
        EXPECT_EQ(widgets.mLastDownWidget, &box);
    }
    EXPECT_EQ(widgets.mFocusWidget, nullptr);
    EXPECT_EQ(widgets.mLastDownWidget, nullptr);
    widgets.KeyChar(L'a');
    widgets.MouseMove(16, 26);
    widgets.MouseUp(16, 26, 0, 1);
}

TEST_F(InputWidgetsTest, EditBoxTakesItsLayoutFontAndColoursFromTheSkin) {
    EditBox box(&widgets, "ui/name");
    EXPECT_EQ(box.GetRect(), Sexy::Rect(10, 20, 200, 30));
    ASSERT_NE(box.GetFont(), nullptr);
    EXPECT_NE(box.GetFont(), &font); // a copy
    // Colour 0 is the node's background, 1 its border, 2 its text and 4 its highlighted text. The
    // node has no entry for 3, so that one must equal the colour of a box made without a skin
    // path.
    EXPECT_TRUE(same(box.GetColor(0), Sexy::Color(1, 2, 3)));
    EXPECT_TRUE(same(box.GetColor(1), Sexy::Color(4, 5, 6)));
    EXPECT_TRUE(same(box.GetColor(2), Sexy::Color(7, 8, 9)));
    EXPECT_TRUE(same(box.GetColor(4), Sexy::Color(10, 11, 12)));
    EXPECT_TRUE(same(box.GetColor(3), EditBox(nullptr).GetColor(3))); // the framework's

    // With a background image the skin's background and border colours are ignored.
    EditBox pictured(&widgets, "ui/pictured");
    EXPECT_TRUE(same(pictured.GetColor(0), Sexy::Color(0, 0, 0, 0)));
    EXPECT_TRUE(same(pictured.GetColor(1), Sexy::Color(0, 0, 0, 0)));
    EXPECT_EQ(pictured.GetFont(), nullptr);
}

TEST_F(InputWidgetsTest, SlidebarSpeaksPercents) {
    Slidebar bar(&widgets, "ui/volume");
    EXPECT_EQ(bar.GetRect(), Sexy::Rect(5, 6, 100, 20));
    std::vector<int> reported;
    bar.set_value_action([&](int percent) { reported.push_back(percent); });
    // 99.4 percent rounds down to 99 and 99.6 rounds up to 100. Neither call runs the value
    // action, which is why the list further down holds a single entry.
    bar.set_value(0.994f);
    EXPECT_EQ(bar.percent(), 99);
    bar.set_value(0.996f);
    EXPECT_EQ(bar.percent(), 100) << "the nearest percent";
    bar.mListener->SliderVal(bar.mId, 0.994);
    EXPECT_EQ(reported, std::vector<int>{99});
    bar.set_percent(50);
    EXPECT_DOUBLE_EQ(bar.GetValue(), 0.5);
    // A drag reports through the framework's listener.
    widgets.MouseDown(5 + 99, 6 + 10, 0, 1);
    widgets.MouseUp(5 + 99, 6 + 10, 0, 1);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported.back(), 100);
}

TEST_F(InputWidgetsTest, SlidebarPercentsReadBackAsSetAndAsDragged) {
    Sexy::MemoryImage thumb;
    thumb.Create(4, 4);
    Slidebar bar(&widgets, nullptr, &thumb);
    bar.Resize(0, 0, 104, 20); // 100 pixels for the thumb to travel
    std::vector<int> reported;
    bar.set_value_action([&](int percent) { reported.push_back(percent); });
    std::vector<int> all;
    // Percent and fraction must convert back exactly. In double arithmetic 0.29 * 100 is
    // 28.999999999999996, so cutting off the decimals would turn 29 into 28.
    for (int percent = 0; percent <= 100; ++percent) {
        bar.set_percent(percent);
        EXPECT_EQ(bar.percent(), percent);
        bar.mListener->SliderVal(bar.mId, percent / 100.0);
        all.push_back(percent);
    }
    EXPECT_EQ(reported, all);

    // Grabbed at the thumb's middle and dragged a pixel, a percent, at a time.
    bar.set_percent(0);
    reported.clear();
    // The thumb is 4 wide and starts at 0, so x 2 is its middle, and a pointer at percent + 2 puts
    // the thumb at percent pixels. The expected list begins with 0, so the press itself reports
    // once before the 100 moves, and the release adds nothing.
    widgets.MouseDown(2, 10, 0, 1);
    for (int percent = 1; percent <= 100; ++percent)
        widgets.MouseMove(percent + 2, 10);
    widgets.MouseUp(102, 10, 0, 1);
    EXPECT_EQ(reported, all);
}

TEST_F(InputWidgetsTest, SlidebarWithoutThumbFailsAndLeavesNothingRegistered) {
    // When a constructor throws, the destructor of that class does not run, so a bar that had
    // already entered itself in the manager would leave a dangling pointer there.
    EXPECT_THROW(Slidebar(&widgets, "ui/name"), std::runtime_error);
    EXPECT_TRUE(widgets.GetWidgets().empty());
}

TEST_F(InputWidgetsTest, ListBoxShortensWideLinesAndKeepsTheirText) {
    ListBox list(&widgets, "ui/players");
    // 200 wide: 170 pixels for a line, 17 characters.
    const std::wstring wide(18, L'w');
    const int at = list.add_line(wide);
    EXPECT_EQ(list.GetLines()[at], std::wstring(14, L'w') + L"...");
    EXPECT_EQ(list.line_text(at), wide);
    EXPECT_EQ(list.GetLines()[list.add_line(std::wstring(17, L'k'))], std::wstring(17, L'k'));

    // Too wide even with one character: the dots alone.
    list.Resize(0, 0, 40, 68);
    EXPECT_EQ(list.GetLines()[list.add_line(L"ab")], L"...");
}

TEST_F(InputWidgetsTest, ListBoxMakesItsScrollBarOnlyWhileLinesOverflow) {
    ListBox list(&widgets, "ui/players");
    // 68 high: three lines of 20 and the 8 of the margins fit.
    for (int i = 0; i < 3; ++i)
        list.add_line(L"line");
    // Three rows and the margins need 3 * 20 + 8 = 68, exactly the height, so there is no bar yet;
    // the fourth row raises the need to 88.
    EXPECT_EQ(list.scrollbar(), nullptr);
    list.add_line(L"four");
    ScrollBar* bar = list.scrollbar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(list.mScrollbar, bar);
    EXPECT_TRUE(list.HasWidget(bar));
    EXPECT_EQ(bar->GetRect(), Sexy::Rect(200 - 16, 0, 16, 68));
    list.add_line(L"five");
    EXPECT_EQ(list.scrollbar(), bar); // not rebuilt

    // The higher index goes first, so that 3 still names the line meant. The three lines left fit
    // again, and the bar must vanish from the accessor, the framework's pointer and the children
    // alike.
    list.remove_line(4);
    list.remove_line(3);
    EXPECT_EQ(list.scrollbar(), nullptr);
    EXPECT_EQ(list.mScrollbar, nullptr);
    EXPECT_EQ(list.mWidgets.size(), 0u);
    list.add_line(L"again");
    ASSERT_NE(list.scrollbar(), nullptr);
    EXPECT_EQ(list.mScrollbar, list.scrollbar());

    list.remove_all();
    EXPECT_EQ(list.scrollbar(), nullptr);
}

TEST_F(InputWidgetsTest, ListBoxSelectionFollowsRemovalsAndClicks) {
    ListBox list(&widgets, "ui/players");
    std::vector<int> selected, doubled;
    list.set_select_action([&](int i) { selected.push_back(i); });
    list.set_double_click_action([&](int i) { doubled.push_back(i); });
    list.add_line(L"a");
    list.add_line(L"b");
    // The arguments are the list's id, the row and the click count. One click selects; two run the
    // double-click action and leave the selection at 1; three select nothing either.
    list.mListListener->ListClicked(list.mId, 1, 1);
    EXPECT_EQ(list.selection(), 1);
    EXPECT_EQ(selected, std::vector<int>{1});
    list.mListListener->ListClicked(list.mId, 0, 2);
    EXPECT_EQ(list.selection(), 1);
    EXPECT_EQ(selected, std::vector<int>{1});
    EXPECT_EQ(doubled, std::vector<int>{0});
    list.mListListener->ListClicked(list.mId, 0, 3);
    EXPECT_EQ(selected.size(), 1u);

    list.remove_line(1);
    EXPECT_EQ(list.selection(), 0);
    list.remove_line(0);
    EXPECT_EQ(list.selection(), -1);

    // A real click on the second line through the widget manager.
    list.add_line(L"a");
    list.add_line(L"b");
    // y 29 is the top margin of 4, the first row of 20 and 5 pixels into the second row. The press
    // alone selects, without a release.
    widgets.MouseDown(20, 4 + 20 + 5, 0, 1);
    EXPECT_EQ(list.selection(), 1);
}

TEST_F(InputWidgetsTest, ListBoxWithoutFontCannotBeBuilt) {
    EXPECT_THROW(ListBox(&widgets, "ui/volume"), std::runtime_error);
    EXPECT_TRUE(widgets.GetWidgets().empty());
}

TEST_F(InputWidgetsTest, ScrollBarStepsByOneLineOnlyWhileAttached) {
    ListBox list(&widgets, "ui/players");
    for (int i = 0; i < 6; ++i)
        list.add_line(L"line");
    ScrollBar* bar = list.scrollbar();
    ASSERT_NE(bar, nullptr);
    // The down button is the last child: press it.
    const Sexy::Point down = bar->mWidgets.back()->GetAbsPos();
    widgets.MouseDown(down.m_x + 2, down.m_y + 2, 0, 1);
    widgets.MouseUp(down.m_x + 2, down.m_y + 2, 0, 1);
    EXPECT_DOUBLE_EQ(bar->GetValue(), 1.0);
    EXPECT_DOUBLE_EQ(list.mPosition, 1.0);

    // Built from its skin path alone, with no list. It has room to move up to 10, so the value
    // stays at 0 because nothing is attached, not because of the limit.
    ScrollBar detached("ui/players/scrollbar");
    detached.SetMaxValue(10);
    detached.step_forward();
    EXPECT_DOUBLE_EQ(detached.GetValue(), 0.0);
}

TEST_F(InputWidgetsTest, ThumbHighlightNeedsAThumbLength) {
    for (const char* path : {"ui/players", "ui/plain"}) {
        // "players" has a thumb node with dimensions and "plain" has none, so the same mouse
        // events must change the picture for the first and leave it at normal for the second.
        const bool has_length = std::string(path) == "ui/players";
        ListBox list(&widgets, path);
        for (int i = 0; i < 6; ++i)
            list.add_line(L"line");
        ScrollBar* bar = list.scrollbar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->current_thumb(), &normal) << path;
        // One pixel inside the thumb. The events below go straight to the bar, so the coordinates
        // are the bar's own, not the screen's.
        const int on_thumb = bar->GetThumbPosition() + 1;
        bar->MouseMove(4, on_thumb);
        EXPECT_EQ(bar->current_thumb(), has_length ? &active : &normal) << path;
        bar->MouseLeave();
        EXPECT_EQ(bar->current_thumb(), &normal) << path;
        bar->MouseDown(4, on_thumb, 0, 1);
        bar->Update();
        EXPECT_EQ(bar->current_thumb(), has_length ? &selected : &normal) << path;
        bar->MouseUp(4, on_thumb, 0, 1);
        EXPECT_EQ(bar->current_thumb(), has_length ? &active : &normal) << path;
    }
}

TEST_F(InputWidgetsTest, ScrollBarWithoutThumbImagesLeavesTheFrameworksThumb) {
    // The other two thumb images stay in place: a single missing one is enough for the bar to use
    // none of them.
    resources.images.erase("ui/plain/scrollbar/thumb_active");
    ScrollBar bar("ui/plain/scrollbar");
    EXPECT_EQ(bar.current_thumb(), nullptr);
}

} // namespace

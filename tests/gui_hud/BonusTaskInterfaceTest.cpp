// The bonus task box over a by-title list whose bonus group the test fills: its lines, the
// crossing of erased elements, the slides, the draw order, the clicks and a missing box picture.
#include "Gui/hud/BonusTaskInterface.h"

#include "Gui/render/DrawKeys.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskListTitles.h"
#include "platform/os/Files.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/DrawingFunctions.h"
#include "tests/gui_hud/FakeHudDesktop.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/Pixels.h"
#include "tests/support/RecordingSounds.h"
#include "tests/support/SpotSkin.h"
#include "tests/support/StoredPicture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wav.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::game::gui::test {
namespace {

// Each character a filled block 8 wide and 10 high in a 10 x 12 cell, so lines show in pictures.
class BlockFont : public Sexy::Font {
public:
    // The ascent equals the block's height of 10, so a block stands on the baseline, and the line
    // height of 12 leaves two spare rows in a cell.
    BlockFont() {
        m_height = 12;
        m_ascent = 10;
    }
    // The same step of 10 that DrawString takes for each index, so measured widths agree with what
    // is drawn.
    int CharWidthKern(wchar_t, wchar_t) override { return 10; }
    // y is the baseline: at y = 20 a block covers rows 11 to 20, and the second character's block
    // starts at x + 11. A space draws nothing but still takes up its cell.
    void DrawString(Sexy::Graphics* g, int x, int y, const std::wstring& text,
                    const Sexy::Color& color, const Sexy::Rect&) override {
        g->SetColor(color);
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] != L' ')
                g->FillRect(x + int(i) * 10 + 1, y - m_ascent + 1, 8, 10);
    }
};

// The tests rely on these numbers: the line spacing is checked against the intervals 4 and 2, and
// the picture test runs past the cross_time of 1. attrs is pasted inside the BonusTask tag, which
// is how a test sets the position or the plane.
std::string common_skin(const std::string& attrs, bool tip_on_click = true) {
    return std::string("<?xml version=\"1.0\"?><menu><game tip_if_click_on_task_element=\"") +
           (tip_on_click ? "true" : "false") +
           "\"><interface><BonusTask title_color=\"255;255;0\" items_color=\"255;255;255\" " +
           attrs +
           "><elements_box position=\"10;10\" dimensions=\"100;80\" title_interval_y=\"4\" "
           "items_interval_y=\"2\"/><title id=\"Block\"/><items id=\"Block\"/><Element>"
           "<DisappearanceByCrossParams cross_time=\"1\" alpha_dst=\"128\" alpha_speed=\"100\"/>"
           "</Element></BonusTask></interface></game></menu>";
}

const char* const texts =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><menu><objs><a>Aaa</a><b>Bbb</b><c>Ccc</c>"
    "<d>Ddd</d></objs><game><interface><BonusTask><title>Bonus</title></BonusTask></interface>"
    "</game></menu>";

// Size of the painted box picture. The panel takes its width from the picture, and the default
// slide starts one such width to the left: 200 - 120 = 80.
constexpr int box_width = 120;
constexpr int box_height = 100;

// The fixture is built in two stages. SetUp prepares the font, folders and sounds, and make()
// builds the skin, the task list and the panel, so a test can choose attributes first. A test may
// call make() again once it has dropped the panel and the skins of the previous round.
class BonusTaskPanel : public tarvo::test::SpotSkin {
protected:
    void SetUp() override {
        resources.fonts["Block"] = &font;
        app.InitSoundManager();
        // The box picture and the crossing pictures are written under paths that differ in letter
        // case, so a case-sensitive file system needs both folders.
        ASSERT_TRUE(os::create_folders(cwd / "data/Gui/images"));
        ASSERT_TRUE(os::create_folders(cwd / "data/gui/images"));
        ASSERT_TRUE(os::create_folders(cwd / "data/sound/game/BonusTask"));
        for (const char* sound : {"appear", "disappear", "element_cross"})
            cwd.write(std::string("data/sound/game/BonusTask/") + sound + ".wav",
                      tarvo::test::make_wav(0.05));
    }
    // The panel goes first, while the desktop, list and skins it was made on still exist. The path
    // cache is cleared last, after the test's folder is left, so that listings read there do not
    // reach the next test.
    void TearDown() override {
        panel.reset();
        SpotSkin::TearDown();
        cwd_holder.reset();
        os::clear_path_cache();
    }
    static void set_switch(const std::string& key, bool on) {
        popcap::app_config_values().set(key, on);
        popcap::app_config_values().sync_values();
    }
    void write_png(const std::string& path, Sexy::MemoryImage& image) {
        ASSERT_TRUE(lib::save_image_png(cwd / (path + ".png"), image));
    }
    void write_pictures() {
        write_png("data/Gui/images/bonus_task",
                  *tarvo::test::painted_image(box_width, box_height,
                                              [](int, int) { return 0xFF203060u; }));
        write_png("data/gui/images/bonus_task_item_cross",
                  *tarvo::test::painted_image(100, 3, [](int, int) { return 0xFFFF2020u; }));
        write_png("data/gui/images/bonus_task_item_cross_instrument",
                  *tarvo::test::painted_image(4, 4, [](int, int) { return 0xFF00FF00u; }));
    }
    // Four by-title elements: the first on the list, the other three the bonus task.
    void make(const std::string& attrs = "position=\"200;20\"", bool tip_on_click = true,
              bool pictures = true) {
        // Pictures have to be on disk before the panel is constructed below; passing false is how
        // a test gets a panel without its box picture.
        if (pictures)
            write_pictures();
        make_skins("<ui/>", common_skin(attrs, tip_on_click), texts);
        list = boost::make_shared<logic::TaskListTitles>();
        for (const char* key : {"a", "b", "c", "d"}) {
            auto element = boost::make_shared<logic::TaskElementObjByTitle>();
            element->title_key = key;
            list->add_element(element);
        }
        // Room for one element in group 0 keeps "a" out of the bonus task; the loop below puts the
        // others into group 1 unless the list has already placed them.
        list->set_output_group_0_capacity(1);
        desktop.attach(game);
        game.set_task_list(list, false);
        for (std::size_t i : {1, 2, 3})
            if (!list->is_in_output_group(i))
                list->add_to_output_group(1, i);
        // Made last, because the panel is built over the finished skin and over a game that
        // already has its task list.
        panel = std::make_unique<BonusTaskInterface>(&desktop, nullptr);
    }
    // Frames of dt until the panel reaches the state; the states passed through are recorded.
    void run_to(int state, float dt = 0.1f) {
        // At least one frame runs even if the panel is already in the wanted state, so
        // run_to(shown) on a shown panel advances it by exactly one dt. The limit of 200 frames
        // turns a state that is not reached into a failure, not an endless loop.
        for (int i = 0; i < 200 && !(i > 0 && panel->state() == state); ++i) {
            panel->update(dt);
            note_state();
        }
        ASSERT_EQ(panel->state(), state);
    }
    void note_state() {
        // A state held over many frames is recorded once, so the list shows transitions and not
        // durations.
        if (states.empty() || states.back() != panel->state())
            states.push_back(panel->state());
    }
    std::vector<std::wstring> lines_text() const {
        std::vector<std::wstring> out;
        for (const BonusTaskInterface::Item& item : panel->items())
            out.push_back(item.text);
        return out;
    }
    const BonusTaskInterface::Item& item(std::size_t i) const { return panel->items().at(i); }
    // The panel's index of the bonus element on line n.
    std::size_t element_of_line(int n) const {
        return std::size_t(item(std::size_t(n)).element_index);
    }
    math::Point2<int> on_line(std::size_t i) const {
        // Measured from the target, not the current position, so the point is on the line only
        // once the box has stopped sliding. It lies 5 to the right of the text area's left edge
        // and 2 below the line's top.
        const math::RectI& box = panel->elements_box();
        return math::Point2<int>(panel->target().x + box.left + 5,
                                 panel->target().y + box.top + item(i).y + 2);
    }

    apptest::TestApp app;
    // cwd below refers into this holder, so the holder must be declared before it, and cwd must
    // not be used once TearDown has reset the holder.
    std::optional<tarvo::test::ScopedCurrentFolder> cwd_holder{std::in_place};
    tarvo::test::ScopedCurrentFolder& cwd = *cwd_holder;
    BlockFont font;
    tarvo::test::RecordingSounds sounds;
    FakeHudDesktop desktop;
    logic::Game game{logic::ObjsDataManager()};
    boost::shared_ptr<logic::TaskListTitles> list;
    std::unique_ptr<BonusTaskInterface> panel;
    std::vector<int> states;
};

int plays(const tarvo::test::RecordingSounds& sounds, const std::string& part) {
    return int(sounds.play_times(part).size());
}

TEST_F(BonusTaskPanel, ListsCrossesAndLeavesThroughItsStates) {
    make();
    ASSERT_EQ(list->output_group(1).size(), 3u);
    note_state();
    run_to(BonusTaskInterface::shown);
    // Numbering starts with the first bonus element, not with the list: "b" is second on the list
    // but gets number 1.
    EXPECT_EQ(lines_text(), (std::vector<std::wstring>{L"Bonus", L"1. Bbb", L"2. Ccc", L"3. Ddd"}));
    EXPECT_EQ(plays(sounds, "BonusTask/appear"), 1);
    // Title, then each line below the one before with its interval.
    EXPECT_EQ(item(1).y, item(0).y + item(0).height() + 4);
    EXPECT_EQ(item(2).y, item(1).y + item(1).height() + 2);
    EXPECT_GT(item(1).height(), 0);

    // The sound is expected straight after this call, with no frame between, so erasing an element
    // reaches the panel at once; the crossing itself advances in update().
    list->erase_from_task(element_of_line(2));
    EXPECT_EQ(plays(sounds, "BonusTask/element_cross"), 1);
    run_to(BonusTaskInterface::shown);
    EXPECT_FALSE(item(1).crossed);
    EXPECT_TRUE(item(2).crossed);
    EXPECT_FALSE(item(3).crossed);
    EXPECT_GT(item(2).effect->progress(), 0.0f);
    EXPECT_EQ(item(1).effect->progress(), 0.0f);

    // With these two gone the whole bonus task is done, which is what sends the box away.
    list->erase_from_task(element_of_line(1));
    list->erase_from_task(element_of_line(3));
    panel->update(0.1f);
    note_state();
    // The slide out starts at the first frame while the last line is still being crossed.
    EXPECT_EQ(panel->state(), BonusTaskInterface::disappearing);
    EXPECT_EQ(plays(sounds, "BonusTask/disappear"), 1);
    // One frame of 0.1 against a cross time of 1 leaves the crossing partly done, so the next
    // frame can show that it goes on during the slide.
    const float crossing = item(3).effect->progress();
    EXPECT_GT(crossing, 0.0f);
    EXPECT_LT(crossing, 1.0f);
    panel->update(0.1f);
    EXPECT_GT(item(3).effect->progress(), crossing);
    // The default source lies to the left of the target, so leaving means a falling x.
    EXPECT_LT(panel->current_position().x, float(panel->target().x));
    run_to(BonusTaskInterface::hidden);
    // The lines are dropped on reaching hidden, so item() must not be called from here on.
    EXPECT_TRUE(panel->items().empty());
    EXPECT_EQ(plays(sounds, "BonusTask/element_cross"), 3);
    // 3 is hidden, 1 shown and 2 disappearing; 0 is the slide in. The first 3 comes from
    // note_state() before any frame ran.
    EXPECT_EQ(states, (std::vector<int>{3, 0, 1, 2, 3}));
}

TEST_F(BonusTaskPanel, SlidesFromItsSourceOrOneBoxWidthToTheLeft) {
    struct Case {
        const char* name;
        std::string attrs;
        math::Point2<int> source, target;
    } cases[] = {
        {"position only", "position=\"200;20\"", {200 - box_width, 20}, {200, 20}},
        {"both ends",
         "position=\"200;20\" position_src=\"300;-50\" position_dst=\"210;30\"",
         {300, -50},
         {210, 30}},
        {"source alone falls back",
         "position=\"200;20\" position_src=\"300;-50\"",
         {200 - box_width, 20},
         {200, 20}},
    };
    // position_src counts only together with position_dst. Given alone it is ignored, and the
    // slide falls back to position and one box width to its left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.attrs);
        EXPECT_EQ(panel->source(), c.source);
        EXPECT_EQ(panel->target(), c.target);
        EXPECT_EQ(panel->box_rect().right - panel->box_rect().left, box_width);
        // One second in all has to leave the box between its ends, or the progress checks below
        // fail.
        panel->update(0.5f);
        panel->update(0.5f);
        const math::Point2<float> at = panel->current_position();
        // Progress is taken from x and then used to predict y, which proves a straight path
        // whatever the speed curve. From (300, -50) to (210, 30), x = 255 means progress 0.5 and y
        // = -10. Each case needs ends that differ in x, or this divides by zero.
        const float progress = (at.x - float(c.source.x)) / float(c.target.x - c.source.x);
        EXPECT_GT(progress, 0.0f);
        EXPECT_LT(progress, 1.0f);
        EXPECT_NEAR(at.y, float(c.source.y) + float(c.target.y - c.source.y) * progress, 0.01f);
        run_to(BonusTaskInterface::shown);
        // Compared exactly: the box must come to rest on the target itself, not merely near it.
        EXPECT_EQ(panel->current_position(),
                  math::Point2<float>(float(c.target.x), float(c.target.y)));
        panel.reset();
        states.clear();
        // Only the skins are torn down between cases. The fixture's own TearDown would also leave
        // the folder that holds the sounds and pictures for the next round.
        SpotSkin::TearDown();
    }
}

TEST_F(BonusTaskPanel, PlaneIndexPutsTheBoxUnderThePanel) {
    struct Case {
        const char* attrs;
        bool before_panel;
    } cases[] = {{"", false},
                 {"plane_index=\"-1\"", false},
                 {"plane_index=\"0\"", true},
                 {"plane_index=\"2\"", true}};
    // The boundary lies between -1 and 0: a missing or negative index keeps the order at or after
    // interface_after_order, while 0 already moves it before. The layer stays -1 in all four
    // cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        make(std::string("position=\"200;20\" ") + c.attrs);
        EXPECT_EQ(panel->layer, -1);
        EXPECT_EQ(panel->order < draw_keys::interface_after_order, c.before_panel);
        panel.reset();
        SpotSkin::TearDown();
    }
}

TEST_F(BonusTaskPanel, ClicksOnElementLinesSpendHintsAndTheTitleNever) {
    make();
    run_to(BonusTaskInterface::shown);
    const math::Point2<int> title = on_line(0);
    panel->on_select_press(title);
    EXPECT_TRUE(desktop.hints.empty());
    EXPECT_EQ(desktop.tips_not_available, 0);

    panel->on_select_press(on_line(2));
    EXPECT_EQ(desktop.hints.size(), 1u);
    // The fake desktop's show_hint only records the call, so the test spends the tip itself. A
    // click on a line then brings the "not available" tip in place of a second hint, and the title
    // still brings neither.
    game.use_tip();
    panel->on_select_press(title);
    panel->on_select_press(on_line(2));
    EXPECT_EQ(desktop.hints.size(), 1u);
    EXPECT_EQ(desktop.tips_not_available, 1);

    // The cursor asks for the hint over an element line only.
    desktop.mouse = math::Point2<float>(float(title.x), float(title.y));
    // A step of 0 reads the mouse without moving any animation.
    panel->update(0);
    EXPECT_TRUE(desktop.cursor_requests.empty());
    desktop.mouse = math::Point2<float>(float(on_line(1).x), float(on_line(1).y));
    panel->update(0);
    // One request for one frame, made although the tip was spent above.
    EXPECT_EQ(desktop.cursor_requests, (std::vector<int>{7}));
}

TEST_F(BonusTaskPanel, WithoutTheSwitchAClickSpendsNothing) {
    make("position=\"200;20\"", false);
    run_to(BonusTaskInterface::shown);
    panel->on_select_press(on_line(1));
    // Both records stay empty: with the switch off a click does not even report that a tip is not
    // ready.
    EXPECT_TRUE(desktop.hints.empty());
    EXPECT_EQ(desktop.tips_not_available, 0);
}

TEST_F(BonusTaskPanel, AMissingBoxPictureKeepsTheBoxOutAndIsLogged) {
    tarvo::test::TempFolder logs;
    logs.write("run.log.ini", "[!] =* [*] e=*");
    // The log is redirected before make(), since the missing picture is reported while the panel
    // is being built, and it is read before being switched away again.
    testing_reset_log(logs / "run.log.ini", logs / "run.log");
    make("position=\"200;20\"", true, false);
    const std::string log = logs.read("run.log");
    testing_reset_log("", "");
    EXPECT_NE(log.find("data/Gui/Images/bonus_task"), std::string::npos) << log;
    EXPECT_FALSE(panel->has_box_image());
    // Three seconds of frames, with bonus elements waiting, must not bring the box in.
    for (int i = 0; i < 30; ++i)
        panel->update(0.1f);
    EXPECT_EQ(panel->state(), BonusTaskInterface::hidden);
    EXPECT_EQ(panel->box_rect().right, panel->box_rect().left);
    Sexy::MemoryImage target;
    target.Create(40, 40);
    target.Clear();
    Sexy::Graphics g(&target);
    // No picture is compared here; the call checks that drawing without a box image gets through.
    panel->draw(g);
}

TEST_F(BonusTaskPanel, DrawsTheBoxWithOneLineCrossed) {
    // At (10, 10) the 120 x 100 box leaves a margin of 10 on each side of the 140 x 120 target.
    make("position=\"10;10\"");
    run_to(BonusTaskInterface::shown);
    list->erase_from_task(element_of_line(2));
    // 1.1 seconds in total, just past the cross time of 1, so the stored picture shows a finished
    // crossing.
    for (int i = 0; i < 11; ++i)
        panel->update(0.1f);
    Sexy::MemoryImage target;
    target.Create(140, 120);
    target.Clear();
    Sexy::Graphics g(&target);
    panel->draw(g);
    tarvo::test::expect_picture_as_stored(tarvo::test::bits_of(target), 140, 120,
                                          "draw/hud/bonus_task_crossed.png",
                                          "bonus_task_crossed.png");
    // Nothing while the interface is not shown.
    desktop.shown = false;
    // Cleared first, so that a pixel other than 0 can only come from the second draw.
    target.Clear();
    panel->draw(g);
    for (std::uint32_t pixel : tarvo::test::bits_of(target))
        ASSERT_EQ(pixel, 0u);
}

} // namespace
} // namespace tarvo::game::gui::test

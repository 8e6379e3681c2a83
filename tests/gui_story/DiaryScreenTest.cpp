// The diary over a headless screen stack and a real session with one logged-in player: the
// pages that the fitting rule lays out (forward from the start, backward from a page's first
// record), a record too tall for a page shown alone, the chapter buttons the skin places, the
// back key while a screen change is queued, and the page as it is drawn.
#include "Gui/story/DiaryScreen.h"

#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgress.h"
#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/TextSpot.h"
#include "popcap/gui/TextSpotProp.h"
#include "tests/gui_story/StoryScreenFixture.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace tarvo;
using game::gui::DiaryScreen;

constexpr std::uint32_t yellow = 0xFFFFFF00u;

// The page box at (100, 100), 300 by 60: five lines of the box font (12 high), so three
// one-line records with their blank lines between them. Chapter buttons 0 to 2.
std::string skin_xml(const std::string& chapters = "<chapter_0_button position=\"10;700\" "
                                                   "dimensions=\"40;20\"/><chapter_1_button "
                                                   "position=\"60;700\" dimensions=\"40;20\"/>"
                                                   "<chapter_2_button position=\"110;700\" "
                                                   "dimensions=\"40;20\"/>") {
    return "<menu><DiaryScreen>"
           "<page_text position=\"100;100\" dimensions=\"300;60\" color=\"255;255;0\" "
           "font=\"box\"/>"
           "<back position=\"900;700\" dimensions=\"60;20\"/>"
           "<next_page position=\"800;700\" dimensions=\"60;20\"/>"
           "<prev_page position=\"700;700\" dimensions=\"60;20\"/>" +
           chapters + "</DiaryScreen></menu>";
}

class DiaryScreenTest : public test::StoryScreenFixture {
protected:
    void SetUp() override {
        StoryScreenFixture::SetUp();
        resources.fonts["box"] = &font;
        system.set_session_controller(
            boost::make_shared<test::SessionFixtureController>(&system, profiles));
        controller().session.set_current_profile(
            (profiles.add(boost::make_shared<game::core::Profile>("Ann")), profiles.find("Ann")));
        controller().session.current_player()->set_progress(
            boost::make_shared<game::core::CampaignGraphProgress>());
        system.calculate(0);
    }
    void TearDown() override {
        close_all();
        system.set_session_controller(nullptr);
        StoryScreenFixture::TearDown();
    }
    test::SessionFixtureController& controller() {
        return static_cast<test::SessionFixtureController&>(*system.session_controller());
    }
    // Records "text/r<i>" of the chapter, with their texts.
    void add_records(int chapter, const std::vector<std::string>& texts) {
        auto& progress = *controller().session.current_player()->progress();
        for (const std::string& text : texts) {
            const std::string key = "diary/r" + std::to_string(keys.size());
            keys.emplace_back(key, text);
            progress.add_diary_record({key, chapter});
        }
    }
    // The skins with the records' texts; then the diary, pushed.
    boost::shared_ptr<DiaryScreen> open(const std::string& skin = skin_xml()) {
        std::string texts = "<diary>";
        for (const auto& [key, text] : keys)
            texts += "<" + key.substr(6) + ">" + text + "</" + key.substr(6) + ">";
        make_skins(skin, "<ui/>", texts + "</diary>", skin);
        auto screen = DiaryScreen::create(&system);
        controller().push_screen(screen);
        system.calculate(0);
        return screen;
    }
    static std::pair<int, int> shown(const DiaryScreen& screen) {
        return {screen.first(), screen.end()};
    }
    static void click(popcap::ImageTextPushButton& button) {
        button.set_selected(true);
        button.set_selected(false);
    }

    test::TempHome home{"home", "tarvo-diary"};
    game::core::ProfilesManager profiles;
    std::vector<std::pair<std::string, std::string>> keys;
};

std::vector<std::string> one_liners(int n) {
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i)
        texts.push_back("R" + std::to_string(i));
    return texts;
}

TEST_F(DiaryScreenTest, TenRecordsOpenOnTheLastPageAndPageBackThreeAtATime) {
    add_records(0, one_liners(10));
    const auto screen = open();
    EXPECT_EQ(screen->chapter(), 0);
    EXPECT_EQ(shown(*screen), std::make_pair(9, 10)) << "pages 0-2, 3-5, 6-8 and 9";
    EXPECT_EQ(screen->page_text().text_spot().text(), L"R9");
    EXPECT_FALSE(screen->next_page_button().is_enabled());
    EXPECT_TRUE(screen->prev_page_button().is_enabled());

    // A previous page reaches back as far as the text fits: three records before one.
    click(screen->prev_page_button());
    EXPECT_EQ(shown(*screen), std::make_pair(6, 9));
    EXPECT_EQ(screen->page_text().text_spot().text(), L"R6\n\nR7\n\nR8");
    EXPECT_TRUE(screen->next_page_button().is_enabled());
    click(screen->prev_page_button());
    EXPECT_EQ(shown(*screen), std::make_pair(3, 6));
    click(screen->prev_page_button());
    EXPECT_EQ(shown(*screen), std::make_pair(0, 3));
    EXPECT_FALSE(screen->prev_page_button().is_enabled());
    click(screen->next_page_button());
    EXPECT_EQ(shown(*screen), std::make_pair(3, 6));
}

TEST_F(DiaryScreenTest, ARecordTooTallForThePageShowsAloneAndPagingMovesOn) {
    // Seven lines on their own, two more than the page holds.
    add_records(0, {"A", "T\\nT\\nT\\nT\\nT\\nT\\nT", "B", "C"});
    const auto screen = open();
    EXPECT_EQ(shown(*screen), std::make_pair(2, 4));
    click(screen->prev_page_button());
    EXPECT_EQ(shown(*screen), std::make_pair(1, 2)) << "the tall record, overflowing";
    EXPECT_EQ(screen->page_text().text_spot().line_count(), 7);
    click(screen->prev_page_button());
    EXPECT_EQ(shown(*screen), std::make_pair(0, 1));
    click(screen->next_page_button());
    EXPECT_EQ(shown(*screen), std::make_pair(1, 2));
    click(screen->next_page_button());
    EXPECT_EQ(shown(*screen), std::make_pair(2, 4));
}

TEST_F(DiaryScreenTest, ChapterButtonsFollowTheSkinAndTheRecords) {
    add_records(1, {"One"});
    add_records(0, {"Zero"});
    add_records(3, {"Three"});
    {
        // Button 3 has no button 2 below it: two buttons.
        const auto screen = open(skin_xml("<chapter_0_button position=\"10;700\"/>"
                                          "<chapter_1_button position=\"60;700\"/>"
                                          "<chapter_3_button position=\"160;700\"/>"));
        ASSERT_EQ(screen->chapter_buttons().size(), 2u);
        EXPECT_TRUE(screen->chapter_buttons()[0]->is_enabled());
        EXPECT_TRUE(screen->chapter_buttons()[1]->is_enabled());
        EXPECT_EQ(screen->chapter(), 1) << "the highest chapter with records";
        EXPECT_EQ(screen->page_text().text_spot().text(), L"One");
        click(*screen->chapter_buttons()[0]);
        EXPECT_EQ(screen->chapter(), 0);
        EXPECT_EQ(screen->page_text().text_spot().text(), L"Zero");
        close_all();
    }
    {
        const auto screen = open();
        ASSERT_EQ(screen->chapter_buttons().size(), 3u);
        EXPECT_FALSE(screen->chapter_buttons()[2]->is_enabled()) << "chapter 2 has no records";
        EXPECT_EQ(screen->chapter(), 1);
        // Chosen anyway, an empty chapter shows an empty page and no paging.
        screen->select_chapter(2);
        EXPECT_EQ(screen->page_text().text_spot().text(), L"");
        EXPECT_FALSE(screen->next_page_button().is_enabled());
        EXPECT_FALSE(screen->prev_page_button().is_enabled());
        close_all();
    }
    {
        const auto screen = open(skin_xml(""));
        EXPECT_TRUE(screen->chapter_buttons().empty());
        EXPECT_EQ(screen->chapter(), -1) << "no chapter without buttons";
        EXPECT_EQ(screen->page_text().text_spot().text(), L"");
    }
}

TEST_F(DiaryScreenTest, WithoutAnyRecordsChapterZeroShowsAndAMissingTextShowsItsKey) {
    {
        const auto screen = open();
        EXPECT_EQ(screen->chapter(), 0);
        for (const auto& button : screen->chapter_buttons())
            EXPECT_FALSE(button->is_enabled());
        close_all();
    }
    controller().session.current_player()->progress()->add_diary_record({"diary/lost", 0});
    const auto screen = open();
    EXPECT_EQ(screen->page_text().text_spot().text(), L"diary/lost");
}

TEST_F(DiaryScreenTest, BackClosesTheTopDiaryUnlessAScreenChangeIsQueued) {
    const auto screen = open();
    // A push queued, not yet applied.
    auto other = DiaryScreen::create(&system);
    controller().push_screen(other);
    click(screen->back_button());
    screen->on_back();
    system.calculate(0);
    EXPECT_TRUE(on_stack(screen.get()));
    // Not the top screen: nothing either.
    screen->on_back();
    system.calculate(0);
    EXPECT_TRUE(on_stack(screen.get()));
    other->on_back();
    system.calculate(0);
    EXPECT_FALSE(on_stack(other.get()));
    click(screen->back_button());
    system.calculate(0);
    EXPECT_FALSE(on_stack(screen.get()));
}

TEST_F(DiaryScreenTest, ThePageDrawsItsRecordsLineByLineInTheBox) {
    add_records(0, one_liners(4));
    const auto screen = open();
    // "R3" alone: two 8 by 10 boxes on the first line.
    Picture page = draw(*screen);
    EXPECT_EQ(page.count(yellow), 2 * 80);
    EXPECT_EQ(page.count(yellow, {100, 100, 20, 12}), 2 * 80);
    click(screen->prev_page_button());
    // R0, R1, R2 on lines 1, 3 and 5 of the box, nothing outside it.
    page = draw(*screen);
    EXPECT_EQ(page.count(yellow), 6 * 80);
    for (const int line : {0, 2, 4})
        EXPECT_EQ(page.count(yellow, {100, 100 + 12 * line, 20, 12}), 2 * 80) << line;
    EXPECT_EQ(page.count(yellow, {100, 112, 300, 12}), 0) << "a blank line between records";
}

} // namespace

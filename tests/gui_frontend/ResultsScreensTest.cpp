// The best results and a level's records as tables of names and scores: an empty table, the
// default players after a confirmed clear, where the rows go and what they look like drawn.
#include "Core/PlayResults.h"
#include "Core/ResultsManager.h"
#include "Gui/frontend/BestResultsScreen.h"
#include "Gui/modal/ConfirmRemoveResultsScreen.h"
#include "Gui/modal/LevelRecordsScreen.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StringSpot.h"
#include "tests/gui_frontend/RoomFixture.h"

namespace tarvo::test {
namespace {

using game::gui::BestResultsScreen;
using game::gui::ConfirmRemoveResultsScreen;
using game::gui::ResultsCells;

// Runs the best results screen through two checks: its cells read back as text with positions, and
// its drawing read back as pixels. Every expected coordinate, colour and order follows from the
// skin and texts here, so a change to them has to be carried into the tables in the tests. Results
// are changed through the session, and the screen stack is advanced with system.calculate before
// it is looked at.
const char* const skin_xml =
    "<menu><best-results dimensions=\"320; 240\">"
    "<name position=\"20; 40\" offset=\"0; 30\" color=\"255; 0; 0\"/>"
    "<score position=\"200; 40\" offset=\"0; 30\" color=\"0; 255; 0\"/>"
    "<default><player1 score=\"500\"/><player2 score=\"900\"/><player3 score=\"100\"/></default>"
    "</best-results></menu>";
// Each name is paired with the score of the same element in the skin: Anna 500, Boris 900, Carl
// 100. The declared order differs from the order by score, so a table that skipped sorting would
// show.
const char* const texts_xml = "<menu><best-results><default><player1>Anna</player1>"
                              "<player2>Boris</player2><player3>Carl</player3></default>"
                              "</best-results></menu>";

struct Cell {
    std::wstring text;
    int x, y;
    bool operator==(const Cell& o) const { return text == o.text && x == o.x && y == o.y; }
};
// GoogleTest finds this by argument-dependent lookup and prints cells with it when a comparison
// fails. Narrowing letter by letter suits the plain ASCII names used here.
void PrintTo(const Cell& c, std::ostream* out) {
    *out << std::string(c.text.begin(), c.text.end()) << " at " << c.x << ";" << c.y;
}
std::vector<Cell> cells_of(const ResultsCells& cells) {
    std::vector<Cell> out;
    for (const auto& cell : cells)
        out.push_back({cell->text(), cell->position().x, cell->position().y});
    return out;
}

class ResultsScreensTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        start(skin_xml, "<ui/>", texts_xml);
        // The keys follow the element path in the skin. A pointer is stored, so the font is a
        // member and outlives the screens a test draws.
        resources.fonts["menu/best-results/name/font"] = &font;
        resources.fonts["menu/best-results/score/font"] = &font;
    }
    BlockFont font;
};

TEST_F(ResultsScreensTest, AnEmptyTableShowsNoRowsAndAConfirmedClearBringsTheDefaultPlayers) {
    session().clear_results();
    auto screen = BestResultsScreen::create(&system);
    controller().push_modal_screen(screen);
    system.calculate(0);
    EXPECT_TRUE(screen->cells().empty());
    EXPECT_FALSE(screen->clear().is_enabled());

    // Dora's 50 is below every default score, so if the clear left her row behind it would stand
    // as an extra fourth one.
    session().add_best_result({"Dora", boost::make_shared<game::core::GameScoreResult>(50)});
    screen->rebuild_table();
    ASSERT_TRUE(screen->clear().is_enabled());
    screen->clear().set_selected(true);
    system.calculate(0);
    auto* question = dynamic_cast<ConfirmRemoveResultsScreen*>(system.top_screen());
    // The cast gives null when another screen is on top; the assertion stops the test before the
    // pointer is used.
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(cells_of(screen->cells()).size(), 2u) << "nothing cleared before the answer";
    question->on_forward();
    system.calculate(0);
    EXPECT_EQ(system.top_screen(), screen.get());
    // Row n stands at y = 40 + 30 * n, hence 40, 70 and 100, each with its name cell before its
    // score cell.
    EXPECT_EQ(cells_of(screen->cells()), (std::vector<Cell>{{L"Boris", 20, 40},
                                                            {L"900", 200, 40},
                                                            {L"Anna", 20, 70},
                                                            {L"500", 200, 70},
                                                            {L"Carl", 20, 100},
                                                            {L"100", 200, 100}}))
        << "Dora's row is gone, the defaults are back, best first";
    screen->on_back();
    system.calculate(0);
    EXPECT_TRUE(system.is_empty());
}

TEST_F(ResultsScreensTest, ThreeRowsDrawTheirNamesAndScoresInTheirColumnsColours) {
    session().clear_results();
    session().fill_default_best_results();
    BestResultsScreen screen(&system);
    Canvas canvas(320, 240);
    Sexy::Graphics g(&canvas.image);
    screen.on_screen_control_draw(&g);
    // Text starts at 20 + 10 = 30 for names and 210 for scores. Letters are 8 pixels wide, so x =
    // 64 falls in the fifth letter, past the end of "Anna" at 62. The probe at y = 135 is where a
    // fourth row would be.
    const struct {
        int x, y;
        std::uint32_t rgb;
    } probes[] = {
        // Cells keep a margin of 10 pixels before their text.
        {33, 45, 0xFF0000},
        {33, 75, 0xFF0000},
        {33, 105, 0xFF0000},
        {213, 45, 0x00FF00},
        {213, 105, 0x00FF00},
        // Between the rows and beside the columns: nothing.
        {33, 60, 0},
        {150, 45, 0},
        {33, 135, 0},
        // "Boris" has five letters, "Anna" four.
        {30 + 4 * 8 + 2, 45, 0xFF0000},
        {30 + 4 * 8 + 2, 75, 0},
    };
    for (const auto& p : probes)
        EXPECT_EQ(canvas.at(p.x, p.y), p.rgb) << p.x << ";" << p.y;
}

} // namespace
} // namespace tarvo::test

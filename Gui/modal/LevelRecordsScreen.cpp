/*
 * Builds a level's results table once, when the screen is made, and draws the finished cells on
 * each draw. The constructor turns the results manager's top entries into plain rows, and
 * make_results_cells lays them out by the skin as positioned text cells. Results recorded later do
 * not show in a screen that is already open. Enter and Esc take the same path as a press of "ok".
 */
#include "Gui/modal/LevelRecordsScreen.h"

#include "Core/PlayResults.h"
#include "Core/ResultsManager.h"
#include "Core/Session.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "platform/os/CodePage.h"
#include "popcap/Skin.h"
#include "popcap/gui/StringSpot.h"

#include <boost/make_shared.hpp>

#include <string>

namespace tarvo::game::gui {

// Cells come out row by row, name before score, so row r has its name at index 2r and its score at
// 2r + 1. Without a skin or without rows the list is empty.
ResultsCells make_results_cells(const std::string& node, const std::vector<ResultsRow>& rows) {
    ResultsCells cells;
    popcap::Skin* skin = popcap::skin();
    if (!skin || rows.empty())
        return cells;
    struct Column {
        std::string node;
        math::Point2<int> at;
        math::Point2<int> step;
        Sexy::Font* font;
        Sexy::Color color;
    };
    Column columns[2];
    const char* const names[2] = {"/name", "/score"};
    for (int c = 0; c < 2; ++c) {
        const std::string column = node + names[c];
        columns[c] = {column, skin->position(column), skin->offset(column),
                      skin->find_font(column + "/font"), skin->color(column)};
    }
    for (const ResultsRow& row : rows) {
        const std::wstring texts[2] = {row.name, std::to_wstring(row.score)};
        for (int c = 0; c < 2; ++c) {
            auto cell = boost::make_shared<popcap::StringSpot>();
            cell->set_font(columns[c].font);
            cell->set_color(columns[c].color);
            cell->set_text(texts[c]);
            cell->set_position(columns[c].at);
            // Measured only after the font and the text are set, since the size follows from both.
            const math::Point2<int> size = cell->text_size();
            cell->set_size(math::Dimensions2<int>(size.x, size.y));
            cells.push_back(cell);
            // The column's own position moves on after each cell: with position (40, 100) and
            // offset (0, 25) the third row lands at (40, 150).
            columns[c].at.x += columns[c].step.x;
            columns[c].at.y += columns[c].step.y;
        }
    }
    return cells;
}

void draw_results_cells(const ResultsCells& cells, Sexy::Graphics* g) {
    for (const auto& cell : cells)
        cell->draw(g);
}

boost::shared_ptr<LevelRecordsScreen> LevelRecordsScreen::create(popcap::ScreenSystem* system,
                                                                 const core::LevelActionID& level) {
    core::Session* run = session();
    return boost::shared_ptr<LevelRecordsScreen>(
        new LevelRecordsScreen(system, level, run ? &run->results_manager() : nullptr));
}

LevelRecordsScreen::LevelRecordsScreen(popcap::ScreenSystem* system,
                                       const core::LevelActionID& level,
                                       const core::ResultsManager* results)
    : ScreenWithTextAndButtons(system, skin_path_name), m_level(level) {
    // Must stay the first button added: on_forward and on_back press it by ok_button, index 0.
    add_button("ok", nullptr, true);
    std::vector<ResultsRow> table;
    if (results)
        for (const core::LevelResultPtr& result : results->level_top(level.level_id, rows)) {
            // Results of another kind are skipped, so the table can hold fewer rows than were
            // asked for.
            const auto* score = dynamic_cast<const core::ScoreLevelResult*>(result.get());
            if (!score)
                continue;
            const char* name = score->player_name().c_str();
            table.push_back({os::cp1251_to_wide(name ? name : ""), score->score()});
        }
    m_cells = make_results_cells(skin_path_name, table);
}

LevelRecordsScreen::~LevelRecordsScreen() = default;

void LevelRecordsScreen::on_forward() {
    on_button(ok_button);
}

void LevelRecordsScreen::on_back() {
    on_button(ok_button);
}

void LevelRecordsScreen::on_screen_control_draw(Sexy::Graphics* g) {
    ScreenWithTextAndButtons::on_screen_control_draw(g);
    draw_results_cells(m_cells, g);
}

} // namespace tarvo::game::gui

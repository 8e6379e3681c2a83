#pragma once
// The best results of one level ("menu/LevelRecordsScreen"): its ten best scores from the
// results table as a table of names and scores, and "ok" (Enter or Esc) back to the screen
// below.
#include "Core/LevelActionDescriptor.h"
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::popcap {
class StringSpot;
}
namespace tarvo::game::core {
class ResultsManager;
}

namespace tarvo::game::gui {

// One line of a results table.
struct ResultsRow {
    std::wstring name;
    std::int32_t score = 0;
};
using ResultsCells = std::vector<boost::shared_ptr<popcap::StringSpot>>;

// The cells of a table whose columns are the language skin's node + "/name" and + "/score":
// each column's "position" holds its first row, its "offset" the step to the next, its colour
// the text's and its "/font" the font. Each cell is sized to its text.
ResultsCells make_results_cells(const std::string& node, const std::vector<ResultsRow>& rows);
void draw_results_cells(const ResultsCells& cells, Sexy::Graphics* g);

class LevelRecordsScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/LevelRecordsScreen";
    static constexpr std::size_t ok_button = 0;
    static constexpr std::size_t rows = 10;

    // Over the run's session's results; no results without a session.
    static boost::shared_ptr<LevelRecordsScreen> create(popcap::ScreenSystem* system,
                                                        const core::LevelActionID& level);
    LevelRecordsScreen(popcap::ScreenSystem* system, const core::LevelActionID& level,
                       const core::ResultsManager* results);
    ~LevelRecordsScreen() override;

    const core::LevelActionID& level() const { return m_level; }
    // Name and score of each row, best first.
    const ResultsCells& cells() const { return m_cells; }

    void on_forward() override;
    void on_back() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

private:
    core::LevelActionID m_level;
    ResultsCells m_cells;
};

} // namespace tarvo::game::gui

#pragma once
// Shown over a completed level ("menu/LevelCompleteScreen"): the level's score before its
// bonuses, the table of bonus rows, the score with the bonuses and the place the result
// reached. "continue" goes on with the campaign, "records" opens the level's records and
// "restart" (shown once the desktop is given) asks before the level starts again.
#include "Core/LevelActionDescriptor.h"
#include "Gui/screens/ScreenWithTextAndButtons.h"
#include "base/util/Math.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::game::gui {

struct LevelCompleteBonusRow {
    std::wstring title;
    std::int32_t amount = 0;
};

class LevelCompleteScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/LevelCompleteScreen";
    static constexpr std::size_t continue_button = 0, restart_button = 1, records_button = 2;
    // Places up to this one have a text of their own; 0 stands for a result out of the table.
    static constexpr int last_place_with_text = 10;

    // One text a frame draws: its words, where its top left goes and the node whose font
    // ("<node>/font") and colour it takes.
    struct Text {
        std::wstring text;
        math::Point2<int> position;
        std::string font_node;
    };

    static boost::shared_ptr<LevelCompleteScreen> create(popcap::ScreenSystem* system,
                                                         const core::LevelActionID& level,
                                                         boost::function<void()> on_continue);
    LevelCompleteScreen(popcap::ScreenSystem* system, const core::LevelActionID& level,
                        boost::function<void()> on_continue);
    ~LevelCompleteScreen() override;

    void set_bonus_table(const std::vector<LevelCompleteBonusRow>& rows) { m_rows = rows; }
    void set_level_score(int score) { m_level_score = score; }
    void set_result(int score, int place);
    // restart_level: the desktop's restart of its level; binds and shows "restart".
    void set_desktop(boost::function<void()> restart_level);

    const core::LevelActionID& level() const { return m_level; }
    popcap::ImageTextPushButton& button(std::size_t index) { return *m_buttons.at(index); }
    // The captions, rows and numbers a frame draws, in drawing order.
    std::vector<Text> texts();
    // The place's text, empty when the place has none (above the last place with a text).
    std::wstring place_text();
    popcap::TextSpot& place_spot() { return *m_place_spot; }

    void on_screen_control_draw(Sexy::Graphics* g) override;

private:
    // Only while no screen command is queued and this screen is on top: a double click opens
    // one screen.
    bool may_open_screen() const;
    void open_records();
    void open_restart_question();

    core::LevelActionID m_level;
    std::vector<popcap::ImageTextPushButton*> m_buttons;
    std::vector<LevelCompleteBonusRow> m_rows;
    bool m_result_set = false;
    int m_score = 0;
    int m_place = last_place_with_text + 1;
    int m_level_score = 0;
    boost::function<void()> m_restart_level;
    std::unique_ptr<popcap::TextSpot> m_place_spot;
};

// Whether the desktop shows the screen at the level's end: the common skin's "enable" of the
// screen's node, true when missing.
bool level_complete_screen_enabled();

} // namespace tarvo::game::gui

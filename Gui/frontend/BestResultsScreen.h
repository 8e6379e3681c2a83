#pragma once
// The game's best players ("menu/best-results"): the ten best whole-game scores as a table of
// names and scores, "cancel" (and Esc) back, and "clear", which after a confirmation empties
// every results table and puts the skin's default players back.
#include "Gui/modal/LevelRecordsScreen.h"
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <boost/shared_ptr.hpp>

namespace tarvo::game::core {
class Session;
}

namespace tarvo::game::gui {

class BestResultsScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/best-results";
    static constexpr std::size_t cancel_button = 0, clear_button = 1;
    static constexpr std::size_t rows = 10;

    static boost::shared_ptr<BestResultsScreen> create(popcap::ScreenSystem* system);
    explicit BestResultsScreen(popcap::ScreenSystem* system);
    ~BestResultsScreen() override;

    // From the session's best results; "clear" is disabled while there is none.
    void rebuild_table();
    const ResultsCells& cells() const { return m_cells; }
    popcap::ImageTextPushButton& clear() { return *m_clear; }
    // What the confirmation of "clear" does.
    void clear_results();

    void on_activated() override;
    void on_back() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

private:
    // The session of the screen's own stack.
    core::Session* stack_session() const;
    void ask_to_clear();

    ResultsCells m_cells;
    popcap::ImageTextPushButton* m_clear;
};

} // namespace tarvo::game::gui

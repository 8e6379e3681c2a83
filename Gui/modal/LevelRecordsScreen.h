#pragma once
// The best results of one level ("menu/LevelRecordsScreen"): its ten best scores from the
// results table, one line each (the language text "/row" with %place%, %name% and %score%,
// or "/empty" while the level has none), and "close" (Enter or Esc) back to the screen below.
#include "Core/LevelActionDescriptor.h"
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <boost/shared_ptr.hpp>

namespace tarvo::game::core {
class ResultsManager;
}

namespace tarvo::game::gui {

class LevelRecordsScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/LevelRecordsScreen";
    static constexpr std::size_t close_button = 0;
    static constexpr std::size_t rows = 10;

    // Over the run's session's results; no results without a session.
    static boost::shared_ptr<LevelRecordsScreen> create(popcap::ScreenSystem* system,
                                                        const core::LevelActionID& level);
    LevelRecordsScreen(popcap::ScreenSystem* system, const core::LevelActionID& level,
                       const core::ResultsManager* results);

    const core::LevelActionID& level() const { return m_level; }

    void on_forward() override;
    void on_back() override;

private:
    core::LevelActionID m_level;
};

} // namespace tarvo::game::gui

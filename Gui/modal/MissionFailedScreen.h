#pragma once
// The notice that the level's mission failed ("menu/mission-failed"): its "restart" button
// reports to the creator, which decides what follows; the screen neither closes itself nor
// answers Enter or Esc.
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

namespace tarvo::game::gui {

class MissionFailedScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/mission-failed";
    enum ButtonId { restart = 0 };

    static boost::shared_ptr<MissionFailedScreen> create(popcap::ScreenSystem* system);
    explicit MissionFailedScreen(popcap::ScreenSystem* system);

    void set_on_result(boost::function<void(ButtonId)> callback) {
        m_on_result = std::move(callback);
    }

private:
    boost::function<void(ButtonId)> m_on_result;
};

} // namespace tarvo::game::gui

#pragma once
// Asks before the best results are cleared ("menu/confirm-remove-results"): "ok" (also Enter)
// closes the question and then calls the notify callback; "cancel" (also Esc) only closes it.
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>

namespace tarvo::game::gui {

class ConfirmRemoveResultsScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/confirm-remove-results";
    // The buttons' indices for on_button.
    static constexpr std::size_t ok_button = 0, cancel_button = 1;

    static boost::shared_ptr<ConfirmRemoveResultsScreen> create(popcap::ScreenSystem* system);
    explicit ConfirmRemoveResultsScreen(popcap::ScreenSystem* system);

    void set_notify(boost::function<void()> notify) { m_notify = std::move(notify); }

    void on_forward() override;
    void on_back() override;

private:
    boost::function<void()> m_notify;
};

} // namespace tarvo::game::gui

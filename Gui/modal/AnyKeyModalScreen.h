#pragma once
// A modal screen that any key or click closes while it is the top screen: the close is asked
// for at the press and acted on in the next calculation (pop, then the on-close callback), so
// that the screen pops itself exactly once.
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <boost/function.hpp>

#include <memory>
#include <string>

namespace tarvo::game::gui {

class DummyAnyKeyScreenControl;

class AnyKeyModalScreen : public ScreenWithTextAndButtons {
public:
    AnyKeyModalScreen(popcap::ScreenSystem* system, const std::string& skin_path);
    ~AnyKeyModalScreen() override;

    void set_on_close(boost::function<void()> callback) { m_on_close = std::move(callback); }

    // Nothing unless this is the top screen; a key or click (any_key) also needs
    // accepts_any_key.
    void request_close(bool any_key);
    bool close_requested() const { return m_close_requested; }

    void on_calculate(float dt) override;

protected:
    virtual bool accepts_any_key() const { return true; }

private:
    std::unique_ptr<DummyAnyKeyScreenControl> m_any_key;
    boost::function<void()> m_on_close;
    bool m_close_requested = false;
};

} // namespace tarvo::game::gui

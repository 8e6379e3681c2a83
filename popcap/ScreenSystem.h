#pragma once
// The screen stack bound to the framework's widget manager: a pushed screen's root control
// enters the widget manager, modal screens are counted, and window messages become input
// events delivered to the controls that accept them, children before parents. It also keeps
// the shared keyboard and cursor state and the one shown tooltip.
#include "popcap/AppScreenSystem.h"
#include "popcap/Input.h"
#include "popcap/Screen.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>

namespace Sexy {
class SexyAppBase;
class WidgetManager;
} // namespace Sexy

namespace tarvo::popcap {

class ChangeScreenEffect;
class Tooltip;

class ScreenSystem : public screens::ScreenSystem, public AppScreenSystem {
public:
    // The cursor number that shows no cursor.
    static constexpr int no_cursor = 11;

    ScreenSystem(Sexy::WidgetManager* widget_manager, Sexy::SexyAppBase* app);
    ~ScreenSystem() override;

    Sexy::WidgetManager* widget_manager() const;
    Sexy::SexyAppBase* app() const;
    Input& input();
    const Input& input() const;
    // The modal screens on the stack.
    int modal_count() const;

    void calculate(float dt) override;
    // One window message: dropped while a screen command is queued, else turned into events.
    void process_message(std::uint32_t message, std::uint32_t wparam,
                         std::uint32_t lparam) override;

    int cursor() const;
    void set_cursor(int number);
    // False remembers the cursor and shows none; true brings the remembered one back.
    void show_cursor(bool show);
    // Switches only when either differs from the current state.
    void set_screen_mode(bool windowed, bool is_3d);
    bool is_windowed() const;
    bool is_3d() const;
    // Whether the machine can run the 3D display; the application (or a test) says otherwise.
    bool is_3d_supported() const { return m_3d_supported; }
    void set_3d_supported(bool supported) { m_3d_supported = supported; }
    void set_custom_cursors(bool enabled);
    bool custom_cursors() const;

    // Makes the tooltip the shown one, in the popup place, centred above (x, y) and kept on
    // the screen.
    void show_tooltip(const boost::shared_ptr<Tooltip>& tooltip, int x, int y);
    // Only makes it the shown one and puts it in the popup place.
    void set_tooltip(const boost::shared_ptr<Tooltip>& tooltip);
    void hide_tooltip();
    const boost::shared_ptr<Tooltip>& shown_tooltip() const;

    // The effect that hides full screen changes; empty: screens change at once.
    const boost::shared_ptr<ChangeScreenEffect>& change_screen_effect() const;
    void set_change_screen_effect(const boost::shared_ptr<ChangeScreenEffect>& effect);

    class Impl;

protected:
    void on_screen_pushed(screens::Screen* screen) override;
    void on_modal_screen_pushed(screens::Screen* screen) override;
    void on_screen_popped() override;
    void on_stack_changed() override;
    void update() override;
    bool can_apply_commands() override;

private:
    std::unique_ptr<Impl> m_impl;
    bool m_3d_supported = true;
};

} // namespace tarvo::popcap

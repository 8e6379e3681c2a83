#pragma once
// The player screens, pushed modally through the session controller over the session's
// profiles: the new player's name ("menu/new-player"), the list of players to log one in, make
// one or remove one ("menu/select-player"), and the question before a removal
// ("menu/confirm-remove-player"). Names are compared byte for byte.
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace tarvo::popcap {
class EditBox;
class ImageTextPushButton;
class ListBox;
class StringSpot;
class TextSpot;
} // namespace tarvo::popcap

namespace tarvo::game::gui {

// Asks for a name. "/ok" is enabled only for a name no profile has; OK and Enter hand the typed
// name to the name callback, "/cancel" and Esc an empty one. The callback pops the screen.
class NewPlayerScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/new-player";
    using NameCallback = boost::function<void(const std::string&)>;

    static boost::shared_ptr<NewPlayerScreen> create(popcap::ScreenSystem* system);
    explicit NewPlayerScreen(popcap::ScreenSystem* system);
    ~NewPlayerScreen() override;

    void set_name_callback(NameCallback callback) { m_name_callback = std::move(callback); }

    void on_activated() override;
    void on_forward() override;
    void on_back() override;
    // A press on the panel took the keys from the box: they go back to it.
    void on_click() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

    popcap::EditBox& edit() { return *m_edit; }
    popcap::ImageTextPushButton& ok_button() { return *m_ok; }
    popcap::TextSpot& prompt() { return *m_prompt; }
    // The typed text as the callback gets it.
    std::string name() const;

private:
    void on_text_changed();
    void hand_over(const std::string& name);

    std::unique_ptr<popcap::EditBox> m_edit;
    std::unique_ptr<popcap::TextSpot> m_prompt;
    popcap::ImageTextPushButton* m_ok = nullptr;
    NameCallback m_name_callback;
};

// The players in the profiles' order (a line index is a profile index), the last logged-in one
// selected. Logging in pops the screen, logs the current player off and the chosen one in.
class SelectPlayerScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/select-player";

    static boost::shared_ptr<SelectPlayerScreen> create(popcap::ScreenSystem* system);
    explicit SelectPlayerScreen(popcap::ScreenSystem* system);
    ~SelectPlayerScreen() override;

    // The list anew from the profiles, with the last logged-in player's line selected.
    void fill_list();
    // Nothing for an index that is no line.
    void log_in(int index);
    // The new-player screen, whose name makes and logs in a player.
    void new_player();
    // The question before the selected player is removed.
    void remove_player();

    void on_activated() override;
    void on_calculate(float dt) override;
    void on_forward() override;
    void on_back() override;

    popcap::ListBox& list_box() { return *m_list; }
    popcap::ImageTextPushButton& ok_button() { return *m_ok; }
    popcap::ImageTextPushButton& new_player_button() { return *m_new; }
    popcap::ImageTextPushButton& remove_player_button() { return *m_remove; }

private:
    // "/ok" and "/remove-player" are enabled exactly while a line is selected.
    void update_buttons();

    std::unique_ptr<popcap::ListBox> m_list;
    popcap::ImageTextPushButton* m_ok = nullptr;
    popcap::ImageTextPushButton* m_new = nullptr;
    popcap::ImageTextPushButton* m_remove = nullptr;
};

// Asks before a player is removed: "/ok" and Enter pop the screen and then call the notify
// callback; "/cancel" and Esc only pop it.
class ConfirmRemovePlayerScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/confirm-remove-player";

    static boost::shared_ptr<ConfirmRemovePlayerScreen> create(popcap::ScreenSystem* system,
                                                               const std::string& name);
    ConfirmRemovePlayerScreen(popcap::ScreenSystem* system, const std::string& name);
    ~ConfirmRemovePlayerScreen() override;

    void set_notify(boost::function<void()> notify) { m_notify = std::move(notify); }

    void on_forward() override;
    void on_back() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

    popcap::StringSpot& name_spot() { return *m_name; }

private:
    std::unique_ptr<popcap::StringSpot> m_name;
    boost::function<void()> m_notify;
};

} // namespace tarvo::game::gui

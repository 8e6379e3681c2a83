/*
 * Three modal screens work on the session's profiles, and the list screen opens the other two and
 * gives each a callback. The name screen leaves its own closing to that callback, while the
 * confirmation closes itself before calling. A pop may drop the screen that asked for it, so what
 * is needed afterwards is held in locals or captures. The session is looked up again for each
 * operation, and a missing one turns the operation into nothing. Line indices of the list are used
 * directly as profile indices, so both must keep the same order.
 */
#include "Gui/modal/PlayerScreens.h"

#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "Core/Session.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "base/util/Text.h"
#include "popcap/Control.h"
#include "popcap/Skin.h"
#include "popcap/gui/EditBox.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/ListBox.h"
#include "popcap/gui/StringSpot.h"
#include "popcap/gui/TextSpot.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace tarvo::game::gui {

namespace {

popcap::ConfigValueReadOnly<int> config_name_max_width("new_player_screen/@name_max_width", 100);

// Null without a controller, and also when the controller has no session, so callers check the
// result before use.
core::Session* session_of(popcap::ScreenSystem* system) {
    SessionControllerBase* controller = session_controller_of(system);
    return controller ? controller->session() : nullptr;
}

// Without a controller the screen is not shown, and it goes away with the caller's last pointer.
void push_modal(popcap::ScreenSystem* system, const SessionControllerBase::ScreenPtr& screen) {
    if (SessionControllerBase* controller = session_controller_of(system))
        controller->push_modal_screen(screen);
}

// The font resource, null with a log line when the resources lack it.
Sexy::Font* find_font(popcap::Skin& skin, const std::string& id) {
    Sexy::Font* font = skin.find_font(id);
    if (!font)
        log_error_channel.record() << "Font resource not found: " << id << '\n';
    return font;
}

// A point of the screen in the coordinates of the screen's root control, where its drawing
// happens: the modal root is centred and need not cover the screen.
math::Point2<int> on_root(popcap::Control& root, int x, int y) {
    // With the root at (112, 84), the screen point (512, 100) becomes (400, 16).
    const math::Point2<int> at = root.position();
    return {x - at.x, y - at.y};
}

} // namespace

// The new player's name.

boost::shared_ptr<NewPlayerScreen> NewPlayerScreen::create(popcap::ScreenSystem* system) {
    return boost::make_shared<NewPlayerScreen>(system);
}

NewPlayerScreen::NewPlayerScreen(popcap::ScreenSystem* system)
    : ScreenWithTextAndButtons(system, skin_path_name),
      m_prompt(std::make_unique<popcap::TextSpot>()) {
    const std::string node = skin_path_name;
    m_edit = std::make_unique<popcap::EditBox>(control()->impl(), node + "/edit");
    // Synced before the value is read, so each new screen takes the width from the configuration
    // as it is now.
    config_name_max_width.sync();
    m_edit->set_max_width(config_name_max_width.value());
    m_edit->set_change_action([this] { on_text_changed(); });
    // Enter reaches the screen as well as the focused box: the screen's on_forward alone
    // answers it, so that the name is handed over once.
    m_ok = &add_button(
        "ok", [this] { on_forward(); }, false);
    add_button(
        "cancel", [this] { on_back(); }, false);
    // The box starts empty, and an empty name is no valid answer; on_text_changed enables the
    // button later.
    m_ok->set_enabled(false);
    if (popcap::Skin* skin = popcap::skin()) {
        const std::string text = node + "/text";
        m_prompt->set_font(find_font(*skin, text + "/font"));
        m_prompt->set_color(skin->color(text));
        m_prompt->set_alignment(1);
        m_prompt->set_size(math::Dimensions2<int>(1024, 768));
        m_prompt->set_text(skin->text(text));
    }
}

NewPlayerScreen::~NewPlayerScreen() = default;

std::string NewPlayerScreen::name() const {
    return to_narrow(m_edit->text());
}

// Checks the same narrowed string that the callback will get, so the two cannot differ. With no
// session there is nothing to compare with, and any non-empty name enables the button.
void NewPlayerScreen::on_text_changed() {
    const std::string typed = name();
    core::Session* session = session_of(screen_system());
    m_ok->set_enabled(!typed.empty() && !(session && session->profiles_manager().contains(typed)));
}

// The box takes the focus on every activation, so the player can type without clicking it first.
void NewPlayerScreen::on_activated() {
    ScreenWithTextAndButtons::on_activated();
    m_edit->set_focus();
}

void NewPlayerScreen::on_click() {
    m_edit->set_focus();
}

// Does not close anything itself: without a callback the screen simply stays open.
void NewPlayerScreen::hand_over(const std::string& name) {
    // A copy: the callback pops and may drop this screen.
    const NameCallback callback = m_name_callback;
    if (callback)
        callback(name);
}

void NewPlayerScreen::on_forward() {
    hand_over(name());
}

void NewPlayerScreen::on_back() {
    // The empty string means "cancelled"; the callback set by the list screen closes the name
    // screen on it and makes no player.
    hand_over(std::string());
}

void NewPlayerScreen::on_screen_control_draw(Sexy::Graphics* g) {
    ScreenWithTextAndButtons::on_screen_control_draw(g);
    if (!g)
        return;
    popcap::Skin* skin = popcap::skin();
    const int y =
        skin ? skin->int_value(std::string(skin_path_name) + "/text", "position_y", 0) : 0;
    // The prompt's box is 1024 wide and is centred by its left edge: a screen 1280 wide gives x =
    // 128, one 800 wide gives -112. on_root then takes the root's own position off.
    m_prompt->set_position(on_root(*control(), (popcap::screen_size().width - 1024) / 2, y));
    m_prompt->draw(g);
}

// The list of players.

boost::shared_ptr<SelectPlayerScreen> SelectPlayerScreen::create(popcap::ScreenSystem* system) {
    return boost::make_shared<SelectPlayerScreen>(system);
}

SelectPlayerScreen::SelectPlayerScreen(popcap::ScreenSystem* system)
    : ScreenWithTextAndButtons(system, skin_path_name) {
    m_list = std::make_unique<popcap::ListBox>(control()->impl(),
                                               std::string(skin_path_name) + "/list-box");
    // The double-clicked line's index is used as it comes, without asking for the selection.
    m_list->set_double_click_action([this](int index) { log_in(index); });
    m_ok = &add_button(
        "ok", [this] { log_in(m_list->selection()); }, false);
    m_new = &add_button(
        "new-player", [this] { new_player(); }, false);
    m_remove = &add_button(
        "remove-player", [this] { remove_player(); }, false);
    fill_list();
    update_buttons();
}

SelectPlayerScreen::~SelectPlayerScreen() = default;

// The selection is cleared first, so with no session or no profiles it stays -1 and update_buttons
// disables "ok" and "remove-player".
void SelectPlayerScreen::fill_list() {
    m_list->remove_all();
    m_list->set_selection(-1);
    core::Session* session = session_of(screen_system());
    if (!session)
        return;
    core::ProfilesManager& profiles = session->profiles_manager();
    // Lines are added in profile order and must not be sorted or filtered: log_in and
    // remove_player pass the line index straight to profile_at.
    for (unsigned i = 0; i < profiles.count(); ++i)
        m_list->add_line(widen(profiles.profile_at(i)->name()));
    const std::string last = session->last_logged_profile();
    if (profiles.contains(last)) {
        // The line as the list shows it: a shortened name is not found.
        const std::vector<std::wstring>& lines = m_list->GetLines();
        const auto found = std::find(lines.begin(), lines.end(), widen(last));
        // With the lines Ann, Bob and Cy and Bob logged in last, the distance is 1. A name missing
        // from the lines gives -1, which leaves nothing selected.
        m_list->set_selection(found == lines.end() ? -1 : int(found - lines.begin()));
    } else if (profiles.count() > 0) {
        // The last logged-in player has no profile here, so the first line is offered instead.
        m_list->set_selection(0);
    }
}

// Serves "ok", Enter and the double click. A negative index is refused before the cast, since -1
// as unsigned would be a huge index.
void SelectPlayerScreen::log_in(int index) {
    core::Session* session = session_of(screen_system());
    if (!session || index < 0)
        return;
    const core::ProfilesManager::ProfilePtr profile =
        session->profiles_manager().profile_at(unsigned(index));
    if (!profile)
        return;
    // From here on only locals are used, because the pop may drop this screen. The old player is
    // logged off before the new one is set.
    pop_top_screen();
    session->logoff();
    session->set_current_profile(profile);
}

void SelectPlayerScreen::new_player() {
    popcap::ScreenSystem* system = screen_system();
    const boost::shared_ptr<NewPlayerScreen> screen = NewPlayerScreen::create(system);
    NewPlayerScreen* asking = screen.get();
    // The name screen is captured as a plain pointer: it stores this callback, so a shared pointer
    // to itself in there would keep it alive for good.
    screen->set_name_callback([this, asking](const std::string& name) {
        // Closes the name screen first, so that the later pop reaches the list screen. The name
        // stays valid, as it refers to a temporary in the caller's on_forward or on_back and not
        // to a member of the popped screen.
        asking->pop_top_screen();
        // Cancelled: only the name screen is gone, and the list is left open.
        if (name.empty())
            return;
        core::Session* session = session_of(screen_system());
        if (!session)
            return;
        core::ProfilesManager& profiles = session->profiles_manager();
        profiles.add(boost::make_shared<core::Profile>(name));
        session->set_current_profile(profiles.find(name));
        pop_top_screen();
    });
    push_modal(system, screen);
}

void SelectPlayerScreen::remove_player() {
    core::Session* session = session_of(screen_system());
    const int index = m_list->selection();
    // No session or no selected line gives a null profile, and the question is not asked.
    const core::ProfilesManager::ProfilePtr profile =
        session && index >= 0 ? session->profiles_manager().profile_at(unsigned(index)) : nullptr;
    if (!profile)
        return;
    popcap::ScreenSystem* system = screen_system();
    const std::string name = profile->name();
    const boost::shared_ptr<ConfirmRemovePlayerScreen> screen =
        ConfirmRemovePlayerScreen::create(system, name);
    // The system and a copy of the name are captured, neither this screen nor the line index. The
    // index could shift if the profiles change while the question is open, so it is looked up
    // again from the name.
    screen->set_notify([system, name] {
        core::Session* session = session_of(system);
        if (!session)
            return;
        core::ProfilesManager& profiles = session->profiles_manager();
        const unsigned at = profiles.index_of(name);
        // index_of reports a missing name as count(); the player is already gone then.
        if (at == profiles.count())
            return;
        // Nobody stays logged in as a player who is gone; the player's saves stay.
        const boost::shared_ptr<core::Profile> current = session->current_profile();
        if (current && current->name() == name)
            session->logoff();
        profiles.remove_at(at);
    });
    push_modal(system, screen);
}

// The profiles may differ from what the constructor listed. The refill also replaces the player's
// own selection with the default one.
void SelectPlayerScreen::on_activated() {
    ScreenWithTextAndButtons::on_activated();
    fill_list();
}

// The selection is polled on each step, so the buttons follow clicks and refills without a
// callback from the list.
void SelectPlayerScreen::on_calculate(float dt) {
    ScreenWithTextAndButtons::on_calculate(dt);
    update_buttons();
}

void SelectPlayerScreen::update_buttons() {
    const bool selected = m_list->selection() >= 0;
    m_ok->set_enabled(selected);
    m_remove->set_enabled(selected);
}

void SelectPlayerScreen::on_forward() {
    log_in(m_list->selection());
}

void SelectPlayerScreen::on_back() {
    pop_top_screen();
}

// The question before a removal.

boost::shared_ptr<ConfirmRemovePlayerScreen>
ConfirmRemovePlayerScreen::create(popcap::ScreenSystem* system, const std::string& name) {
    return boost::make_shared<ConfirmRemovePlayerScreen>(system, name);
}

ConfirmRemovePlayerScreen::ConfirmRemovePlayerScreen(popcap::ScreenSystem* system,
                                                     const std::string& name)
    : ScreenWithTextAndButtons(system, skin_path_name),
      m_name(std::make_unique<popcap::StringSpot>()) {
    // The order of the two add_button calls matters: on_forward and on_back press the buttons by
    // index, 0 for "ok" and 1 for "cancel".
    add_button(
        "ok",
        [this] {
            // Taken before the pop, which may drop this screen.
            const boost::function<void()> notify = m_notify;
            pop_top_screen();
            if (notify)
                notify();
        },
        false);
    add_button("cancel", nullptr, true);
    if (popcap::Skin* skin = popcap::skin()) {
        const std::string node = std::string(skin_path_name) + "/name";
        m_name->set_font(find_font(*skin, node + "/font"));
        m_name->set_color(skin->color(node));
    }
    m_name->set_text(widen(name));
    // Measured only after the font and the text are set, since the size depends on both.
    const math::Point2<int> size = m_name->text_size();
    m_name->set_size(math::Dimensions2<int>(size.x, size.y));
    m_name->set_centered();
}

ConfirmRemovePlayerScreen::~ConfirmRemovePlayerScreen() = default;

void ConfirmRemovePlayerScreen::on_forward() {
    on_button(0);
}

void ConfirmRemovePlayerScreen::on_back() {
    on_button(1);
}

void ConfirmRemovePlayerScreen::on_screen_control_draw(Sexy::Graphics* g) {
    ScreenWithTextAndButtons::on_screen_control_draw(g);
    if (!g)
        return;
    popcap::Skin* skin = popcap::skin();
    const int y = skin ? skin->position(std::string(skin_path_name) + "/name").y : 0;
    // The x given is the middle of the screen, 640 for a width of 1280, to go with the centring
    // set in the constructor.
    m_name->set_position(on_root(*control(), popcap::screen_size().width / 2, y));
    m_name->draw(g);
}

} // namespace tarvo::game::gui

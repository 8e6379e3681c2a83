// The runner's defaults: the session of its controller and the application's screens.
#include "Gui/frontend/CampaignManager.h"

#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/PlayResults.h"
#include "Core/Profile.h"
#include "Core/ResultsManager.h"
#include "Core/Session.h"
#include "Gui/game/screen/GameScreen.h"
#include "Gui/game/screen/GameScreenData.h"
#include "Gui/game/screen/LevelLaunchData.h"
#include "Gui/minigame/MiniGameBasicScreenData.h"
#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/screens/GameAppBase.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/story/AnimationA3D_Screen.h"
#include "Gui/story/AnimationScreenData.h"
#include "Gui/story/ComicsScreen.h"
#include "Gui/story/DialogCatalogue.h"
#include "Gui/story/DialogScreen.h"
#include "Gui/story/DialogScreenData.h"
#include "Gui/story/Quest.h"
#include "Gui/story/ScenarioActionScreen.h"
#include "base/log/Log.h"
#include "popcap/BasicScreen.h"
#include "popcap/ChangeScreenEffect.h"
#include "popcap/CommonLoadingScreen.h"
#include "popcap/ScreenDataBasic.h"
#include "popcap/ScreenDataRequests.h"

#include <boost/make_shared.hpp>

namespace tarvo::game {

namespace {

// Null when the controller has no screen system or the system has no effect. The pointer is
// borrowed from the smart pointer that the system hands out, so callers use it at once and keep no
// copy.
popcap::ChangeScreenEffect* change_effect(gui::SessionControllerBase& controller) {
    gui::ScreenSystem* system = controller.screen_system();
    return system ? system->change_screen_effect().get() : nullptr;
}

} // namespace

// The controller is held by reference and must outlive the host. Session, player and screen system
// are asked of it again on each call, so a change of session or player needs no notice here.
LevelActionHost::LevelActionHost(gui::SessionControllerBase& controller)
    : m_controller(controller) {}

LevelActionHost::~LevelActionHost() = default;

core::CampaignBase* LevelActionHost::campaign() {
    core::Session* session = m_controller.session();
    return session ? session->campaign() : nullptr;
}

// Walks from session to current player to progress and gives null at the first one that is
// missing, so callers cannot tell which of the three was absent. The result is borrowed, not
// owned.
core::CampaignProgressBase* LevelActionHost::progress() {
    core::Session* session = m_controller.session();
    core::CampaignPlayer* player = session ? session->current_player() : nullptr;
    return player ? player->progress().get() : nullptr;
}

logic::GamePacketSender* LevelActionHost::packet_sender() {
    return m_controller.game_packet_sender();
}

// An empty id or an absent session makes this a quiet no-op, so it can be called without checking
// either first.
void LevelActionHost::delete_saved_game(const core::LevelId& id) {
    core::Session* session = m_controller.session();
    if (session && !id.empty())
        session->delete_saved_game(id);
}

// The score is filed under the current profile's name. Without a session or a profile it is
// dropped, while a zero or negative score is passed on like any other.
void LevelActionHost::add_best_result(std::int32_t score) {
    core::Session* session = m_controller.session();
    const boost::shared_ptr<core::Profile> profile = session ? session->current_profile() : nullptr;
    if (profile)
        session->add_best_result(
            core::ResultEntry(profile->name(), boost::make_shared<core::GameScoreResult>(score)));
}

LevelActionHost::DataPtr LevelActionHost::dialog_data(const std::string& dialog_id,
                                                      bool borders_open) {
    // The skin node is the same for each dialog; only the id and the state of the borders differ.
    return boost::make_shared<gui::DialogScreenData>(m_controller.screen_system(),
                                                     "menu/quest_dialog", dialog_id, borders_open);
}

LevelActionHost::DataPtr LevelActionHost::mini_game_data(std::int32_t type, const std::string& id) {
    return gui::create_mini_game_screen_data(m_controller.screen_system(), type, id);
}

LevelActionHost::DataPtr LevelActionHost::animation_data(const std::string& animation_id) {
    return boost::make_shared<gui::AnimationScreenData>(m_controller.screen_system(), animation_id);
}

// The callbacks go on the screen data, because no game screen exists at this point. Dialogs,
// mini-games and animations get theirs later, through the setters that take a finished screen.
LevelActionHost::DataPtr
LevelActionHost::game_data(const boost::shared_ptr<gui::LevelLaunchData>& launch,
                           const Callback& won, const Callback& failed,
                           const Callback& screens_closed, const Callback& leave) {
    auto data = boost::make_shared<gui::GameScreenData>(m_controller.screen_system(), launch);
    data->level_completed = won;
    data->level_failed = failed;
    data->level_finished = screens_closed;
    // back_to_campaign passes a bool that leave has no parameter for, so the lambda drops it.
    // Without the check an empty leave would be wrapped in a callable that looks set and throws
    // when called.
    if (leave)
        data->back_to_campaign = [leave](bool) { leave(); };
    return data;
}

// True means the handler was attached. A null screen or one of another type gives false and is
// left untouched, since dynamic_cast yields null for both.
bool LevelActionHost::set_dialog_finished(const ScreenPtr& screen, const Finished& finished) {
    auto* dialog = dynamic_cast<gui::DialogScreen*>(screen.get());
    if (dialog)
        dialog->set_on_finished(finished);
    return dialog != nullptr;
}

// Attaches both callbacks or neither: the type is checked before the first one is set, so false
// means that the screen was not changed.
bool LevelActionHost::set_mini_game_callbacks(const ScreenPtr& screen, const Callback& complete,
                                              const Callback& close) {
    auto* mini_game = dynamic_cast<gui::MiniGameScreen*>(screen.get());
    if (!mini_game)
        return false;
    mini_game->set_on_complete(complete);
    mini_game->set_on_close(close);
    return true;
}

bool LevelActionHost::set_animation_finished(const ScreenPtr& screen, const Finished& finished) {
    auto* animation = dynamic_cast<gui::AnimationA3D_Screen*>(screen.get());
    if (animation)
        animation->set_on_finished(finished);
    return animation != nullptr;
}

// The result tells whether the screen was a game screen at all. Nothing in this class lifts the
// input block again.
bool LevelActionHost::make_background(const ScreenPtr& screen) {
    auto* level = dynamic_cast<gui::GameScreen*>(screen.get());
    // Shown behind the dialog, never played.
    if (level)
        level->set_input_blocked(true);
    return level != nullptr;
}

bool LevelActionHost::has_sub_quest(const std::string& id) {
    return gui::dialog_sub_quest(id) != nullptr;
}

// Judge by the result, not by the record: with an unknown sub-quest or one without a dialog the
// record keeps its old content, but with an empty lang_xml_path it has already been overwritten
// when false is returned.
bool LevelActionHost::sub_quest_diary_record(const std::string& id, core::DiaryRecord& record) {
    popcap::quests::SubQuest* sub_quest = gui::dialog_sub_quest(id);
    if (!sub_quest || !sub_quest->dialog())
        return false;
    record = sub_quest->dialog()->diary_record();
    return !record.lang_xml_path.empty();
}

// An id the catalogue does not know gives an empty pointer, so the result must be checked before
// the screen is shown.
LevelActionHost::ScreenPtr LevelActionHost::scenario_action_screen(const std::string& id,
                                                                   const std::string& image,
                                                                   const Callback& closed,
                                                                   const Callback& closed_quickly) {
    popcap::quests::SubQuest* sub_quest = gui::dialog_sub_quest(id);
    if (!sub_quest)
        return {};
    // The sub-quest itself stays with the catalogue, while the events object is made fresh for
    // each screen, so two screens for one id share no events.
    auto screen = boost::make_shared<amber_vale::ScenarioActionScreen>(
        m_controller.screen_system(), *sub_quest, image,
        boost::make_shared<popcap::quests::QuestsEvents>());
    screen->set_on_closed(closed);
    screen->set_on_closed_quickly(closed_quickly);
    return screen;
}

LevelActionHost::ScreenPtr LevelActionHost::comics_screen(const std::string& images_folder,
                                                          const std::string& fragments_skin_path,
                                                          const Callback& finished) {
    return gui::ComicsScreen::create(m_controller.screen_system(), images_folder,
                                     fragments_skin_path, finished);
}

LevelActionHost::ScreenPtr LevelActionHost::loading_screen(gui::ScreenDataRequests& list,
                                                           const DataPtr& data,
                                                           const Callback& loaded) {
    // The lambda stands between so that the loading screen gets a callable even when loaded is
    // empty; the check then turns the call into nothing.
    return gui::create_common_loading_screen("menu/LevelLoadingScreen", &list, data, false,
                                             [loaded] {
                                                 if (loaded)
                                                     loaded();
                                             });
}

// False means that nothing was shown, whether for want of a screen system, an application or an
// exit image, and the caller has to go on without it.
bool LevelActionHost::show_exit_image() {
    gui::ScreenSystem* system = m_controller.screen_system();
    GameAppBase* app = system ? system->game_app() : nullptr;
    if (!app || !app->has_exit_image())
        return false;
    app->show_exit_image();
    return true;
}

bool LevelActionHost::has_pending_screen_change() {
    gui::ScreenSystem* system = m_controller.screen_system();
    return system && system->has_pending_screen_change();
}

// A missing effect counts as one that will not start.
bool LevelActionHost::change_effect_about_to_start() {
    popcap::ChangeScreenEffect* effect = change_effect(m_controller);
    return effect && effect->should_start();
}

// Without an effect the callback is dropped and will not be called from here.
// change_effect_about_to_start gives false in that same case, so it can be asked first.
void LevelActionHost::set_covered_callback(const Callback& callback) {
    if (popcap::ChangeScreenEffect* effect = change_effect(m_controller))
        effect->set_covered_callback(callback);
}

} // namespace tarvo::game

/*
 * Shows the campaign map, with a button for each playable level, and starts levels from it.
 * Clicks, automatic starts and developer settings all meet in start, which hands the level to a
 * starter set from outside or to a runner made on first use. The runner's handlers only raise
 * flags; on_activated, on_calculate and level_buttons later bring buttons and pictures up to date
 * from the player's progress. Pictures may also be loaded by worker threads, so the drawn state is
 * guarded by map_lock, and the workers are joined before the map goes.
 */
#include "Gui/frontend/CampaignScreen.h"

#include "Core/CampaignKinds.h"
#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/ChapterDescriptor.h"
#include "Core/Session.h"
#include "Gui/frontend/BestResultsScreen.h"
#include "Gui/frontend/CampaignManager.h"
#include "Gui/frontend/SavedObjsLeft.h"
#include "Gui/modal/GameBreakScreen.h"
#include "Gui/modal/OptionsScreen.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/story/DiaryScreen.h"
#include "animation/AnimationRender.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/log/Log.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"
#include "platform/os/Thread.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "popcap/Tooltip.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StaticText.h"
#include "popcap/gui/TextSpot.h"
#include "popcap/gui/TextTooltip.h"
#include "support/ControlsArray.h"
#include "support/ImagesCache.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <atomic>
#include <thread>

namespace tarvo::game::gui {

namespace {

// The node paths below are built from this one while the file's globals are set up, so it has to
// stay first.
const std::string campaign_node = CampaignScreen::skin_path_name;
const std::string tooltip_node = campaign_node + "/tooltip";
const std::string caption_node = campaign_node + "/text_choose_level";
const std::string plane_node = campaign_node + "/plane_above_level_buttons";
const std::string objs_left_key = campaign_node + "/levels/tooltip/objs_left";
const std::string backgrounds_folder = "data/Gui/backgrounds/";
const char* const bracket_left = "data/Gui/Buttons/campaign-bracket-left";
const char* const bracket_right = "data/Gui/Buttons/campaign-bracket-right";

using popcap::config_debug_out;
using popcap::config_draw_control_rect;
using popcap::config_play_all_game_actions;
using popcap::config_start_game_action;
using popcap::config_start_level_id;

// The developer's start level plays once per run, whichever map comes first.
bool development_start_done = false;

// Syncs before reading, so a setting changed while the game runs is seen at the next call.
template <class T> T synced(popcap::ConfigValueReadOnly<T>& value) {
    value.sync();
    return value.value();
}

bool contains(const std::vector<core::LevelId>& ids, const core::LevelId& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// The state of one map, with helpers that walk from the screen system to session, player and
// progress. Each helper gives null, false or an empty value when a link is missing, so callers
// need no checks of their own along the way.
struct CampaignScreen::Impl {
    // Each worker says when it is done, so the step can join the finished ones.
    struct Updater {
        std::thread thread;
        // Shared by the worker and this record, so the flag stays valid for the worker while the
        // vector moves or erases its records.
        boost::shared_ptr<std::atomic<bool>> done;
    };

    // Workers load through this cache too, so each use of it has to happen under map_lock.
    lib::ImagesCache images;
    logic::GamePacketClient packets;
    bool autostart = false;
    std::unique_ptr<popcap::ImageTextPushButton> back;
    std::unique_ptr<popcap::ImageTextPushButton> diary;
    boost::shared_ptr<popcap::TextSpot> caption;
    bool has_caption = false;
    boost::shared_ptr<Sexy::Image> background;
    std::string background_name;
    boost::shared_ptr<popcap::a3d::AnimationRender> animation;
    std::string animation_path;
    std::vector<LevelButtonPtr> buttons;
    boost::shared_ptr<Sexy::Image> plane;
    math::Point2<int> plane_at;
    // Both flags start raised, so the first pass through on_calculate or on_activated fills the
    // map. After that the runner's level-finished handler raises them again.
    bool buttons_dirty = true;
    bool backgrounds_dirty = true;
    bool campaign_complete = false;
    // Chapter levels this map has already started by itself. They are not started a second time,
    // even if the player leaves one unfinished and it stays playable.
    std::vector<core::LevelId> auto_started;
    LevelStarter starter;
    SavedObjsLeftCache saved_games;
    std::vector<Updater> updaters;
    // What the runner is made with.
    std::unique_ptr<LevelActionHost> runner_host;
    ScreenDataLoader* runner_loader = nullptr;
    // Last, so that it goes first: its screens may still call back into the map.
    std::unique_ptr<CampaignManager> runner;

    core::Session* session(popcap::ScreenSystem* system) const {
        SessionControllerBase* controller = session_controller_of(system);
        return controller ? controller->session() : nullptr;
    }
    core::CampaignPlayer* player(popcap::ScreenSystem* system) const {
        core::Session* s = session(system);
        return s ? s->current_player() : nullptr;
    }
    core::CampaignProgressBase* progress(popcap::ScreenSystem* system) const {
        core::CampaignPlayer* p = player(system);
        return p ? p->progress().get() : nullptr;
    }
    // A copy, so callers can go on using the list while starting a level changes the progress.
    std::vector<core::LevelId> playable(popcap::ScreenSystem* system) const {
        core::CampaignProgressBase* p = progress(system);
        return p ? p->levels_active() : std::vector<core::LevelId>();
    }
    bool level_in_progress(popcap::ScreenSystem* system) const {
        core::CampaignProgressBase* p = progress(system);
        return p && !p->level_id_curr().empty();
    }
    const core::ChapterDescriptor* chapter(popcap::ScreenSystem* system) const {
        core::CampaignProgressBase* p = progress(system);
        return p ? p->chapter_curr() : nullptr;
    }
    // Returned by value, so a worker can keep the name without touching the progress.
    std::string chapter_background(popcap::ScreenSystem* system) const {
        const core::ChapterDescriptor* c = chapter(system);
        return c ? c->background : std::string();
    }
    std::string chapter_animation(popcap::ScreenSystem* system) const {
        const core::ChapterDescriptor* c = chapter(system);
        return c ? c->animation_3d_path : std::string();
    }
    // Like a background: not kept in the cache, a failure logged.
    boost::shared_ptr<Sexy::Image> load_picture(const std::string& path) {
        return images.load_image(path, true, lib::ImagesCache::check_existance);
    }

    // Collects only workers that have raised their flag, which they do as their last step and
    // after letting go of map_lock. That is why on_calculate can call this with the lock held and
    // without a noticeable wait.
    void join_finished() {
        for (auto it = updaters.begin(); it != updaters.end();) {
            if (!*it->done) {
                ++it;
                continue;
            }
            it->thread.join();
            it = updaters.erase(it);
        }
    }
    // Waits for running workers as well. They need map_lock to finish, so calling this with the
    // lock held would hang. The join must come before clear, because destroying a joinable
    // std::thread ends the program.
    void join_all() {
        for (Updater& updater : updaters)
            updater.thread.join();
        updaters.clear();
    }
};

// One lock for all maps of the process. It is recursive because locked methods call each other:
// on_calculate holds it while update_background reaches apply_background, which takes it again.
std::recursive_mutex& CampaignScreen::map_lock() {
    static std::recursive_mutex lock;
    return lock;
}

CampaignScreen::CampaignScreen(popcap::ScreenSystem* system, bool autostart,
                               std::unique_ptr<LevelActionHost> host, ScreenDataLoader* loader)
    : LevelMapScreen(system, skin_path_name), m(std::make_unique<Impl>()) {
    m->packets.set_sender(game_packet_sender_of(system));
    m->autostart = autostart;
    m->back = std::make_unique<popcap::ImageTextPushButton>(control(), campaign_node + "/back");
    m->diary = std::make_unique<popcap::ImageTextPushButton>(control(), campaign_node + "/diary");
    m->caption = boost::make_shared<popcap::TextSpot>();
    m->animation = boost::make_shared<popcap::a3d::AnimationRender>();
    m->runner_host = std::move(host);
    m->runner_loader = loader;

    // The answer is written into the packet itself, where the sender can read it. A packet
    // carrying another kind of data is left alone.
    m->packets.subscribe(logic::GamePacketType::query_campaign_screen_flag,
                         [this](const logic::GameAction& packet) {
                             if (auto* value = packet.data<logic::GameActionData_Value<bool>>())
                                 value->value = may_show_campaign_button();
                         });
    // The refresh is forced, since the notice may come while backgrounds_dirty is down, and it
    // runs on a worker so the loading does not stop the caller.
    m->packets.subscribe(logic::GamePacketType::level_runner_notice,
                         [this](const logic::GameAction&) { update_backgrounds(true, true); });
    m->back->set_on_click([this] { on_back_button(); });
    m->diary->set_on_click([this] { on_diary(); });
    if (autostart)
        hide_controls();

    popcap::Skin* language = popcap::skin();
    Sexy::Font* caption_font = nullptr;
    if (language && language->text_exists(caption_node)) {
        // A missing font costs the caption, not the map.
        caption_font = language->find_font(caption_node + "/font");
        if (!caption_font)
            log_error_channel.record() << "The campaign map's caption has no font resource "
                                       << caption_node << "/font; it is left out" << std::endl;
    }
    if (caption_font) {
        popcap::TextSpot& caption = *m->caption;
        caption.set_font(caption_font);
        caption.set_color(language->color(caption_node));
        caption.set_text(language->text(caption_node));
        caption.set_size({1024, 768});
        // The text has to be laid out before block_size is read for the centring below.
        caption.relayout();
        const math::Point2<int> centre = language->position(caption_node + "/position_center_by_x");
        // The skin gives the middle of the caption, not its left edge: with a centre of 512 and a
        // text 200 wide, the caption starts at 412.
        caption.set_position({centre.x - caption.block_size().x / 2, centre.y});
        m->has_caption = true;
    }
}

CampaignScreen::~CampaignScreen() {
    // No worker may outlive the map it loads for.
    m->join_all();
    // The packet handlers and the runner's handlers hold a bare this, so both are cut off here
    // while the members they use still exist.
    m->packets.disconnect_all();
    m->runner.reset();
    m->buttons.clear();
}

boost::shared_ptr<CampaignScreen> new_campaign_screen(popcap::ScreenSystem* system,
                                                      bool autostart) {
    return boost::make_shared<CampaignScreen>(system, autostart);
}

std::string level_button_node(const BasicStrDup<char>& button_id) {
    return campaign_node + "/level-button/" + button_id.str();
}

// Refreshes the list first when it is out of date, so callers see current buttons without waiting
// for the next on_calculate.
const std::vector<CampaignScreen::LevelButtonPtr>& CampaignScreen::level_buttons() {
    if (m->buttons_dirty) {
        update_level_buttons();
        m->buttons_dirty = false;
    }
    return m->buttons;
}

// Brings the buttons in line with the playable levels and keeps those that still apply. With
// buttons for A and C and playable levels A and B, C is removed, A stays the same object and B is
// created.
void CampaignScreen::update_level_buttons() {
    core::Session* s = m->session(screen_system());
    core::CampaignBase* campaign = s ? s->campaign() : nullptr;
    const auto* buttons_of =
        dynamic_cast<const core::campaign::CampaignButtonsInterface*>(campaign);
    // A campaign without the buttons interface gets an empty list. This removes all buttons and
    // also keeps the loop below from using the null buttons_of.
    const std::vector<core::LevelId> playable =
        buttons_of ? m->playable(screen_system()) : std::vector<core::LevelId>();
    std::vector<LevelButtonPtr>& buttons = m->buttons;
    buttons.erase(std::remove_if(buttons.begin(), buttons.end(),
                                 [&](const LevelButtonPtr& button) {
                                     return !contains(playable, button->level_id());
                                 }),
                  buttons.end());
    for (const core::LevelId& id : playable) {
        const BasicStrDup<char> button_id = buttons_of->level_button_id(id);
        // Levels without a button id get no button. When two playable levels share an id, the
        // first keeps the button and the second is passed over.
        if (button_id.empty() ||
            std::any_of(buttons.begin(), buttons.end(),
                        [&](const LevelButtonPtr& b) { return b->button_id() == button_id.str(); }))
            continue;
        create_level_button(id, button_id);
    }
    // Kept buttons get new tooltips too, because the text follows the level's current action and
    // its saved game, which can change while the level stays playable.
    for (const LevelButtonPtr& button : buttons)
        build_level_tooltip(*button);
}

void CampaignScreen::create_level_button(const core::LevelId& level_id,
                                         const BasicStrDup<char>& button_id) {
    auto button = boost::make_shared<LevelButton>(control(), level_button_node(button_id),
                                                  button_id.str(), level_id);
    LevelButton* raw = button.get();
    // The handler holds a plain pointer: a shared one stored inside the button would make the
    // button own itself and never be freed.
    button->set_on_click([this, raw] { on_level_click(*raw); });
    button->set_enabled(true);
    button->set_shown(true);
    m->buttons.push_back(button);
}

// Stacks the description and, when a saved game gives a count, a line with the objects left, then
// replaces the button's tooltip.
void CampaignScreen::build_level_tooltip(LevelButton& button) {
    auto content = boost::make_shared<lib::ControlsArray>();
    auto description =
        boost::make_shared<popcap::StaticText>(tooltip_node + "/level_description/StaticText");
    description->set_text(level_tooltip_text(button));
    // Wrapped where the game's other tooltips wrap.
    description->set_dimensions({popcap::default_tooltip_text_width(), 768});
    description->fit_to_text();
    const math::Dimensions2<int> size = description->dimensions();
    content->add(description, {0, 0, size.width, size.height});
    popcap::Skin* language = popcap::skin();
    core::Session* s = m->session(screen_system());
    if (language && s && language->text_exists(objs_left_key) &&
        s->saved_game_exists(button.level_id())) {
        const std::int32_t left = saved_objs_left(button.level_id());
        // Zero is a real count and is shown; only a negative value means that there is nothing to
        // tell.
        if (left >= 0) {
            auto count =
                boost::make_shared<popcap::StaticText>(tooltip_node + "/objs_left/StaticText");
            count->set_text(
                language->text_with_values(objs_left_key, {{L"%value%", std::to_wstring(left)}}));
            count->set_dimensions({popcap::default_tooltip_text_width(), 768});
            count->fit_to_text();
            const int top = content->dimensions().height;
            const math::Dimensions2<int> own = count->dimensions();
            content->add(count, {0, top, own.width, top + own.height});
        }
    }
    button.set_tooltip(boost::make_shared<popcap::Tooltip>(tooltip_node, content));
}

// Gives -1 when there is no session or no saved game for the level, which build_level_tooltip
// takes as no line to show.
std::int32_t CampaignScreen::saved_objs_left(const core::LevelId& id) {
    core::Session* s = m->session(screen_system());
    if (!s || !s->saved_game_exists(id))
        return -1;
    return m->saved_games.objs_left(id, s->level_save_path(id));
}

int CampaignScreen::saved_game_reads() const {
    return m->saved_games.reads();
}

// Prefers a text for the level's current action and falls back to the level's general one. For
// button id "b" and action index 2 it tries the key ending in levels/b/tooltip/level_action_2,
// then the one ending in levels/b/tooltip.
std::wstring CampaignScreen::level_tooltip_text(const LevelButton& button) const {
    popcap::Skin* language = popcap::skin();
    if (!language)
        return std::wstring();
    core::CampaignProgressBase* progress = m->progress(screen_system());
    const std::string base = campaign_node + "/levels/" + button.button_id() + "/tooltip";
    if (progress) {
        const std::string step =
            base + "/level_action_" +
            std::to_string(progress->level_action_curr_index(button.level_id()));
        if (language->text_exists(step))
            return language->text(step);
    }
    return language->text(base);
}

void CampaignScreen::on_level_click(const LevelButton& button) {
    core::CampaignPlayer* player = m->player(screen_system());
    // Clicks count only for a current player whose game_mode is 0. Automatic starts call start
    // directly and do not pass this check.
    if (!player || player->game_mode() != 0)
        return;
    start(button.level_id());
}

void CampaignScreen::set_level_starter(const LevelStarter& starter) {
    m->starter = starter;
}

// The one way into a level. While a starter is set the runner is not even created; with neither a
// starter nor a controller the call does nothing.
void CampaignScreen::start(const core::LevelId& id) {
    if (m->starter) {
        // Called through a copy, so the starter may replace itself with set_level_starter during
        // the call without destroying the function being run.
        const LevelStarter starter = m->starter;
        starter(id);
    } else if (CampaignManager* levels = runner()) {
        levels->start_level(id);
    }
}

// Asks before leaving: the map stays until on_game_break_button gets the answer.
void CampaignScreen::on_back_button() {
    SessionControllerBase* controller = session_controller_of(screen_system());
    if (!controller)
        return;
    controller->push_modal_screen(GameBreakScreen::create(
        screen_system(), [this](GameBreakScreen::ButtonId id) { on_game_break_button(id); }));
}

void CampaignScreen::on_game_break_button(std::int32_t answer) {
    SessionControllerBase* controller = session_controller_of(screen_system());
    if (!controller)
        return;
    // The break screen is on top and goes first, whatever the answer. For exit the second pop then
    // removes the map itself; an answer that is neither exit nor options just returns to the map.
    controller->pop_screen();
    if (answer == GameBreakScreen::exit)
        controller->pop_screen();
    else if (answer == GameBreakScreen::options)
        // Whichever button answers, the options close.
        controller->push_modal_screen(OptionsScreen::create(
            screen_system(), [controller](OptionsScreen::ButtonId) { controller->pop_screen(); }));
}

void CampaignScreen::on_diary() {
    if (SessionControllerBase* controller = session_controller_of(screen_system()))
        controller->push_modal_screen(DiaryScreen::create(screen_system()));
}

// Leaves the map at once, without the question that on_back_button asks.
void CampaignScreen::on_back() {
    LevelMapScreen::on_back();
    if (SessionControllerBase* controller = session_controller_of(screen_system()))
        controller->pop_screen();
}

// False when nothing is playable or when the chapter's automatic level is still waiting to be
// played. With a and b playable, an automatic level a gives false, while an automatic level c, or
// none, gives true.
bool CampaignScreen::may_show_campaign_button() {
    const std::vector<core::LevelId> playable = m->playable(screen_system());
    if (playable.empty())
        return false;
    const core::ChapterDescriptor* chapter = m->chapter(screen_system());
    if (!chapter)
        return true;
    const core::LevelId& automatic = chapter->start_level_auto();
    return automatic.empty() || !contains(playable, automatic);
}

// Does nothing unless the pictures are out of date or the caller forces it. With in_thread it
// returns before the new pictures are in place, yet the flag is lowered at once so on_calculate
// does not load them a second time.
void CampaignScreen::update_backgrounds(bool force, bool in_thread) {
    if (!m->backgrounds_dirty && !force)
        return;
    if (in_thread) {
        // The progress is the main thread's: the names are taken here, only the loading is
        // the worker's.
        const std::string name = m->chapter_background(screen_system());
        const std::string path = m->chapter_animation(screen_system());
        m->join_finished();
        auto done = boost::make_shared<std::atomic<bool>>(false);
        // Name, path and flag are captured by value, since the locals are gone before the worker
        // ends. It also uses this, which is why the destructor joins it.
        std::thread worker([this, name, path, done] {
            os::unpin_current_thread();
            os::set_current_thread_priority(os::ThreadPriority::below_normal);
            apply_background(name);
            apply_animation(path);
            *done = true;
        });
        m->updaters.push_back({std::move(worker), done});
    } else {
        update_background();
        update_animation();
    }
    m->backgrounds_dirty = false;
}

void CampaignScreen::update_background() {
    apply_background(m->chapter_background(screen_system()));
}

void CampaignScreen::update_animation() {
    apply_animation(m->chapter_animation(screen_system()));
}

// Runs on the main thread or on a worker. The lock is held through the loading, so drawing waits
// and does not meet a new name with an old picture.
void CampaignScreen::apply_background(const std::string& name) {
    std::lock_guard<std::recursive_mutex> lock(map_lock());
    if (name == m->background_name)
        return;
    // Noted before loading, so a picture that fails to load is not tried again on each call, only
    // after the name has changed. An empty name takes the picture away.
    m->background_name = name;
    m->background = name.empty() ? nullptr : m->load_picture(backgrounds_folder + name);
}

// Follows the same pattern as apply_background; an empty path takes the animation off the
// renderer, which itself stays.
void CampaignScreen::apply_animation(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lock(map_lock());
    if (!m->animation || path == m->animation_path)
        return;
    m->animation_path = path;
    m->animation->set_animation(path.empty() ? nullptr : m->images.load_a3d(path, true));
}

void CampaignScreen::join_updaters() {
    m->join_all();
}

// Continues the level in progress when the map was opened with autostart, then handles the
// developer's start settings. It relies on running before on_activated, which clears autostart.
void CampaignScreen::start_show_effect() {
    LevelMapScreen::start_show_effect();
    core::CampaignProgressBase* progress = m->progress(screen_system());
    if (m->autostart && progress)
        start(core::LevelId(progress->level_id_curr()));
    const std::string game_action = synced(config_start_game_action);
    const std::string level_id = synced(config_start_level_id);
    // A level in progress wins over the developer's settings, and it does not use up their single
    // run.
    if ((game_action.empty() && level_id.empty()) || development_start_done ||
        m->level_in_progress(screen_system()))
        return;
    // The action setting wins when both are filled. It has no level of its own, so the campaign is
    // asked to add one, and an empty id back means that nothing is started.
    if (!game_action.empty()) {
        core::Session* s = m->session(screen_system());
        core::CampaignBase* campaign = s ? s->campaign() : nullptr;
        const core::LevelId added =
            campaign ? campaign->add_game_action_level(game_action) : core::LevelId();
        if (!added.empty())
            start(added);
    } else {
        start(core::LevelId(level_id.c_str()));
    }
    development_start_done = true;
}

// Refreshes the map when it comes to the front, then starts at most one level by itself. The order
// of choice is the chapter's automatic level, the first level after a finished campaign, and the
// setting that plays everything through.
void CampaignScreen::on_activated() {
    LevelMapScreen::on_activated();
    popcap::ScreenSystem* system = screen_system();
    if (m->autostart) {
        // The level in progress is already being continued above the map.
        m->autostart = false;
        hide();
    } else {
        set_visible(true);
        if (!m->level_in_progress(system)) {
            // Refreshed here and the flags lowered, so the map already shows the new state when it
            // appears and on_calculate does not repeat the work.
            update_level_buttons();
            m->buttons_dirty = false;
            update_background();
            update_animation();
            m->backgrounds_dirty = false;
            popcap::Skin* language = popcap::skin();
            std::string plane_path;
            // Held only to the end of this block, so the starts further down run without it.
            std::lock_guard<std::recursive_mutex> lock(map_lock());
            if (!m->plane && language &&
                language->try_string_value(plane_node, "file_path", plane_path)) {
                m->plane = m->load_picture(plane_path);
                m->plane_at = language->position(plane_node);
            }
        }
    }
    if (m->level_in_progress(system))
        return;
    const std::vector<core::LevelId> playable = m->playable(system);
    if (const core::ChapterDescriptor* chapter = m->chapter(system)) {
        const core::LevelId automatic = chapter->start_level_auto();
        if (!automatic.empty() && !contains(m->auto_started, automatic) &&
            contains(playable, automatic)) {
            // Recorded before the start, so a further activation caused by the start itself would
            // not launch the level again.
            m->auto_started.push_back(automatic);
            start(automatic);
            return;
        }
    }
    // Raised by the runner's campaign-finished handler and used up here. If nothing is playable
    // yet, it stays raised for a later activation.
    if (m->campaign_complete && !playable.empty()) {
        m->campaign_complete = false;
        start(playable.front());
        return;
    }
    if (synced(config_play_all_game_actions) && !playable.empty())
        start(playable.front());
}

// Each frame collects finished workers, redoes what is flagged as out of date and moves the
// animation and buttons on. It also closes the map once no level is left to play.
void CampaignScreen::on_calculate(float dt) {
    LevelMapScreen::on_calculate(dt);
    std::lock_guard<std::recursive_mutex> lock(map_lock());
    m->join_finished();
    if (m->buttons_dirty) {
        update_level_buttons();
        m->buttons_dirty = false;
    }
    if (m->backgrounds_dirty) {
        update_background();
        update_animation();
        m->backgrounds_dirty = false;
    }
    m->animation->update(dt);
    for (const LevelButtonPtr& button : m->buttons)
        button->fade(dt);
    popcap::ScreenSystem* system = screen_system();
    // pop_screen takes no screen to remove, so the map must be on top with no change queued, or
    // another screen would go in its place.
    if (m->playable(system).empty() && system && system->is_queue_empty() &&
        system->top_screen() == this) {
        if (SessionControllerBase* controller = session_controller_of(system)) {
            controller->pop_screen();
            // Pushed after the pop, so the results take the map's place instead of lying over it.
            if (show_best_results_after_campaign())
                controller->push_modal_screen(BestResultsScreen::create(system));
        }
        hide();
    }
}

// Draws from back to front: background, animation, the base screen, level buttons, the plane above
// them, caption and brackets. The lock keeps a worker from swapping the background between the
// test and the drawing.
void CampaignScreen::on_screen_control_draw(Sexy::Graphics* g) {
    std::lock_guard<std::recursive_mutex> lock(map_lock());
    if (g && m->background)
        g->DrawImage(m->background.get(), 0, 0);
    if (g && m->animation->has_animation())
        m->animation->draw(*g);
    LevelMapScreen::on_screen_control_draw(g);
    if (!g)
        return;
    for (const LevelButtonPtr& button : m->buttons)
        button->draw(*g);
    if (m->plane)
        g->DrawImage(m->plane.get(), m->plane_at.x, m->plane_at.y);
    if (m->has_caption)
        m->caption->draw(g);
    draw_brackets(*g);
    if (synced(config_debug_out))
        draw_screen_data_debug(g);
}

// Puts a bracket on each side of an activated back or diary button. It loads through the shared
// image cache, so it relies on the lock its caller holds.
void CampaignScreen::draw_brackets(Sexy::Graphics& g) {
    const boost::shared_ptr<Sexy::Image> left = m->images.load_image(bracket_left);
    const boost::shared_ptr<Sexy::Image> right = m->images.load_image(bracket_right);
    const bool frames = synced(config_draw_control_rect);
    for (popcap::ImageTextPushButton* button : {m->back.get(), m->diary.get()}) {
        if (!button->is_visible())
            continue;
        const math::Point2<int> at = button->position();
        const math::Dimensions2<int> size = button->dimensions();
        if (left && right && button->is_activated()) {
            // Centres the bracket on the button's height: for a button at y 700 and 40 high with a
            // bracket 60 high, y is 690, ten above and ten below. The right one uses the same y,
            // so both pictures need equal heights.
            const int y = at.y - (left->GetCelHeight() - size.height) / 2;
            g.DrawImage(left.get(), at.x - left->GetCelWidth(), y);
            g.DrawImage(right.get(), at.x + size.width, y);
        }
        if (frames) {
            g.SetColor(Sexy::Color(255, 255, 255));
            g.DrawRect(at.x, at.y, size.width - 1, size.height - 1);
        }
    }
}

CampaignManager* CampaignScreen::runner() {
    // Made with the first level started: only then are its preloads and packets needed, and
    // only then must the application's screen-data loader exist.
    if (!m->runner)
        if (SessionControllerBase* controller = session_controller_of(screen_system())) {
            // The host is moved out, which works once. That is enough, because the runner then
            // stays until the destructor.
            m->runner = std::make_unique<CampaignManager>(*controller, std::move(m->runner_host),
                                                          m->runner_loader);
            // These handlers only raise flags and leave the refresh to the map's own calls, so no
            // buttons or pictures change in the middle of the runner's work.
            m->runner->set_level_finished_handler([this] {
                m->buttons_dirty = true;
                m->backgrounds_dirty = true;
            });
            m->runner->set_campaign_finished_handler([this] { m->campaign_complete = true; });
        }
    return m->runner.get();
}

popcap::ImageTextPushButton& CampaignScreen::back_button() {
    return *m->back;
}

popcap::ImageTextPushButton& CampaignScreen::diary_button() {
    return *m->diary;
}

popcap::TextSpot& CampaignScreen::caption() {
    return *m->caption;
}

popcap::a3d::AnimationRender& CampaignScreen::animation() {
    return *m->animation;
}

const std::string& CampaignScreen::background_name() const {
    return m->background_name;
}

const std::string& CampaignScreen::animation_path() const {
    return m->animation_path;
}

// Gives a shared pointer copied under the lock, so the caller's picture stays alive even if a
// worker replaces the map's own right after.
boost::shared_ptr<Sexy::Image> CampaignScreen::background() const {
    std::lock_guard<std::recursive_mutex> lock(map_lock());
    return m->background;
}

bool CampaignScreen::campaign_complete() const {
    return m->campaign_complete;
}

} // namespace tarvo::game::gui

/*
 * Turns a campaign level into a loop driven by screen callbacks. start_level makes a level
 * current, next_action reads the current index from the progress object and run opens the matching
 * screen; that screen's end callback reaches action_done, which records the action and calls
 * next_action again. An index outside the level's actions leads to level_over, which picks another
 * level or stops. The position lives in the progress object, while Impl keeps the skip stage, the
 * preload list and the waiting flag. Its callbacks capture the Impl or the manager, so they are
 * valid only while the manager lives.
 */
#include "Gui/frontend/CampaignManager.h"

#include "Core/CampaignKinds.h"
#include "Core/CampaignProgressBase.h"
#include "Gui/game/screen/LevelLaunchData.h"
#include "Gui/screens/SessionController.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/log/Log.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"
#include "platform/os/MessageBox.h"
#include "popcap/BasicScreen.h"
#include "popcap/ScreenDataBasic.h"
#include "popcap/ScreenDataRequests.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <exception>
#include <vector>

namespace tarvo::game {

// next_action runs an action only while skip_stage is below this number. After a hurried dialog
// (2), scenario actions (1) and dialogs (2) are passed over, while comics (3), animations (4) and
// games (5) still play. The highest stage a hurried close sets is 4, so stage 5 is out of reach of
// skipping.
int level_action_stage(std::int32_t type) {
    switch (type) {
    case core::LevelActionDescriptor::dialog:
        return 2;
    case core::LevelActionDescriptor::scenario_action:
        return 1;
    case core::LevelActionDescriptor::mini_game:
    case core::LevelActionDescriptor::game:
        return 5;
    case core::LevelActionDescriptor::comics:
        return 3;
    case core::LevelActionDescriptor::animation_a3d:
        return 4;
    default:
        // skip_stage does not fall below 0, so an action of stage 0 fails the test in next_action
        // and is completed without being run.
        return 0;
    }
}

namespace {

popcap::ConfigValueReadOnly<bool> config_skip_dialogs("debug/@skip_dialogs", false);
using popcap::config_play_all_game_actions;
popcap::ConfigValueReadOnly<bool> config_skip_level_game_actions("debug/@skip_level_game_actions",
                                                                 false);
using popcap::config_start_level_id;

using Type = core::LevelActionDescriptor::Type;

// Null when the action carries no data or data of another class than its type implies. The run
// functions turn that into refused, and preloading passes over it.
template <class T> const T* action_data(const core::LevelActionDescriptor& action) {
    return dynamic_cast<const T*>(action.data.get());
}

} // namespace

// Holds the runner's state and all of its steps; the outer class forwards to it.
class CampaignManager::Impl {
public:
    using ScreenPtr = LevelActionHost::ScreenPtr;
    using DataPtr = LevelActionHost::DataPtr;

    // A null host or loader selects the default. The parameter is called h because the member host
    // is built from it, and list comes after host in the declarations.
    Impl(CampaignManager& owner, gui::SessionControllerBase& controller,
         std::unique_ptr<LevelActionHost> h, gui::ScreenDataLoader* loader)
        : owner(owner), controller(controller),
          host(h ? std::move(h) : std::make_unique<LevelActionHost>(controller)),
          list(loader ? std::make_unique<gui::ScreenDataRequests>(*loader)
                      : std::make_unique<gui::ScreenDataRequests>()) {}

    core::CampaignProgressBase* progress() const { return host->progress(); }

    // Without a campaign this is the shared empty list, so a caller sees a level with no actions
    // and needs no null check.
    const core::LevelActions& level_actions(const core::LevelId& level) const {
        core::CampaignBase* campaign = host->campaign();
        return campaign ? campaign->level_actions(level) : core::empty_level_actions();
    }

    // The index may come from a packet, so both ends are checked; the sign is tested first because
    // a negative value cast to size_t would become huge. The pointer refers into the campaign's
    // own list and is not owned here.
    const core::LevelActionDescriptor* action_at(const core::LevelActionID& id) const {
        const core::LevelActions& actions = level_actions(id.level_id);
        if (id.level_action_index < 0 || std::size_t(id.level_action_index) >= actions.size())
            return nullptr;
        return &actions[std::size_t(id.level_action_index)];
    }

    core::LevelActionID current_action() const {
        core::CampaignProgressBase* p = progress();
        if (!p)
            return {};
        const core::LevelId level = p->level_id_curr();
        return {level, level.empty() ? 0 : p->level_action_curr_index(level)};
    }

    // A level other than the one the list serves drops the list; the same one keeps its jobs.
    void serve_level(const core::LevelId& id) {
        if (id == level_id) {
            list->forget_users();
        } else {
            list->clear();
            level_id = id;
        }
    }

    void start_level(const core::LevelId& id) {
        core::CampaignProgressBase* p = progress();
        if (id.empty() || !p)
            return;
        // The list must serve the new level before next_action runs, since that call may already
        // queue preloads; clearing afterwards would drop them.
        serve_level(id);
        // A hurried close in an earlier level must not hide the story actions of this one.
        skip_stage = 0;
        p->set_level_curr(id);
        next_action();
    }

    // Finds the action from the progress object on each call, so whoever calls this must have
    // recorded the finished action first, or the same one runs again. It returns as soon as a
    // screen is up, and that screen's callback continues the loop.
    void next_action() {
        // A continuation still parked on the screen-change effect is withdrawn here. Without this,
        // a start_level made during the wait would be followed by a second next_action when the
        // effect covers the screen.
        if (waiting) {
            host->set_covered_callback({});
            waiting = false;
        }
        core::CampaignProgressBase* p = progress();
        if (!p)
            return;
        const core::LevelId level = p->level_id_curr();
        if (level.empty())
            return;
        const core::LevelActions& actions = level_actions(level);
        const std::int32_t a = p->level_action_curr_index(level);
        if (a >= 0 && std::size_t(a) < actions.size()) {
            const core::LevelActionID id{level, a};
            const core::LevelActionDescriptor& action = actions[std::size_t(a)];
            log_info_channel.record() << "level_action start, type = " << action.type << std::endl;
            const int r = level_action_stage(action.type);
            if (skip_stage < r) {
                // True means that run has dealt with the action: a screen is up, the action was
                // refused, or a damaged level was reported. In the refused case action_done has
                // already been called, so completing it here as well would complete the following
                // action too.
                if (run(id, action))
                    return;
            } else if (action.type == Type::scenario_action) {
                // A skipped scenario action still leaves its diary record.
                if (const auto* data = action_data<core::LevelActionData_ScenarioAction>(action))
                    if (host->has_sub_quest(data->id)) {
                        skip_stage = std::max(skip_stage, 1);
                        add_diary_record(data->id);
                    }
            }
            // Reached for skipped and switched-off actions. action_done calls next_action in turn,
            // so a row of such actions is worked through in nested calls until one opens a screen
            // or the level ends.
            action_done(true);
            return;
        }
        level_over(level);
    }

    // False when a switch turns the action off (it then counts as done).
    bool run(const core::LevelActionID& id, const core::LevelActionDescriptor& action) {
        // This switch turns off dialogs, scenario actions, mini-games and comics together.
        // Animations stay on, and a game action depends on its own switch alone.
        const bool play_all = config_play_all_game_actions.value();
        bool on = true;
        switch (action.type) {
        case Type::dialog:
            on = !config_skip_dialogs.value() && !play_all;
            break;
        case Type::scenario_action:
        case Type::mini_game:
        case Type::comics:
            on = !play_all;
            break;
        case Type::game:
            on = !config_skip_level_game_actions.value();
            break;
        default:
            break;
        }
        // Leaving here comes before the preload and the start notice, so the progress object is
        // not told of a start for an action that is switched off.
        if (!on)
            return false;
        // For a game action the preload is triggered by the level_action packet instead, through
        // on_level_action.
        if (action.type != Type::game)
            preload_following(id);
        if (core::CampaignProgressBase* p = progress())
            p->on_level_action_start(id.level_id, id.level_action_index);
        switch (action.type) {
        case Type::dialog:
            run_dialog(id, action_data<core::LevelActionData_Dialog>(action));
            break;
        case Type::scenario_action:
            run_scenario_action(id, action_data<core::LevelActionData_ScenarioAction>(action));
            break;
        case Type::mini_game:
            run_mini_game(id, action_data<core::LevelActionData_MiniGame>(action));
            break;
        case Type::game:
            run_game(id, action_data<core::LevelActionData_Game>(action));
            break;
        case Type::comics:
            run_comics(id, action_data<core::LevelActionData_Comics>(action));
            break;
        case Type::animation_a3d:
            run_animation(id, action_data<core::LevelActionData_animation_a3d>(action));
            break;
        default:
            refused(id, "an action of an unknown type");
            break;
        }
        return true;
    }

    // The list's screen of the data; a load or a build that raises gives none (logged, and its
    // reason in error when asked).
    ScreenPtr screen_of(const core::LevelActionID& id, const DataPtr& data,
                        std::string* error = nullptr) {
        // Null data is not logged and leaves error as it was, so the caller has to report the
        // missing screen itself.
        if (!data)
            return {};
        try {
            return list->create_screen(data);
        } catch (const std::exception& e) {
            log_error_channel.record()
                << "Level " << id.level_id.str() << ", action " << id.level_action_index << ": "
                << data->describe() << " does not load: " << e.what() << std::endl;
            if (error)
                *error = e.what();
        }
        return {};
    }

    // The level screen once its data is loaded. A level whose files are damaged is passed by
    // for a player; its author ("debug/@cheating") is shown the file and the reason instead,
    // and the level stays where it was, its action not done.
    void show_level(const core::LevelActionID& id, const DataPtr& data, const std::string& fname) {
        std::string error;
        if (ScreenPtr screen = screen_of(id, data, &error)) {
            controller.push_screen(screen);
            return;
        }
        popcap::config_debug_cheating.sync();
        if (!popcap::config_debug_cheating.value())
            return refused(id, "the level \"" + fname + "\" gives no screen");
        log_error_channel.record() << "Level " << id.level_id.str()
                                   << " is damaged and not opened: " << error << std::endl;
        // No action_done here, unlike the refused path: the loop stops and the progress index
        // still points at this action.
        gui::show_damaged_level(fname, error);
    }

    // The player must never be stuck on an action whose screen cannot be shown: it is logged
    // and counts as done.
    void refused(const core::LevelActionID& id, const std::string& what) {
        log_error_channel.record()
            << "Level " << id.level_id.str() << ", action " << id.level_action_index << ": " << what
            << "; the action counts as done" << std::endl;
        action_done(true);
    }

    // Called from next_action once the progress object and the level id are known to exist. The
    // level is reported complete first, because the open levels and the complete flags read below
    // depend on it.
    void level_over(const core::LevelId& previous) {
        core::CampaignProgressBase* p = progress();
        p->on_level_complete(previous);
        const std::vector<core::LevelId> open = p->levels_active();
        // No open level means the campaign is over. This branch returns before level_finished, so
        // only one of the two handlers runs for a level.
        if (open.empty()) {
            host->show_exit_image();
            if (campaign_finished)
                campaign_finished();
            return;
        }
        if (level_finished)
            level_finished();
        auto* groups =
            dynamic_cast<const core::campaign::CampaignLevelsGroupInterface*>(host->campaign());
        // A campaign without level groups gives no next level here; the runner stays idle until
        // start_level is called.
        if (!groups)
            return;
        const std::vector<core::LevelId> ids = groups->group_level_ids(groups->group_id(previous));
        const auto at = std::find(ids.begin(), ids.end(), previous);
        // The search begins at the level just played and wraps round its group. With four levels
        // and the previous one at index 2, the order tried is 2, 3, 0, 1, and the first one not
        // complete is taken. A level not found in its group starts the search at 0.
        const std::size_t from = at == ids.end() ? 0 : std::size_t(at - ids.begin());
        core::LevelId chosen;
        for (std::size_t k = 0; k < ids.size() && chosen.empty(); ++k) {
            const core::LevelId& candidate = ids[(from + k) % ids.size()];
            if (!p->level_info(candidate).complete)
                chosen = candidate;
        }
        // Every level of the group is complete, though other levels are still open. Nothing is
        // started, and the choice is left to a later start_level.
        if (chosen.empty())
            return;
        serve_level(chosen);
        skip_stage = 0;
        p->set_level_curr(chosen);
        next_action();
    }

    // The common end of an action. With complete false the progress index is left alone, for cases
    // where the action was recorded earlier or is to be played again. The saved game of the level
    // is deleted either way.
    void action_done(bool complete) {
        core::CampaignProgressBase* p = progress();
        if (!p)
            return;
        const core::LevelId level = p->level_id_curr();
        host->delete_saved_game(level);
        if (complete && !level.empty())
            p->on_level_action_complete(level, p->level_action_curr_index(level));
        if (p->level_id_curr().empty())
            return;
        // The next screen is held back until the effect covers the current one. The waiting flag
        // lets next_action and the destructor know that a callback has to be withdrawn.
        if (host->change_effect_about_to_start()) {
            waiting = true;
            host->set_covered_callback([this] { next_action(); });
            return;
        }
        next_action();
    }

    void add_diary_record(const std::string& sub_quest) {
        core::DiaryRecord record;
        if (host->sub_quest_diary_record(sub_quest, record) && !record.lang_xml_path.empty())
            if (core::CampaignProgressBase* p = progress())
                p->add_diary_record(record);
    }

    // The action that follows, and the first later one of a higher stage (what a skip could
    // reach), unless the action is of the highest stage.
    void preload_following(const core::LevelActionID& id) {
        const core::LevelActionDescriptor* action = action_at(id);
        if (!action)
            return;
        // Suppose the current action is a dialog (2), followed by another dialog (2) and then a
        // game (5). The game at offset 2 is the first of a higher stage and is queued first, then
        // the dialog at offset 1. After a normal close the dialog is needed, after a hurried one
        // the game.
        const int c = level_action_stage(action->type);
        const core::LevelActions& actions = level_actions(id.level_id);
        std::int32_t queued = -1;
        if (c != 5) {
            for (std::size_t k = std::size_t(id.level_action_index) + 1; k < actions.size(); ++k)
                if (level_action_stage(actions[k].type) > c) {
                    queued = std::int32_t(k);
                    preload_action({id.level_id, queued});
                    break;
                }
        }
        const std::int32_t next = id.level_action_index + 1;
        // When the next action is itself the first of a higher stage, it has been queued above and
        // is not queued twice.
        if (next != queued && std::size_t(next) < actions.size())
            preload_action({id.level_id, next});
    }

    void preload_action(const core::LevelActionID& id) {
        const core::LevelActionDescriptor* action = action_at(id);
        if (!action)
            return;
        switch (action->type) {
        case Type::dialog:
            if (const auto* data = action_data<core::LevelActionData_Dialog>(*action)) {
                if (!data->background.empty())
                    list->enqueue(background_data(data->background));
                list->enqueue(host->dialog_data(data->id, false));
            }
            break;
        case Type::mini_game:
            if (const auto* data = action_data<core::LevelActionData_MiniGame>(*action))
                list->enqueue(host->mini_game_data(
                    std::int32_t(lib::mini_game_type_from_str(data->mini_game_type)), data->id));
            break;
        case Type::game:
            if (const auto* data = action_data<core::LevelActionData_Game>(*action))
                list->enqueue(game_screen_data(id, *data));
            break;
        case Type::animation_a3d:
            if (const auto* data = action_data<core::LevelActionData_animation_a3d>(*action))
                list->enqueue(host->animation_data(data->id));
            break;
        // Scenario actions and comics have no data to queue: the host builds their screens
        // directly when they run.
        default:
            break;
        }
    }

    // A dialog's backdrop: a level without level id, so the level screen plays no level flow.
    DataPtr background_data(const std::string& background) {
        return host->game_data(boost::make_shared<gui::LevelLaunchData>(background), {}, {}, {},
                               {});
    }

    DataPtr game_screen_data(const core::LevelActionID& id,
                             const core::LevelActionData_Game& data) {
        // The hooks follow the order of game_data: won, failed, completion screens closed, leave.
        // A win therefore arrives in two steps, recorded by the first hook and continued by the
        // third.
        return host->game_data(
            boost::make_shared<gui::LevelLaunchData>(id, data.fname), [this] { on_level_won(); },
            [this] { on_level_failed(); }, [this] { on_level_screens_closed(); },
            [this] { on_leave_level(true); });
    }

    void run_game(const core::LevelActionID& id, const core::LevelActionData_Game* data) {
        if (!data)
            return refused(id, "a game action without data");
        const DataPtr screen_data = game_screen_data(id, *data);
        if (!screen_data)
            return refused(id, "no level screen for \"" + data->fname + "\"");
        // State 2 builds the level screen at once. In state 0 the data is queued first and then
        // shares the path of the remaining states, where a loading screen is pushed and its
        // callback calls show_level. The callback keeps its own copy of the file name and a shared
        // hold on the data.
        switch (list->state(screen_data)) {
        case 2:
            show_level(id, screen_data, data->fname);
            return;
        case 0:
            list->enqueue(screen_data);
            [[fallthrough]];
        default:
            if (ScreenPtr loading = host->loading_screen(
                    *list, screen_data, [this, id, screen_data, fname = data->fname] {
                        show_level(id, screen_data, fname);
                    }))
                controller.push_screen(loading);
            else
                refused(id, "no loading screen for the level \"" + data->fname + "\"");
            return;
        }
    }

    void run_dialog(const core::LevelActionID& id, const core::LevelActionData_Dialog* data) {
        if (!data)
            return refused(id, "a dialog action without data");
        bool background_shown = false;
        // The backdrop is optional: if it cannot be built, the dialog is still shown without it.
        // It is pushed before the dialog so that it lies underneath.
        if (!data->background.empty()) {
            ScreenPtr background = screen_of(id, background_data(data->background));
            if (background && host->make_background(background)) {
                controller.push_screen(background);
                background_shown = true;
            }
        }
        ScreenPtr dialog =
            screen_of(id, host->dialog_data(data->id, host->has_pending_screen_change()));
        if (dialog && host->set_dialog_finished(dialog, [this, background_shown](bool hurried) {
                on_dialog_finished(background_shown, hurried);
            })) {
            controller.push_modal_screen(dialog);
            return;
        }
        // Without a dialog nobody would close the backdrop later, so it is taken down before
        // refused moves on to the next action.
        if (background_shown)
            controller.pop_screen();
        refused(id, "no dialog \"" + data->id + "\"");
    }

    void run_scenario_action(const core::LevelActionID& id,
                             const core::LevelActionData_ScenarioAction* data) {
        if (!data)
            return refused(id, "a scenario action without data");
        // Copied because the callbacks run after this function has returned and need the id for
        // the diary record.
        const std::string sub_quest = data->id;
        ScreenPtr screen;
        if (host->has_sub_quest(sub_quest))
            screen = host->scenario_action_screen(
                sub_quest, data->image,
                [this, sub_quest] { on_scenario_action_finished(sub_quest, false, true); },
                [this, sub_quest] { on_scenario_action_finished(sub_quest, true, true); });
        if (!screen)
            return refused(id, "no scenario action \"" + sub_quest + "\"");
        controller.push_screen(screen);
    }

    void run_mini_game(const core::LevelActionID& id, const core::LevelActionData_MiniGame* data) {
        if (!data)
            return refused(id, "a mini-game action without data");
        const int type = lib::mini_game_type_from_str(data->mini_game_type);
        ScreenPtr screen;
        // A type number at or past the limit asks for no data, so the screen stays null and the
        // action ends in refused.
        if (type < lib::mini_game_types_num)
            screen = screen_of(id, host->mini_game_data(std::int32_t(type), data->id));
        if (screen &&
            host->set_mini_game_callbacks(
                screen, [this] { on_mini_game_complete(); }, [this] { on_leave_level(false); })) {
            controller.push_modal_screen(screen);
            return;
        }
        refused(id, "the mini-game \"" + data->id + "\" of type \"" + data->mini_game_type +
                        "\" is refused");
    }

    void run_comics(const core::LevelActionID& id, const core::LevelActionData_Comics* data) {
        if (!data)
            return refused(id, "a comics action without data");
        // The finish callback carries no hurried flag, so comics leave skip_stage as it was. After
        // a hurried dialog (2) and a comics (3) that played, a following dialog is still skipped.
        ScreenPtr screen = host->comics_screen(data->images_folder, data->fragments_skin_path,
                                               [this] { action_done(true); });
        if (!screen)
            return refused(id, "no comics in \"" + data->images_folder + "\"");
        controller.push_screen(screen);
    }

    void run_animation(const core::LevelActionID& id,
                       const core::LevelActionData_animation_a3d* data) {
        if (!data)
            return refused(id, "an animation action without data");
        ScreenPtr screen = screen_of(id, host->animation_data(data->id));
        if (screen && host->set_animation_finished(
                          screen, [this](bool hurried) { on_animation_finished(hurried); })) {
            controller.push_screen(screen);
            return;
        }
        refused(id, "no animation \"" + data->id + "\"");
    }

    // A normal close resets the stage to 0, so later story actions play again. A hurried one can
    // only raise it: with 2 from a dialog, a hurried animation gives max(2, 4) = 4, and comics are
    // then skipped as well.
    void hurry(bool hurried, int stage) { skip_stage = hurried ? std::max(skip_stage, stage) : 0; }

    void on_dialog_finished(bool background_shown, bool hurried) {
        hurry(hurried, 2);
        // The backdrop must go before action_done, which may push the next screen at once; popping
        // afterwards would hit that new screen.
        if (background_shown)
            controller.pop_screen();
        action_done(true);
    }

    void on_scenario_action_finished(const std::string& sub_quest, bool hurried, bool go_on) {
        hurry(hurried, 1);
        // The diary record is added however the screen was closed, matching the skipped case in
        // next_action.
        add_diary_record(sub_quest);
        if (go_on)
            action_done(true);
    }

    void on_mini_game_complete() {
        skip_stage = 0;
        action_done(true);
    }

    // Leaving reports the current level to the progress object but does not call next_action, so
    // no further action starts. The level screen passes true to have its screen popped here; the
    // mini-game's close callback passes false.
    void on_leave_level(bool pop) {
        if (core::CampaignProgressBase* p = progress())
            p->on_level_complete(p->level_id_curr());
        if (pop)
            controller.pop_screen();
    }

    void on_animation_finished(bool hurried) {
        hurry(hurried, 4);
        action_done(true);
    }

    // Records the win while the level's screens are still open. The loop does not go on here;
    // on_level_screens_closed continues it.
    void on_level_won() {
        core::CampaignProgressBase* p = progress();
        if (!p)
            return;
        const core::LevelId level = p->level_id_curr();
        if (!level.empty())
            p->on_level_action_complete(level, p->level_action_curr_index(level));
        host->delete_saved_game(level);
        // Sent last, so a receiver that looks at the progress finds the win already recorded.
        packets.send(logic::GameAction(logic::GamePacketType::level_runner_notice));
    }

    void on_level_failed() {
        if (core::CampaignProgressBase* p = progress())
            host->delete_saved_game(p->level_id_curr());
    }

    void on_level_screens_closed() {
        skip_stage = 0;
        // False because on_level_won has already recorded a win. If that moved the index from 2 to
        // 3, passing true would also complete action 3, which nobody has played.
        action_done(false);
    }

    void on_level_action_complete() {
        core::CampaignProgressBase* p = progress();
        if (p)
            host->add_best_result(p->score(logic::score_kind_total));
    }

    void on_level_action(const logic::GameAction& packet) {
        // A packet that carries another kind of data is ignored. An index out of range is caught
        // by action_at inside preload_following.
        if (const auto* data = packet.data<logic::GameActionData_Value<core::LevelActionID>>())
            preload_following(data->value);
    }

    // Every open level but the one named is played through at once; stops at that level or
    // when a pass over the open levels changes nothing (a level without actions never ends).
    void debug_start(const std::string& stop_at) {
        core::CampaignProgressBase* p = progress();
        if (!p || stop_at.empty())
            return;
        std::vector<core::LevelId> open = p->levels_active();
        // Each pass works on a list of open levels taken beforehand; levels opened by completing
        // others are met in the next pass. The named level ends the run before any of its actions
        // is touched.
        while (!open.empty()) {
            bool changed = false;
            for (const core::LevelId& level : open) {
                if (level.str() == stop_at)
                    return;
                p->set_level_curr(level);
                const std::size_t count = level_actions(level).size();
                // The index is read again from the progress object after each completion, since
                // that object decides which action comes next. An index that stays the same ends
                // the loop for this level.
                for (std::int32_t a = p->level_action_curr_index(level);
                     a >= 0 && std::size_t(a) < count; a = p->level_action_curr_index(level)) {
                    p->on_level_action_complete(level, a);
                    changed = true;
                    if (p->level_action_curr_index(level) == a)
                        break; // the progress did not move on
                }
            }
            const std::vector<core::LevelId> again = p->levels_active();
            if (!changed && again == open) {
                log_warning_channel.record()
                    << "debug/@start_level_id: the level " << stop_at
                    << " does not open; the open levels have no actions left to complete"
                    << std::endl;
                return;
            }
            open = again;
        }
    }

    CampaignManager& owner;
    gui::SessionControllerBase& controller;
    std::unique_ptr<LevelActionHost> host;
    logic::GamePacketClient packets;
    Handler campaign_finished;
    Handler level_finished;
    // Declared after host, so it is destroyed before it.
    std::unique_ptr<gui::ScreenDataRequests> list;
    core::LevelId level_id;
    // True only while a callback of this runner is set on the screen-change effect.
    bool waiting = false;
    // 0 skips no known action type; otherwise actions whose stage is at or below this value are
    // completed without a screen.
    int skip_stage = 0;
};

CampaignManager::CampaignManager(gui::SessionControllerBase& controller,
                                 std::unique_ptr<LevelActionHost> host,
                                 gui::ScreenDataLoader* loader)
    : m(std::make_unique<Impl>(*this, controller, std::move(host), loader)) {
    // The sender is set before the subscriptions below, which are made through this client.
    m->packets.set_sender(m->host->packet_sender());
    m->packets.subscribe(
        logic::GamePacketType::level_action_complete,
        [this](const logic::GameAction& packet) { on_level_action_complete(packet); });
    m->packets.subscribe(logic::GamePacketType::level_action,
                         [this](const logic::GameAction& packet) { on_level_action(packet); });
    // Applied last, when the host, the list and the subscriptions are all in place. An empty value
    // makes debug_start return at once.
    config_start_level_id.sync();
    m->debug_start(config_start_level_id.value());
}

// The covered callback and the packet handlers capture this object or its Impl, so they are
// withdrawn before the members go. The effect's callback is cleared only when the runner itself
// has set it, which leaves one set by somebody else untouched.
CampaignManager::~CampaignManager() {
    if (m->waiting)
        m->host->set_covered_callback({});
    m->list->clear();
    m->packets.disconnect_all();
}

void CampaignManager::set_level_finished_handler(const Handler& handler) {
    m->level_finished = handler;
}

void CampaignManager::set_campaign_finished_handler(const Handler& handler) {
    m->campaign_finished = handler;
}

void CampaignManager::start_level(const core::LevelId& id) {
    m->start_level(id);
}

void CampaignManager::on_level_action_complete(const logic::GameAction&) {
    m->on_level_action_complete();
}

void CampaignManager::on_level_action(const logic::GameAction& packet) {
    m->on_level_action(packet);
}

int CampaignManager::skip_stage() const {
    return m->skip_stage;
}

// The reference belongs to the manager and ends with it. The list's contents are dropped when
// another level is started.
gui::ScreenDataRequests& CampaignManager::preload_list() {
    return *m->list;
}

LevelActionHost& CampaignManager::host() {
    return *m->host;
}

} // namespace tarvo::game

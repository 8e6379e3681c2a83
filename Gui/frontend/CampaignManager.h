#pragma once
// The level-action runner: plays a campaign level's actions (dialog, scenario action, mini-game,
// the level itself, comics, 3D animation) one after another, each on the screen that plays it,
// and records each in the current player's progress when its screen reports its end. While one
// action plays, the screens of those that may follow are preloaded. A hurried close of a story
// screen raises the skip stage, which completes the following story actions of the same or a
// lower stage without showing them. The campaign map and the trophy room own one each.
#include "Core/CampaignBase.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace tarvo::popcap {
class BasicScreen;
}
namespace tarvo::game::core {
class CampaignProgressBase;
struct DiaryRecord;
} // namespace tarvo::game::core
namespace tarvo::game::logic {
class GamePacketSender;
struct GameAction;
} // namespace tarvo::game::logic
namespace tarvo::game::gui {
class LevelLaunchData;
class ScreenDataBasic;
class ScreenDataLoader;
class ScreenDataRequests;
class SessionControllerBase;
} // namespace tarvo::game::gui

namespace tarvo::game {

// The skip stage of an action type: dialog 2, scenario action 1, mini-game and game 5, comics
// 3, 3D animation 4, any other 0.
int level_action_stage(std::int32_t type);

// What the runner reaches beyond its session controller: the session's campaign, progress and
// saves, and the screens it opens. The defaults work on the session of the controller and the
// real screens; tests override them with fakes.
class LevelActionHost {
public:
    using ScreenPtr = boost::shared_ptr<popcap::BasicScreen>;
    using DataPtr = boost::shared_ptr<gui::ScreenDataBasic>;
    using Callback = boost::function<void()>;
    using Finished = boost::function<void(bool hurried)>;

    explicit LevelActionHost(gui::SessionControllerBase& controller);
    virtual ~LevelActionHost();

    gui::SessionControllerBase& controller() const { return m_controller; }

    // The session's: null when there is none (a soft check).
    virtual core::CampaignBase* campaign();
    // The current profile's campaign player's progress; null without one.
    virtual core::CampaignProgressBase* progress();
    virtual logic::GamePacketSender* packet_sender();
    virtual void delete_saved_game(const core::LevelId& id);
    // One best-results entry of the current profile with that score.
    virtual void add_best_result(std::int32_t score);

    // Screen data the preload list queues and builds screens from (kinds 0, 2, 3, 1).
    virtual DataPtr dialog_data(const std::string& dialog_id, bool borders_open);
    virtual DataPtr mini_game_data(std::int32_t type, const std::string& id);
    virtual DataPtr animation_data(const std::string& animation_id);
    // The level screen's data with its four hooks: won, failed, completion screens closed,
    // leave for the map.
    virtual DataPtr game_data(const boost::shared_ptr<gui::LevelLaunchData>& launch,
                              const Callback& won, const Callback& failed,
                              const Callback& screens_closed, const Callback& leave);

    // The end hooks on screens the preload list built; false when the screen is not of that
    // kind (then it is not shown).
    virtual bool set_dialog_finished(const ScreenPtr& screen, const Finished& finished);
    virtual bool set_mini_game_callbacks(const ScreenPtr& screen, const Callback& complete,
                                         const Callback& close);
    virtual bool set_animation_finished(const ScreenPtr& screen, const Finished& finished);
    // A dialog's background: false when the screen is no level screen; else its root control
    // goes passive.
    virtual bool make_background(const ScreenPtr& screen);

    // Whether the dialog catalogue has the sub-quest; its dialog's diary record when it has
    // one with a non-empty path.
    virtual bool has_sub_quest(const std::string& id);
    virtual bool sub_quest_diary_record(const std::string& id, core::DiaryRecord& record);
    // The screens the runner builds itself; null when they cannot be built.
    virtual ScreenPtr scenario_action_screen(const std::string& id, const std::string& image,
                                             const Callback& closed,
                                             const Callback& closed_quickly);
    virtual ScreenPtr comics_screen(const std::string& images_folder,
                                    const std::string& fragments_skin_path,
                                    const Callback& finished);
    // "menu/LevelLoadingScreen" over the list: it leaves once the data is loaded, then loaded
    // runs (the runner builds the level screen).
    virtual ScreenPtr loading_screen(gui::ScreenDataRequests& list, const DataPtr& data,
                                     const Callback& loaded);
    // Shows the skin's "survival" exit-image screen, whose closing exits the application;
    // false when the skin has no such image.
    virtual bool show_exit_image();

    // Whether the screen stack has a change queued.
    virtual bool has_pending_screen_change();
    // Whether the screen-change effect is enabled, idle and about to cover a queued change; a
    // callback set here runs once the effect covers the screen (an empty one clears it).
    virtual bool change_effect_about_to_start();
    virtual void set_covered_callback(const Callback& callback);

private:
    gui::SessionControllerBase& m_controller;
};

class CampaignManager {
public:
    using Handler = boost::function<void()>;

    // host: null for the defaults over the controller; loader: null for the application's.
    // Subscribes to packets 32 and 82 on the host's packet bus, then applies
    // "debug/@start_level_id".
    explicit CampaignManager(gui::SessionControllerBase& controller,
                             std::unique_ptr<LevelActionHost> host = {},
                             gui::ScreenDataLoader* loader = nullptr);
    ~CampaignManager();
    CampaignManager(const CampaignManager&) = delete;
    CampaignManager& operator=(const CampaignManager&) = delete;

    void set_level_finished_handler(const Handler& handler);
    void set_campaign_finished_handler(const Handler& handler);

    // Starts or resumes the level at its next action; an empty id does nothing.
    void start_level(const core::LevelId& id);

    // Packet 32: one best-results entry with the progress's running total.
    void on_level_action_complete(const logic::GameAction& packet);
    // Packet 82 with the level's LevelActionID: preloads what may follow it.
    void on_level_action(const logic::GameAction& packet);

    int skip_stage() const;
    gui::ScreenDataRequests& preload_list();
    LevelActionHost& host();

    class Impl;

private:
    std::unique_ptr<Impl> m;
};

} // namespace tarvo::game

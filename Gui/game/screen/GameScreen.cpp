/*
 * Runs one level by forwarding to a GameDesktop that the private Impl_ owns. The constructor wires
 * the callbacks from the level data and then starts the level; after that on_calculate() drives
 * the desktop frame by frame. Requests for the menu, the pause and the failed screen come back
 * from the desktop through callbacks into Impl_, which pauses the desktop before it pushes a modal
 * screen. Pauses are counted, so a resume has to match its pause. The pause, options and restart
 * screens hold the desktop only weakly, because they may still be open when the level goes.
 */
#include "Gui/game/screen/GameScreen.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/game/screen/GameScreenData.h"
#include "Gui/hud/Interface.h"
#include "Gui/modal/ConfirmLevelRestartScreen.h"
#include "Gui/modal/GameBreakScreen.h"
#include "Gui/modal/GamePauseScreen.h"
#include "Gui/modal/MissionFailedScreen.h"
#include "Gui/modal/OptionsScreen.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/tasks/Mission.h"
#include "popcap/Sounds.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

namespace {

// Off by default, so a level pauses when its window loses the focus; on_calculate() reads it at
// the moment of that change.
popcap::ConfigValueReadOnly<bool>
    config_disable_pause_if_lost_focus("debug/@disable_pause_if_lost_focus", false);

const char* const level_failed_sound = "data/Sound/Game/game_level_failed";

LogChannel game_screen_log("Kestrel.BasicScreen", log_bit_info);

// Pushes nothing when there is no session controller, so callers need no check of their own.
void push_modal(const SessionControllerBase::ScreenPtr& screen) {
    if (SessionControllerBase* controller = session_controller())
        controller->push_modal_screen(screen);
}

// Names no screen to remove, so a button handler has to call it while its own modal screen is
// still the top one.
void pop() {
    if (SessionControllerBase* controller = session_controller())
        controller->pop_screen();
}

} // namespace

class GameScreen::Impl_ {
public:
    // The desktop is built on owner->control(), so the BasicScreen part of the owner must be
    // complete before this runs. The followup is a copy and does not depend on the data staying
    // alive.
    Impl_(GameScreen* owner, GameScreenData& data)
        : screen(owner), desktop(boost::make_shared<GameDesktop>(owner->control(), data)),
          failed_followup(data.level_failed) {
        desktop->set_position(math::Point2<int>(0, 0));
        desktop->set_dimensions(owner->control()->dimensions());
        // The three lambdas capture this without owning it, so the desktop may call them only
        // while this object lives.
        desktop->set_menu_callback([this] { open_menu(); });
        desktop->set_pause_callback([this] { pause(); });
        desktop->set_level_failed_callback([this] { on_level_failed(); });
    }
    // The followup is emptied first, so that nothing running while the desktop is torn down can
    // reach the level flow through on_level_failed().
    ~Impl_() {
        failed_followup.clear();
        desktop.reset();
    }

    void pause();
    void open_menu();
    void on_level_failed();
    void on_menu_button(GameBreakScreen::ButtonId id);
    void on_mission_failed_button(MissionFailedScreen::ButtonId id);

    GameScreen* screen;
    boost::shared_ptr<GameDesktop> desktop;
    bool had_focus = true;
    boost::function<void()> failed_followup;
};

// A desktop that is already paused gets neither a second pause nor a second screen, so the one
// resume() on closing balances the one pause() here.
void GameScreen::Impl_::pause() {
    if (desktop->is_paused())
        return;
    desktop->pause();
    boost::shared_ptr<GamePauseScreen> pause_screen =
        GamePauseScreen::create(screen->screen_system());
    boost::weak_ptr<GameDesktop> level = desktop;
    pause_screen->set_on_close([level] {
        if (const boost::shared_ptr<GameDesktop> d = level.lock())
            d->resume();
    });
    push_modal(pause_screen);
}

// Unlike pause(), this goes ahead on a level that is already paused and adds a pause of its own,
// which continue_game or the options answer takes back. The check of the top screen keeps a
// repeated request from stacking a second menu and a second pause.
void GameScreen::Impl_::open_menu() {
    ScreenSystem* system = dynamic_cast<ScreenSystem*>(screen->screen_system());
    if (system && dynamic_cast<GameBreakScreen*>(system->top_screen()))
        return;
    desktop->pause();
    push_modal(GameBreakScreen::create(
        screen->screen_system(), [this](GameBreakScreen::ButtonId id) { on_menu_button(id); }));
}

void GameScreen::Impl_::on_menu_button(GameBreakScreen::ButtonId id) {
    // The menu leaves the stack before the choice is handled, so that the options screen takes its
    // place instead of lying over it.
    pop();
    switch (id) {
    case GameBreakScreen::continue_game:
        desktop->resume();
        break;
    case GameBreakScreen::options: {
        // The menu's pause count passes to the options screen; either answer closes it and
        // gives the count back.
        boost::weak_ptr<GameDesktop> level = desktop;
        push_modal(OptionsScreen::create(screen->screen_system(), [level](OptionsScreen::ButtonId) {
            pop();
            if (const boost::shared_ptr<GameDesktop> d = level.lock())
                d->resume();
        }));
        break;
    }
    case GameBreakScreen::exit:
        // The save comes before reset(), while the level is still as it was played.
        if (desktop->can_autosave())
            desktop->autosave_if_running();
        desktop->reset();
        pop();
        pop();
        break;
    }
}

// The pause comes first, so the level stands still behind the failed screen. The followup is
// optional and runs with that screen already pushed.
void GameScreen::Impl_::on_level_failed() {
    desktop->pause();
    boost::shared_ptr<MissionFailedScreen> failed =
        MissionFailedScreen::create(screen->screen_system());
    failed->set_on_result(
        [this](MissionFailedScreen::ButtonId id) { on_mission_failed_button(id); });
    push_modal(failed);
    if (failed_followup)
        failed_followup();
    popcap::play_sound(level_failed_sound, false, false);
}

void GameScreen::Impl_::on_mission_failed_button(MissionFailedScreen::ButtonId id) {
    pop();
    desktop->reset();
    if (id == MissionFailedScreen::restart)
        pop();
}

boost::shared_ptr<popcap::BasicScreen>
GameScreen::create(const boost::shared_ptr<ScreenDataBasic>& data) {
    // The cast gives null for null data as well as for data of another kind, so neither reaches
    // the constructor.
    const boost::shared_ptr<GameScreenData> level =
        boost::dynamic_pointer_cast<GameScreenData>(data);
    if (!level)
        return nullptr;
    return boost::make_shared<GameScreen>(level);
}

GameScreen::GameScreen(GameScreenData& data) : GameScreen(data, nullptr) {}

// The data must not be null, as they are dereferenced before the private constructor starts.
GameScreen::GameScreen(const boost::shared_ptr<GameScreenData>& data) : GameScreen(*data, data) {}

// Both public constructors end here. A null shared means the data came by reference, and that
// decides which start_level() is called. The callbacks are set before the start, so that they are
// in place for whatever the level reports from then on.
GameScreen::GameScreen(GameScreenData& data, const boost::shared_ptr<GameScreenData>& shared)
    : BasicScreen(data.screen_system(), "menu/game"), m(std::make_unique<Impl_>(this, data)) {
    // A level without an id gets its playlist here, since on_calculate() takes music only from
    // levels that have one.
    if (data.level_info() && !data.level_info()->has_level_id())
        set_playlist(std::string(), false);
    m->desktop->set_level_complete_callback(data.level_completed);
    m->desktop->set_finish_callback(data.level_finished);
    // Leaving for the campaign map from the heads-up interface.
    if (const GameScreenData::CampaignCallback back = data.back_to_campaign)
        m->desktop->set_campaign_callback([back] { back(true); });
    // Shared data stay with the level as its preloaded data.
    if (shared)
        m->desktop->start_level(shared);
    else
        m->desktop->start_level(data);
}

// This body runs before the base destructor, so the desktop goes while the BasicScreen it was
// built on is still whole.
GameScreen::~GameScreen() {
    m.reset();
}

void GameScreen::on_activated() {
    game_screen_log.record() << "GameScreen::on_activated(), level_name() = \""
                             << m->desktop->level_info().file_name << "\"" << std::endl;
    BasicScreen::on_activated();
    m->desktop->on_activated();
}

void GameScreen::on_deactivated() {
    BasicScreen::on_deactivated();
    m->desktop->on_deactivated();
}

void GameScreen::on_calculate(float dt) {
    BasicScreen::on_calculate(dt);
    GameDesktop& level = *m->desktop;
    // Only while the mission runs: the level's end stops the music, and putting it back on
    // every frame would start it again each time.
    const auto& mission = level.game().mission();
    // A level without a mission counts as running, so its music is kept up too.
    const bool running = !mission || mission->state() == logic::Mission::playing;
    if (level.has_level_id() && level.is_enabled() && running) {
        const std::string& music = level.game().level_marking_data().music_playlist;
        if (!music.empty() && music != playlist())
            set_playlist(music, true);
    }
    auto* system = dynamic_cast<ScreenSystem*>(screen_system());
    // Without a ScreenSystem the window counts as focused, and the pause below does not happen.
    const bool focus = system ? system->is_window_active() : true;
    if (focus != m->had_focus) {
        // The change is recorded even when no pause follows, so a lost focus is judged once, in
        // the frame it happens. If the menu is on top at that moment, closing it later does not
        // pause the level for the same loss.
        m->had_focus = focus;
        if (!focus && system && system->top_screen() == this &&
            !GameDesktop::check_level_complete_ability() &&
            !config_disable_pause_if_lost_focus.value())
            m->pause();
    }
    // The desktop covers the screen, however the screen's layout sized it.
    const math::Dimensions2<int> size = control()->dimensions();
    // Sizes are compared first so that the desktop is resized only on a change, and before
    // calculate() so that the frame already uses the new size.
    if (level.dimensions().width != size.width || level.dimensions().height != size.height)
        level.set_dimensions(size);
    level.calculate();
    level.mark_dirty();
}

// The screen object can outlive its place on the stack, so the desktop is cut off from packets
// here and not left to the destructor.
void GameScreen::on_popped() {
    BasicScreen::on_popped();
    m->desktop->disconnect_packets();
    if (m->desktop->interface())
        m->desktop->interface()->disconnect();
}

// The start dialog waits for this call, because the constructor starts the level before the screen
// is on the stack.
void GameScreen::on_pushed() {
    m->desktop->set_pushed();
    m->desktop->post_start_dialog();
}

GameDesktop& GameScreen::desktop() {
    return *m->desktop;
}

void GameScreen::pause() {
    m->pause();
}

void GameScreen::open_menu() {
    m->open_menu();
}

void GameScreen::confirm_restart() {
    // Held weakly, so an answer given after the level has gone restarts nothing.
    boost::weak_ptr<GameDesktop> level = m->desktop;
    push_modal(ConfirmLevelRestartScreen::create(screen_system(), [level] {
        if (const boost::shared_ptr<GameDesktop> d = level.lock())
            d->restart_level();
    }));
}

} // namespace tarvo::game::gui

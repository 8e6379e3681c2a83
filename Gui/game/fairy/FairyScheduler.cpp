/*
 * Lets a fairy appear at random intervals of game time while the tip progress is not full. update
 * is meant to be called over and over: an infinite m_next_time means nothing is planned, and the
 * next call plans it.
 */
#include "Gui/game/fairy/FairyScheduler.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/scene/effects/FairyRenderer.h"
#include "base/config/ConfigValues.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "logic/game/GuiGameActions.h"
#include "platform/os/Random.h"
#include "popcap/Skin.h"
#include "support/RandomSounds.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace tarvo::game::gui {

namespace {

popcap::ConfigValueReadOnly<float> config_appear_interval_min("fairy/@appear_interval_min", 10.0f);
popcap::ConfigValueReadOnly<float> config_appear_interval_max("fairy/@appear_interval_max", 15.0f);

const char* const manager_node = "menu/game/fairies-manager";
const char* const appear_sound = "data/Sound/Game/fairy_appear";

} // namespace

FairyScheduler::FairyScheduler(GameDesktop* desktop) : m_desktop(desktop) {
    // Without the common skin m_enabled keeps its initial value.
    if (popcap::Skin* common = popcap::common_skin())
        m_enabled = common->bool_value(manager_node, "enable", true);
}

void FairyScheduler::update() {
    if (!m_enabled || !m_desktop)
        return;
    logic::Game& game = m_desktop->game();
    const float t = game.time();
    if (game.tip_progress() == 1.0f) {
        // Drops the planned time, so a full new interval is drawn once the progress leaves 1.
        m_next_time = std::numeric_limits<float>::infinity();
        return;
    }
    if (std::isinf(m_next_time)) {
        const float min = config_appear_interval_min.value();
        const float max = config_appear_interval_max.value();
        // With the default limits at time 100, a draw of 0 gives 110, 16384 about 112.5 and 32767
        // gives 115.
        m_next_time = float(double(t) + min + double(max - min) * os::rand() / 32767.0);
    }
    if (t < m_next_time)
        return;
    // Cleared first, so the next call plans the following fairy.
    m_next_time = std::numeric_limits<float>::infinity();
    const auto fairy = boost::make_shared<FairyRenderer>(m_desktop);
    m_desktop->add_renderer(fairy);
    lib::play_sound_rand(appear_sound);
    // The action carries only a weak pointer; the renderer added above is not kept alive by it.
    m_desktop->process_game_action(logic::GameAction(
        logic::GamePacketType::fairy,
        boost::make_shared<GameActionData_Fairy>(boost::weak_ptr<FairyRenderer>(fairy))));
}

} // namespace tarvo::game::gui

// The ghosts of fouls on the desktop: the foul that sends the heads-up panel's ghost flying,
// the presses and the cursor it takes.
#include "Gui/game/GameDesktopImpl.h"

#include "Core/CampaignProgressBase.h"
#include "Gui/hud/Ghost.h"

namespace tarvo::game::gui {

namespace {

popcap::ConfigValueReadOnly<float> config_ghost_kick_time("game/@ghost_kick_time", 0.5f);

} // namespace

bool GameDesktop::Impl_::any_ghost_alive() const {
    for (const boost::weak_ptr<GhostRenderer>& ghost : ghosts)
        if (!ghost.expired())
            return true;
    return false;
}

void GameDesktop::Impl_::release_ghost() {
    core::CampaignProgressBase* campaign = progress();
    if (!interface || !campaign || campaign->fouls(0) <= 0)
        return;
    campaign->decrease_fouls(0, 1);
    // No ghost is left in the panel when it has not drawn one yet: the foul is still paid.
    if (const boost::shared_ptr<Ghost> ghost = interface->pop_ghost())
        desktop->add_renderer(boost::make_shared<GhostRenderer>(desktop, ghost));
}

void GameDesktop::Impl_::press_ghosts() {
    if (!screen_system)
        return;
    const math::Point2<int> point = screen_system->mouse_position();
    // A kick may end a ghost, and so the list's walk: walk a copy.
    const std::vector<boost::weak_ptr<GhostRenderer>> flying = ghosts;
    for (const boost::weak_ptr<GhostRenderer>& weak : flying)
        if (const boost::shared_ptr<GhostRenderer> ghost = weak.lock())
            ghost->on_press(point);
}

std::string GameDesktop::Impl_::ghost_cursor() const {
    if (!any_ghost_alive())
        return {};
    if (m_game.time() <= last_ghost_hit + config_ghost_kick_time.value())
        return "ghost_kicking";
    for (const boost::weak_ptr<GhostRenderer>& weak : ghosts)
        if (const boost::shared_ptr<GhostRenderer> ghost = weak.lock())
            if (ghost->is_clickable())
                return "ghost_aiming";
    return {};
}

void GameDesktop::note_ghost_hit() {
    m->last_ghost_hit = m->m_game.time();
}

} // namespace tarvo::game::gui

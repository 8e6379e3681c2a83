/*
 * Keeps weak pointers to the flying ghost renderers, so the list never prolongs a ghost's life and
 * each walk tests or locks an entry before using it. Presses are passed to the ghosts still alive,
 * while the time of the last noted hit, together with the list, decides the cursor's name. The
 * times given to note_hit and cursor must come from one clock, as they are compared with each
 * other.
 */
#include "Gui/game/desktop/DesktopGhosts.h"

#include "Core/CampaignProgressBase.h"
#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/hud/Ghost.h"
#include "Gui/hud/GhostRenderer.h"
#include "Gui/hud/Interface.h"
#include "base/config/ConfigValues.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

namespace {

popcap::ConfigValueReadOnly<float> config_ghost_kick_time("game/@ghost_kick_time", 0.5f);

} // namespace

DesktopGhosts::DesktopGhosts(GameDesktop& desktop) : m_desktop(desktop) {}

void DesktopGhosts::add(const boost::weak_ptr<GhostRenderer>& ghost) {
    m_ghosts.push_back(ghost);
}

void DesktopGhosts::clear() {
    m_ghosts.clear();
    m_last_hit = -std::numeric_limits<float>::infinity();
}

bool DesktopGhosts::any_alive() const {
    for (const boost::weak_ptr<GhostRenderer>& ghost : m_ghosts)
        if (!ghost.expired())
            return true;
    return false;
}

// The new renderer goes to the desktop alone; it joins m_ghosts only through add.
void DesktopGhosts::release(Interface* panel, core::CampaignProgressBase* campaign) {
    if (!panel || !campaign || campaign->fouls(0) <= 0)
        return;
    campaign->decrease_fouls(0, 1);
    // No ghost is left in the panel when it has not drawn one yet: the foul is still paid.
    if (const boost::shared_ptr<Ghost> ghost = panel->pop_ghost())
        m_desktop.add_renderer(boost::make_shared<GhostRenderer>(&m_desktop, ghost));
}

void DesktopGhosts::press(const math::Point2<int>& point) {
    // A kick may end a ghost, and so the list's walk: walk a copy.
    const std::vector<boost::weak_ptr<GhostRenderer>> flying = m_ghosts;
    for (const boost::weak_ptr<GhostRenderer>& weak : flying)
        if (const boost::shared_ptr<GhostRenderer> ghost = weak.lock())
            ghost->on_press(point);
}

void DesktopGhosts::note_hit(float time) {
    m_last_hit = time;
}

std::string DesktopGhosts::cursor(float time) const {
    if (!any_alive())
        return {};
    // A hit noted at 10.0 with the default of 0.5 shows the kick through 10.5; the starting minus
    // infinity lets no finite time pass.
    if (time <= m_last_hit + config_ghost_kick_time.value())
        return "ghost_kicking";
    for (const boost::weak_ptr<GhostRenderer>& weak : m_ghosts)
        if (const boost::shared_ptr<GhostRenderer> ghost = weak.lock())
            if (ghost->is_clickable())
                return "ghost_aiming";
    return {};
}

} // namespace tarvo::game::gui

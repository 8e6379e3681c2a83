#pragma once
// The ghosts of fouls on the desktop: the foul that sends the heads-up panel's ghost flying,
// the presses that kick them and the cursor they ask for.
#include "base/util/Math.h"

#include <boost/weak_ptr.hpp>

#include <limits>
#include <string>
#include <vector>

namespace tarvo::game::core {
class CampaignProgressBase;
}

namespace tarvo::game::gui {

class GameDesktop;
class GhostRenderer;
class Interface;

class DesktopGhosts {
public:
    explicit DesktopGhosts(GameDesktop& desktop);

    // Every ghost renderer the desktop adds; dead ones are skipped until the next start.
    void add(const boost::weak_ptr<GhostRenderer>& ghost);
    // At the level's start: no ghost, and no hit to kick after.
    void clear();
    bool any_alive() const;
    // A ghost foul: one foul less, and the panel's last ghost flies over the scene.
    void release(Interface* panel, core::CampaignProgressBase* campaign);
    // Every press goes to the flying ghosts first.
    void press(const math::Point2<int>& point);
    void note_hit(float time);
    // Kicking for a while after a hit, else aiming while one can be hit; empty without ghosts.
    std::string cursor(float time) const;

private:
    GameDesktop& m_desktop;
    std::vector<boost::weak_ptr<GhostRenderer>> m_ghosts;
    float m_last_hit = -std::numeric_limits<float>::infinity();
};

} // namespace tarvo::game::gui

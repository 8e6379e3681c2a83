#pragma once
// When the bonus fairy comes: while the hint meter recharges, one every
// "fairy/@appear_interval_min" to "fairy/@appear_interval_max" game seconds, counted from the first
// frame the meter is short of full (a full meter calls the next one off). The desktop updates it
// only while the level plays, so a paused level puts the fairy off too. "menu/game/fairies-manager"
// "enable" false in the common skin keeps them away.
#include <limits>

namespace tarvo::game::gui {

class GameDesktop;

class FairyScheduler {
public:
    explicit FairyScheduler(GameDesktop* desktop);

    // Schedules the next fairy, or sends it when its time has come: it joins the desktop's
    // renderers and is announced by packet 31.
    void update();

    bool enabled() const { return m_enabled; }
    // Game seconds; +infinity while none is scheduled.
    float next_time() const { return m_next_time; }

private:
    GameDesktop* m_desktop;
    bool m_enabled = true;
    float m_next_time = std::numeric_limits<float>::infinity();
};

} // namespace tarvo::game::gui

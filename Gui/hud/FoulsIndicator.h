#pragma once
// The row of small ghosts in the heads-up panel that stand for the fouls the player may still
// commit. It is switched on by the skin ("speed_average" at "<node>/ghost"); its ghosts wander
// inside the node's area, faster while the bad-click meter is up.
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Sexy {
class Graphics;
}
namespace tarvo::popcap {
class Control;
}

namespace tarvo::game::gui {

class Ghost;

class FoulsIndicator {
public:
    // Reads the node's layout and the ghosts' flight values when the skin enables it; the
    // skin's float reader raises for a missing "scale_time", "wait_time_min", "wait_time_max"
    // or "time_animation".
    FoulsIndicator(popcap::Control* desktop, const std::string& node);
    ~FoulsIndicator();

    bool enabled() const { return m_enabled; }
    // The node's position and size; all zero while disabled.
    math::RectI rect() const;
    // Every drawing while enabled: as many ghosts as the level has fouls left, flown and drawn.
    void update_and_draw(Sexy::Graphics& g, float dt);
    // The last ghost, taken out of the row; empty when there is none.
    boost::shared_ptr<Ghost> pop_ghost();
    std::size_t ghosts_num() const { return m_ghosts.size(); }

    const math::Point2<float>& p0() const { return m_p0; }
    const math::Point2<float>& p1() const { return m_p1; }
    const math::Point2<float>& p2() const { return m_p2; }

private:
    bool m_enabled = false;
    popcap::Control* m_desktop = nullptr;
    std::string m_node;
    math::Point2<int> m_position;
    math::Dimensions2<int> m_size;
    math::Point2<float> m_p0, m_p1, m_p2;
    std::vector<boost::shared_ptr<Ghost>> m_ghosts;
    float m_speed_average = 0;
    float m_scale_time = 0;
    float m_wait_time_min = 0;
    float m_wait_time_max = 0;
    float m_time_animation = 0;
    int m_num_rows = 1;
};

} // namespace tarvo::game::gui

#pragma once
// Rain over an area of the scene: drops fall at random angles and speeds onto random points of
// a mask picture (more often where it is more opaque), splash and vanish. The rain comes and
// goes at random intervals, and while it rains it darkens the scene through a darkening layer
// that the lighting draws.
#include "base/util/Math.h"
#include "popcap/gui/AnimationSpot.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <memory>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy
namespace tarvo::game::logic {
struct PresentationData;
}
namespace tarvo::game::lib {
class WeightedPoints;
}
namespace tarvo::game::gui::lighting {
class Darkening;
}

namespace tarvo::game::gui {

class KeyCurve;

class RainDrawer {
public:
    struct Drop {
        enum State { falling = 0, landing = 1 };

        std::int32_t m_state = falling;
        math::Point2<float> m_start;
        // cos θ, sin θ.
        math::Point2<float> m_direction;
        float m_travelled = 0;
        float m_fall_length = 0;
        float m_speed = 0;
        float m_angle = 0;
        popcap::AnimationSpot m_splash;
    };

    enum DarkeningState {
        darking_not_exists = 0,
        darking_increasing = 1,
        darking_animation = 2,
        darking_decreasing = 3,
    };

    using DarkeningCallback = boost::function<void(const boost::shared_ptr<lighting::Darkening>&)>;
    using Drops = std::list<boost::shared_ptr<Drop>>;

    // mask may be empty (no drops); params must not be.
    RainDrawer(const DarkeningCallback& on_darkening, const boost::shared_ptr<Sexy::Image>& mask,
               const boost::shared_ptr<const logic::PresentationData>& params);
    ~RainDrawer();
    RainDrawer(const RainDrawer&) = delete;
    RainDrawer& operator=(const RainDrawer&) = delete;

    // Starts a rain or a dry spell with a random length from its interval.
    void set_raining(bool raining);
    // A new darkening at intensity 0, handed on, when the rain darkens at all.
    void restart();
    // Lets the darkening go.
    void deactivate();
    // position: where the presentation is drawn (the mask's top-left corner on the desktop).
    void update(const math::Point2<float>& position, float dt);
    void draw(Sexy::Graphics& g);

    bool raining() const;
    float toggle_timer() const;
    float spawn_accumulator() const;
    const Drops& drops() const;
    const lib::WeightedPoints& spawn_points() const;
    const boost::shared_ptr<lighting::Darkening>& darkening() const;
    std::int32_t darkening_state() const;
    const KeyCurve& darkening_curve() const;
    float curve_min() const;
    float curve_max() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// "darking_not_exists" and the others; "" for a number that is no state.
const char* darkening_state_name(std::int32_t state);

} // namespace tarvo::game::gui

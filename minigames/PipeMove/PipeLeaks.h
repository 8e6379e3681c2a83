#pragma once
// The water of the pipe test: every free joint of the begin piece's network spurts drops along
// its outward direction while the test is on. A drop is a flying animated spot that lives one
// pass of its animation.
#include "Gui/render/SpotRenderer.h"
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::pipe_move {

using SpotRenderer = game::gui::SpotRenderer;

// The drops in the order made, each started once the clock reaches its start time.
class SpotTimeline {
public:
    struct Entry {
        float start_time = 0;
        boost::shared_ptr<SpotRenderer> spot;
    };

    // Starts at the current clock.
    void add(const boost::shared_ptr<SpotRenderer>& spot);
    // The clock runs, started drops update and finished ones leave.
    void update(float dt);
    void draw(Sexy::Graphics& g);

    float clock() const { return m_clock; }
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    float m_clock = 0;
};

// One free joint in mini-game coordinates (the piece's grid position plus the joint's ends).
struct LeakData {
    math::Point2<int> start;
    math::Point2<int> end;
    math::Vector2<int> direction;
};

// What the game's settings and image cache give every leak.
struct LeakParams {
    float spots_per_sec = 0;
    // Each drop's life and the play time of its animation.
    float spot_play_time = 0;
    // Speed range (minimum, maximum), pixels per second.
    math::Vector2<float> speed_interval;
    // The drop's frame strip; null draws nothing.
    Sexy::Image* image = nullptr;
};

class PipeLeak {
public:
    PipeLeak(const LeakData& data, const LeakParams& params);

    // Emits the drops due in dt (a random point of the joint, a random turn and speed), then
    // advances them.
    void update(float dt);
    void draw(Sexy::Graphics& g);

    const LeakData& data() const { return m_data; }
    const SpotTimeline& drops() const { return m_drops; }

private:
    LeakData m_data;
    LeakParams m_params;
    SpotTimeline m_drops;
    float m_accumulator = 0;
};

} // namespace tarvo::pipe_move

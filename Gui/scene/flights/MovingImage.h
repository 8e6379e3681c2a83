#pragma once
// A taken object's picture flying to where it belongs (a task-list cell, a compound's slot):
// it turns a whole number of times on the way, shrinks to fit the destination (never grows)
// and fades out on arrival. Its owner drops it once it is finished.
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::game::gui {

class MovingImage {
public:
    MovingImage();
    ~MovingImage();
    MovingImage(MovingImage&&) noexcept;
    MovingImage& operator=(MovingImage&&) noexcept;

    // From the common-skin node skin_path: "/moving_params" (the mover), "rotation_speed"
    // (radians per second, 10), "size_fit_dst" (the box the picture shrinks into, "20; 20") and
    // "/image_disappearance_params" (the fade on arrival). A missing image flies with a zero
    // size and never shrinks.
    void init(const boost::shared_ptr<Sexy::Image>& image, const math::Point2<float>& start,
              const math::Point2<float>& destination, const std::string& skin_path);
    // The destination may move while the picture flies.
    void update(const math::Point2<float>& destination, float dt);
    void draw(Sexy::Graphics& g);
    // With "debug/@debug_out": a red line from the start to the destination and, while flying,
    // a green cross at the current point.
    void draw_debug_path(Sexy::Graphics& g) const;

    math::Point2<float> current_point() const;
    math::Point2<float> start() const;
    math::Point2<float> destination() const;
    bool is_arrived() const;
    // Only once the fade after the arrival is over.
    bool is_finished() const;

    // The flight's progress (0 to 1), the turn and the scale drawn now, and the fade's alpha
    // fraction (1 before the arrival).
    float progress() const;
    float angle() const;
    float scale() const;
    float alpha() const;
    // The whole turns of the flight, in radians, and 1 - the final scale.
    float total_rotation() const;
    float shrink() const;
    const boost::shared_ptr<Sexy::Image>& image() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// The string "sound_moving_start_file_path" of the common-skin node, played when set.
void play_flight_start_sound(const std::string& skin_path);

} // namespace tarvo::game::gui

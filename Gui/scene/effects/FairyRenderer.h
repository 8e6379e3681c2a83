#pragma once
// The bonus fairy: it flies in from outside the screen, wanders over the play area on a random
// smooth path and flies off again after a while, unless a press close to it catches it; a
// caught fairy speeds into the heads-up panel's hint button, fading out and glowing over its
// last 100 pixels, and fills the hint meter by "fairy/@tip_progress_inc" as it goes. A press on
// it never reaches the level, so it is no bad click.
#include "Gui/render/BasicRenderer.h"
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace Sexy {
class Image;
}

namespace tarvo::game::gui {

// Settings of the common skin node "menu/game/fairy".
struct FairySettings {
    float speed_average = 100.0f;
    int num_points = 5;
    float speed_after_click = 400.0f;
    int animation_num_rows = 1;
    float animation_time = 1.0f;
};
FairySettings read_fairy_settings();

// A random point of the top, right or bottom side of the 1024 x 768 screen pushed out by half
// the size: a box of that size centred there lies just outside the screen.
math::Point2<float> random_offscreen_point(const math::Point2<float>& size);

class FairyRenderer : public BasicGameRenderer {
public:
    // A press this many pixels from the fairy's centre, or farther, misses it.
    static constexpr int catch_distance = 70;

    explicit FairyRenderer(popcap::Control* control);
    // A caught fairy fills the hint meter.
    ~FairyRenderer() override;

    // Once its last flight (out of the screen or into the hint button) is over; at once
    // without its picture.
    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override;

    // The centre of the fairy.
    math::Point2<float> position() const;
    // One frame of the fairy's picture; (0, 0) without it.
    math::Dimensions2<int> frame_size() const;
    // Its glow; empty when the picture is missing.
    boost::shared_ptr<Sexy::Image> light_image() const;
    bool is_caught() const;
    // Game seconds at which a fairy nobody caught leaves.
    float leave_time() const;

private:
    // The truncated distance from the mouse to the fairy's centre.
    int press_distance() const;
    // The hint button's centre; (0, 0) without the heads-up panel.
    math::Point2<float> tip_centre() const;
    void place_spot();

    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace tarvo::game::gui

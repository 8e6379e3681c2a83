#pragma once
// A frame animation cut from one sprite sheet, whose frame layout the skin supplies for the
// image. The spot keeps its own clock in whole milliseconds, plays once or in a loop, forwards
// or backwards, and draws the current frame plainly (optionally mirrored), through a 2D
// transform (rotation, scale, sub-pixel position) or through an extra 4x4 matrix, optionally
// additive and tinted. Its state and timing live in its frame player (AnimationSpotImpl.h).
#include "animation/Matrix4.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Rect.h"
#include "popcap/gui/BasicSpot.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace Sexy {
class Image;
}

namespace tarvo::popcap {

class AnimationData;

class AnimationSpot : public BasicSpot {
public:
    class Impl;

    AnimationSpot();
    ~AnimationSpot() override;

    void on_draw(Sexy::Graphics* g) override;
    // True when the pass ended or a new frame was taken.
    bool on_update(float dt) override;
    // Clears the sub-pixel offset.
    void on_position_changed() override;
    // A new spot with this one's settings (copy_settings).
    virtual std::unique_ptr<AnimationSpot> clone() const;

    // The frame layout comes from the skin; with one, the spot takes the frame size.
    void set_image(Sexy::Image* image);
    Sexy::Image* image() const;
    // After set_image: the frame period follows the frame count.
    void set_play_time(float seconds);
    float play_time() const;
    void set_loop(bool loop);
    bool loop() const;
    void set_mirror(bool mirror);
    bool mirror() const;
    void set_additive(bool additive);
    bool additive() const;
    void set_hide_when_finished(bool hide);
    bool hide_when_finished() const;
    // 0 forward, 1 backward; any other direction fails the next update.
    void set_direction(int direction);
    int direction() const;
    void set_color(const Sexy::Color& color);
    const Sexy::Color& color() const;
    // Rounded to 0..255; alpha() is exactly 1 at 255.
    void set_alpha(float fraction);
    float alpha() const;
    void set_angle(float radians);
    float angle() const;
    void set_scale(float scale);
    float scale() const;
    void set_transform(const math::Matrix4F& matrix);
    const math::Matrix4F& transform() const;
    // The integer part becomes the position, the rest the sub-pixel offset.
    void set_float_position(float x, float y);
    math::Point2<float> float_position() const;
    // "position", the image resource of the node path, "play_time" (required), "loop",
    // "additive".
    void load_from_skin(const std::string& node);
    // Everything but the mirror flag, the tint's colour, the time and the running state.
    void copy_settings(const AnimationSpot& other);

    // Only with an image.
    void play();
    void stop();
    void pause();
    void resume();
    bool is_playing() const;
    bool is_finished() const;
    void set_time(float seconds);
    float time() const;
    int current_frame() const;
    int frame_count() const;
    const boost::shared_ptr<AnimationData>& animation_data() const;
    const Sexy::Rect& source_rect() const;
    // The current frame's corners through the placement and the extra matrix; empty without
    // a frame.
    math::Rect bounds() const;

    Impl& player() { return *m_impl; }
    const Impl& player() const { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::popcap

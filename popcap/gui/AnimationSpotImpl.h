#pragma once
// The animation spot's frame player: the whole state of a spot, the clock of the current pass,
// the frame period, the cached source rectangle of the current frame, and where the frame is
// drawn (an integer offset for the plain draw, the framework's 2D transform for a rotated,
// scaled or sub-pixel draw, a 4x4 matrix when the spot carries one). The three placements
// agree corner for corner.
#include "animation/Matrix4.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Rect.h"
#include "platform/sexy/graphics/Transform.h"
#include "popcap/gui/AnimationSpot.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace tarvo::popcap {

class AnimationSpot::Impl {
public:
    explicit Impl(AnimationSpot* owner) : m_owner(owner) {}
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // A frame period of 0 (also without frames) becomes 100 ms.
    void set_play_time(float seconds);
    // True while the pass goes on or starts again, false when it ended.
    bool update(float dt);
    // True when a new frame index was taken.
    bool update_frame();
    // The following need the animation data.
    math::Point2<int> frame_offset(bool mirrored) const;
    math::Matrix4F local_matrix() const;
    math::Matrix4F frame_matrix() const;
    Sexy::Transform frame_transform() const;

    Sexy::Image* m_image = nullptr;
    boost::shared_ptr<AnimationData> m_data;
    std::int32_t m_time = 0;
    std::int32_t m_duration = 0;
    std::int32_t m_frame_period = 0;
    Sexy::Rect m_source;
    std::int32_t m_frame = -1;
    bool m_playing = false;
    bool m_finished = false;
    bool m_paused = false;
    bool m_loop = false;
    bool m_mirrored = false;
    bool m_additive = false;
    bool m_hide_when_finished = true;
    std::int32_t m_direction = 0;
    Sexy::Color m_color{255, 255, 255, 255};
    float m_rotation = 0;
    float m_scale = 1;
    float m_sub_x = 0;
    float m_sub_y = 0;
    math::Matrix4F m_matrix = math::Matrix4F::identity();
    bool m_matrix_is_identity = true;
    AnimationSpot* const m_owner;
};

// The milliseconds of a time in seconds, rounded half up (toward zero below 0).
std::int32_t milliseconds(double seconds);
math::Vector3<float> to_vector3(const math::Point2<float>& p);
// The framework's column-vector 3x3 matrix in the row-vector 4x4 form.
math::Matrix4F matrix_from_transform(const Sexy::SexyTransform2D& transform);
math::Dimensions2<int> rect_size(const Sexy::Rect& rect);

} // namespace tarvo::popcap

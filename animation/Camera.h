#pragma once
// A camera of an animation: its placement over time, its viewport, field of view and depth
// range, and the view and projection matrices that its update rebuilds.
#include "animation/ControlledObj.h"
#include "animation/Matrix4.h"
#include "animation/TransformationController.h"
#include "base/util/Math.h"

namespace tarvo::popcap::a3d {

class Camera : public g::ControlledObj {
public:
    Camera();
    Camera(const Camera& other);
    Camera& operator=(const Camera& other) = default;
    ~Camera() override;

    // The camera record: uint8 version, controllers, placement, viewport, angles, distances.
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    // Controllers first (the field of view may change), then the matrices at t.
    void update(float t) override;

    // The second angle follows as 0.67 of the field of view.
    void set_fov(float angle) {
        m_fov = angle;
        m_second_angle = 0.67f * angle;
    }
    float fov() const { return m_fov; }
    float second_angle() const { return m_second_angle; }

    const math::Matrix4<float>& view_matrix() const { return m_view; }
    const math::Matrix4<float>& projection_matrix() const { return m_projection; }
    const math::Matrix4<float>& combined_matrix() const { return m_combined; }

    g::TransformationController m_placement;
    math::Rect m_viewport;
    float m_near = 1;
    float m_far = 1000;

private:
    math::Matrix4<float> m_combined = math::Matrix4<float>::identity();
    math::Matrix4<float> m_view = math::Matrix4<float>::identity();
    math::Matrix4<float> m_projection = math::Matrix4<float>::identity();
    float m_fov = 0;
    float m_second_angle = 0;
};

} // namespace tarvo::popcap::a3d

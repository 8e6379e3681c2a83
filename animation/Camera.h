#pragma once
// The camera as its field-of-view controller sees it. Its placement, matrices and stored
// record come with the animation loader.
#include "animation/ControlledObj.h"

namespace tarvo::popcap::a3d {

class Camera : public g::ControlledObj {
public:
    Camera();
    Camera(const Camera& other);
    Camera& operator=(const Camera& other) = default;
    ~Camera() override;

    // The second angle follows as 0.67 of the field of view.
    void set_fov(float angle) {
        m_fov = angle;
        m_second_angle = 0.67f * angle;
    }
    float fov() const { return m_fov; }
    float second_angle() const { return m_second_angle; }

private:
    float m_fov = 0;
    float m_second_angle = 0;
};

} // namespace tarvo::popcap::a3d

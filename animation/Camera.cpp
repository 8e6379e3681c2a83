/*
 * Turns a camera's animated placement, field of view and viewport into matrices, and stores and
 * copies the camera. update runs the controllers and then rebuilds the matrices from the results.
 * The matrices are not part of the record, so after a read they need an update before use.
 */
#include "animation/Camera.h"

#include "animation/LinearController.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"

namespace tarvo::popcap::a3d {

Camera::Camera() = default;
// The base is copied first and clones the controllers onto this object. A new field must be added
// to this list too, or copies will get its default.
Camera::Camera(const Camera& other)
    : g::ControlledObj(other), m_placement(other.m_placement), m_viewport(other.m_viewport),
      m_near(other.m_near), m_far(other.m_far), m_combined(other.m_combined), m_view(other.m_view),
      m_projection(other.m_projection), m_fov(other.m_fov), m_second_angle(other.m_second_angle) {}
Camera::~Camera() = default;

// The order of the fields is the format, so read must change together with this method.
void Camera::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    g::ControlledObj::write(out);
    m_placement.write(out);
    io::write_pod4(out, m_viewport.x0);
    io::write_pod4(out, m_viewport.y0);
    io::write_pod4(out, m_viewport.x1);
    io::write_pod4(out, m_viewport.y1);
    io::write_pod4(out, m_fov);
    io::write_pod4(out, m_second_angle);
    io::write_pod4(out, m_near);
    io::write_pod4(out, m_far);
}

void Camera::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    g::ControlledObj::read(in);
    m_placement.read(in);
    io::read_pod4(in, m_viewport.x0);
    io::read_pod4(in, m_viewport.y0);
    io::read_pod4(in, m_viewport.x1);
    io::read_pod4(in, m_viewport.y1);
    io::read_pod4(in, m_fov);
    // Read as stored, without going through set_fov, so a second angle that is not 0.67 of the
    // first survives loading.
    io::read_pod4(in, m_second_angle);
    io::read_pod4(in, m_near);
    io::read_pod4(in, m_far);
}

void Camera::update(float t) {
    update_controllers(t, this);
    const math::Matrix4<float> placement = m_placement.transformation_at(t);
    const math::Vector3<float> eye = math::transform_point({0, 0, 0}, placement);
    const math::Vector3<float> target = math::transform_point({0, -1, 0}, placement);
    // Subtracting the eye removes the placement's translation and leaves a direction. For a pure
    // shift of (5, 0, 0), (5, 0, 1) minus the eye gives (0, 0, 1).
    const math::Vector3<float> up = math::transform_point({0, 0, 1}, placement) - eye;
    const float width = m_viewport.x1 - m_viewport.x0;
    const float height = m_viewport.y1 - m_viewport.y0;
    m_view = math::look_at(eye, target, up);
    m_projection = math::perspective_fov(m_near, m_far, m_fov, width / height);
    // View, projection and viewport apply in this order, taking a point straight to viewport
    // coordinates.
    m_combined = math::Matrix4<float>::identity() * m_view * m_projection *
                 math::viewport(m_viewport.x0, m_viewport.y0, width, height, 0, 1);
}

using FovController = g::MethodLinearController<Camera, float, &Camera::set_fov>;

namespace {
Factory<Camera> g_factory("class tarvo::popcap::a3d::Camera");
// The literal spells out the template arguments, set_fov included, and does not follow a rename in
// the code. Without a matching factory a stored controller reads as an empty entry.
Factory<FovController> g_fov_factory(
    "class tarvo::g::MethodLinearController<class tarvo::popcap::a3d::Camera,float,{public: "
    "void __thiscall tarvo::popcap::a3d::Camera::set_fov(float),0}>");
} // namespace

} // namespace tarvo::popcap::a3d

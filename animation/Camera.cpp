#include "animation/Camera.h"

#include "animation/LinearController.h"
#include "base/io/Factory.h"

namespace tarvo::popcap::a3d {

Camera::Camera() = default;
Camera::Camera(const Camera& other)
    : g::ControlledObj(other), m_fov(other.m_fov), m_second_angle(other.m_second_angle) {}
Camera::~Camera() = default;

using FovController = g::MethodLinearController<Camera, float, &Camera::set_fov>;

namespace {
// The camera's own factory comes with its stored record.
Factory<FovController> g_fov_factory(
    "class tarvo::g::MethodLinearController<class tarvo::popcap::a3d::Camera,float,{public: "
    "void __thiscall tarvo::popcap::a3d::Camera::set_fov(float),0}>");
} // namespace

} // namespace tarvo::popcap::a3d

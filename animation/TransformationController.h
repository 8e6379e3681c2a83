/*
 * Each class holds the same set of state: optional tracks, a default for each track, the time
 * range, the base with its inverse, and the last computed matrix. The classes differ in their
 * track types, which is why they can share the templates that do the work. update() refreshes what
 * matrix() returns; transformation_at() leaves the object unchanged. The fields are public, but
 * the base should be changed through set_base(), since its inverse is kept separately.
 */
#pragma once
// Position, rotation and scale tracks and a fixed base matrix B turned into a transformation
// at any time: M = B^-1 x scale x rotation x translation. The discrete twin steps its tracks.
#include "animation/Controller.h"
#include "animation/DiscreteInterpolator.h"
#include "animation/LinearInterpolator.h"
#include "animation/Matrix4.h"
#include "base/util/PtrRefs.h"

namespace tarvo::g {

class TransformationController : public Controller {
public:
    using Vector3Track = LinearInterpolator<LinearKey<math::Vector3<float>>>;
    using RotationTrack = LinearInterpolator<LinearKey<math::Quaternion<float>>>;

    TransformationController();
    TransformationController(const TransformationController& other);
    // Memberwise assignment takes over the inverse as it is, whereas the copy constructor computes
    // it anew from the base.
    TransformationController& operator=(const TransformationController& other) = default;
    ~TransformationController() override;

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void update(float t) override;

    // Expects a time already mapped by local_time(), and works even while the controller is
    // disabled.
    math::Matrix4<float> transformation_at(float local_time) const;
    const math::Matrix4<float>& base() const { return m_base; }
    const math::Matrix4<float>& matrix() const { return m_matrix; }
    // Sets B and recomputes its inverse.
    void set_base(const math::Matrix4<float>& base);

    // An empty track gives way to the default value below it.
    Refs<Vector3Track> m_position_track;
    Refs<RotationTrack> m_rotation_track;
    Refs<Vector3Track> m_scale_track;
    // The defaults stand in one by one: with keys in the rotation track alone, position and scale
    // still come from here.
    math::Vector3<float> m_position;
    math::Quaternion<float> m_rotation;
    math::Vector3<float> m_scale{1, 1, 1};
    // The union of the track ranges, rebuilt by read() and not stored. Writing these two fields
    // does not reach the base class; read() does that through set_from() and set_to().
    float m_range_begin = 0;
    float m_range_end = 1;
    // The result of the last enabled update(), and the identity before the first one.
    math::Matrix4<float> m_matrix = math::Matrix4<float>::identity();
    math::Matrix4<float> m_base = math::Matrix4<float>::identity();
    // Must remain declared after m_base, from which the copy constructor computes it.
    math::Matrix4<float> m_base_inverse = math::Matrix4<float>::identity();
};

class DiscreteTransformationController : public Controller {
public:
    using Vector3Track = DiscreteInterpolator<DiscreteKey<math::Vector3<float>>>;
    using RotationTrack = DiscreteInterpolator<DiscreteKey<math::Quaternion<float>>>;

    DiscreteTransformationController();
    DiscreteTransformationController(const DiscreteTransformationController& other);
    DiscreteTransformationController&
    operator=(const DiscreteTransformationController& other) = default;
    ~DiscreteTransformationController() override;

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void update(float t) override;

    math::Matrix4<float> transformation_at(float local_time) const;
    const math::Matrix4<float>& base() const { return m_base; }
    const math::Matrix4<float>& matrix() const { return m_matrix; }
    void set_base(const math::Matrix4<float>& base);

    Refs<Vector3Track> m_position_track;
    Refs<RotationTrack> m_rotation_track;
    Refs<Vector3Track> m_scale_track;
    math::Vector3<float> m_position;
    math::Quaternion<float> m_rotation;
    math::Vector3<float> m_scale{1, 1, 1};
    float m_range_begin = 0;
    float m_range_end = 1;
    math::Matrix4<float> m_matrix = math::Matrix4<float>::identity();
    // Keep this ahead of m_base_inverse here too, and change it through set_base().
    math::Matrix4<float> m_base = math::Matrix4<float>::identity();
    math::Matrix4<float> m_base_inverse = math::Matrix4<float>::identity();
};

} // namespace tarvo::g

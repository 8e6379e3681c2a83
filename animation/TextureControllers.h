#pragma once
// The controllers of a texture map: the frame index from a texture animation, and the texture
// matrix from offset, scale and angle tracks (linear, or stepping in the discrete twin).
#include "animation/Controller.h"
#include "animation/DiscreteInterpolator.h"
#include "animation/LinearInterpolator.h"
#include "animation/Matrix4.h"
#include "animation/TextureAnimation.h"

#include <boost/shared_ptr.hpp>

namespace tarvo::popcap::a3d {

class TextureAnimationController : public g::Controller {
public:
    TextureAnimationController();
    TextureAnimationController(const TextureAnimationController& other);
    ~TextureAnimationController() override;

    void write(io::OStream& out) const override;
    // Ends with the animation's time range; without an animation the stored range stays.
    void read(io::IStream& in) override;
    // Without an animation nothing happens.
    void update(float t) override;

    // Shared by every controller that referenced one stored animation.
    boost::shared_ptr<TextureAnimation> m_animation;
};

// The texture matrix of offset (U, V), scale (Su, Sv) and angle a: the texture is shifted by
// the negative offset, then rotated and scaled about its centre (0.5, 0.5).
math::Matrix4<float> texture_matrix(float u, float v, float su, float sv, float angle);

template <class Track> class BasicTextureTransformationController : public g::Controller {
public:
    BasicTextureTransformationController();
    BasicTextureTransformationController(const BasicTextureTransformationController& other);
    ~BasicTextureTransformationController() override;

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void update(float t) override;

    math::Matrix4<float> matrix_at(float local_time) const;
    // No keys and the neutral defaults U = V = 0, Su = Sv = 1, a = 0.
    bool is_identity() const;
    const math::Matrix4<float>& matrix() const { return m_matrix; }

    Track m_offset_u_track;
    Track m_offset_v_track;
    Track m_scale_u_track;
    Track m_scale_v_track;
    Track m_angle_track;
    float m_offset_u = 0;
    float m_offset_v = 0;
    float m_scale_u = 1;
    float m_scale_v = 1;
    float m_angle = 0;
    float m_range_begin = 0;
    float m_range_end = 1;
    math::Matrix4<float> m_matrix = math::Matrix4<float>::identity();
};

extern template class BasicTextureTransformationController<
    g::LinearInterpolator<g::LinearKey<float>>>;
extern template class BasicTextureTransformationController<
    g::DiscreteInterpolator<g::DiscreteKey<float>>>;

class TextureTransformationController
    : public BasicTextureTransformationController<g::LinearInterpolator<g::LinearKey<float>>> {
public:
    ~TextureTransformationController() override;
};

class DiscreteTextureTransformationController
    : public BasicTextureTransformationController<g::DiscreteInterpolator<g::DiscreteKey<float>>> {
public:
    ~DiscreteTextureTransformationController() override;
};

} // namespace tarvo::popcap::a3d

#pragma once
// What the skins need of the animation library, which builds on this one: loading ".a3d"
// animations, new playbacks of them, and the frame layouts of frame-animation images; and what
// the screens of this library do with a playback they hold (advance, draw, its length). The
// library's implementation is installed at start-up; until then every animation lookup of a
// skin comes back empty and a playback neither moves nor shows.
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::popcap {

namespace a3d {
class Animation;
class AnimationRender;
} // namespace a3d

class AnimationData;

class SkinAnimations {
public:
    virtual ~SkinAnimations() = default;

    // The animation of an ".a3d" file with its textures and sounds; empty when the file is
    // missing or unreadable.
    virtual boost::shared_ptr<a3d::Animation> load_animation(const std::string& path,
                                                             int texture_mode) = 0;
    // A new playback, of the animation when one is given.
    virtual boost::shared_ptr<a3d::AnimationRender>
    new_render(const boost::shared_ptr<a3d::Animation>& animation) = 0;
    // Frames laid out as a regular grid over the image (its rows and columns).
    virtual boost::shared_ptr<AnimationData> regular_data(Sexy::Image& image) = 0;
    // The same from a frame size and an image size.
    virtual boost::shared_ptr<AnimationData>
    regular_data(const math::Dimensions2<int>& frame_size,
                 const math::Dimensions2<int>& image_size) = 0;
    // A frame-layout file ("<image>_anim.dat"); empty when it is missing or unreadable.
    virtual boost::shared_ptr<AnimationData> optimized_data(const std::string& path) = 0;

    // A playback of the library, by the screens that hold one.
    virtual bool has_animation(const a3d::AnimationRender& /*render*/) { return false; }
    // Advances the time and plays the scheduled sounds.
    virtual void update(a3d::AnimationRender& /*render*/, float /*dt*/) {}
    virtual void draw(a3d::AnimationRender& /*render*/, Sexy::Graphics& /*g*/) {}
    // Seconds; 0 without an animation.
    virtual float duration(const a3d::AnimationRender& /*render*/) { return 0.0f; }
    virtual bool is_finished(const a3d::AnimationRender& /*render*/) { return true; }
};

// The installed implementation (not owned), or null.
void set_skin_animations(SkinAnimations* animations);
SkinAnimations* skin_animations();

} // namespace tarvo::popcap

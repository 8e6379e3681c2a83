#pragma once
// What the skins ask of this library: ".a3d" animations and their playbacks, and the frame
// layouts of sprite sheets (a regular grid, or the "_anim.dat" file beside the image); and the
// playbacks of the screens below this library.
#include "popcap/SkinAnimations.h"

namespace tarvo::popcap::a3d {

class SkinAnimationLibrary : public SkinAnimations {
public:
    // A damaged file is logged and counts as missing.
    boost::shared_ptr<Animation> load_animation(const std::string& path, int texture_mode) override;
    boost::shared_ptr<AnimationRender>
    new_render(const boost::shared_ptr<Animation>& animation) override;
    boost::shared_ptr<AnimationData> regular_data(Sexy::Image& image) override;
    // The grid is the image size over the frame size; a frame size of 0 gives no frames.
    boost::shared_ptr<AnimationData>
    regular_data(const math::Dimensions2<int>& frame_size,
                 const math::Dimensions2<int>& image_size) override;
    boost::shared_ptr<AnimationData> optimized_data(const std::string& path) override;
    bool has_animation(const AnimationRender& render) override;
    void update(AnimationRender& render, float dt) override;
    void draw(AnimationRender& render, Sexy::Graphics& g) override;
    float duration(const AnimationRender& render) override;
    bool is_finished(const AnimationRender& render) override;
};

// Installs one process-wide library into the skins.
void install_skin_animations();

} // namespace tarvo::popcap::a3d

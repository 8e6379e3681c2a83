/*
 * Connects the skins' interface to the animation classes by forwarding calls; the library object
 * itself holds no state. Playback state lives in the AnimationRender that new_render hands out and
 * the later calls take back. install_skin_animations has to run before the skins can reach this
 * implementation.
 */
#include "animation/SkinAnimationLibrary.h"

#include "animation/AnimationData.h"
#include "animation/AnimationRender.h"
#include "animation/LoadAnimation.h"

#include <boost/make_shared.hpp>

namespace tarvo::popcap::a3d {

boost::shared_ptr<Animation> SkinAnimationLibrary::load_animation(const std::string& path,
                                                                  int texture_mode) {
    return load_animation_or_log(path, texture_mode);
}

boost::shared_ptr<AnimationRender>
SkinAnimationLibrary::new_render(const boost::shared_ptr<Animation>& animation) {
    // A null animation still gives a render, just one with nothing set, so the result is not null.
    auto render = boost::make_shared<AnimationRender>();
    if (animation)
        render->set_animation(animation);
    return render;
}

boost::shared_ptr<AnimationData> SkinAnimationLibrary::regular_data(Sexy::Image& image) {
    return boost::make_shared<AnimationRegularData>(image);
}

boost::shared_ptr<AnimationData>
SkinAnimationLibrary::regular_data(const math::Dimensions2<int>& frame_size,
                                   const math::Dimensions2<int>& image_size) {
    // Integer division keeps whole cells only: an image 100 wide with frames 30 wide gives 3
    // columns. The test for a positive size also keeps a zero from being a divisor.
    const math::Dimensions2<int> grid(
        frame_size.width > 0 ? image_size.width / frame_size.width : 0,
        frame_size.height > 0 ? image_size.height / frame_size.height : 0);
    return boost::make_shared<AnimationRegularData>(image_size, grid);
}

boost::shared_ptr<AnimationData> SkinAnimationLibrary::optimized_data(const std::string& path) {
    auto data = boost::make_shared<AnimationOptimizedData>();
    // Data that fails to load is dropped, so callers see either loaded data or null.
    if (!data->load(path))
        return nullptr;
    return data;
}

bool SkinAnimationLibrary::has_animation(const AnimationRender& render) {
    return render.has_animation();
}

void SkinAnimationLibrary::update(AnimationRender& render, float dt) {
    render.update(dt);
}

void SkinAnimationLibrary::draw(AnimationRender& render, Sexy::Graphics& g) {
    render.draw(g);
}

float SkinAnimationLibrary::duration(const AnimationRender& render) {
    return render.duration();
}

bool SkinAnimationLibrary::is_finished(const AnimationRender& render) {
    return render.is_finished();
}

void install_skin_animations() {
    // Static because set_skin_animations receives its address; it is built on the first call, and
    // later calls pass the same object.
    static SkinAnimationLibrary library;
    set_skin_animations(&library);
}

} // namespace tarvo::popcap::a3d

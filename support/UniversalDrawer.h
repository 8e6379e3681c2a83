#pragma once
// Whatever lies at a path, drawn without the owner knowing which: a still picture, the same
// picture played as a sprite sheet, or an .a3d animation. The picture wins when both exist. A
// plain value held by its owner, enabled from construction; restart stops and rewinds it,
// enable plays it from there.
#include "base/util/Math.h"
#include "platform/sexy/graphics/Color.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::popcap {
class AnimationSpot;
}

namespace tarvo::popcap::a3d {
class AnimationRender;
}

namespace tarvo::game::lib {
class ImagesCache;
}

namespace tarvo::game::gui {

class UniversalDrawer {
public:
    // 0 keeps the value the picture has.
    struct AnimationParams {
        float cycle_time = 0.0f;
        int num_rows = 0;
        bool looped = false;
    };

    UniversalDrawer();
    ~UniversalDrawer();

    // The picture at path, else the animation; through the cache, or the main skin without
    // one (and then the file path + ".a3d" itself). True when exactly one of them was found;
    // report logs the miss.
    bool load(const std::string& path, lib::ImagesCache* cache, bool report);

    // The picture becomes a sprite sheet; an animation takes only the loop flag, and logs the
    // rest as not supported.
    void set_animation_params(const AnimationParams& params);
    void set_animation_cycle_time(float seconds);

    // The float point may fall between pixels; the integer one never does.
    void set_position(const math::Point2<float>& position);
    void set_position(const math::Point2<int>& position);
    const math::Point2<float>& position() const { return m_position; }
    void set_color(const Sexy::Color& color);
    const Sexy::Color& color() const { return m_color; }
    // -1: the Graphics' own mode. A sprite sheet draws normally or additively only.
    void set_force_draw_mode(int mode);
    int force_draw_mode() const { return m_force_draw_mode; }

    void enable();
    void restart();
    bool is_enabled() const { return m_enabled; }
    bool is_playing() const;
    float time() const;
    void set_time(float seconds);
    // Seconds of one pass; 0 for a still picture.
    float duration() const;
    // A still picture counts as looped.
    bool is_looped() const;
    // All 0 when nothing is loaded.
    math::Rect bounding_box() const;

    void update(float dt);
    void draw(Sexy::Graphics& g);

    const boost::shared_ptr<Sexy::Image>& image() const { return m_image; }
    const boost::shared_ptr<popcap::AnimationSpot>& spot() const { return m_spot; }
    const boost::shared_ptr<popcap::a3d::AnimationRender>& a3d() const { return m_a3d; }

private:
    boost::shared_ptr<Sexy::Image> m_image;
    boost::shared_ptr<popcap::AnimationSpot> m_spot;
    boost::shared_ptr<popcap::a3d::AnimationRender> m_a3d;
    bool m_enabled = true;
    math::Point2<float> m_position;
    Sexy::Color m_color{255, 255, 255, 255};
    int m_force_draw_mode = -1;
};

// Asks the cache for the picture and the animation at path, so that a later load with that
// cache finds them; for a screen's data prepared off the main thread.
void preload(lib::ImagesCache& cache, const std::string& path);

} // namespace tarvo::game::gui

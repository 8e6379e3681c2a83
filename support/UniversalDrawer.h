#pragma once
// Whatever lies at a path, drawn without the owner knowing which: a still picture or an .a3d
// animation. The picture wins when both exist. A plain value held by its owner.
#include "base/util/Math.h"
#include "platform/sexy/graphics/Color.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::popcap::a3d {
class AnimationRender;
}

namespace tarvo::game::lib {
class ImagesCache;
}

namespace tarvo::game::gui {

class UniversalDrawer {
public:
    UniversalDrawer();
    ~UniversalDrawer();

    // The picture at path, else the animation; through the cache, or the main skin without
    // one. True when exactly one of them was found; report logs the miss.
    bool load(const std::string& path, lib::ImagesCache* cache, bool report);

    void set_position(const math::Point2<float>& position);
    const math::Point2<float>& position() const { return m_position; }
    void set_color(const Sexy::Color& color);
    const Sexy::Color& color() const { return m_color; }

    // Marks it started and plays the animation from its beginning; update and draw act only
    // once started.
    void start();
    // Started and not past the end of a single pass; a still picture plays on for good.
    bool is_playing() const;
    // Seconds of one pass of the animation; 0 for a still picture.
    float duration() const;
    // A still picture counts as looped.
    bool is_looped() const;

    void update(float dt);
    void draw(Sexy::Graphics& g);

    const boost::shared_ptr<Sexy::Image>& image() const { return m_image; }
    const boost::shared_ptr<popcap::a3d::AnimationRender>& a3d() const { return m_a3d; }

private:
    boost::shared_ptr<Sexy::Image> m_image;
    boost::shared_ptr<popcap::a3d::AnimationRender> m_a3d;
    bool m_started = false;
    math::Point2<float> m_position;
    Sexy::Color m_color{255, 255, 255, 255};
};

} // namespace tarvo::game::gui

#pragma once
// The presentations that move by themselves: a picture scrolling to the right as an endless
// strip inside a fixed window (water, clouds), and rain over the whole screen, whose
// darkenings go on to the scene's lighting.
#include "Gui/scene/presentation/PresentationDrawer.h"

#include <boost/shared_ptr.hpp>

namespace Sexy {
class Image;
}

namespace tarvo::game::gui {

class RainDrawer;

class PresentationDrawerCyclic : public PresentationDrawer {
public:
    void draw(Sexy::Graphics& g, const math::Point2<float>& pos) override;
    math::Rect bounding_box(const math::Point2<float>& pos) override;
    unsigned hit_test(const math::Point2<float>& point) override;
    math::Point2<float> flip_point(const math::Point2<float>& point) override;
    void update(GameInterface& gi, float dt, lib::ImagesCache* cache) override;

    // The strip as drawn: the picture, or its copy adjusted and flipped by the transform.
    const boost::shared_ptr<Sexy::Image>& image() const { return m_image; }
    // The scroll position as a fraction of one cycle, in [0, 1).
    float phase() const { return m_phase; }

private:
    boost::shared_ptr<Sexy::Image> m_image;
    float m_phase = 0;
};

class PresentationDrawerRain : public PresentationDrawer {
public:
    PresentationDrawerRain();
    ~PresentationDrawerRain() override;

    void restart() override;
    void deactivate() override;
    void draw(Sexy::Graphics& g, const math::Point2<float>& pos) override;
    // The whole screen, wherever the rain is drawn.
    math::Rect bounding_box(const math::Point2<float>& pos) override;
    // Rain is never clicked.
    unsigned hit_test(const math::Point2<float>& point) override;
    math::Point2<float> flip_point(const math::Point2<float>& point) override;
    void update(GameInterface& gi, float dt, lib::ImagesCache* cache) override;

    // Empty until the first update.
    const boost::shared_ptr<RainDrawer>& rain() const { return m_rain; }

private:
    boost::shared_ptr<RainDrawer> m_rain;
    math::Point2<float> m_last_pos;
    bool m_drawn = false;
};

// The presentation's own picture (the objects folder's file), through cache, or through the
// main skin's shared images without one; empty when it does not load.
boost::shared_ptr<Sexy::Image> presentation_picture(const logic::PresentationData& data,
                                                    lib::ImagesCache* cache);

} // namespace tarvo::game::gui

#pragma once
// The two ways a hint points the player at an object: the loupe, a 3D magnifying glass over the
// object whose lens shows a snapshot of the scene around it (for objects that fit the
// snapshot), and hint stars flying out of the object's outline, which follow the object while
// the scene scrolls (also used for a spot of a plane that is no object).
#include "Gui/scene/effects/EffectRenderers.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <memory>

namespace tarvo::popcap::a3d {
class AnimationRender;
}

namespace tarvo::game::gui {

class ObjRenderer;

// Settings of the common skin node "menu/game/tip/loupe".
struct TipLoupeSettings {
    bool hide_cursor = false;
    float hiding_time = 1.0f;
    float cancel_by_click_time_min = 0.25f;
    math::Vector2<int> increasing_fragment_size{128, 128};
};
TipLoupeSettings read_tip_loupe_settings();

class TipLoupeRenderer : public BasicGameRenderer {
public:
    TipLoupeRenderer(popcap::Control* control, const boost::weak_ptr<ObjRenderer>& target);
    // Gives the player's control and the cursor back whenever the skin asks to take them.
    ~TipLoupeRenderer() override;

    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override;

    bool is_hiding() const;
    float hiding_progress() const;
    popcap::a3d::AnimationRender& animation();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

class TipStarsByContourRenderer : public EffectRendererSimple {
public:
    // Following the object of the renderer, on the renderer's layer.
    TipStarsByContourRenderer(popcap::Control* control, StarList stars,
                              const boost::weak_ptr<ObjRenderer>& target);
    // At a spot of a plane, on that plane's layer.
    TipStarsByContourRenderer(popcap::Control* control, StarList stars, int window_index,
                              int plane_index, const math::Point2<float>& place_position);
    ~TipStarsByContourRenderer() override;

    // Over at once when the followed object's renderer is gone, else with the last star.
    bool is_finished() override;
    // The stars move with the object's or the place's scene position.
    void update(float dt) override;

private:
    math::Point2<float> position() const;

    struct Impl;
    std::unique_ptr<Impl> m;
};

boost::shared_ptr<TipLoupeRenderer> create_tip_loupe(popcap::Control* control,
                                                     const boost::weak_ptr<ObjRenderer>& target);
// The object's current box is no larger than the loupe's snapshot either way.
bool loupe_fits(ObjRenderer& renderer);
// Empty when the renderer is gone or shows no picture.
boost::shared_ptr<TipStarsByContourRenderer>
create_tip_stars_for_object(popcap::Control* control, const boost::weak_ptr<ObjRenderer>& target,
                            const logic::MaterialObj& obj);
// Empty without an image.
boost::shared_ptr<TipStarsByContourRenderer>
create_tip_stars_at(popcap::Control* control, const Sexy::Image* image, int window_index,
                    int plane_index, const math::Point2<float>& position, float contour_factor);

} // namespace tarvo::game::gui

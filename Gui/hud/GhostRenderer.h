#pragma once
// The big ghost of a foul: the small ghost of the heads-up fouls indicator, taken over, grows
// into the big picture and wanders waving over the play area. While it lives the player has no
// normal control of the level and the level clock runs faster; the player kicks it until its
// life bar is empty, and every hit speeds it up for a while. It then fades out.
#include "Gui/render/BasicRenderer.h"
#include "base/util/Math.h"
#include "support/ImagesCache.h"

#include <boost/shared_ptr.hpp>

namespace tarvo::game::gui {

class Ghost;

class GhostRenderer : public BasicGameRenderer {
public:
    // What a press did.
    enum class Press { ignored, miss, damage, kill };

    // The control is the game desktop; the ghost is the one taken out of the fouls indicator.
    GhostRenderer(popcap::Control* control, const boost::shared_ptr<Ghost>& ghost);
    // Gives the player control back.
    ~GhostRenderer() override;

    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override { return true; }

    // A press anywhere in the level; only a fully grown, living ghost takes it.
    Press on_press(const math::Point2<int>& point);
    bool is_clickable() const;
    // On a pixel of the ghost at least "game/@ghost_alpha_threshold" opaque.
    bool hit_test(const math::Point2<int>& point) const;

    float life() const { return m_life; }
    float speed_k() const { return m_speed_k; }
    float damage_time() const { return m_damage_time; }
    const boost::shared_ptr<Ghost>& ghost() const { return m_ghost; }

    // The life bar's slide offset below its place, shared by every ghost of the run.
    static int life_bar_offset();
    static void set_life_bar_offset(int offset);

private:
    boost::shared_ptr<Ghost> m_ghost;
    float m_life = 1;
    float m_speed_k = 1;
    float m_damage_time = 0;
    float m_base_speed = 0;
    lib::ImagesCache m_images;
    lib::ImagesCache::ImagePtr m_life_bar;
    lib::ImagesCache::ImagePtr m_life_background;
};

} // namespace tarvo::game::gui

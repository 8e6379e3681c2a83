#pragma once
// The renderer of one scene object: feeds its object drawer with the object's presentation,
// shadow and light every update, draws it (with the development outlines and titles), reports
// a presentation that has played, fades the object in when it appears, and runs the object's
// hint: repeated bursts of stars by its contour, or the loupe.
#include "Gui/scene/objects/BasicObjRenderer.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Sexy {
class MemoryImage;
}

namespace tarvo::game::gui {

struct AlphaFadeParams;
class ObjDrawer;
class PresentationDrawer;
namespace presentation_drawer {
class PrecomputeData;
}

// How an appearing object is drawn over a snapshot of its presentation until it is done.
class ObjAppearance {
public:
    virtual ~ObjAppearance();
    virtual void update(float dt) = 0;
    virtual bool is_finished() const = 0;
    virtual void draw(Sexy::Graphics& g, Sexy::MemoryImage& snapshot,
                      const math::Point2<float>& position) = 0;
};

class ObjRenderer : public BasicObjRenderer, public boost::enable_shared_from_this<ObjRenderer> {
public:
    enum TipKind { tip_stars_by_contour = 0, tip_loupe = 1 };

    ObjRenderer(popcap::Control* control, const boost::weak_ptr<logic::MaterialObj>& obj);
    ~ObjRenderer() override;

    void draw(Sexy::Graphics& g) override;
    // The object's shadow.
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;

    ObjDrawer& obj_drawer();
    boost::shared_ptr<PresentationDrawer> presentation_drawer() const;
    std::uint32_t light_animation_index() const;
    float light_intensity() const;

    // The object fades in by alpha from transparent, with the params of the common skin's node
    // ("alpha_dst", "alpha_speed"; 255 each when missing).
    void start_appearance(const std::string& params_node);
    void start_appearance(const AlphaFadeParams& params);
    // The object is drawn by the appearance over a snapshot of its presentation until the
    // appearance is done; without a snapshot nothing changes.
    void start_appearance(const boost::shared_ptr<ObjAppearance>& appearance);
    bool is_appearing() const;

    // A drawer for the object's current presentation made from data prepared while the level
    // loaded.
    void install_presentation_drawer(const presentation_drawer::PrecomputeData& data);

    // The first hint of this object shows "menu/game/tip/tip_data_0", later ones
    // "menu/game/tip/tip_data_1" when the skin has it.
    void show_tip();
    void start_tip(int kind);
    int tip_times_left() const;
    // The renderer that shows the object now: its own while it is shown, else its parent's.
    boost::shared_ptr<BasicGameRenderer> showing_renderer() const;
    // Whether the object is outlined: "debug/@draw_contours", or the first of a pair picked in
    // the pairs mode.
    bool with_contour() const;

private:
    void begin_appearance(const boost::shared_ptr<Sexy::MemoryImage>& snapshot,
                          const boost::shared_ptr<ObjAppearance>& appearance);

    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace tarvo::game::gui

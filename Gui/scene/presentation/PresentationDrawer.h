#pragma once
// One visual state of a scene object turned into pixels: a drawer loads what its presentation
// needs, advances it, draws it at a position and answers its box and its pixels. The kinds
// (pictures, strips, rain, 3D animations, compounds) derive from the base; the factory picks the
// kind from the presentation's out type. The data a kind can prepare ahead is made on the
// loader's worker and handed over when the level starts.
#include "base/util/Math.h"
#include "base/util/StrDup.h"
#include "logic/level/ObjDrawingParams.h"
#include "support/ImagesCache.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <vector>

namespace Sexy {
class Graphics;
class MemoryImage;
} // namespace Sexy
namespace tarvo::game::logic {
struct PresentationData;
}
namespace tarvo::game::gui::lighting {
class Darkening;
}

namespace tarvo::game::gui {

class GameInterface;

// How one object shows its presentation's picture: colour adjustments, flips, angle, scale and
// the quad the picture is laid on.
using ImageTransform = logic::ObjDrawingParams;

namespace presentation_drawer {

// What a drawer's kind prepares ahead for one (presentation, transform) pair.
class PrecomputeData {
public:
    virtual ~PrecomputeData();
    // Copies the presentation id and the transform.
    virtual void compute(const logic::PresentationData& data, const ImageTransform& transform);

    BasicStrDup<char> m_presentation_id;
    ImageTransform m_transform;
    // Animations loaded on the worker, so that the main thread does not read them.
    lib::ImagesCache m_cache;

protected:
    PrecomputeData() = default;
};

} // namespace presentation_drawer

class PresentationDrawer {
public:
    using LightingCallback = boost::function<void(const boost::weak_ptr<lighting::Darkening>&)>;

    PresentationDrawer() = default;
    virtual ~PresentationDrawer();
    PresentationDrawer(const PresentationDrawer&) = delete;
    PresentationDrawer& operator=(const PresentationDrawer&) = delete;

    // Takes the prepared data's transform as the current one.
    virtual void set_precompute_data(const presentation_drawer::PrecomputeData& data);
    // The drawer becomes the object's current one.
    virtual void restart();
    // The drawer stops being the object's current one.
    virtual void deactivate();
    // pos is the object's position on the desktop.
    virtual void draw(Sexy::Graphics& g, const math::Point2<float>& pos);
    virtual void draw_contour(Sexy::Graphics& g, const math::Point2<float>& pos);
    // Left, top, right, bottom of what the presentation covers drawn at pos; all 0 when it
    // draws nothing.
    virtual math::Rect bounding_box(const math::Point2<float>& pos) = 0;
    // The alpha (1..255) of the drawn pixel at a point relative to the object's position; 0
    // misses.
    virtual unsigned hit_test(const math::Point2<float>& point) = 0;
    // A point of the unflipped presentation on the flipped one.
    virtual math::Point2<float> flip_point(const math::Point2<float>& point) = 0;
    // Advances dt seconds; cache is the screen's, or null to load through the skin.
    virtual void update(GameInterface& gi, float dt, lib::ImagesCache* cache);
    // The kind's timing (presentation_duration and the others below ask it every frame): the
    // length and the time played of what it plays, and whether it played to its end; 0 and
    // false for kinds that play nothing.
    virtual float play_duration() const;
    virtual float play_time() const;
    virtual bool play_finished() const;

    // The object's transform and part flags of this frame, then the update.
    void set_transform_and_update(GameInterface& gi, float dt, const ImageTransform& transform,
                                  const std::vector<bool>& parts_present, lib::ImagesCache* cache);
    // Hands a darkening to the scene's lighting, when the drawer was given its registrar.
    void on_darkening(const boost::shared_ptr<lighting::Darkening>& darkening);

    BasicStrDup<char> m_presentation_id;
    boost::shared_ptr<const logic::PresentationData> m_presentation_data;
    LightingCallback m_lighting_callback;
    ImageTransform m_transform_prev;
    ImageTransform m_transform;
    std::vector<bool> m_parts_present;
};

// The drawer of the presentation's kind; empty for a kind that has none ("mask", an unknown out
// type or out mask type) or without data. With update_now it is updated once with dt 0.
boost::shared_ptr<PresentationDrawer>
create_presentation_drawer(GameInterface& gi,
                           const boost::shared_ptr<const logic::PresentationData>& data,
                           const ImageTransform& transform, const std::vector<bool>& parts_present,
                           lib::ImagesCache* cache, bool update_now);

// The prepared data of the presentation's kind, computed; empty for kinds that prepare nothing.
boost::shared_ptr<presentation_drawer::PrecomputeData>
create_precompute_data(const logic::PresentationData& data, const ImageTransform& transform);

// A drawer's timing, by its kind (image, 3D, compound); 0 and false for the others. These and
// render_presentation live with the other presentation queries (PresentationAccess).
float presentation_duration(const PresentationDrawer& drawer);
float presentation_time(const PresentationDrawer& drawer);
bool is_presentation_finished(const PresentationDrawer& drawer);

// The drawer drawn into a new cleared picture of its box at (0, 0); empty when the box is.
boost::shared_ptr<Sexy::MemoryImage> render_presentation(PresentationDrawer& drawer);

} // namespace tarvo::game::gui

#pragma once
// The drawers of plain pictures: a still picture, warped onto the object's quad when the quad is
// no plain rectangle, or a sprite sheet played as a frame animation (restarted at random pauses,
// or following the frames of another object); and the same picture shown only where the torch
// light falls, as a mesh whose vertex alphas come from the light image.
#include "Gui/scene/presentation/PresentationDrawer.h"
#include "popcap/gui/AnimationSpot.h"
#include "support/ImageRegularTriangles.h"

#include <boost/shared_ptr.hpp>

#include <limits>
#include <string>
#include <vector>

namespace Sexy {
class Image;
}
namespace tarvo::popcap {
class AnimationData;
}

namespace tarvo::game::gui {

class PresentationDrawerImage : public PresentationDrawer {
public:
    // One presentation's picture as drawn for one transform; shared between the prepared data
    // and the drawers, never changed once built.
    struct ImageCache {
        BasicStrDup<char> m_presentation_id;
        boost::shared_ptr<Sexy::Image> m_image;
        // The pixel of m_image placed on the object's position.
        math::Point2<float> m_anchor;
        ImageTransform m_transform;
        // This presentation's own frame layout of the picture (rows by its "num_rows").
        boost::shared_ptr<popcap::AnimationData> m_frames;
    };

    PresentationDrawerImage();
    ~PresentationDrawerImage() override;

    void set_precompute_data(const presentation_drawer::PrecomputeData& data) override;
    void restart() override;
    void deactivate() override;
    void draw(Sexy::Graphics& g, const math::Point2<float>& pos) override;
    void draw_contour(Sexy::Graphics& g, const math::Point2<float>& pos) override;
    math::Rect bounding_box(const math::Point2<float>& pos) override;
    unsigned hit_test(const math::Point2<float>& point) override;
    math::Point2<float> flip_point(const math::Point2<float>& point) override;
    void update(GameInterface& gi, float dt, lib::ImagesCache* cache) override;
    float play_duration() const override { return animation_duration(); }
    float play_time() const override { return animation_time(); }
    bool play_finished() const override { return is_animated() && !m_spot.is_playing(); }

    // Drops the old cache and its contours; a multi-frame picture sets up and starts the spot.
    void install_cache(const boost::shared_ptr<ImageCache>& cache);

    popcap::AnimationSpot& spot() { return m_spot; }
    const popcap::AnimationSpot& spot() const { return m_spot; }
    bool is_animated() const { return m_spot.image() != nullptr; }
    float animation_duration() const { return m_spot.play_time(); }
    float animation_time() const { return m_spot.time(); }
    // The picture as drawn; empty without a cache.
    boost::shared_ptr<Sexy::Image> image() const;
    const boost::shared_ptr<ImageCache>& image_cache() const { return m_image_cache; }
    float next_restart_time() const { return m_next_restart_time; }

protected:
    void drop_cache();
    // The picture's pixel alpha (brightness when additive) at a point relative to the object.
    unsigned picture_hit_test(const math::Point2<float>& point);

    boost::shared_ptr<ImageCache> m_image_cache;
    popcap::AnimationSpot m_spot;
    float m_next_restart_time = std::numeric_limits<float>::infinity();
    std::vector<boost::shared_ptr<Sexy::Image>> m_contours;
};

// The picture shown only under the torch light; drawn and hit only with 3D acceleration.
class PresentationDrawerImageByMask : public PresentationDrawerImage {
public:
    void deactivate() override;
    void draw(Sexy::Graphics& g, const math::Point2<float>& pos) override;
    math::Rect bounding_box(const math::Point2<float>& pos) override;
    unsigned hit_test(const math::Point2<float>& point) override;
    void update(GameInterface& gi, float dt, lib::ImagesCache* cache) override;

    ImageRegularTriangles& mesh() { return m_mesh; }

private:
    ImageRegularTriangles m_mesh;
    math::Rect m_box;
    math::Point2<float> m_last_pos;
    bool m_drawn = false;
    // The picture size the mesh was built over.
    math::Point2<int> m_mesh_size;
};

// The picture of a presentation for a transform: loaded through the cache (or the main skin's
// shared images without one), colour-adjusted and flipped as the transform says, and warped onto
// its quad when that is no plain frame-sized rectangle. Empty when the picture does not load.
boost::shared_ptr<PresentationDrawerImage::ImageCache>
PerspectiveDrawer(const logic::PresentationData& data, const ImageTransform& transform,
                  lib::ImagesCache* cache);

// Whether a path was already found missing by PerspectiveDrawer in this run.
bool is_known_missing_picture(const std::string& path);
// The grid spacing of a mesh at the common skin's node, attribute "mesh_step"; (10, 10) when
// absent, each at least 1.
math::Point2<int> skin_mesh_step(const std::string& node);

namespace presentation_drawer {

// The picture built on the loader's worker.
class ImagePrecomputeData : public PrecomputeData {
public:
    void compute(const logic::PresentationData& data, const ImageTransform& transform) override;

    boost::shared_ptr<PresentationDrawerImage::ImageCache> m_image_cache;
};

// The .a3d animation loaded into the data's own cache on the loader's worker.
class A3dPrecomputeData : public PrecomputeData {
public:
    void compute(const logic::PresentationData& data, const ImageTransform& transform) override;
};

} // namespace presentation_drawer

} // namespace tarvo::game::gui

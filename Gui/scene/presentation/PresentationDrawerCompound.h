#pragma once
// The drawer of a compound object: a base picture and, on top of it, every part the object
// still shows. Parts are drawn and hit only while the object's part flags match its part list.
#include "Gui/scene/objects/CompoundOutPartDrawer.h"
#include "Gui/scene/presentation/PresentationDrawer.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Sexy {
class Image;
}

namespace tarvo::game::gui {

class PresentationDrawerCompound : public PresentationDrawer {
public:
    PresentationDrawerCompound();
    ~PresentationDrawerCompound() override;

    void draw(Sexy::Graphics& g, const math::Point2<float>& pos) override;
    math::Rect bounding_box(const math::Point2<float>& pos) override;
    unsigned hit_test(const math::Point2<float>& point) override;
    math::Point2<float> flip_point(const math::Point2<float>& point) override;
    void update(GameInterface& gi, float dt, lib::ImagesCache* cache) override;

    // The base picture's top-left for the object at pos; (0, 0) without a picture.
    math::Point2<float> image_position(const math::Point2<float>& pos);
    // Of the last part (in list order) whose animation has a duration, or a time, above 0.
    float parts_duration() const;
    float parts_time() const;
    float play_duration() const override { return parts_duration(); }
    float play_time() const override { return parts_time(); }

    const boost::shared_ptr<Sexy::Image>& image() const { return m_image; }
    std::vector<CompoundOutPartDrawer>& parts() { return m_parts; }
    // The part the level editor drags: the topmost present, shown part whose picture is under the
    // point (relative to the compound's position) becomes current; none when no picture is there.
    void select_part_at(const math::Point2<float>& point);
    CompoundOutPartDrawer* current_part();

private:
    // The part list, the part flags and the data agree and are not empty.
    bool parts_match() const;
    bool is_part_present(std::size_t i) const;

    boost::shared_ptr<Sexy::Image> m_image;
    std::vector<CompoundOutPartDrawer> m_parts;
    std::size_t m_current_part = std::size_t(-1);
};

} // namespace tarvo::game::gui

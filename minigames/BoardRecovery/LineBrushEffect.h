#pragma once
// The brush that restores one line of the board: a stroke copies the line's picture into a
// working copy under a round brush, brighter the nearer the brush's middle, and reports a break
// as soon as the middle comes within one pixel of an empty pixel of the picture or its edge.
#include "base/util/Math.h"
#include "support/BrushParams.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Sexy {
class Image;
class MemoryImage;
} // namespace Sexy

namespace tarvo::board_recovery {

class LineBrushEffect {
public:
    // A picture that is missing or not in memory leaves the brush without images: it then
    // neither copies nor paints, and its strokes never break.
    void set_image(const boost::shared_ptr<Sexy::Image>& picture);
    // The working copy; null before set_image or without a picture.
    boost::shared_ptr<Sexy::MemoryImage> image() const { return image_curr; }

    // Clears the working copy to transparent and starts a stroke at the position.
    void start(const math::Point2<int>& position, const game::gui::BrushParams& params);
    void stop() { active = false; }
    bool is_active() const { return active; }
    // One step from the last position to this one; true when it came within 1.0 of an empty
    // pixel or the edge. The caller stops a broken stroke.
    bool update(float dt, const math::Point2<int>& position);

private:
    boost::shared_ptr<Sexy::MemoryImage> image_orig;
    boost::shared_ptr<Sexy::MemoryImage> image_curr;
    // Per pixel the nearest distance at which this stroke painted it.
    std::vector<float> dist;
    bool active = false;
    math::Point2<int> last_position;
    game::gui::BrushParams params;
};

} // namespace tarvo::board_recovery

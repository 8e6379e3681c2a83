/*
 * Turns a presentation's transform into image adjustment parameters and applies them to a copy of
 * a picture. The identity test and the adjustment both read the transform through
 * colour_adjustment, so a field mapped there counts for both.
 */
#include "Gui/scene/objects/TransformImage.h"

#include "platform/sexy/graphics/MemoryImage.h"
#include "support/DrawingFunctions.h"

namespace tarvo::game::gui {

ColourAdjustmentParameters colour_adjustment(const ImageTransform& t) {
    ColourAdjustmentParameters p;
    p.brightness = t.values[0];
    p.contrast = t.values[1];
    p.saturation = t.values[2];
    p.hue = t.values[3];
    p.alpha = t.alpha;
    p.colourise = t.carried_flag;
    p.tint_red = t.carried_ints[0];
    p.tint_green = t.carried_ints[1];
    p.tint_blue = t.carried_ints[2];
    p.mirror_x = t.carried_flag_2;
    p.mirror_y = t.carried_flag_3;
    return p;
}

bool is_identity(const ImageTransform& transform, bool with_flips) {
    return is_neutral_adjustment(colour_adjustment(transform), with_flips);
}

boost::shared_ptr<Sexy::MemoryImage>
transform_image(Sexy::Image* image, const ImageTransform& transform, bool with_flips) {
    // Working on a copy leaves the source picture unchanged. A neutral transform returns that copy
    // as it is, without the adjustment pass.
    boost::shared_ptr<Sexy::MemoryImage> copy = image ? lib::copy_to_memory_image(image) : nullptr;
    if (!copy || is_identity(transform, with_flips))
        return copy;
    return adjusted_image(copy.get(), colour_adjustment(transform), with_flips);
}

} // namespace tarvo::game::gui

#pragma once
// A presentation's transform applied to a picture: its colour adjustment and flips, as the
// image adjustment reads them.
#include "Gui/scene/presentation/PresentationDrawer.h"
#include "popcap/GuiFunctions.h"

#include <boost/shared_ptr.hpp>

namespace Sexy {
class Image;
class MemoryImage;
} // namespace Sexy

namespace tarvo::game::gui {

// The four values, the alpha, the colourising flag with its tint, and the two flips.
ColourAdjustmentParameters colour_adjustment(const ImageTransform& transform);
inline bool flips_horizontally(const ImageTransform& transform) {
    return transform.carried_flag_2;
}
// No colour adjustment, and with_flips: no flip either.
bool is_identity(const ImageTransform& transform, bool with_flips);
// A new picture of the same size, adjusted, and flipped when with_flips; empty for none.
boost::shared_ptr<Sexy::MemoryImage>
transform_image(Sexy::Image* image, const ImageTransform& transform, bool with_flips);

} // namespace tarvo::game::gui

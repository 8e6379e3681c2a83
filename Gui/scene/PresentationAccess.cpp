/*
 * Asks a presentation drawer for its timing without the caller knowing its kind, and turns a
 * drawer into a picture. The timing functions try the image, A3D and compound kinds in turn by
 * dynamic_cast and fall back to 0 or false, so a new kind needs a branch in each of them. The
 * remaining helpers work out image parameters and random numbers.
 */
#include "Gui/scene/PresentationAccess.h"

#include "Gui/scene/PresentationDrawerA3d.h"
#include "Gui/scene/PresentationDrawerCompound.h"
#include "Gui/scene/PresentationDrawerImage.h"
#include "animation/AnimationRender.h"
#include "logic/game/SimpleGameCreator.h"
#include "logic/objects/ObjImages.h"
#include "logic/objects/PresentationData.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

float presentation_duration(const PresentationDrawer& drawer) {
    if (const auto* image = dynamic_cast<const PresentationDrawerImage*>(&drawer))
        return image->animation_duration();
    if (const auto* a3d = dynamic_cast<const PresentationDrawerA3D*>(&drawer))
        return a3d->animation_duration();
    if (const auto* compound = dynamic_cast<const PresentationDrawerCompound*>(&drawer))
        return compound->parts_duration();
    return 0.0f;
}

float presentation_time(const PresentationDrawer& drawer) {
    if (const auto* image = dynamic_cast<const PresentationDrawerImage*>(&drawer))
        return image->animation_time();
    if (const auto* a3d = dynamic_cast<const PresentationDrawerA3D*>(&drawer))
        return a3d->animation_time();
    if (const auto* compound = dynamic_cast<const PresentationDrawerCompound*>(&drawer))
        return compound->parts_time();
    return 0.0f;
}

// A still image never finishes, since only an animated one can have stopped playing. An A3D drawer
// without an animation also gives false, as does a compound one, which has no branch here.
bool is_presentation_finished(const PresentationDrawer& drawer) {
    if (const auto* image = dynamic_cast<const PresentationDrawerImage*>(&drawer))
        return image->is_animated() && !image->spot().is_playing();
    if (const auto* a3d = dynamic_cast<const PresentationDrawerA3D*>(&drawer))
        return a3d->animation() && a3d->animation()->is_finished();
    return false;
}

boost::shared_ptr<Sexy::MemoryImage> render_presentation(PresentationDrawer& drawer) {
    const math::Rect box = drawer.bounding_box(math::Point2<float>(0, 0));
    // Adding 0.5 before the cast rounds to the nearest pixel: a box from -12.25 to 20.5 is 32.75
    // wide and gives 33. A side under half a pixel becomes 0, and the result is then an empty
    // pointer.
    const int w = int(box.x1 - box.x0 + 0.5f), h = int(box.y1 - box.y0 + 0.5f);
    if (w <= 0 || h <= 0)
        return {};
    auto image = boost::make_shared<Sexy::MemoryImage>();
    image->Create(w, h);
    image->Clear();
    Sexy::Graphics g(image.get());
    // Shifting by the box's corner brings its left top to pixel (0, 0); with x0 = -12.25 the
    // drawer is placed at x = 12.25, and without the shift that part would be cut off.
    drawer.draw(g, math::Point2<float>(-box.x0, -box.y0));
    return image;
}

logic::ObjDrawingImageParams presentation_image_info(const logic::ObjsDataManager& manager,
                                                     const BasicStrDup<char>& presentation) {
    return presentation_image_params(manager, presentation.str());
}

// Joins two draws, so 2 and 5 give 2 * 32767 + 5 = 65539. The casts come before the arithmetic so
// that it is unsigned and cannot overflow a signed int. C++ does not fix which call runs first.
std::uint32_t random30() {
    return std::uint32_t(os::rand()) * 32767u + std::uint32_t(os::rand());
}

// The junction point becomes a fraction of the frame: (50, 20) in a 200 by 80 frame gives (0.25,
// 0.25). Neither side of the frame may be 0, as both are divisors.
logic::ObjDrawingImageParams make_frame_info(const math::Dimensions2<float>& frame,
                                             const logic::PresentationData& data) {
    return {frame, math::Vector2<float>(data.junction_point.x / frame.width,
                                        data.junction_point.y / frame.height)};
}

std::string presentation_image_path(const logic::PresentationData& data) {
    return core::objects_image_path(data.file_name);
}

} // namespace tarvo::game::gui

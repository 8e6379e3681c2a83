/*
 * Answers questions about presentations for callers that do not know the drawer's kind. The timing
 * queries forward to the drawer's virtual methods, render_presentation draws it into a picture of
 * its own, and the rest work from presentation data alone.
 */
#include "Gui/scene/presentation/PresentationAccess.h"

#include "animation/AnimationRender.h"
#include "logic/game/SimpleGameCreator.h"
#include "logic/objects/ObjImages.h"
#include "logic/objects/PresentationData.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

float presentation_duration(const PresentationDrawer& drawer) {
    return drawer.play_duration();
}

float presentation_time(const PresentationDrawer& drawer) {
    return drawer.play_time();
}

bool is_presentation_finished(const PresentationDrawer& drawer) {
    return drawer.play_finished();
}

boost::shared_ptr<Sexy::MemoryImage> render_presentation(PresentationDrawer& drawer) {
    const math::Rect box = drawer.bounding_box(math::Point2<float>(0, 0));
    // Adding a half before the cut rounds to the nearest pixel: 63.6 becomes 64 and 63.4 becomes
    // 63. A side under half a pixel becomes 0 and gives no picture.
    const int w = int(box.x1 - box.x0 + 0.5f), h = int(box.y1 - box.y0 + 0.5f);
    if (w <= 0 || h <= 0)
        return {};
    auto image = boost::make_shared<Sexy::MemoryImage>();
    image->Create(w, h);
    image->Clear();
    Sexy::Graphics g(image.get());
    // Shifts the box's corner to the picture's origin: a box starting at (-30, -50) is drawn at
    // (30, 50).
    drawer.draw(g, math::Point2<float>(-box.x0, -box.y0));
    return image;
}

logic::ObjDrawingImageParams presentation_image_info(const logic::ObjsDataManager& manager,
                                                     const BasicStrDup<char>& presentation) {
    return presentation_image_params(manager, presentation.str());
}

logic::ObjDrawingImageParams make_frame_info(const math::Dimensions2<float>& frame,
                                             const logic::PresentationData& data) {
    // A junction at (50, 100) in a 200 by 100 frame gives (0.25, 1). Neither side of the frame may
    // be 0, as both divide.
    return {frame, math::Vector2<float>(data.junction_point.x / frame.width,
                                        data.junction_point.y / frame.height)};
}

std::string presentation_image_path(const logic::PresentationData& data) {
    return core::objects_image_path(data.file_name);
}

} // namespace tarvo::game::gui

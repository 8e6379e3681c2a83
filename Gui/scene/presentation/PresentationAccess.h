#pragma once
// What the rest of the game asks of a presentation drawer without knowing its kind: its timing,
// its picture as drawn, and the image facts of a presentation that the logic needs without
// drawing anything.
#include "Gui/scene/presentation/PresentationDrawer.h"
#include "logic/level/ObjDrawingParams.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Sexy {
class MemoryImage;
}
namespace tarvo::game::logic {
class ObjsDataManager;
}

namespace tarvo::game::gui {

// The timing queries and render_presentation are declared with the drawer, which every user
// of them includes; their bodies live here.

// Frame size and junction point as a fraction of it (presentation_image_params).
logic::ObjDrawingImageParams presentation_image_info(const logic::ObjsDataManager& manager,
                                                     const BasicStrDup<char>& presentation);

// {width, height, junction x / width, junction y / height}.
logic::ObjDrawingImageParams make_frame_info(const math::Dimensions2<float>& frame,
                                             const logic::PresentationData& data);
// The objects images folder, "/" and the presentation's file name.
std::string presentation_image_path(const logic::PresentationData& data);

} // namespace tarvo::game::gui

/*
 * Answers requests for presentation drawers, precomputed data and rendered pictures with empty
 * pointers, which callers must test before use. The timing questions get fixed answers whatever
 * drawer is passed.
 */
#include "Gui/scene/PresentationDrawer.h"

// The drawer kinds arrive one by one; until then no presentation is drawn.
namespace tarvo::game::gui {

boost::shared_ptr<PresentationDrawer>
create_presentation_drawer(GameInterface&, const boost::shared_ptr<const logic::PresentationData>&,
                           const ImageTransform&, const std::vector<bool>&, lib::ImagesCache*,
                           bool) {
    return {};
}

boost::shared_ptr<presentation_drawer::PrecomputeData>
create_precompute_data(const logic::PresentationData&, const ImageTransform&) {
    return {};
}

float presentation_duration(const PresentationDrawer&) {
    return 0.0f;
}
float presentation_time(const PresentationDrawer&) {
    return 0.0f;
}
// Never true, so a caller that waits for the end of a presentation needs another way to stop.
bool is_presentation_finished(const PresentationDrawer&) {
    return false;
}

boost::shared_ptr<Sexy::MemoryImage> render_presentation(PresentationDrawer&) {
    return {};
}

} // namespace tarvo::game::gui

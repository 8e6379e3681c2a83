/*
 * Gives presentation drawers their neutral defaults, so a kind overrides only what it needs:
 * drawing and updating do nothing, and the timing says that nothing plays. The common path of a
 * frame is set_transform_and_update, which stores the frame's state and then runs the kind's own
 * update.
 */
#include "Gui/scene/presentation/PresentationDrawer.h"

#include "Gui/render/GameInterface.h"
#include "logic/objects/PresentationData.h"

namespace tarvo::game::gui {

namespace presentation_drawer {

PrecomputeData::~PrecomputeData() = default;

void PrecomputeData::compute(const logic::PresentationData& data, const ImageTransform& transform) {
    m_presentation_id = data.id;
    m_transform = transform;
}

} // namespace presentation_drawer

PresentationDrawer::~PresentationDrawer() = default;

void PresentationDrawer::set_precompute_data(const presentation_drawer::PrecomputeData& data) {
    // m_transform_prev is left alone here; it takes this value on the next
    // set_transform_and_update.
    m_transform = data.m_transform;
}

void PresentationDrawer::restart() {}
void PresentationDrawer::deactivate() {}
void PresentationDrawer::draw(Sexy::Graphics&, const math::Point2<float>&) {}
void PresentationDrawer::draw_contour(Sexy::Graphics&, const math::Point2<float>&) {}
void PresentationDrawer::update(GameInterface&, float, lib::ImagesCache*) {}

float PresentationDrawer::play_duration() const {
    return 0.0f;
}

float PresentationDrawer::play_time() const {
    return 0.0f;
}

bool PresentationDrawer::play_finished() const {
    return false;
}

void PresentationDrawer::set_transform_and_update(GameInterface& gi, float dt,
                                                  const ImageTransform& transform,
                                                  const std::vector<bool>& parts_present,
                                                  lib::ImagesCache* cache) {
    // The old transform is saved before it is overwritten, and update comes last so that a kind
    // sees both transforms and the new part flags.
    m_transform_prev = m_transform;
    m_transform = transform;
    m_parts_present = parts_present;
    update(gi, dt, cache);
}

void PresentationDrawer::on_darkening(const boost::shared_ptr<lighting::Darkening>& darkening) {
    // Calling an empty boost::function throws, hence the test. The callback gets a weak pointer,
    // so the darkening's owner must keep it alive.
    if (m_lighting_callback)
        m_lighting_callback(darkening);
}

} // namespace tarvo::game::gui

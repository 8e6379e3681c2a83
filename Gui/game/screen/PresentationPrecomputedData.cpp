/*
 * Keeps drawing data per placement in a plain list, which add() fills and find() searches by
 * equality of the drawing parameters.
 */
#include "Gui/game/screen/PresentationPrecomputedData.h"

#include "logic/objects/PresentationData.h"

namespace tarvo::game::gui {

PresentationPrecomputedData::PresentationPrecomputedData(
    const boost::shared_ptr<const logic::PresentationData>& presentation, Creator creator)
    : m_presentation(presentation),
      m_creator(creator ? std::move(creator) : Creator(&create_precompute_data)) {}

void PresentationPrecomputedData::add(const logic::ObjDrawingParams& params) {
    // The creator takes the presentation by reference, so a null one must stop here.
    if (!m_presentation)
        return;
    for (const Element& element : m_elements)
        if (element.first == params)
            return;
    // An empty datum is not stored, so equal parameters added later ask the creator again.
    if (DataPtr data = m_creator(*m_presentation, params))
        m_elements.emplace_back(params, std::move(data));
}

PresentationPrecomputedData::DataPtr
PresentationPrecomputedData::find(const logic::ObjDrawingParams& params) const {
    for (const Element& element : m_elements)
        if (element.first == params)
            return element.second;
    return {};
}

} // namespace tarvo::game::gui

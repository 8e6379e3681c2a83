#pragma once
// The drawing data of one presentation worked out ahead of time, once for every distinct
// placement of it on a level: equal drawing parameters share one datum.
#include "Gui/scene/presentation/PresentationDrawer.h"
#include "logic/level/ObjDrawingParams.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <utility>
#include <vector>

namespace tarvo::game::logic {
struct PresentationData;
}

namespace tarvo::game::gui {

class PresentationPrecomputedData {
public:
    using DataPtr = boost::shared_ptr<presentation_drawer::PrecomputeData>;
    using Element = std::pair<logic::ObjDrawingParams, DataPtr>;
    // Makes the datum of a presentation for one placement; empty when the kind has none.
    using Creator =
        boost::function<DataPtr(const logic::PresentationData&, const logic::ObjDrawingParams&)>;

    // Without a creator, the presentation drawers' own (create_precompute_data).
    explicit PresentationPrecomputedData(
        const boost::shared_ptr<const logic::PresentationData>& presentation,
        Creator creator = Creator());

    // Makes and keeps the datum for parameters not seen yet; a kind without data keeps
    // nothing.
    void add(const logic::ObjDrawingParams& params);
    // Empty when the parameters were not added or gave no datum.
    DataPtr find(const logic::ObjDrawingParams& params) const;

    const boost::shared_ptr<const logic::PresentationData>& presentation() const {
        return m_presentation;
    }
    const std::vector<Element>& elements() const { return m_elements; }

private:
    boost::shared_ptr<const logic::PresentationData> m_presentation;
    Creator m_creator;
    std::vector<Element> m_elements;
};

} // namespace tarvo::game::gui

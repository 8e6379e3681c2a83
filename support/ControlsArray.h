#pragma once
// A container control of children, each centred in a cell, that grows to cover all its cells.
#include "base/util/Math.h"
#include "popcap/Control.h"

#include <boost/shared_ptr.hpp>
#include <vector>

namespace tarvo::game::lib {

class ControlsArray : public popcap::Control {
public:
    using Control::Control;
    // The kept children are released after the array's own part is gone but while the
    // control base still stands, so each one detaches from a live parent.
    ~ControlsArray() override;

    // cell in the array's coordinates. An empty reference is reported and ignored.
    void add(const boost::shared_ptr<popcap::Control>& control, const math::RectI& cell);

    const std::vector<boost::shared_ptr<popcap::Control>>& controls() const { return m_controls; }

private:
    std::vector<boost::shared_ptr<popcap::Control>> m_controls;
};

} // namespace tarvo::game::lib

/*
 * Takes children one by one, holds a shared reference to each, and widens its own size to the
 * cells' right and bottom edges.
 */
#include "support/ControlsArray.h"

#include "base/log/Log.h"

#include <algorithm>

namespace tarvo::game::lib {

ControlsArray::~ControlsArray() = default;

void ControlsArray::add(const boost::shared_ptr<popcap::Control>& control,
                        const math::RectI& cell) {
    TARVO_EXPECT(control);
    if (!control)
        return;
    add_child(control.get());
    m_controls.push_back(control);
    const math::Dimensions2<int> size = dimensions();
    if (size.width < cell.right || size.height < cell.bottom)
        set_dimensions({std::max(cell.right, size.width), std::max(cell.bottom, size.height)});
    // A control larger than its cell sticks out on both sides.
    const math::Dimensions2<int> own = control->dimensions();
    // In a cell from 0 to 100, a control 40 wide goes to 30 and one 120 wide to -10.
    control->set_position({cell.left + (cell.right - cell.left - own.width) / 2,
                           cell.top + (cell.bottom - cell.top - own.height) / 2});
}

} // namespace tarvo::game::lib

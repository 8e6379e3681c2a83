#include "base/property/PropertyValueUpdater.h"

#include <sstream>

namespace tarvo::popcap {

std::vector<int> parse_int_list(const std::string& text) {
    std::vector<int> values;
    std::istringstream in(text);
    int v = 0;
    while (in >> v) {
        values.push_back(v);
        in.get();
    }
    return values;
}

} // namespace tarvo::popcap

namespace tarvo::properties {

UpdaterPtr make_point_updater(const boost::function<void(const math::Point2<int>&)>& setter) {
    return UpdaterPtr(new PropertyValueUpdater<const math::Point2<int>&>(setter));
}

UpdaterPtr
make_dimensions_updater(const boost::function<void(const math::Dimensions2<int>&)>& setter) {
    return UpdaterPtr(new PropertyValueUpdater<const math::Dimensions2<int>&>(setter));
}

} // namespace tarvo::properties

#include "base/io/Containers.h"

namespace tarvo::io {

bool read_count(IStream& in, std::int32_t& count) {
    count = 0;
    if (!read_pod4(in, count) || in.fail())
        return false;
    // Writers never write the marker; readers accept it.
    if (count == -2 && (!read_pod4(in, count) || in.fail()))
        return false;
    return in.check_length(count, 1, "Element count");
}

} // namespace tarvo::io

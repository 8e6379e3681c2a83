#pragma once
// Orders interned ids by their pooled pointers (as unsigned addresses), not by their texts:
// the catalogue's listings come in pool order.
#include "base/util/StrDup.h"

#include <cstdint>

namespace tarvo::game::lib {

struct StrDupLess {
    bool operator()(const BasicStrDup<char>& a, const BasicStrDup<char>& b) const {
        return reinterpret_cast<std::uintptr_t>(a.get()) <
               reinterpret_cast<std::uintptr_t>(b.get());
    }
};

} // namespace tarvo::game::lib

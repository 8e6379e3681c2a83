#pragma once
// Orders interned ids by their texts (byte-wise; the null id first), so that the catalogue's
// listings, and the random choices made over them, come in the same order on every run.
#include "base/util/StrDup.h"

#include <cstring>

namespace tarvo::game::lib {

struct StrDupLess {
    bool operator()(const BasicStrDup<char>& a, const BasicStrDup<char>& b) const {
        if (a.get() == b.get())
            return false;
        if (!a.get() || !b.get())
            return !a.get();
        return std::strcmp(a.get(), b.get()) < 0;
    }
};

} // namespace tarvo::game::lib

#include "base/util/StrDup.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

namespace tarvo {

namespace {

struct Pool {
    std::mutex lock;
    // Node-based: the strings never move once inserted.
    std::unordered_set<std::string> texts;
};

Pool& pool() {
    // Never destroyed: ids may be used by static objects until the process ends.
    static Pool* p = new Pool;
    return *p;
}

} // namespace

const char* intern_text(const char* characters, std::size_t length) {
    if (!characters)
        return nullptr;
    Pool& p = pool();
    std::lock_guard<std::mutex> guard(p.lock);
    return p.texts.emplace(characters, length).first->c_str();
}

} // namespace tarvo

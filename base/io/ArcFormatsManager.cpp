/*
 * Opens a path as a binary read buffer owned by the caller, through a single manager created on
 * first use.
 */
#include "base/io/ArcFormatsManager.h"

#include "base/io/FileBuf.h"
#include "base/util/ProfileScope.h"

struct ArcFormatsManager::Impl_ {};

ArcFormatsManager::ArcFormatsManager() : m_impl(std::make_unique<Impl_>()) {}

ArcFormatsManager::~ArcFormatsManager() = default;

ArcFormatsManager& ArcFormatsManager::instance() {
    static ArcFormatsManager manager;
    return manager;
}

std::unique_ptr<std::streambuf> ArcFormatsManager::open(const char* path) {
    tarvo::ProfileScope scope("ArcFormatsManager::open");
    auto buffer = std::make_unique<tarvo::io::FileBuf>(path, tarvo::mode_in | tarvo::mode_binary);
    // The unopened buffer is destroyed on return, so callers need to test only for null.
    if (!buffer->is_open())
        return nullptr;
    return buffer;
}

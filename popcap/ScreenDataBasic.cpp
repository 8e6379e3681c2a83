/*
 * Loads and releases skin resource groups through two installed callbacks. Callers copy the
 * callbacks under a mutex and run the copy after the lock is gone, so a long group load on a
 * worker does not keep another thread waiting here. A ScreenDataBasic takes its own group at most
 * once, in load, and its destructor gives it back.
 */
#include "popcap/ScreenDataBasic.h"

#include <mutex>
#include <utility>

namespace tarvo::game::gui {

namespace {

// Set on the main thread before any worker starts; read by workers and destructors.
std::mutex resources_mutex;
// Callers hold resources_mutex while they use the reference.
ScreenDataResources& resources() {
    static ScreenDataResources instance;
    return instance;
}

ScreenDataResources current_resources() {
    std::lock_guard<std::mutex> guard(resources_mutex);
    return resources();
}

} // namespace

void set_screen_data_resources(ScreenDataResources value) {
    std::lock_guard<std::mutex> guard(resources_mutex);
    resources() = std::move(value);
}

void load_screen_data_group(const std::string& group) {
    const ScreenDataResources r = current_resources();
    if (r.load)
        r.load(group);
}

void release_screen_data_group(const std::string& group) {
    const ScreenDataResources r = current_resources();
    if (r.release)
        r.release(group);
}

ScreenDataBasic::ScreenDataBasic(popcap::ScreenSystem* screen_system, int kind,
                                 std::string skin_path)
    : m_screen_system(screen_system), m_kind(kind), m_skin_path(std::move(skin_path)) {}

ScreenDataBasic::~ScreenDataBasic() {
    if (!m_resources_loaded)
        return;
    const ScreenDataResources r = current_resources();
    if (r.release)
        r.release(m_skin_path);
}

bool ScreenDataBasic::equals(const ScreenDataBasic& other) const {
    return m_kind == other.m_kind && m_skin_path == other.m_skin_path;
}

void ScreenDataBasic::load() {
    if (m_resources_loaded)
        return;
    const ScreenDataResources r = current_resources();
    if (r.load)
        r.load(m_skin_path);
    // Set only after the callback has returned: if it throws, the flag stays false, so a later
    // load tries again and the destructor releases nothing.
    m_resources_loaded = true;
}

} // namespace tarvo::game::gui

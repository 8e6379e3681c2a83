/*
 * Passes each skin request straight on to the ResourceManager bound at construction. Nothing is
 * cached or checked here, so results, error text and ownership stay the manager's, and the manager
 * must outlive this object.
 */
#include "popcap/SkinResources.h"

#include "popcap/ResourceManager.h"

namespace tarvo::popcap {

bool ManagerSkinResources::parse_manifest(const std::string& path) {
    return m_manager.parse_manifest(path);
}
bool ManagerSkinResources::load_group(const std::string& group) {
    return m_manager.load_group(group);
}
std::string ManagerSkinResources::error_text() const {
    return m_manager.error_text();
}
void ManagerSkinResources::release_group(const std::string& group) {
    m_manager.release_group(group);
}
Sexy::Image* ManagerSkinResources::image_by_id(const std::string& id) {
    return m_manager.image_by_id(id);
}
Sexy::Font* ManagerSkinResources::font_by_id(const std::string& id) {
    return m_manager.font_by_id(id);
}

} // namespace tarvo::popcap

#pragma once
// The skins' resources from a real resource manager: the demo data's manifest, its groups, and
// the images and fonts they load.
#include "popcap/ResourceManager.h"
#include "popcap/SkinResources.h"

#include <string>

namespace tarvo::test {

class DemoSkinResources : public popcap::SkinResources {
public:
    explicit DemoSkinResources(popcap::ResourceManager& manager) : m_manager(manager) {}
    bool parse_manifest(const std::string& path) override { return m_manager.parse_manifest(path); }
    bool load_group(const std::string& group) override { return m_manager.load_group(group); }
    std::string error_text() const override { return m_manager.error_text(); }
    void release_group(const std::string& group) override { m_manager.release_group(group); }
    Sexy::Image* image_by_id(const std::string& id) override { return m_manager.image_by_id(id); }
    Sexy::Font* font_by_id(const std::string& id) override { return m_manager.font_by_id(id); }

private:
    popcap::ResourceManager& m_manager;
};

} // namespace tarvo::test

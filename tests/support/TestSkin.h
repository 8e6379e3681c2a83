#pragma once
// A main skin made from a skin file written for the test, over read-only common and language
// property managers, installed while the object lives. Without a registry of the test's own
// (an application's, say) it makes and publishes one. Header only: a suite that uses it links
// the skins.
#include "base/property/PropertyManagerRegistry.h"
#include "popcap/Skin.h"
#include "tests/support/TempFolder.h"

#include <string>

namespace tarvo::test {

class TestSkin {
public:
    TestSkin(const std::string& skin_xml, popcap::SkinResources* resources,
             popcap::PropertyManagerRegistry* registry = nullptr,
             const std::string& common_xml = "<ui/>", const std::string& lang_xml = "<ui/>")
        : m_registry(registry ? registry : &m_own_registry) {
        m_dir.write("common.xml", common_xml);
        m_dir.write("lang.xml", lang_xml);
        m_dir.write("skin.xml", skin_xml);
        m_registry->add(popcap::common_property_manager_id, m_dir / "common.xml");
        m_registry->add(popcap::lang_property_manager_id, m_dir / "lang.xml");
        m_registry->make_read_only();
        if (!registry)
            popcap::set_property_managers(&m_own_registry);
        popcap::set_skin_file_path(m_dir / "skin.xml");
        popcap::set_language_xml_path(std::string());
        popcap::set_resources_xml_path(m_dir / "none.xml");
        popcap::create_skin(resources);
    }
    ~TestSkin() {
        popcap::destroy_skin();
        if (m_registry == &m_own_registry)
            popcap::set_property_managers(nullptr);
    }
    TestSkin(const TestSkin&) = delete;
    TestSkin& operator=(const TestSkin&) = delete;

    const TempFolder& dir() const { return m_dir; }

private:
    TempFolder m_dir;
    popcap::PropertyManagerRegistry m_own_registry;
    popcap::PropertyManagerRegistry* m_registry;
};

} // namespace tarvo::test

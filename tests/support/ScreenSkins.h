#pragma once
// The main and common skins of a screen test, made from the files the test gives (the layout on
// the language property manager, the skin, the common skin and the texts) in its own folder,
// over read-only property managers; installed while the object lives. Header only: a suite that
// uses it links the skins.
#include "base/property/PropertyManagerRegistry.h"
#include "popcap/Skin.h"
#include "tests/support/TempFolder.h"

#include <string>

namespace tarvo::test {

class ScreenSkins {
public:
    struct Files {
        std::string layout = "<menu/>";
        std::string skin = "<menu/>";
        std::string common_skin = "<menu/>";
        std::string texts = "<menu/>";
    };

    ScreenSkins(const TempFolder& dir, popcap::SkinResources* resources, const Files& files)
        : m_dir(dir), m_resources(resources) {
        dir.write("common.xml", "<menu/>");
        dir.write("lang.xml", files.layout);
        dir.write("skin.xml", files.skin);
        dir.write("texts.xml", files.texts);
        m_registry.add(popcap::common_property_manager_id, dir / "common.xml");
        m_registry.add(popcap::lang_property_manager_id, dir / "lang.xml");
        m_registry.make_read_only();
        popcap::set_property_managers(&m_registry);
        popcap::set_skin_file_path(dir / "skin.xml");
        popcap::set_language_xml_path(dir / "texts.xml");
        popcap::set_resources_xml_path(dir / "none.xml");
        popcap::create_skin(resources);
        remake_common_skin(files.common_skin);
    }
    ~ScreenSkins() {
        popcap::destroy_skin();
        popcap::destroy_common_skin();
        popcap::set_property_managers(nullptr);
    }
    ScreenSkins(const ScreenSkins&) = delete;
    ScreenSkins& operator=(const ScreenSkins&) = delete;

    // Values read once stay in the property managers: a second common skin should not name
    // what the first one did.
    void remake_common_skin(const std::string& common_skin) {
        m_dir.write("common_skin.xml", common_skin);
        popcap::set_common_skin_file_path(m_dir / "common_skin.xml");
        popcap::create_common_skin(m_resources);
    }

private:
    const TempFolder& m_dir;
    popcap::SkinResources* m_resources;
    popcap::PropertyManagerRegistry m_registry;
};

} // namespace tarvo::test

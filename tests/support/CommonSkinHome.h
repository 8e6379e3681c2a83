#pragma once
// A temporary home with a data folder whose common skin is the given XML text, installed as
// the process's common skin while the object lives (with a shell application for its property
// managers). Header only: a suite that uses it links the skins.
#include "base/property/PropertyManagerRegistry.h"
#include "popcap/PathManager.h"
#include "popcap/Skin.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/FakeSkinResources.h"

#include <filesystem>
#include <string>

namespace tarvo::test {

class CommonSkinHome {
public:
    explicit CommonSkinHome(const std::string& common_skin_xml) {
        data = home.path() + "/Data/";
        std::filesystem::create_directories(data);
        home.write("Data/common_skin.xml", common_skin_xml);
        home.write("Data/properties.xml", "<?xml version=\"1.0\"?><menu/>");
        popcap::reset_path_manager_for_tests();
        popcap::set_data_path(data);
        app.property_registry().add(popcap::common_property_manager_id, data + "properties.xml");
        popcap::set_common_skin_file_path(data + "common_skin.xml");
        popcap::create_common_skin(&resources);
    }
    ~CommonSkinHome() {
        popcap::destroy_common_skin();
        popcap::reset_path_manager_for_tests();
    }
    CommonSkinHome(const CommonSkinHome&) = delete;
    CommonSkinHome& operator=(const CommonSkinHome&) = delete;

    apptest::TempHome home;
    apptest::TestApp app;
    FakeSkinResources resources;
    std::string data;
};

} // namespace tarvo::test

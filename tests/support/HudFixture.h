#pragma once
// The demo levels as a player sees them, with their heads-up panel: the game desktop of
// LevelPicturesFixture over the demo data's own skins, texts, layout and resources in place of
// the suite's test skins.
#include "tests/support/LevelPicturesFixture.h"

#include "base/property/PropertyManagerRegistry.h"
#include "logic/game/Game.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/ResourceManager.h"
#include "popcap/SkinResources.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tarvo::test {

class HudFixture : public LevelPicturesFixture {
protected:
    void SetUp() override {
        LevelPicturesFixture::SetUp();
        popcap::destroy_skin();
        popcap::destroy_common_skin();
        // Read only: the layout editor's write-back stays out of the shared demo folder.
        demo_registry.add(popcap::lang_property_manager_id, *demo / "Data/properties_en.xml");
        demo_registry.add(popcap::common_property_manager_id, *demo / "Data/properties.xml");
        demo_registry.make_read_only();
        popcap::set_property_managers(&demo_registry);
        popcap::set_skin_file_path("Data/skin_en.xml");
        popcap::set_language_xml_path("Data/en.xml");
        popcap::set_resources_xml_path("Data/resources.xml");
        popcap::set_common_skin_file_path("Data/common_skin.xml");
        ASSERT_NE(popcap::create_skin(&demo_resources, "Init"), nullptr);
        ASSERT_NE(popcap::create_common_skin(&demo_resources), nullptr);
        popcap::skin()->load_resources("Common");
    }
    void TearDown() override {
        // The level and its panel go before the resources they draw with.
        desktop.reset();
        if (popcap::skin())
            popcap::skin()->release_resources("Common");
        LevelPicturesFixture::TearDown();
    }

    // The demo level at its left end once its three titles have faded in (0.64 s at the
    // panel's speed after the level's start; a frame is 10 ms).
    game::gui::GameDesktop& demo_with_its_titles() {
        game::gui::GameDesktop& level = play("demo", 100);
        level.game().move_planes(-float(W));
        level.update_renderers(0);
        return level;
    }

    popcap::PropertyManagerRegistry demo_registry;
    popcap::ResourceManager resource_manager{&app};
    popcap::ManagerSkinResources demo_resources{resource_manager};
};

} // namespace tarvo::test

#pragma once
// A language skin and a common skin over files in a temporary folder, with fake resources and
// the frame layouts of the animation library installed, for tests of spots, tooltips, buttons
// and drawing. Header only: a suite that uses it links the skins and the animation library.
#include "animation/AnimationData.h"
#include "base/property/PropertyManagerRegistry.h"
#include "platform/sexy/graphics/Font.h"
#include "popcap/Skin.h"
#include "popcap/SkinAnimations.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/TempFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tarvo::test {

// Every character the same width; draws nothing.
class FixedFont : public Sexy::Font {
public:
    FixedFont(int char_width, int height) : m_char_width(char_width) { m_height = height; }
    int CharWidthKern(wchar_t, wchar_t) override { return m_char_width; }
    void DrawString(Sexy::Graphics*, int, int, const std::wstring&, const Sexy::Color&,
                    const Sexy::Rect&) override {}

private:
    int m_char_width;
};

// The layouts half of the animation library; no ".a3d" animations.
class LayoutsOnly : public popcap::SkinAnimations {
public:
    boost::shared_ptr<popcap::a3d::Animation> load_animation(const std::string&, int) override {
        return nullptr;
    }
    boost::shared_ptr<popcap::a3d::AnimationRender>
    new_render(const boost::shared_ptr<popcap::a3d::Animation>&) override {
        return nullptr;
    }
    boost::shared_ptr<popcap::AnimationData> regular_data(Sexy::Image& image) override {
        auto found = layouts.find(&image);
        if (found != layouts.end())
            return found->second;
        return boost::make_shared<popcap::AnimationRegularData>(image);
    }
    boost::shared_ptr<popcap::AnimationData>
    regular_data(const math::Dimensions2<int>& frame,
                 const math::Dimensions2<int>& image) override {
        return boost::make_shared<popcap::AnimationRegularData>(
            image, math::Dimensions2<int>(frame.width ? image.width / frame.width : 0,
                                          frame.height ? image.height / frame.height : 0));
    }
    boost::shared_ptr<popcap::AnimationData> optimized_data(const std::string&) override {
        return nullptr;
    }
    // Layouts handed out for particular images in place of their grids.
    std::map<Sexy::Image*, boost::shared_ptr<popcap::AnimationData>> layouts;
};

class SpotSkin : public ::testing::Test {
protected:
    // The skin file, the common skin file, the language texts and the language manager's
    // property file (where controls find their layouts).
    void make_skins(const std::string& skin_xml, const std::string& common_xml = "<ui/>",
                    const std::string& texts_xml = "<ui/>",
                    const std::string& lang_props_xml = "<ui/>") {
        dir.write("common_props.xml", "<ui/>");
        dir.write("lang_props.xml", lang_props_xml);
        dir.write("skin.xml", skin_xml);
        dir.write("common_skin.xml", common_xml);
        dir.write("texts.xml", texts_xml);
        registry.add(popcap::common_property_manager_id, dir / "common_props.xml");
        registry.add(popcap::lang_property_manager_id, dir / "lang_props.xml");
        popcap::set_property_managers(&registry);
        popcap::set_skin_file_path(dir / "skin.xml");
        popcap::set_common_skin_file_path(dir / "common_skin.xml");
        popcap::set_language_xml_path(dir / "texts.xml");
        popcap::set_resources_xml_path(dir / "none.xml");
        popcap::set_skin_animations(&layouts);
        popcap::create_skin(&resources);
        popcap::create_common_skin(&resources);
    }
    void TearDown() override {
        popcap::destroy_skin();
        popcap::destroy_common_skin();
        popcap::set_skin_animations(nullptr);
        popcap::set_property_managers(nullptr);
    }

    TempFolder dir;
    popcap::PropertyManagerRegistry registry;
    FakeSkinResources resources;
    LayoutsOnly layouts;
};

} // namespace tarvo::test

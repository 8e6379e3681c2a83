#pragma once
// The associations game on the mini-game harness, its texts the controls of a screen "menu/assoc":
// three questions at (20, 20) a step of (0, 30) apart, three answers at (300, 20), an answer's
// place beside its question 100 to the right, block-font texts of their own colour per look (the
// selected looks twice as wide), the right answers 1, 2, 0, and a dark background.
#include "minigames/Associations/Associations.h"

#include "Gui/screens/BasicScreen.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Control.h"
#include "popcap/gui/StaticText.h"
#include "tests/support/BlockFont.h"
#include "tests/support/MiniGameHarness.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::test {

// Blocks twice as wide as BlockFont's.
class WideBlockFont : public BlockFont {
public:
    int CharWidthKern(wchar_t, wchar_t) override { return 16; }
};

class AssociationsFixture : public MiniGameHarness {
protected:
    using Associations = associations::Associations;
    using AssociationAnswer = associations::AssociationAnswer;
    using AssociationElement = associations::AssociationElement;
    using AssociationQuestion = associations::AssociationQuestion;
    using AssociationsSettings = associations::AssociationsSettings;

    static constexpr std::uint32_t background = 0xFF102030;
    // The looks' colours: questions white, yellow, green; answers blue, cyan, red.
    static constexpr std::uint32_t question_normal = 0xFFFAFAFA;
    static constexpr std::uint32_t answer_normal = 0xFF0000FA;
    static constexpr std::uint32_t answer_selected = 0xFFFA0000;

    AssociationsFixture() {
        skin_xml = "<menu><assoc>" + look("task_text", "200;200;200", "f") +
                   look("question_normal", "250;250;250", "f") +
                   look("question_active", "250;250;0", "f") +
                   look("question_selected", "0;250;0", "wide") +
                   look("answer_normal", "0;0;250", "f") + look("answer_active", "0;250;250", "f") +
                   look("answer_selected", "250;0;0", "wide") + "</assoc></menu>";
        layouts_xml = layouts();
        texts_xml = texts("<answer_2>Woof</answer_2>");
    }
    // The screen's layout with the extra nodes, then other screens' nodes.
    static std::string layouts(const std::string& extra = "", const std::string& others = "") {
        return "<menu><assoc position=\"0; 0\" dimensions=\"400; 300\">"
               "<task_text position=\"10; 270\" dimensions=\"380; 20\"/>" +
               size("question") + size("answer") + extra + "</assoc>" + others + "</menu>";
    }
    static std::string look(const std::string& node, const std::string& colour,
                            const std::string& font) {
        return "<" + node + " color=\"" + colour + "\"><font id=\"" + font + "\"/></" + node + ">";
    }
    static std::string size(const std::string& kind) {
        std::string xml;
        for (const char* look : {"_normal", "_active", "_selected"})
            xml += "<" + kind + look + " dimensions=\"200; 20\"/>";
        return xml;
    }
    // The task, three questions and answers 0 and 1, then the rest.
    static std::string texts(const std::string& rest) {
        return "<assoc><task_text>Link each animal to its call</task_text>"
               "<check_failed>Not yet: some pairs are wrong</check_failed>"
               "<question_0>Cat</question_0><question_1>Dog</question_1>"
               "<question_2>Cow</question_2><answer_0>Moo</answer_0><answer_1>Meow</answer_1>" +
               rest + "</assoc>";
    }

    void SetUp() override {
        MiniGameHarness::SetUp();
        resources.fonts["f"] = &font;
        resources.fonts["wide"] = &wide_font;
        write_image("pics/background", 400, 300, background);
        owner = boost::make_shared<game::gui::BasicScreen>(nullptr, "menu/assoc");
    }
    void TearDown() override {
        pairs.reset();
        owner.reset();
        MiniGameHarness::TearDown();
    }

    // extra goes into the node's start tag, inner replaces the right answers.
    static std::string node(const std::string& extra = "",
                            const std::string& right = "<answers_right question_0=\"1\" "
                                                       "question_1=\"2\" question_2=\"0\"/>") {
        return "<mini_games><t><assoc graphics_dir=\"pics\" lang_xml_path=\"assoc\" " + extra +
               "><questions pos=\"20;20\" interval=\"0;30\" answer_shift=\"100;0\"/>"
               "<answers pos=\"300;20\" interval=\"0;30\" accel_abs=\"4000\" "
               "speed_max_abs=\"2000\" back_accel_abs=\"4000\"/>" +
               right + "</assoc></t></mini_games>";
    }

    Associations& open(const std::string& xml = node()) {
        set_settings_xml(xml);
        settings = boost::make_shared<AssociationsSettings>();
        settings->set_owner_screen(owner.get(), "menu/assoc");
        load_settings(*settings, "t/assoc");
        start(pairs, settings);
        return pairs;
    }

    AssociationQuestion& q(int n) const { return *pairs.questions().at(std::size_t(n)); }
    AssociationAnswer& a(int n) const { return *pairs.answers().at(std::size_t(n)); }
    // A click inside the element's area.
    void click_on(const AssociationElement& e) { click(e.position().x + 2, e.position().y + 2); }
    // Frames until no element glides.
    void settle() {
        for (int n = 0; n < 300 && moving(); ++n)
            frame();
    }
    bool moving() const {
        for (const auto& e : pairs.elements())
            if (e->is_moving())
                return true;
        return false;
    }
    // Where a linked answer stands beside question n.
    static math::Point2<int> slot(int n) { return {120, 20 + 30 * n}; }
    static math::Point2<int> home(int n) { return {300, 20 + 30 * n}; }

    // The game's draw, then the screen's controls over it, as the screen draws them.
    std::vector<std::uint32_t> draw_screen() {
        Sexy::MemoryImage target;
        target.Create(400, 300);
        std::fill(target.GetBits(), target.GetBits() + 400 * 300, 0u);
        target.BitsChanged();
        {
            Sexy::Graphics g(&target);
            pairs.draw(g);
            owner->control()->draw_at(&g, 0, 0);
        }
        return {target.GetBits(), target.GetBits() + 400 * 300};
    }

    BlockFont font;
    WideBlockFont wide_font;
    boost::shared_ptr<game::gui::BasicScreen> owner;
    boost::shared_ptr<AssociationsSettings> settings;
    Associations pairs;
};

} // namespace tarvo::test

#pragma once
// The button of one level on the campaign map: drawn by the map, not by the widget pass, from
// the level's pictures under "data/Gui/Buttons/Levels/" (the skin's "image" names them) and
// its state animations, fading in and out over one second. A button that is not fully shown
// takes no cursor, so it neither lights up nor sounds while it fades.
#include "base/util/StrDup.h"
#include "popcap/gui/BasicButton.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::popcap::a3d {
class AnimationRender;
}

namespace tarvo::game::gui {

class LevelButton : public popcap::BasicButton {
public:
    static constexpr int state_count = 4;
    // "normal", "active", "selected", "disabled"; empty for any other index.
    static std::string state_name(int state);

    LevelButton(popcap::Control* parent, const std::string& skin_path, const std::string& button_id,
                const BasicStrDup<char>& level_id);
    ~LevelButton() override;

    const BasicStrDup<char>& level_id() const { return m_level_id; }
    const std::string& button_id() const { return m_button_id; }

    void set_shown(bool shown);
    bool is_shown() const { return m_shown; }
    // 0 to 255.
    float alpha() const { return m_alpha; }
    // dt in seconds: alpha towards 255 while shown, towards 0 otherwise, 255 a second.
    void fade(float dt);
    // Called by the map from its own drawing, g translated as for the map.
    void draw(Sexy::Graphics& g);

    // Only while fully shown: the button's rectangle and mask, else the current state's
    // animation where it is visible.
    bool hit_test(const math::Point2<int>& p) const override;
    // Unless the node is marked "multi_instances".
    bool is_visually_editable() const override;
    // Each distinct state animation advances once.
    void on_update(float dt) override;
    void on_selected() override;
    void on_deselected() override;
    void on_activated() override;
    void on_deactivated() override;

    // Tests: the state's animation, null when it has none.
    popcap::a3d::AnimationRender* state_animation(int state) const;

private:
    using RenderPtr = boost::shared_ptr<popcap::a3d::AnimationRender>;
    bool fully_shown() const { return m_shown && m_alpha == 255.0f; }
    void load_pictures();

    std::string m_button_id;
    BasicStrDup<char> m_level_id;
    boost::shared_ptr<Sexy::Image> m_normal;
    boost::shared_ptr<Sexy::Image> m_hover;
    RenderPtr m_animations[state_count];
    bool m_shown = false;
    float m_alpha = 0;
};

} // namespace tarvo::game::gui

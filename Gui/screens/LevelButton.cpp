/*
 * Loads a level button's pictures and state animations, fades and draws them, and decides when the
 * button answers the cursor. Two fields steer it: m_shown gives the direction of the fade and
 * m_alpha how far it has come. Selection and activation need both at their full value, while
 * deselection and deactivation need only m_shown. Several states may share one animation object,
 * which loading sets up and updating has to respect.
 */
#include "Gui/screens/LevelButton.h"

#include "animation/AnimationRender.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "support/DrawingFunctions.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace tarvo::game::gui {

namespace {

// The order is that of the state indices, and the words are also parts of file names and skin
// nodes, so renaming one changes what is looked up.
const char* const state_names[LevelButton::state_count] = {"normal", "active", "selected",
                                                           "disabled"};
enum { normal_state = 0, active_state = 1, selected_state = 2 };

using popcap::config_debug_out;
using popcap::config_draw_control_rect;

bool on(popcap::ConfigValueReadOnly<bool>& value) {
    value.sync();
    return value.value();
}

// The outline covering exactly the rectangle (the framework's outline is one pixel wider).
void outline(Sexy::Graphics& g, const math::Point2<int>& at, const math::Dimensions2<int>& size,
             const Sexy::Color& colour) {
    // A width of 50 at x = 10 is passed as 49, which puts the right edge on pixel 59, the last one
    // inside.
    g.SetColor(colour);
    g.DrawRect(at.x, at.y, size.width - 1, size.height - 1);
}

std::string levels_folder() {
    return "data/Gui/Buttons/Levels/";
}

} // namespace

std::string LevelButton::state_name(int state) {
    return state >= 0 && state < state_count ? state_names[state] : std::string();
}

LevelButton::LevelButton(popcap::Control* parent, const std::string& skin_path,
                         const std::string& button_id, const BasicStrDup<char>& level_id)
    : BasicButton(parent, skin_path), m_button_id(button_id), m_level_id(level_id) {
    // Needs the base already built, since it reads skin_path() and position(); the animations are
    // placed once, from the position held at this moment.
    load_pictures();
    set_sound_path("data/Gui/sound/level_button_%state%.ogg");
}

LevelButton::~LevelButton() = default;

void LevelButton::load_pictures() {
    popcap::Skin* skin = popcap::skin();
    if (!skin)
        return;
    const std::string& node = skin_path();
    const std::string dir = levels_folder() + skin->string_value(node, "image");
    m_normal = skin->get_image(dir + "-normal");
    m_hover = skin->get_image(dir + "-normal-active");
    // A button without a hover picture keeps its normal one when activated, so draw() still has an
    // image.
    if (!m_hover)
        m_hover = m_normal;
    // Gives null when the skin has no such animation; the steps below take an empty slot as the
    // sign to look for a substitute.
    const auto load = [skin](const std::string& path) {
        RenderPtr render;
        if (const auto animation = skin->get_a3d_animation(path)) {
            render = boost::make_shared<popcap::a3d::AnimationRender>();
            render->set_animation(animation);
        }
        return render;
    };
    // The button's own animations come first, because the shared ones fill only slots left empty.
    // An "image" of "a" looks for "data/Gui/Buttons/Levels/a-selected.a3d" in slot 2.
    for (int i = 0; i < state_count; ++i)
        m_animations[i] = load(dir + "-" + state_names[i] + ".a3d");
    const math::Point2<int> at = position();
    // The shared animation of buttons without their own, beside the picture's middle.
    const auto additional = [&](int state, const boost::shared_ptr<Sexy::Image>& image) {
        if (m_animations[state])
            return;
        RenderPtr render =
            load(levels_folder() + "/additional-animation-" + state_names[state] + ".a3d");
        // Needs the picture for its width: at x = 100 with a picture 60 wide the animation goes to
        // x = 130. Without a picture the slot stays empty.
        if (render && image) {
            render->set_position(float(at.x) + float(image->GetWidth()) * 0.5f, float(at.y));
            m_animations[state] = render;
        }
    };
    additional(normal_state, m_normal);
    additional(active_state, m_hover);
    // The selected state borrows the active animation, else the normal one, by sharing the object,
    // so both slots have the same playback and position.
    if (m_animations[normal_state] && !m_animations[selected_state])
        m_animations[selected_state] =
            m_animations[active_state] ? m_animations[active_state] : m_animations[normal_state];
    // Runs last, so a position from the skin overrides the one set for a shared animation. An
    // offset of (5, -3) on a button at (100, 40) gives (105, 37). For an object in two slots the
    // later slot's position holds for both.
    for (int i = 0; i < state_count; ++i) {
        std::string offset;
        if (m_animations[i] && skin->try_string_value(node + "/" + state_names[i] + "/animation_3d",
                                                      "position", offset)) {
            const math::Vector2<float> d = lib::string_to_vector2f(offset, true);
            m_animations[i]->set_position(float(at.x) + d.x, float(at.y) + d.y);
        }
    }
}

void LevelButton::set_shown(bool shown) {
    if (shown == m_shown)
        return;
    m_shown = shown;
    mark_dirty();
}

void LevelButton::fade(float dt) {
    // The clamp ends the fade on exactly 255, which the equality test in fully_shown() relies on:
    // from 240, a step of 0.1 s would add 25.5 but stops at 255.
    m_alpha = std::clamp(m_alpha + (m_shown ? 255.0f : -255.0f) * dt, 0.0f, 255.0f);
}

void LevelButton::draw(Sexy::Graphics& g) {
    const int alpha = int(m_alpha);
    Sexy::Image* image = (is_activated() ? m_hover : m_normal).get();
    if (m_alpha != 0 && image) {
        // The size follows the picture being drawn, so a hover picture of another size changes the
        // button's rectangle too.
        set_dimensions({image->GetWidth(), image->GetHeight()});
        lib::draw_image_alpha(g, image, position(), alpha);
    }
    popcap::a3d::AnimationRender* animation = state_animation(state());
    if (animation && m_alpha != 0) {
        animation->set_color(255, 255, 255, alpha);
        animation->draw(g);
    }
    const math::Point2<int> at = position();
    if (on(config_debug_out) && !image && !animation && m_shown) {
        set_dimensions({50, 50});
        outline(g, at, dimensions(),
                is_activated() ? Sexy::Color(255, 0, 0) : Sexy::Color(0, 255, 0));
    }
    if (on(config_draw_control_rect))
        outline(g, at, dimensions(), Sexy::Color(255, 0, 0));
}

bool LevelButton::hit_test(const math::Point2<int>& p) const {
    if (!fully_shown())
        return false;
    if (BasicButton::hit_test(p))
        return true;
    // Reached when the base finds no hit, so visible parts of an animation that reach beyond the
    // picture also take the cursor.
    popcap::a3d::AnimationRender* animation = state_animation(state());
    return animation && lib::pixel_visibility(*animation, math::PointF(float(p.x), float(p.y))) > 0;
}

bool LevelButton::is_visually_editable() const {
    return !is_multi_instance();
}

void LevelButton::on_update(float dt) {
    BasicButton::on_update(dt);
    for (int i = 0; i < state_count; ++i) {
        // Skips an object already met in an earlier slot, which would otherwise play at double
        // speed. If slots 1 and 2 share one, the search at i = 2 stops at slot 1 and the slot is
        // passed over.
        if (!m_animations[i] ||
            std::find(m_animations, m_animations + i, m_animations[i]) != m_animations + i)
            continue;
        m_animations[i]->update(dt);
    }
}

void LevelButton::on_selected() {
    if (fully_shown())
        BasicButton::on_selected();
}

void LevelButton::on_deselected() {
    // Full alpha is not asked for here, unlike in on_selected(), so a deselection gets through
    // while the button is still fading in.
    if (m_shown)
        BasicButton::on_deselected();
}

void LevelButton::on_activated() {
    if (!fully_shown())
        return;
    BasicButton::on_activated();
    // Activation changes which picture draw() picks, so the button has to be marked for drawing.
    mark_dirty();
}

void LevelButton::on_deactivated() {
    if (!m_shown)
        return;
    BasicButton::on_deactivated();
    mark_dirty();
}

// The range check lets callers pass state() as it is; the pointer stays owned by the button.
popcap::a3d::AnimationRender* LevelButton::state_animation(int state) const {
    return state >= 0 && state < state_count ? m_animations[state].get() : nullptr;
}

} // namespace tarvo::game::gui

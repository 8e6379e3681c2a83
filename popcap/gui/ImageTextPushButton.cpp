/*
 * Resolves a skin node into four state records of image, animation, font and colour, and draws the
 * record that state() selects. The constructor reads the style first and works out the automatic
 * size last, because that needs the images, fonts and label. Afterwards each update advances only
 * the current state's animation, and each draw looks the current record up afresh, so the state
 * handlers add no more than marking the button dirty.
 */
#include "popcap/gui/ImageTextPushButton.h"

#include "animation/AnimationRender.h"
#include "animation/LoadAnimation.h"
#include "base/log/Log.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"

#include <boost/make_shared.hpp>

#include <exception>

namespace tarvo::popcap {

namespace {

// The order must match the values of state(), since m_states is filled in this order and indexed
// by state().
const char* const state_names[4] = {"normal", "active", "selected", "disabled"};
// Reaches from -(1 << 28) to 1 << 28 on both axes, far beyond a screen, while x + width still fits
// in an int.
const Sexy::Rect unclipped(-(1 << 28), -(1 << 28), 1 << 29, 1 << 29);

} // namespace

struct ImageTextPushButton::Impl {
    struct State {
        boost::shared_ptr<a3d::AnimationRender> m_animation;
        Sexy::Image* m_image = nullptr;
        Sexy::Font* font = nullptr;
        Sexy::Color m_color{255, 255, 255, 255};
    };

    explicit Impl(ImageTextPushButton* button) : m_button(button) {}
    const State& state_curr() const { return m_states[m_button->state()]; }
    math::Dimensions2<int> content_size() const;

    ImageTextPushButton* m_button;
    State m_states[4];
    std::wstring m_label;
    bool m_auto_size = false;
    math::Point2<int> m_anchor;
};

// The image decides before the label, and the label counts only with a font. An animation is not
// measured.
math::Dimensions2<int> ImageTextPushButton::Impl::content_size() const {
    const State& s = state_curr();
    if (s.m_image)
        return {s.m_image->GetWidth(), s.m_image->GetHeight()};
    if (!m_label.empty() && s.font)
        return {s.font->StringWidth(m_label), s.font->GetHeight()};
    return {0, 0};
}

ImageTextPushButton::ImageTextPushButton(Control* parent, const std::string& skin_path)
    : BasicButton(parent, skin_path), m_impl(std::make_unique<Impl>(this)) {
    Impl& d = *m_impl;
    Skin* s = skin();
    if (!s)
        return;
    std::string style = skin_path;
    std::string type;
    // With the type "ok", everything but the label comes from "menu/buttons/ok". The label is
    // still looked up under skin_path, so buttons that share a style can have their own texts.
    if (s->try_string_value(skin_path, "type", type))
        style = "menu/buttons/" + type;
    set_dimensions(s->dimensions(style));
    std::string sound;
    if (s->try_string_value(style, "sound_path", sound))
        set_sound_path(sound);
    Sexy::Font* font = s->find_font(style + "/font");
    for (int i = 0; i < 4; ++i) {
        const std::string node = style + "/" + state_names[i];
        Impl::State& state = d.m_states[i];
        state.m_image = s->find_image(node);
        state.m_color = s->color(node);
        state.font = font;
        if (Sexy::Font* own = s->find_font(node + "/font"))
            state.font = own;
    }
    for (int i = 0; i < 4; ++i)
        if (!d.m_states[i].font)
            log_error_channel.record()
                << "No " << state_names[i] << ".font for " << skin_path << std::endl;
    for (int i = 0; i < 4; ++i) {
        std::string path;
        if (!s->try_string_value(style + "/" + state_names[i], "animation_3d_path", path))
            continue;
        try {
            if (a3d::AnimationPtr animation = a3d::load_animation(path, a3d::texture_missing_box)) {
                d.m_states[i].m_animation = boost::make_shared<a3d::AnimationRender>();
                d.m_states[i].m_animation->set_animation(animation);
            }
        } catch (const std::exception& e) {
            // A damaged animation leaves the state without one; the loader named the file.
            log_error_channel.record() << e.what() << std::endl;
        }
    }
    const std::string key = text_key(skin_path);
    if (!key.empty())
        d.m_label = s->text(key);
    const math::Dimensions2<int> size = dimensions();
    // Both sides must be 0: a 0 by 30 button keeps its layout size.
    d.m_auto_size = size.width == 0 && size.height == 0;
    if (d.m_auto_size) {
        const math::Dimensions2<int> c = d.content_size();
        const math::Point2<int> p = position();
        // The centre is remembered, not the corner, because the content size can differ between
        // states. At x 100 with content 81 wide the anchor is 140, and on_draw() gets back 140 -
        // 40 = 100.
        d.m_anchor = {p.x + c.width / 2, p.y + c.height / 2};
        set_dimensions(c);
    }
}

ImageTextPushButton::~ImageTextPushButton() = default;

bool ImageTextPushButton::hit_test(const math::Point2<int>& p) const {
    const Impl::State& s = m_impl->state_curr();
    if (!s.m_animation)
        return BasicButton::hit_test(p);
    const math::Point2<int> a = absolute_position();
    // The point is made relative to the button before the pixel is read. The top byte is the
    // alpha, so even a nearly transparent pixel is a hit.
    return (s.m_animation->get_pixel({p.x - a.x, p.y - a.y}) >> 24) > 0;
}

bool ImageTextPushButton::is_visually_editable() const {
    return !is_multi_instance();
}

void ImageTextPushButton::on_update(float dt) {
    BasicButton::on_update(dt);
    if (const auto& animation = m_impl->state_curr().m_animation)
        animation->update(dt);
}

void ImageTextPushButton::on_draw(Sexy::Graphics* g) {
    BasicButton::on_draw(g);
    Impl& d = *m_impl;
    // Measured again at each draw, since the state, the label or a state image may have changed.
    // This must come before dimensions() is read below, or the picture and label would be laid out
    // with the old size.
    if (d.m_auto_size) {
        const math::Dimensions2<int> c = d.content_size();
        set_dimensions(c);
        set_position({d.m_anchor.x - c.width / 2, d.m_anchor.y - c.height / 2});
    }
    const Impl::State& s = d.state_curr();
    const math::Dimensions2<int> size = dimensions();
    if (s.m_image)
        g->DrawImage(s.m_image, 0, 0, size.width, size.height);
    if (s.m_animation) {
        s.m_animation->set_position(0.0f, 0.0f);
        s.m_animation->draw(*g);
    }
    if (d.m_label.empty())
        return;
    if (!s.font) {
        log_error_channel.record() << "!m->state_curr().font, base = " << skin_path() << std::endl;
        return;
    }
    const int x = (size.width - s.font->StringWidth(d.m_label)) / 2;
    // Adding the ascent turns the top of the text into its baseline: height 40, font height 20 and
    // ascent 15 give 10 + 15 = 25.
    const int y = (size.height - s.font->GetHeight()) / 2 + s.font->GetAscent();
    // No clipping of its own: an empty rectangle here would hide the label.
    s.font->DrawString(g, x, y, d.m_label, s.m_color, unclipped);
}

// Keeps the anchor in step with a move; on_draw() computes the position from the anchor and would
// otherwise put the button back. p itself is not changed.
void ImageTextPushButton::adjust_position(math::Point2<int>& p) {
    // The layout holder may move the button before the private part exists.
    if (!m_impl || !m_impl->m_auto_size)
        return;
    const math::Dimensions2<int> c = m_impl->content_size();
    m_impl->m_anchor = {p.x + c.width / 2, p.y + c.height / 2};
}

void ImageTextPushButton::on_selected() {
    BasicButton::on_selected();
    mark_dirty();
}

void ImageTextPushButton::on_deselected() {
    BasicButton::on_deselected();
    mark_dirty();
}

void ImageTextPushButton::on_activated() {
    BasicButton::on_activated();
    mark_dirty();
}

void ImageTextPushButton::on_deactivated() {
    BasicButton::on_deactivated();
    mark_dirty();
}

void ImageTextPushButton::set_label(const std::wstring& label) {
    m_impl->m_label = label;
}

const std::wstring& ImageTextPushButton::label() const {
    return m_impl->m_label;
}

Sexy::Image* ImageTextPushButton::state_image(int index) const {
    return index >= 0 && index < 4 ? m_impl->m_states[index].m_image : nullptr;
}

void ImageTextPushButton::set_state_image(Sexy::Image* image, int index) {
    if (index >= 0 && index < 4)
        m_impl->m_states[index].m_image = image;
}

bool ImageTextPushButton::is_auto_sized() const {
    return m_impl->m_auto_size;
}

std::string ImageTextPushButton::text_key(const std::string& skin_path) {
    Skin* s = skin();
    std::string path;
    // An empty "text_path" counts as none, so the constructor never looks up the bare
    // "menu/buttons/" prefix.
    if (!s || !s->try_string_value(skin_path, "text_path", path) || path.empty())
        return std::string();
    return "menu/buttons/" + path;
}

} // namespace tarvo::popcap

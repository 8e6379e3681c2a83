/*
 * Keeps one image per button state and a pointer to the one to show. Each state handler first runs
 * its BasicButton version, then moves that pointer and marks the button dirty; on_draw() stretches
 * the chosen image over the control. The disabled image takes no part in that switching: drawing
 * picks it while the button is not enabled.
 */
#include "popcap/gui/ImagePushButton.h"

#include "platform/sexy/graphics/Graphics.h"
#include "popcap/Skin.h"

namespace tarvo::popcap {

// The images are never deleted here, so they must outlive the button's use of them.
struct ImagePushButton::Impl {
    Sexy::Image* m_normal = nullptr;
    Sexy::Image* m_active = nullptr;
    Sexy::Image* m_selected = nullptr;
    Sexy::Image* m_disabled = nullptr;
    Sexy::Image* m_current = nullptr;
};

ImagePushButton::ImagePushButton() : m_impl(std::make_unique<Impl>()) {}

ImagePushButton::ImagePushButton(Control* parent, const std::string& skin_path)
    : BasicButton(parent, skin_path), m_impl(std::make_unique<Impl>()) {
    Skin* s = skin();
    if (skin_path.empty() || !s)
        return;
    Impl& d = *m_impl;
    d.m_normal = s->find_image(skin_path + "/normal");
    d.m_active = s->find_image(skin_path + "/active");
    d.m_selected = s->find_image(skin_path + "/selected");
    d.m_disabled = s->find_image(skin_path + "/disabled");
    d.m_current = d.m_normal;
}

ImagePushButton::~ImagePushButton() = default;

void ImagePushButton::on_draw(Sexy::Graphics* g) {
    const Impl& d = *m_impl;
    // Chosen at draw time without touching m_current, so a button enabled again shows the image
    // its last state change left. Without a disabled image, m_current is drawn.
    Sexy::Image* image = !is_enabled() && d.m_disabled ? d.m_disabled : d.m_current;
    if (!image)
        return;
    const math::Dimensions2<int> size = dimensions();
    g->DrawImage(image, 0, 0, size.width, size.height);
}

void ImagePushButton::on_selected() {
    BasicButton::on_selected();
    m_impl->m_current = m_impl->m_selected;
    mark_dirty();
}

void ImagePushButton::on_deselected() {
    BasicButton::on_deselected();
    // A button that is still activated goes back to its active image, not to the normal one.
    m_impl->m_current = is_activated() ? m_impl->m_active : m_impl->m_normal;
    mark_dirty();
}

void ImagePushButton::on_activated() {
    BasicButton::on_activated();
    // Selected outranks active: activating a button that is already selected keeps the selected
    // image.
    m_impl->m_current = is_selected() ? m_impl->m_selected : m_impl->m_active;
    mark_dirty();
}

void ImagePushButton::on_deactivated() {
    BasicButton::on_deactivated();
    m_impl->m_current = m_impl->m_normal;
    mark_dirty();
}

void ImagePushButton::set_normal_image(Sexy::Image* image) {
    m_impl->m_normal = image;
    m_impl->m_current = image;
}

// Only stored: m_current keeps its old pointer until a state handler next copies this one in.
void ImagePushButton::set_active_image(Sexy::Image* image) {
    m_impl->m_active = image;
}

void ImagePushButton::set_selected_image(Sexy::Image* image) {
    m_impl->m_selected = image;
}

void ImagePushButton::set_disabled_image(Sexy::Image* image) {
    m_impl->m_disabled = image;
}

Sexy::Image* ImagePushButton::normal_image() const {
    return m_impl->m_normal;
}

Sexy::Image* ImagePushButton::active_image() const {
    return m_impl->m_active;
}

Sexy::Image* ImagePushButton::selected_image() const {
    return m_impl->m_selected;
}

Sexy::Image* ImagePushButton::disabled_image() const {
    return m_impl->m_disabled;
}

Sexy::Image* ImagePushButton::current_image() const {
    return m_impl->m_current;
}

} // namespace tarvo::popcap

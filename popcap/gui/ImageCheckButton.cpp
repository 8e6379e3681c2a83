/*
 * Keeps two rows of four images, unchecked and checked, and a pointer to the one now shown. The
 * button's hooks move that pointer as the cursor enters, presses, releases or leaves, and a
 * release over the button flips the checked state through set_checked. The disabled look is the
 * exception, chosen only while drawing.
 */
#include "popcap/gui/ImageCheckButton.h"

#include "platform/sexy/graphics/Graphics.h"
#include "popcap/Skin.h"

namespace tarvo::popcap {

namespace {

// The order must match the names array in the constructor, which is indexed by these values.
enum Look { normal, active, selected, disabled, look_count };

} // namespace

struct ImageCheckButton::Impl {
    // The image of a look in the current checked state.
    Sexy::Image* image(int look) const { return m_images[m_checked ? 1 : 0][look]; }

    // Plain pointers that the button never deletes; an entry may be null.
    Sexy::Image* m_images[2][look_count] = {}; // unchecked, checked
    // Cached, so whatever changes the look or the checked state has to set it again.
    Sexy::Image* m_current = nullptr;
    bool m_checked = false;
    boost::function<void(bool)> m_check_action;
};

ImageCheckButton::ImageCheckButton(Control* parent, const std::string& skin_path)
    : BasicButton(parent, skin_path), m_impl(std::make_unique<Impl>()) {
    static const char* const names[look_count] = {"normal", "active", "selected", "disabled"};
    if (Skin* s = skin())
        for (int look = 0; look < look_count; ++look) {
            m_impl->m_images[0][look] = s->find_image(skin_path + "/" + names[look]);
            m_impl->m_images[1][look] = s->find_image(skin_path + "/checked-" + names[look]);
        }
    m_impl->m_current = m_impl->m_images[0][normal];
}

ImageCheckButton::~ImageCheckButton() = default;

void ImageCheckButton::on_draw(Sexy::Graphics* g) {
    const Impl& d = *m_impl;
    // Chosen at draw time, so enabling the button again brings back m_current with nothing to
    // restore. Without a disabled image, m_current is drawn for a disabled button too.
    Sexy::Image* image = !is_enabled() && d.image(disabled) ? d.image(disabled) : d.m_current;
    if (image)
        g->DrawImage(image, 0, 0);
}

void ImageCheckButton::on_selected() {
    BasicButton::on_selected();
    m_impl->m_current = m_impl->image(selected);
    mark_dirty();
}

void ImageCheckButton::on_deselected() {
    BasicButton::on_deselected();
    // The hover flag tells a click from a press dragged away. Released over the button, an
    // unchecked box becomes checked and shows the checked active image; released elsewhere, it
    // returns to normal. This hook runs before the click callback, which therefore sees the new
    // checked state.
    if (is_activated())
        set_checked(!m_impl->m_checked);
    else
        m_impl->m_current = m_impl->image(normal);
    mark_dirty();
}

void ImageCheckButton::on_activated() {
    BasicButton::on_activated();
    // A press dragged off the button and back is still selected, so the pressed image returns.
    m_impl->m_current = m_impl->image(is_selected() ? selected : active);
    mark_dirty();
}

void ImageCheckButton::on_deactivated() {
    BasicButton::on_deactivated();
    m_impl->m_current = m_impl->image(normal);
    mark_dirty();
}

void ImageCheckButton::set_checked(bool checked) {
    Impl& d = *m_impl;
    if (checked == d.m_checked)
        return;
    // The flag has to change first, since image() uses it to pick the row. The action comes last
    // and sees the finished state; it runs for calls from code as well as for clicks.
    d.m_checked = checked;
    d.m_current = d.image(is_activated() ? active : normal);
    if (d.m_check_action)
        d.m_check_action(checked);
}

bool ImageCheckButton::is_checked() const {
    return m_impl->m_checked;
}

void ImageCheckButton::set_check_action(const boost::function<void(bool)>& action) {
    m_impl->m_check_action = action;
}

void ImageCheckButton::set_normal_image(Sexy::Image* image) {
    m_impl->m_images[0][normal] = image;
    // Gives a button without skin images something to show at once.
    if (!m_impl->m_current)
        m_impl->m_current = image;
}

void ImageCheckButton::set_active_image(Sexy::Image* image) {
    m_impl->m_images[0][active] = image;
}

void ImageCheckButton::set_selected_image(Sexy::Image* image) {
    m_impl->m_images[0][selected] = image;
}

void ImageCheckButton::set_disabled_image(Sexy::Image* image) {
    m_impl->m_images[0][disabled] = image;
}

void ImageCheckButton::set_checked_normal_image(Sexy::Image* image) {
    // Like the other setters that only fill the table, this leaves m_current alone; the new image
    // appears when a later state change picks it.
    m_impl->m_images[1][normal] = image;
}

void ImageCheckButton::set_checked_active_image(Sexy::Image* image) {
    m_impl->m_images[1][active] = image;
}

void ImageCheckButton::set_checked_selected_image(Sexy::Image* image) {
    m_impl->m_images[1][selected] = image;
}

void ImageCheckButton::set_checked_disabled_image(Sexy::Image* image) {
    m_impl->m_images[1][disabled] = image;
}

Sexy::Image* ImageCheckButton::current_image() const {
    return m_impl->m_current;
}

} // namespace tarvo::popcap

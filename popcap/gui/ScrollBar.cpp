/*
 * Ties a framework scroll bar to a list widget and paints the bar and its step buttons with skin
 * pictures, leaving the drawing to the framework where they are missing. A button press goes
 * through the button's inner listener to step_forward or step_back, which change the bar's value;
 * positions reported to the bar's listener are passed on to the list. The bar and its listener
 * both hold the list pointer, so attach and detach change the two together. Mouse events and
 * Update choose the current thumb picture for Draw.
 */
#include "popcap/gui/ScrollBar.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/widget/ListWidget.h"
#include "popcap/Skin.h"

#include <exception>

namespace tarvo::popcap {

// The list is null while the bar is detached, and positions arriving then are dropped.
void ScrollBar::SBListener::ScrollPosition(int id, double position) {
    if (list)
        list->ScrollPosition(id, position);
}

ScrollBar::ScrollBar(const std::string& skin_path)
    : Sexy::ScrollbarWidget(0, nullptr), m_listener(boost::shared_ptr<SBListener>(new SBListener)) {
    mScrollListener = m_listener.get();
    Skin* s = skin();
    if (!s)
        return;
    const math::Dimensions2<int> d = s->dimensions(skin_path);
    Resize(0, 0, d.width, d.height);
    if (s->value_exists(skin_path + "/thumb", "dimensions"))
        m_thumb_length = s->dimensions(skin_path + "/thumb").height;
    SetUpButton(new ScrollBarButton(this, 1, skin_path + "/buttons/up"));
    SetDownButton(new ScrollBarButton(this, 2, skin_path + "/buttons/down"));
    // The pictures are optional: a missing one leaves it and those after it empty, and the
    // framework draws in their place.
    if ((m_thumb_normal = s->find_image(skin_path + "/thumb_normal")) &&
        (m_thumb_active = s->find_image(skin_path + "/thumb_active")))
        m_thumb_selected = s->find_image(skin_path + "/thumb_selected");
    // The three thumb pictures are used together or not at all: with normal found and active
    // missing, selected was never looked up, and normal is dropped here too.
    if (!m_thumb_active || !m_thumb_selected)
        m_thumb_active = m_thumb_selected = m_thumb_normal = nullptr;
    m_current_thumb = m_thumb_normal;
    m_background = s->find_image(skin_path + "/background");
}

ScrollBar::~ScrollBar() {
    detach();
    // The base destructor runs after this one, so it must not find a pointer to the listener
    // released on the next line.
    mScrollListener = nullptr;
    m_listener.reset();
}

void ScrollBar::detach() {
    if (!m_list)
        return;
    m_list->RemoveWidget(this);
    // The list may have been given another scroll bar since, and that pointer must stay.
    if (m_list->mScrollbar == this)
        m_list->mScrollbar = nullptr;
    m_list = nullptr;
    m_listener->list = nullptr;
}

void ScrollBar::attach(Sexy::ListWidget* list) {
    detach();
    if (!list)
        return;
    // Puts the bar against the list's right edge at its present size: a list 200 wide and a bar 16
    // wide give x = 184.
    Sexy::ScrollbarWidget::Resize(list->mWidth - mWidth, 0, mWidth, mHeight);
    // The listener has no list yet, so a position reported while the range is being set does not
    // scroll it.
    SetMaxValue(static_cast<double>(list->GetLines().size()));
    SetPageSize(list->GetPageSize());
    list->mScrollbar = this;
    m_listener->list = list;
    m_list = list;
    list->AddWidget(this);
}

void ScrollBar::step_forward() {
    if (m_list)
        SetValue(mValue + 1);
}

void ScrollBar::step_back() {
    if (m_list)
        SetValue(mValue - 1);
}

void ScrollBar::set_thumb_length(int pixels) {
    m_thumb_length = pixels;
    MarkDirty();
}

// -1 is the one value that means no length was set; 0 counts as a length.
int ScrollBar::GetThumbSize() const {
    return m_thumb_length != -1 ? m_thumb_length : Sexy::ScrollbarWidget::GetThumbSize();
}

void ScrollBar::Draw(Sexy::Graphics* g) {
    if (!m_background) {
        Sexy::ScrollbarWidget::Draw(g);
        if (m_current_thumb)
            g->DrawImage(m_current_thumb, 0, GetThumbPosition());
        return;
    }
    g->DrawImage(m_background, 0, 0);
    if (m_current_thumb) {
        g->DrawImage(m_current_thumb, 0, GetThumbPosition());
    } else {
        g->SetColor(Sexy::Color(176, 176, 176));
        g->FillRect(0, GetThumbPosition(), mWidth, GetThumbSize());
    }
}

void ScrollBar::set_current_thumb(Sexy::Image* image) {
    if (image == m_current_thumb)
        return;
    m_current_thumb = image;
    MarkDirty();
}

void ScrollBar::hover_test(int x, int y) {
    // The lower edge is exclusive: a thumb at 40 with length 20 is hit for y from 40 to 59.
    const int top = GetThumbPosition();
    // With the framework's length (-1) the rectangle is empty.
    const int bottom = top + m_thumb_length;
    const bool inside = x >= 0 && x < mWidth && y >= top && y < bottom;
    set_current_thumb(inside ? m_thumb_active : m_thumb_normal);
}

void ScrollBar::Update() {
    Sexy::ScrollbarWidget::Update();
    // A MouseMove during a drag puts back the hovered or normal picture; the next update returns
    // the thumb to its selected one.
    if (m_thumb_length != -1 && mPressedOnThumb)
        set_current_thumb(m_thumb_selected);
}

void ScrollBar::MouseMove(int x, int y) {
    Sexy::ScrollbarWidget::MouseMove(x, y);
    hover_test(x, y);
}

void ScrollBar::MouseUp(int x, int y, int button, int click_count) {
    Sexy::ScrollbarWidget::MouseUp(x, y, button, click_count);
    // The widget manager reports the release in the bar's own coordinates already.
    hover_test(x, y);
}

void ScrollBar::MouseLeave() {
    Sexy::ScrollbarWidget::MouseLeave();
    set_current_thumb(m_thumb_normal);
}

// The base gets no listener at first because m_bl is constructed after it; the pointer is set in
// the body.
ScrollBarButton::ScrollBarButton(ScrollBar* bar, int type, const std::string& skin_path)
    : Sexy::ScrollbuttonWidget(type, nullptr, type), m_bar(bar), m_type(type), m_bl(this) {
    mButtonListener = &m_bl;
    if (Skin* s = skin()) {
        // Optional as the bar's own pictures: all three or none.
        m_normal = s->find_image(skin_path + "/normal");
        m_active = s->find_image(skin_path + "/active");
        m_selected = s->find_image(skin_path + "/selected");
        if (!m_normal || !m_active || !m_selected)
            m_normal = m_active = m_selected = nullptr;
        m_current = m_normal;
    }
    if (bar)
        bar->AddWidget(this);
}

void ScrollBarButton::BL::ButtonPress(int) {
    switch (m_button->m_type) {
    case 2:
    case 4:
        m_button->m_bar->step_forward();
        break;
    case 1:
    case 3:
        m_button->m_bar->step_back();
        break;
    default:
        break;
    }
}

void ScrollBarButton::Draw(Sexy::Graphics* g) {
    if (m_current)
        g->DrawImage(m_current, 0, 0);
    else
        Sexy::ScrollbuttonWidget::Draw(g);
}

void ScrollBarButton::set_current(Sexy::Image* image) {
    m_current = image;
    MarkDirty();
}

void ScrollBarButton::MouseEnter() {
    set_current(m_active);
}

void ScrollBarButton::MouseLeave() {
    set_current(m_normal);
}

void ScrollBarButton::MouseDown(int x, int y, int button, int click_count) {
    set_current(m_selected);
    Sexy::ScrollbuttonWidget::MouseDown(x, y, button, click_count);
}

void ScrollBarButton::MouseUp(int x, int y, int button, int click_count) {
    set_current(m_active);
    Sexy::ScrollbuttonWidget::MouseUp(x, y, button, click_count);
}

} // namespace tarvo::popcap

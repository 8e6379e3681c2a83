/*
 * Keeps the full text of each line beside the framework list's possibly shortened copy, under the
 * same index. Adding or removing lines changes both stores and then calls update_scrollbar(),
 * which makes or destroys the bar. Mouse events go from the framework to one listener shared by
 * all boxes, which finds the box by its id and calls its virtual handlers; the click handlers then
 * run the stored actions.
 */
#include "popcap/gui/ListBox.h"

#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Skin.h"
#include "popcap/gui/ScrollBar.h"

#include <vector>

namespace tarvo::popcap {

struct ListBox::Impl {
    Impl(Sexy::WidgetContainer* parent, ListBox* box, const std::string& path)
        : skin_path(path), parent(parent, box), box(box) {}
    // Members go in reverse order: the scroll bar first, then the box leaves its parent.

    std::string skin_path;
    Sexy::Image* background = nullptr;
    boost::function<void(int)> double_click_action;
    boost::function<void(int)> select_action;
    std::vector<std::wstring> texts;
    impl::ParentLink parent;
    ListBox* box;
    boost::shared_ptr<ScrollBar> scrollbar;
};

namespace impl {

void LBListener::ListClicked(int id, int index, int click_count) {
    ListBox* box = ListBox::find(id);
    if (!box)
        return;
    if (click_count == 1)
        box->on_click(index);
    else if (click_count == 2)
        box->on_double_click(index);
}

void LBListener::ListClosed(int) {}

void LBListener::ListHiliteChanged(int id, int old_index, int new_index) {
    if (ListBox* box = ListBox::find(id))
        box->on_hilite_changed(old_index, new_index);
}

} // namespace impl

ListBox::ListBox(Sexy::WidgetContainer* parent, const std::string& skin_path)
    : WidgetRegistration(this), Sexy::ListWidget(registration_id(), nullptr, listener()),
      m_impl(std::make_unique<Impl>(parent, this, skin_path)) {
    // Font, place and colours are set before the widget joins the container. If the missing font
    // raises, AddWidget() has not run yet.
    load_from_skin();
    if (parent)
        parent->AddWidget(this);
}

ListBox::~ListBox() {
    // Done here, while the ListWidget base is still whole, because the scroll bar and the parent
    // link both act on this widget as they go.
    m_impl.reset();
}

void ListBox::load_from_skin() {
    Skin* s = skin();
    if (!s)
        return;
    const std::string& path = m_impl->skin_path;
    mFont = s->font(path + "/font");
    const math::Point2<int> p = s->position(path);
    const math::Dimensions2<int> d = s->dimensions(path);
    Resize(p.x, p.y, d.width, d.height);
    m_impl->background = s->find_image(path + "/background");
    // With a background image, colours 0 and 1 stay transparent, so the framework's drawing does
    // not cover the image that Draw() puts down first.
    impl::read_widget_colors(path, m_impl->background != nullptr,
                             {{"/text", COLOR_TEXT},
                              {"/hilite", COLOR_HILITE},
                              {"/select", COLOR_SELECT},
                              {"/select_text", COLOR_SELECT_TEXT}},
                             [this](int index, const Sexy::Color& c) { SetColor(index, c); });
}

int ListBox::add_line(const std::wstring& text) {
    m_impl->texts.push_back(text);
    std::wstring shown = text;
    if (mFont) {
        std::size_t kept = text.size();
        // Each pass drops one more character, and the dots count towards the width. With mWidth
        // 200 the limit is 170. At worst only "..." is left, and the test on kept ends the loop
        // even if that is still too wide.
        while (mFont->StringWidth(shown) > mWidth - 30 && kept > 0) {
            --kept;
            shown = text.substr(0, kept) + L"...";
        }
    }
    // Added unsorted, so the line goes to the end as it did in texts and the indices stay equal.
    const int index = AddLine(shown, false);
    update_scrollbar();
    return index;
}

void ListBox::remove_line(int index) {
    if (index < 0 || index >= static_cast<int>(m_impl->texts.size()))
        return;
    m_impl->texts.erase(m_impl->texts.begin() + index);
    RemoveLine(index);
    update_scrollbar();
    const int n = static_cast<int>(mLines.size());
    if (n == 0)
        mSelectIdx = -1;
    else if (mSelectIdx >= n)
        mSelectIdx = n - 1;
}

void ListBox::remove_all() {
    RemoveAll();
    m_impl->texts.clear();
    update_scrollbar();
}

std::wstring ListBox::line_text(int index) const {
    if (index < 0 || index >= static_cast<int>(m_impl->texts.size()))
        return std::wstring();
    return m_impl->texts[index];
}

int ListBox::selection() const {
    return mSelectIdx;
}

void ListBox::set_selection(int index) {
    mSelectIdx = index;
}

void ListBox::set_double_click_action(const boost::function<void(int)>& action) {
    m_impl->double_click_action = action;
}

void ListBox::set_select_action(const boost::function<void(int)>& action) {
    m_impl->select_action = action;
}

void ListBox::set_focus() {
    if (mWidgetManager)
        mWidgetManager->SetFocus(this);
}

ScrollBar* ListBox::scrollbar() const {
    return m_impl->scrollbar.get();
}

void ListBox::on_click(int index) {
    MarkDirty();
    // Selected before the action runs, so selection() already gives the new index inside it.
    SetSelect(index);
    if (m_impl->select_action)
        m_impl->select_action(index);
}

void ListBox::on_double_click(int index) {
    if (m_impl->double_click_action)
        m_impl->double_click_action(index);
}

void ListBox::on_hilite_changed(int, int) {
    MarkDirty();
}

ScrollBar* ListBox::create_scrollbar() {
    return new ScrollBar(m_impl->skin_path + "/scrollbar");
}

void ListBox::update_scrollbar() {
    // Lines exactly as high as the box get no bar. A bar that already exists is kept as it is
    // while the lines still overflow.
    if (GetOptimalHeight() > mHeight) {
        if (!m_impl->scrollbar) {
            m_impl->scrollbar.reset(create_scrollbar());
            m_impl->scrollbar->attach(this);
        }
    } else if (m_impl->scrollbar) {
        // Destroying the bar detaches it.
        m_impl->scrollbar.reset();
    }
}

void ListBox::Draw(Sexy::Graphics* g) {
    if (m_impl->background)
        g->DrawImage(m_impl->background, 0, 0);
    Sexy::ListWidget::Draw(g);
}

void ListBox::MouseLeave() {
    Sexy::ListWidget::MouseLeave();
    MarkDirty();
}

} // namespace tarvo::popcap

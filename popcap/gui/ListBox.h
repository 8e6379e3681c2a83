#pragma once
// A list of text lines over the framework's list widget, built from a skin node and added to a
// parent widget container. It keeps every line's full text and shows a line too wide for it
// shortened with "...", and it has a skinned scroll bar only while its lines do not fit.
// Clicks reach it through the framework's listener by the widget's id.
#include "platform/sexy/widget/ListWidget.h"
#include "popcap/gui/InputWidgets.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace Sexy {
class WidgetContainer;
}

namespace tarvo::popcap {

class ListBox;
class ScrollBar;

namespace impl {

class LBListener : public Sexy::ListListener {
public:
    // Click count 1 clicks, 2 double-clicks; others do nothing.
    void ListClicked(int id, int index, int click_count) override;
    void ListClosed(int id) override;
    void ListHiliteChanged(int id, int old_index, int new_index) override;
};

} // namespace impl

class ListBox : private impl::WidgetRegistration<ListBox, impl::LBListener>,
                public Sexy::ListWidget {
public:
    struct Impl;

    // A missing font resource "<path>/font" raises.
    ListBox(Sexy::WidgetContainer* parent, const std::string& skin_path);
    ~ListBox() override;

    int add_line(const std::wstring& text);
    void remove_line(int index);
    void remove_all();
    // Not shortened.
    std::wstring line_text(int index) const;
    int selection() const;
    // Neither redraws nor calls an action.
    void set_selection(int index);
    void set_double_click_action(const boost::function<void(int)>& action);
    void set_select_action(const boost::function<void(int)>& action);
    void set_focus();
    Impl* impl() const { return m_impl.get(); }
    // Null while the lines fit.
    ScrollBar* scrollbar() const;

    virtual void on_click(int index);
    virtual void on_double_click(int index);
    virtual void on_hilite_changed(int old_index, int new_index);
    // A new bar from "<path>/scrollbar".
    virtual ScrollBar* create_scrollbar();

    void Draw(Sexy::Graphics* g) override;
    void MouseLeave() override;

    using WidgetRegistration::find;

private:
    void load_from_skin();
    void update_scrollbar();

    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::popcap

#pragma once
// A one-line text entry over the framework's edit widget, built from a skin node (place, size,
// font, colours, background image) and added to a parent widget container. The framework draws
// it and handles its keys; the box reports Enter through its enter action and every change of
// its text, at most once a frame, through its change action.
#include "platform/sexy/widget/EditWidget.h"
#include "popcap/gui/InputWidgets.h"

#include <boost/function.hpp>

#include <memory>
#include <string>

namespace Sexy {
class Font;
class Image;
class WidgetContainer;
} // namespace Sexy

namespace tarvo::popcap {

class EditBox;

namespace impl {

class EBListener : public Sexy::EditListener {
public:
    // Enter: the box's enter action with the box's current text.
    void EditWidgetText(int id, const std::wstring& text) override;
    // An id not registered answers false.
    bool AllowKey(int id, int key) override;
    bool AllowChar(int id, wchar_t c) override;
    bool AllowText(int id, const std::wstring& text) override;
};

} // namespace impl

class EditBox : private impl::WidgetRegistration<EditBox, impl::EBListener>,
                public Sexy::EditWidget {
public:
    struct Impl;

    EditBox(Sexy::WidgetContainer* parent, const std::string& skin_path);
    // No skin: the framework's colours and no font.
    explicit EditBox(Sexy::WidgetContainer* parent);
    ~EditBox() override;

    // After the framework's update: a text different from the last one seen calls the change
    // action.
    void Update() override;
    // The background image, then the framework's drawing over it.
    void Draw(Sexy::Graphics* g) override;

    virtual bool allow_key(int key);
    virtual bool allow_char(wchar_t c);
    virtual bool allow_text(const std::wstring& text);

    std::wstring text() const;
    void set_text(const std::wstring& text);
    void set_font(Sexy::Font* font);
    void set_max_chars(int count);
    void set_max_width(int pixels);
    void set_focus();
    void set_change_action(const boost::function<void()>& action);
    void set_enter_action(const boost::function<void(const std::wstring&)>& action);
    void set_background_image(Sexy::Image* image);
    void set_background_color(const Sexy::Color& color);
    void set_outline_color(const Sexy::Color& color);
    void set_text_color(const Sexy::Color& color);
    void set_hilite_color(const Sexy::Color& color);
    void set_hilite_text_color(const Sexy::Color& color);
    Impl* impl() const { return m_impl.get(); }

    using WidgetRegistration::find;

private:
    friend class impl::EBListener;
    void load_from_skin();

    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::popcap

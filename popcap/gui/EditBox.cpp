/*
 * Connects the framework's edit widget to callbacks and a skin. The widget reports to a listener
 * by numeric id; the listener finds the box for that id and runs its enter action or asks its
 * allow_ methods. Text changes take another path: Update compares the text with the last one seen,
 * so typing and set_text are both noticed there.
 */
#include "popcap/gui/EditBox.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Skin.h"

namespace tarvo::popcap {

struct EditBox::Impl {
    Impl(Sexy::WidgetContainer* parent, EditBox* box, const std::string& path)
        : skin_path(path), parent(parent, box), box(box) {}

    std::string skin_path;
    Sexy::Image* background = nullptr;
    boost::function<void(const std::wstring&)> enter_action;
    boost::function<void()> change_action;
    std::wstring last_text;
    impl::ParentLink parent;
    EditBox* box;
};

namespace impl {

void EBListener::EditWidgetText(int id, const std::wstring&) {
    // The id may find no box, and then the event is dropped. The action gets the box's own text,
    // not the listener's argument.
    if (EditBox* box = EditBox::find(id))
        if (box->m_impl->enter_action)
            box->m_impl->enter_action(box->text());
}

bool EBListener::AllowKey(int id, int key) {
    EditBox* box = EditBox::find(id);
    return box && box->allow_key(key);
}

bool EBListener::AllowChar(int id, wchar_t c) {
    EditBox* box = EditBox::find(id);
    return box && box->allow_char(c);
}

bool EBListener::AllowText(int id, const std::wstring& text) {
    EditBox* box = EditBox::find(id);
    return box && box->allow_text(text);
}

} // namespace impl

// The registration base is declared before the edit widget and so is built first, which makes
// registration_id() ready for the widget's constructor. The skin is read before AddWidget, so the
// box joins its parent with its place and font set.
EditBox::EditBox(Sexy::WidgetContainer* parent, const std::string& skin_path)
    : WidgetRegistration(this), Sexy::EditWidget(registration_id(), listener()),
      m_impl(std::make_unique<Impl>(parent, this, skin_path)) {
    load_from_skin();
    if (parent)
        parent->AddWidget(this);
}

EditBox::EditBox(Sexy::WidgetContainer* parent)
    : WidgetRegistration(this), Sexy::EditWidget(registration_id(), listener()),
      m_impl(std::make_unique<Impl>(parent, this, std::string())) {
    if (parent)
        parent->AddWidget(this);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
EditBox::~EditBox() = default;

void EditBox::load_from_skin() {
    Skin* s = skin();
    // Without a skin the box keeps the framework's settings. With one, a missing font leaves the
    // font as it was, and a missing image means no background.
    if (!s)
        return;
    const std::string& path = m_impl->skin_path;
    const math::Point2<int> p = s->position(path);
    const math::Dimensions2<int> d = s->dimensions(path);
    Resize(p.x, p.y, d.width, d.height);
    if (Sexy::Font* font = s->find_font(path + "/font"))
        set_font(font);
    m_impl->background = s->find_image(path);
    impl::read_widget_colors(
        path, m_impl->background != nullptr,
        {{"/text", COLOR_TEXT}, {"/hilite", COLOR_HILITE}, {"/hilite_text", COLOR_HILITE_TEXT}},
        [this](int index, const Sexy::Color& c) { SetColor(index, c); });
}

void EditBox::Update() {
    Sexy::EditWidget::Update();
    // last_text starts empty, so text set before the first update is reported then. Text that goes
    // from "a" to "ab" and back between two updates is not reported.
    if (mString == m_impl->last_text)
        return;
    if (m_impl->change_action)
        m_impl->change_action();
    // Stored after the action, so a text that the action itself sets counts as seen and does not
    // call it again in the next frame.
    m_impl->last_text = mString;
}

void EditBox::Draw(Sexy::Graphics* g) {
    if (m_impl->background)
        g->DrawImage(m_impl->background, 0, 0);
    Sexy::EditWidget::Draw(g);
}

// The base class accepts all keys, characters and texts; a derived box overrides these three to
// restrict input.
bool EditBox::allow_key(int) {
    return true;
}

bool EditBox::allow_char(wchar_t) {
    return true;
}

bool EditBox::allow_text(const std::wstring&) {
    return true;
}

std::wstring EditBox::text() const {
    return mString;
}

void EditBox::set_text(const std::wstring& text) {
    SetText(text, true);
}

void EditBox::set_font(Sexy::Font* font) {
    SetFont(font);
}

void EditBox::set_max_chars(int count) {
    mMaxChars = count;
}

void EditBox::set_max_width(int pixels) {
    mMaxPixels = pixels;
}

void EditBox::set_focus() {
    // A box that belongs to no widget manager ignores the call.
    if (mWidgetManager)
        mWidgetManager->SetFocus(this);
}

void EditBox::set_change_action(const boost::function<void()>& action) {
    m_impl->change_action = action;
}

void EditBox::set_enter_action(const boost::function<void(const std::wstring&)>& action) {
    m_impl->enter_action = action;
}

void EditBox::set_background_image(Sexy::Image* image) {
    m_impl->background = image;
    // The framework's widget knows nothing of this image, so the redraw has to be requested here.
    MarkDirty();
}

void EditBox::set_background_color(const Sexy::Color& color) {
    SetColor(COLOR_BKG, color);
}

void EditBox::set_outline_color(const Sexy::Color& color) {
    SetColor(COLOR_OUTLINE, color);
}

void EditBox::set_text_color(const Sexy::Color& color) {
    SetColor(COLOR_TEXT, color);
}

void EditBox::set_hilite_color(const Sexy::Color& color) {
    SetColor(COLOR_HILITE, color);
}

void EditBox::set_hilite_text_color(const Sexy::Color& color) {
    SetColor(COLOR_HILITE_TEXT, color);
}

} // namespace tarvo::popcap

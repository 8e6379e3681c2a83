/*
 * Connects a text spot to its designer properties and to a language key. Registered updaters pass
 * a changed property on to the spot or to the typing state. Text takes one path: refresh_text
 * reads the key's value from the skin and gives it to the spot, and store_text writes the value
 * and then refreshes. While the text is edited its stored form holds the edit mark, which has to
 * come out before the key changes or the object goes.
 */
#include "popcap/gui/TextSpotProp.h"

#include "base/property/PropertyValueUpdater.h"
#include "platform/sexy/font/ImageFont.h"
#include "popcap/PopCapVisualHoldersManager.h"
#include "popcap/Skin.h"
#include "popcap/gui/TextSpot.h"

namespace tarvo::popcap {

ConfigValueReadOnly<bool> config_debug_can_edit_text("debug/@can_edit_text", false);

namespace {

// A font resource of that id, else a font file of that name, kept until the next file font.
class UniversalFontLoader : public TextSpotProp::FontLoader {
public:
    Sexy::Font* load(const std::string& name) override {
        Skin* s = skin();
        if (!s)
            return nullptr;
        if (Sexy::Font* found = s->find_font(name))
            return found;
        Skin::FontPtr loaded = s->font_from_file(name);
        if (!loaded)
            return nullptr;
        // The spot keeps a bare pointer, so this reference keeps a file font alive. It is replaced
        // after a successful load, so a bad name leaves the font in use intact.
        m_font = loaded;
        return m_font.get();
    }

private:
    boost::shared_ptr<Sexy::Font> m_font;
};

// T is spelled out at the calls, because it cannot be deduced from a lambda.
template <class T> properties::UpdaterPtr updater(const boost::function<void(T)>& setter) {
    return properties::UpdaterPtr(new properties::PropertyValueUpdater<T>(setter));
}

// "left"/"top" 0, "center" 1, "right"/"bottom" 2; -1 for any other text.
int alignment_of(const std::string& text, const char* first, const char* last) {
    if (text == first)
        return 0;
    if (text == "center")
        return 1;
    if (text == last)
        return 2;
    return -1;
}

} // namespace

TextSpotProp::TextSpotProp(Control* owner, const std::string& node_path,
                           const std::string& text_key, const std::string& spot_manager_id,
                           const std::string& properties_manager_id)
    : TextSpotProp(owner, boost::shared_ptr<FontLoader>(), node_path, text_key, spot_manager_id,
                   properties_manager_id) {}

// The holder takes the raw spot pointer, so m_spot has to stay declared before m_spot_holder: it
// is then built before it and destroyed after it.
TextSpotProp::TextSpotProp(Control* owner, const boost::shared_ptr<FontLoader>& font_loader,
                           const std::string& node_path, const std::string& text_key,
                           const std::string& spot_manager_id,
                           const std::string& properties_manager_id)
    : m_spot(new TextSpot), m_font_loader(font_loader),
      m_spot_holder(m_spot.get(), owner, node_path, spot_manager_id),
      m_properties(node_path, properties_manager_id), m_text_key(text_key) {
    register_properties();
}

TextSpotProp::~TextSpotProp() {
    if (is_editing())
        remove_edit_mark();
}

void TextSpotProp::register_properties() {
    // Stands before the "font" property, whose updater goes through the loader. The shorter
    // constructor passes an empty pointer and gets its loader here.
    if (!m_font_loader)
        m_font_loader.reset(new UniversalFontLoader);
    m_properties.string_property(
        "font", std::string(),
        updater<const std::string&>([this](const std::string& v) { set_font_name(v); }));
    m_properties.color_property(
        "color", Sexy::Color(0, 0, 0, 255),
        updater<const Sexy::Color&>([this](const Sexy::Color& c) { m_spot->set_color(c); }));
    m_properties.string_property(
        "align", "left",
        updater<const std::string&>([this](const std::string& v) { set_align(v); }));
    m_spot_holder.string_property(
        "rect_alignment_hor", "left",
        updater<const std::string&>([this](const std::string& v) { set_rect_alignment_hor(v); }));
    m_spot_holder.string_property(
        "rect_alignment_ver", "top",
        updater<const std::string&>([this](const std::string& v) { set_rect_alignment_ver(v); }));
    PopCapVisualHoldersManager* editor = visual_holders_manager();
    // Checked once, here: an editor made later, or a switch turned on later, does not add the
    // listener.
    if (editor && config_debug_can_edit_text.value())
        editor->add_listener(&m_spot_holder, boost::shared_ptr<PopCapVisualHoldersEventListener>(
                                                 new TextSpotPropEventListener(this)));
    m_properties.get_int("chars_per_time", 0,
                         updater<int>([this](int v) { set_chars_per_time(v); }));
    m_properties.get_float("time_appear", 0.0f,
                           updater<float>([this](float v) { set_time_appear(v); }));
    refresh_text();
}

void TextSpotProp::set_font_name(const std::string& name) {
    // A name that names no font leaves the font as it is.
    if (Sexy::Font* font = m_font_loader->load(name))
        m_spot->set_font(font);
}

void TextSpotProp::set_align(const std::string& text) {
    const int alignment = alignment_of(text, "left", "right");
    if (alignment >= 0)
        m_spot->set_alignment(alignment);
}

// A word of the other axis counts as unknown: "top" gives -1 here and the placement stays as it
// was.
void TextSpotProp::set_rect_alignment_hor(const std::string& text) {
    const int alignment = alignment_of(text, "left", "right");
    if (alignment >= 0)
        m_spot->set_rect_alignment_hor(alignment);
}

void TextSpotProp::set_rect_alignment_ver(const std::string& text) {
    const int alignment = alignment_of(text, "top", "bottom");
    if (alignment >= 0)
        m_spot->set_rect_alignment_ver(alignment);
}

// The two typing properties arrive one by one, so each setter passes on the other's current value
// and starts the typing again.
void TextSpotProp::set_chars_per_time(int chars) {
    set_typing(chars, m_typing.m_step_time);
    restart_typing();
}

void TextSpotProp::set_time_appear(float seconds) {
    set_typing(m_typing.m_chars_per_step, seconds);
    restart_typing();
}

// The typing is not restarted here, so an edit that comes through store_text does not type itself
// out again.
void TextSpotProp::refresh_text() {
    if (m_text_key.empty())
        return;
    Skin* s = skin();
    if (!s)
        return;
    if (!s->text_exists(m_text_key))
        s->create_language_path(m_text_key, std::wstring());
    m_spot->set_text(s->text(m_text_key));
}

// The stored value, escapes and edit mark included; cursor() is an index into it. spot_text()
// gives the converted text: a stored backslash and "n" are two characters here and one line feed
// there.
std::wstring TextSpotProp::text() {
    Skin* s = skin();
    return m_text_key.empty() || !s ? std::wstring() : s->text(m_text_key);
}

std::wstring TextSpotProp::spot_text() {
    return m_spot->text();
}

void TextSpotProp::store_text(const std::wstring& text) {
    Skin* s = skin();
    if (m_text_key.empty() || !s)
        return;
    s->create_language_path(m_text_key, text);
    refresh_text();
}

void TextSpotProp::remove_edit_mark() {
    std::wstring t = text();
    const int c = cursor();
    // The editor may have gone without leaving its mark: then the text stays whole.
    if (c < 0 || c >= static_cast<int>(t.size()) || t[static_cast<std::size_t>(c)] != edit_mark)
        return;
    // With cursor 2, "Pl_ay" goes back as "Play".
    t.erase(static_cast<std::size_t>(c), 1);
    store_text(t);
}

void TextSpotProp::set_text_path(const std::string& key) {
    if (key == m_text_key)
        return;
    // Has to come before m_text_key changes, since text() and store_text() work on the current
    // key; afterwards the mark would stay in the old key's text.
    if (is_editing() && !m_text_key.empty() && config_debug_can_edit_text.value()) {
        remove_edit_mark();
        set_editing(false);
    }
    m_text_key = key;
    refresh_text();
    // After refresh_text, because the spot's set_text sets the number of visible characters
    // itself.
    restart_typing();
}

void TextSpotProp::set_typing(int chars_per_time, float time_appear) {
    m_typing.set(chars_per_time, time_appear);
}

void TextSpotProp::restart_typing() {
    m_typing.restart(*m_spot);
}

void TextSpotProp::update_typing(float dt) {
    m_typing.update(*m_spot, dt);
}

bool TextSpotProp::typing_finished() const {
    return m_typing.finished(m_spot->text());
}

} // namespace tarvo::popcap

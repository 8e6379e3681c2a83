#pragma once
// A block of language text that designers style and edit at run time: a text spot whose
// rectangle is a property node's "position" and "dimensions" and whose "font", "color",
// "align", "rect_alignment_hor", "rect_alignment_ver", "chars_per_time" and "time_appear" are
// property values of the same node, every change reaching the spot at once. The text is the
// value of a language key. With "debug/@can_edit_text" on, a spot made while the layout editor
// exists is edited in place while its holder is selected; the editor keeps an edit mark ("_")
// at the cursor inside the stored text, which the spot takes out again when it goes or changes
// its key.
#include "base/config/ConfigValues.h"
#include "popcap/gui/PropertySpotHolder.h"
#include "popcap/gui/TextSpotPropEventListener.h"
#include "popcap/gui/TextTyping.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Sexy {
class Font;
}

namespace tarvo::popcap {

class Control;
class TextSpot;

// "debug/@can_edit_text": texts may be edited in place.
extern ConfigValueReadOnly<bool> config_debug_can_edit_text;

class TextSpotProp : public TextEditTarget {
public:
    class FontLoader {
    public:
        virtual ~FontLoader() = default;
        // Null when the name is neither a font resource nor a readable font file.
        virtual Sexy::Font* load(const std::string& name) = 0;
    };

    // The text's history for undo and redo, the one the in-place editor keeps.
    using UndoRedo = TextUndoRedo;

    TextSpotProp(Control* owner, const std::string& node_path, const std::string& text_key,
                 const std::string& spot_manager_id, const std::string& properties_manager_id);
    TextSpotProp(Control* owner, const boost::shared_ptr<FontLoader>& font_loader,
                 const std::string& node_path, const std::string& text_key,
                 const std::string& spot_manager_id, const std::string& properties_manager_id);
    // Takes the edit mark out of the stored text while editing.
    ~TextSpotProp() override;
    TextSpotProp(const TextSpotProp&) = delete;
    TextSpotProp& operator=(const TextSpotProp&) = delete;

    TextSpot& text_spot() { return *m_spot; }
    PropertySpotHolder& spot_holder() { return m_spot_holder; }
    PopCapPropertyHolder& properties_holder() { return m_properties; }

    // The same key changes nothing, not even the typing.
    void set_text_path(const std::string& key);
    const std::string& text_path() const { return m_text_key; }
    // The key's text (created empty when missing) onto the spot.
    void refresh_text();

    // The in-place editor's view of the text.
    std::wstring text() override;
    bool key_empty() override { return m_text_key.empty(); }
    std::wstring spot_text() override;
    // Nothing without a key.
    void store_text(const std::wstring& text) override;

    void set_typing(int chars_per_time, float time_appear);
    void restart_typing();
    // The owner's to call every frame.
    void update_typing(float dt);
    bool typing_finished() const;
    int visible_chars() const { return m_typing.m_shown; }
    int chars_per_time() const { return m_typing.m_chars_per_step; }
    float time_appear() const { return m_typing.m_step_time; }
    // The typing state as it stands (shown, appearing, fraction, elapsed).
    const TextTyping& typing() const { return m_typing; }

private:
    void register_properties();
    void set_font_name(const std::string& name);
    void set_align(const std::string& text);
    void set_rect_alignment_hor(const std::string& text);
    void set_rect_alignment_ver(const std::string& text);
    void set_chars_per_time(int chars);
    void set_time_appear(float seconds);
    // The current key's text without the edit mark at the cursor, stored back; nothing when the
    // mark is not there.
    void remove_edit_mark();

    boost::shared_ptr<TextSpot> m_spot;
    boost::shared_ptr<FontLoader> m_font_loader;
    PropertySpotHolder m_spot_holder;
    PopCapPropertyHolder m_properties;
    std::string m_text_key;
    TextTyping m_typing;
};

} // namespace tarvo::popcap

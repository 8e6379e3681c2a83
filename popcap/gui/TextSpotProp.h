#pragma once
// A block of language text that designers style and edit at run time: a text spot whose
// rectangle is a property node's "position" and "dimensions" and whose "font", "color",
// "align", "rect_alignment_hor", "rect_alignment_ver", "chars_per_time" and "time_appear" are
// property values of the same node, every change reaching the spot at once. The text is the
// value of a language key. The in-place editor keeps an edit mark ("_") at the cursor inside the
// stored text while it edits; the spot takes it out again when it goes or changes its key.
#include "base/config/ConfigValues.h"
#include "popcap/gui/PropertySpotHolder.h"
#include "popcap/gui/TextTyping.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <string>

namespace Sexy {
class Font;
}

namespace tarvo::popcap {

class Control;
class TextSpot;

// "debug/@can_edit_text": texts may be edited in place.
extern ConfigValueReadOnly<bool> config_debug_can_edit_text;

class TextSpotProp {
public:
    class FontLoader {
    public:
        virtual ~FontLoader() = default;
        // Null when the name is neither a font resource nor a readable font file.
        virtual Sexy::Font* load(const std::string& name) = 0;
    };

    // The text's history for undo and redo.
    class UndoRedo {
    public:
        // The redo list then holds the text alone.
        void push(const std::wstring& text);
        std::wstring undo();
        std::wstring redo();
        bool can_undo() const { return !m_undo.empty(); }
        bool can_redo() const { return !m_redo.empty(); }
        const std::wstring& current() const { return m_current; }

    private:
        std::list<std::wstring> m_undo;
        std::list<std::wstring> m_redo;
        std::wstring m_current;
    };

    static constexpr wchar_t edit_mark = L'_';

    TextSpotProp(Control* owner, const std::string& node_path, const std::string& text_key,
                 const std::string& spot_manager_id, const std::string& properties_manager_id);
    TextSpotProp(Control* owner, const boost::shared_ptr<FontLoader>& font_loader,
                 const std::string& node_path, const std::string& text_key,
                 const std::string& spot_manager_id, const std::string& properties_manager_id);
    // Takes the edit mark out of the stored text while editing.
    ~TextSpotProp();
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

    int cursor() const { return m_cursor; }
    void set_cursor(int cursor) { m_cursor = cursor; }
    bool is_editing() const { return m_editing; }
    void set_editing(bool editing) { m_editing = editing; }
    const boost::shared_ptr<UndoRedo>& undo_redo() const { return m_undo_redo; }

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
    int m_cursor = -1;
    bool m_editing = false;
    boost::shared_ptr<UndoRedo> m_undo_redo;
    TextTyping m_typing;
};

} // namespace tarvo::popcap

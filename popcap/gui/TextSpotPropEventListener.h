#pragma once
// In-place editing of a text spot's language text while its holder is selected in the layout
// editor: typed characters, deletion, a visible edit mark, paste, undo and redo. The mark is a
// real "_" stored in the text at the cursor while the holder is selected; every edit is stored
// at once, so the spot shows it in place.
//
// The listener works on what its text spot properties give it (TextEditTarget): the key's
// language text, storing a text (writing it as the key's text and refreshing the spot), the
// cursor, the editing flag and the undo record.
#include "popcap/PopCapVisualHoldersManager.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace tarvo::popcap {

// The undo record of one text; texts are pushed without the edit mark.
class TextUndoRedo {
public:
    // On the undo stack; the redo stack then holds only this text.
    void push(const std::wstring& text);
    // Moves the top of one stack onto the other and returns it; an empty stack gives the last
    // result again.
    std::wstring undo();
    std::wstring redo();
    bool can_undo() const { return !m_undo.empty(); }
    bool can_redo() const { return !m_redo.empty(); }
    // The text the last undo or redo gave.
    const std::wstring& current() const { return m_result; }

private:
    std::wstring move_top(std::vector<std::wstring>& from, std::vector<std::wstring>& to);

    std::vector<std::wstring> m_undo;
    std::vector<std::wstring> m_redo;
    std::wstring m_result;
};

// What the editor edits: the text (with its cursor, editing flag and undo record) behind one
// holder.
class TextEditTarget {
public:
    static constexpr wchar_t edit_mark = L'_';

    virtual ~TextEditTarget() = default;
    // The language text of the key, as stored (with the mark while editing).
    virtual std::wstring text() = 0;
    virtual bool key_empty() = 0;
    // The text the spot shows now.
    virtual std::wstring spot_text() = 0;
    // Writes the key's language text and refreshes the spot from it.
    virtual void store_text(const std::wstring& text) = 0;

    // The position of the edit mark, -1 when none.
    int cursor() const { return m_cursor; }
    void set_cursor(int cursor) { m_cursor = cursor; }
    // The edit mark is inside the stored text.
    bool is_editing() const { return m_editing; }
    void set_editing(bool editing) { m_editing = editing; }
    TextUndoRedo& undo_redo() const { return *m_undo_redo; }

private:
    int m_cursor = -1;
    bool m_editing = false;
    boost::shared_ptr<TextUndoRedo> m_undo_redo{new TextUndoRedo};
};

class TextSpotPropEventListener : public PopCapVisualHoldersEventListener {
public:
    explicit TextSpotPropEventListener(TextEditTarget* target) : m_target(target) {}

    void on_key_down(RectanglePropertyHolderBase* holder, int key) override;
    void on_char(RectanglePropertyHolderBase* holder, wchar_t c) override;
    void on_selected(RectanglePropertyHolderBase* holder) override;
    void on_deselected(RectanglePropertyHolderBase* holder) override;

private:
    // The stored text without the character at the cursor.
    std::wstring unmarked();
    // Stores the text with the mark put back at the cursor.
    void store_marked(std::wstring unmarked_text);
    void restore(const std::wstring& text);

    TextEditTarget* m_target;
};

} // namespace tarvo::popcap

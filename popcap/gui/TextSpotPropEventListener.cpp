/*
 * Turns key presses and typed characters into edits of the target's stored text. While a text is
 * edited the mark stands in it at index cursor(), and a cursor of -1 means there is none.
 * Selecting puts the mark in and deselecting takes it out; in between, edits either work around
 * the mark in place or take it out with unmarked(), move the cursor and put it back with
 * store_marked(). The undo history is given texts without the mark.
 */
#include "popcap/gui/TextSpotPropEventListener.h"

#include "platform/os/Clipboard.h"

namespace tarvo::popcap {

namespace {

// 8 and 13 also serve in on_char, as the characters backspace and carriage return.
constexpr int key_back = 8, key_return = 13, key_end = 35, key_home = 36, key_left = 37,
              key_right = 39, key_delete = 46;

} // namespace

// Callers push the text without its mark, before they change it.
void TextUndoRedo::push(const std::wstring& text) {
    m_undo.push_back(text);
    m_redo.clear();
    m_redo.push_back(text);
}

std::wstring TextUndoRedo::undo() {
    return move_top(m_undo, m_redo);
}

std::wstring TextUndoRedo::redo() {
    return move_top(m_redo, m_undo);
}

std::wstring TextUndoRedo::move_top(std::vector<std::wstring>& from,
                                    std::vector<std::wstring>& to) {
    if (from.empty())
        return m_result;
    m_result = from.back();
    to.push_back(m_result);
    from.pop_back();
    return m_result;
}

// Removes whatever stands at the cursor, so it fits only while the mark is stored: "ab_c" with
// cursor 2 gives "abc".
std::wstring TextSpotPropEventListener::unmarked() {
    std::wstring t = m_target->text();
    const int c = m_target->cursor();
    if (c >= 0 && c < static_cast<int>(t.size()))
        t.erase(c, 1);
    return t;
}

// Expects a text without the mark and a cursor from 0 to its size; insert throws past the end.
void TextSpotPropEventListener::store_marked(std::wstring text) {
    text.insert(static_cast<std::size_t>(m_target->cursor()), 1, TextEditTarget::edit_mark);
    m_target->store_text(text);
}

// Undo and redo leave the mark at the end of the restored text.
void TextSpotPropEventListener::restore(const std::wstring& text) {
    m_target->store_text(text);
    m_target->set_cursor(static_cast<int>(text.size()));
    m_target->set_editing(true);
    store_marked(text);
}

void TextSpotPropEventListener::on_selected(RectanglePropertyHolderBase*) {
    TextEditTarget& t = *m_target;
    if (t.cursor() == -1 && !t.key_empty())
        t.set_cursor(static_cast<int>(t.text().size()));
    // An open edit already has its mark; a second one must not go in.
    if (t.cursor() < 0 || t.is_editing())
        return;
    const std::wstring text = t.text();
    // A cursor past the shown or the stored text goes to the stored text's end.
    if (static_cast<int>(t.spot_text().size()) < t.cursor() ||
        t.cursor() > static_cast<int>(text.size()))
        t.set_cursor(static_cast<int>(text.size()));
    store_marked(text);
    t.set_editing(true);
}

void TextSpotPropEventListener::on_deselected(RectanglePropertyHolderBase*) {
    TextEditTarget& t = *m_target;
    if (t.cursor() < 0)
        return;
    // Comes before the cursor is reset, because the cursor tells where the mark is.
    const std::wstring text = unmarked();
    t.set_cursor(-1);
    t.store_text(text);
    t.set_editing(false);
}

void TextSpotPropEventListener::on_char(RectanglePropertyHolderBase*, wchar_t ch) {
    TextEditTarget& t = *m_target;
    // Backspace and the carriage return of the Return key come after their key presses, which
    // have done their edits; a stored CR would read back from the file as a second line feed.
    if (t.cursor() < 0 || ch == key_back || ch == key_return || ctrl_down())
        return;
    t.undo_redo().push(unmarked());
    std::wstring text = t.text();
    // Goes in front of the mark, which moves on with the cursor: "x" typed into "ab_c" at 2 gives
    // "abx_c" at 3.
    text.insert(static_cast<std::size_t>(t.cursor()), 1, ch);
    t.set_cursor(t.cursor() + 1);
    t.store_text(text);
}

void TextSpotPropEventListener::on_key_down(RectanglePropertyHolderBase*, int k) {
    TextEditTarget& t = *m_target;
    TextUndoRedo& history = t.undo_redo();
    const bool ctrl = ctrl_down(), shift = shift_down();
    if (ctrl && (k == 86 || k == 118) && t.cursor() >= 0) {
        const std::wstring clip = os::clipboard_text();
        if (!clip.empty()) {
            history.push(unmarked());
            std::wstring text = t.text();
            text.insert(static_cast<std::size_t>(t.cursor()), clip);
            t.set_cursor(t.cursor() + static_cast<int>(clip.size()));
            t.store_text(text);
        }
    }
    const bool z = k == 122 || k == 90;
    // Redo needs shift, which ends the method just below, so it comes before that check.
    if (ctrl && z && shift && history.can_redo())
        restore(history.redo());
    if (t.cursor() < 0 || shift)
        return;
    if (ctrl && z && history.can_undo())
        restore(history.undo());
    if (k == key_back && t.cursor() > 0) {
        history.push(unmarked());
        std::wstring text = t.text();
        const int c = t.cursor();
        // A stored backslash and "n" are one line break and go together. With "ab", those two
        // characters, the mark and "c", the cursor goes from 4 to 2 and "ab_c" is left.
        const bool escape =
            text.size() >= 3 && c > 1 && text[c - 1] == L'n' && text[c - 2] == L'\\';
        text.erase(c - (escape ? 2 : 1), escape ? 2 : 1);
        t.set_cursor(c - (escape ? 2 : 1));
        t.store_text(text);
    }
    if (k == key_home) {
        // The mark is taken out at the old cursor before the cursor moves. The text itself stays
        // the same, so nothing goes into the history.
        const std::wstring text = unmarked();
        t.set_cursor(0);
        store_marked(text);
    }
    if (k == key_end) {
        const std::wstring text = unmarked();
        t.set_cursor(static_cast<int>(text.size()));
        store_marked(text);
    }
    // The mark must not be the last character, so that there is one at c + 1 to delete.
    if (k == key_delete && t.cursor() < static_cast<int>(t.text().size()) - 1) {
        history.push(unmarked());
        std::wstring text = t.text();
        const std::size_t c = static_cast<std::size_t>(t.cursor());
        if (c + 2 < text.size() && text[c + 1] == L'\\' && text[c + 2] == L'n')
            text.erase(c + 1, 2);
        else
            text.erase(c + 1, 1);
        t.store_text(text);
    }
    if (k == key_left && t.cursor() > 0) {
        const std::wstring text = unmarked();
        const int c = t.cursor();
        t.set_cursor(
            c - (text.size() >= 2 && c > 1 && text[c - 1] == L'n' && text[c - 2] == L'\\' ? 2 : 1));
        store_marked(text);
    }
    if (k == key_right && t.cursor() < static_cast<int>(t.text().size()) - 1) {
        const std::wstring text = unmarked();
        // With the mark out, index c is the character after the cursor; in the marked text of the
        // delete branch it is c + 1.
        const std::size_t c = static_cast<std::size_t>(t.cursor());
        t.set_cursor(static_cast<int>(c) +
                     (text.size() >= c + 2 && text[c] == L'\\' && text[c + 1] == L'n' ? 2 : 1));
        store_marked(text);
    }
    if (k == key_return) {
        history.push(unmarked());
        std::wstring text = t.text();
        text.insert(static_cast<std::size_t>(t.cursor()), L"\n");
        t.set_cursor(t.cursor() + 1);
        t.store_text(text);
    }
}

} // namespace tarvo::popcap

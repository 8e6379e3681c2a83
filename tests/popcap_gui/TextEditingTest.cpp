// The in-place text editing keys over a text of its own: the mark at selection, typing,
// backspace and delete of the two-character line break, the moving keys, Return, and undo and
// redo through the record.
#include "popcap/gui/TextSpotPropEventListener.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tarvo::popcap;

class StoredText : public TextEditTarget {
public:
    explicit StoredText(std::wstring text) : stored(std::move(text)) {}
    std::wstring text() override { return stored; }
    bool key_empty() override { return false; }
    std::wstring spot_text() override { return stored; }
    void store_text(const std::wstring& text) override {
        stored = text;
        ++stores;
    }
    std::wstring stored;
    int stores = 0;
};

struct Editing : ::testing::Test {
    void select() { listener.on_selected(nullptr); }
    void key(int k) { listener.on_key_down(nullptr, k); }
    void type(wchar_t c) { listener.on_char(nullptr, c); }

    StoredText target{L"abcde"};
    TextSpotPropEventListener listener{&target};
};

TEST_F(Editing, SelectionMarksTheEndAndDeselectionRemovesTheMark) {
    select();
    EXPECT_EQ(target.stored, L"abcde_");
    EXPECT_EQ(target.cursor, 5);
    EXPECT_TRUE(target.editing);
    select(); // already editing
    EXPECT_EQ(target.stored, L"abcde_");
    listener.on_deselected(nullptr);
    EXPECT_EQ(target.stored, L"abcde");
    EXPECT_EQ(target.cursor, -1);
    EXPECT_FALSE(target.editing);
}

TEST_F(Editing, TypingGoesBeforeTheMarkAndUndoRestoresWithTheMarkAtTheEnd) {
    select();
    key(36); // Home
    key(39);
    key(39);
    EXPECT_EQ(target.stored, L"ab_cde");
    EXPECT_FALSE(target.undo_redo.can_undo()); // moving pushes nothing
    type(L'X');
    EXPECT_EQ(target.stored, L"abX_cde");
    type(L'\x01'); // control characters too
    EXPECT_EQ(target.stored, L"abX\x01_cde");
    type(8); // backspace comes as a key
    EXPECT_EQ(target.stored, L"abX\x01_cde");

    listener.set_ctrl_down(true);
    type(L'z'); // never typed with Ctrl
    key(90);
    EXPECT_EQ(target.stored, L"abXcde_");
    key(90);
    EXPECT_EQ(target.stored, L"abcde_");
    EXPECT_EQ(target.cursor, 5);
    // Redo gives the text of before the last edit again: the redo stack's top.
    listener.set_shift_down(true);
    key(90);
    EXPECT_EQ(target.stored, L"abcde_");
    key(122);
    EXPECT_EQ(target.stored, L"abXcde_");
}

TEST_F(Editing, TheKeysTable) {
    const struct {
        const wchar_t* text;
        int cursor;
        int key;
        const wchar_t* want;
        int want_cursor;
        bool pushed;
    } cases[] = {
        {L"a\\n_b", 3, 8, L"a_b", 1, true},      // backspace after the escape takes both
        {L"ab_c", 2, 8, L"a_c", 1, true},        // backspace
        {L"_ab", 0, 8, L"_ab", 0, false},        // nothing before the mark
        {L"a_\\nb", 1, 46, L"a_b", 1, true},     // delete of the escape takes both
        {L"a_bc", 1, 46, L"a_c", 1, true},       // delete
        {L"ab_", 2, 46, L"ab_", 2, false},       // nothing after the mark
        {L"a\\n_b", 3, 37, L"a_\\nb", 1, false}, // left jumps the escape
        {L"ab_", 2, 37, L"a_b", 1, false},
        {L"a_\\nb", 1, 39, L"a\\n_b", 3, false}, // right jumps it too
        {L"a_b", 1, 39, L"ab_", 2, false},
        {L"a_b", 1, 35, L"ab_", 2, false},  // End
        {L"ab_", 2, 36, L"_ab", 0, false},  // Home
        {L"a_b", 1, 13, L"a\n_b", 2, true}, // Return: a real line feed
    };
    for (const auto& c : cases) {
        StoredText t(c.text);
        t.cursor = c.cursor;
        t.editing = true;
        TextSpotPropEventListener l(&t);
        l.on_key_down(nullptr, c.key);
        EXPECT_EQ(t.stored, c.want) << c.key;
        EXPECT_EQ(t.cursor, c.want_cursor) << c.key;
        EXPECT_EQ(t.undo_redo.can_undo(), c.pushed) << c.key;
    }
}

TEST_F(Editing, WithoutACursorOnlyRedoActs) {
    StoredText empty(L"");
    TextSpotPropEventListener l(&empty);
    empty.cursor = -2; // no text: no cursor
    l.on_selected(nullptr);
    EXPECT_EQ(empty.stored, L"");
    l.on_char(nullptr, L'a');
    l.on_key_down(nullptr, 13);
    EXPECT_EQ(empty.stores, 0);
    empty.undo_redo.push(L"back");
    l.set_ctrl_down(true);
    l.set_shift_down(true);
    l.on_key_down(nullptr, 90);
    EXPECT_EQ(empty.stored, L"back_");
    EXPECT_EQ(empty.cursor, 4);
}

} // namespace

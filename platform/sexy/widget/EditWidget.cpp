/*
 * Edits a single line of text from key, character and mouse input and draws it with its selection
 * and blinking cursor. Typing and deleting build a candidate string and pass it to TryText, which
 * checks the limits and the listener before replacing the text. The cursor, the selection's other
 * end and the first visible character are indices into that one string, so whatever changes the
 * text must keep them in range. FocusCursor scrolls the view to the cursor after edits and moves.
 */
#include "platform/sexy/widget/EditWidget.h"

#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"

#include <algorithm>

namespace Sexy {

namespace {

constexpr int text_inset = 4;
constexpr int key_back = 0x08, key_return = 0x0D, key_end = 0x23, key_home = 0x24, key_left = 0x25,
              key_right = 0x27, key_delete = 0x2E;

} // namespace

EditWidget::EditWidget(int id, EditListener* listener) : mId(id), mEditListener(listener) {
    mColors[COLOR_BKG] = Color(255, 255, 255);
    mColors[COLOR_OUTLINE] = Color(0, 0, 0);
    mColors[COLOR_TEXT] = Color(0, 0, 0);
    mColors[COLOR_HILITE] = Color(0, 0, 0);
    mColors[COLOR_HILITE_TEXT] = Color(255, 255, 255);
}

EditWidget::~EditWidget() {
    delete mFont;
}

void EditWidget::SetFont(Font* font) {
    delete mFont;
    mFont = font ? font->Duplicate() : nullptr;
    MarkDirty();
}

// Replaces the text directly, without the limits or the listener's AllowText that typed text goes
// through.
void EditWidget::SetText(const std::wstring& text, bool left_pos_to_zero) {
    mString = text;
    mCursorPos = static_cast<int>(mString.size());
    mHilitePos = -1;
    if (left_pos_to_zero)
        mLeftPos = 0;
    else
        FocusCursor();
    MarkDirty();
}

void EditWidget::SetColor(int index, const Color& color) {
    if (index >= 0 && index < NUM_COLORS)
        mColors[index] = color;
    MarkDirty();
}

void EditWidget::Update() {
    Widget::Update();
    // The cursor flips every 40 focused updates, so a full blink takes 80.
    if (mHasFocus && ++mBlinkCount >= 40) {
        mBlinkCount = 0;
        mShowingCursor = !mShowingCursor;
        MarkDirty();
    }
}

// A character's left half gives its own index and its right half the next one. With the first
// visible character 10 wide from x = 4, an x of 8 gives its index and 9 the one after. Beyond the
// text the result is its length.
int EditWidget::IndexAt(int x) const {
    if (!mFont)
        return static_cast<int>(mString.size());
    // The measure the text is drawn and the cursor placed by: kerned after the character
    // before, from the first character shown.
    int pos = text_inset;
    for (int i = mLeftPos; i < static_cast<int>(mString.size()); ++i) {
        const int w = mFont->CharWidthKern(mString[i], i > mLeftPos ? mString[i - 1] : 0);
        if (x < pos + w / 2)
            return i;
        pos += w;
    }
    return static_cast<int>(mString.size());
}

// Scrolls left at once if the cursor lies before the view, otherwise right one character at a time
// until the cursor fits. In a widget 100 wide the room is 92; with unkerned characters of 10 and
// the cursor at 12, mLeftPos moves from 0 to 3, leaving 90.
void EditWidget::FocusCursor() {
    mLeftPos = std::min(mLeftPos, mCursorPos);
    if (!mFont)
        return;
    const int room = mWidth - 2 * text_inset;
    while (mLeftPos < mCursorPos &&
           mFont->StringWidth(mString.substr(mLeftPos, mCursorPos - mLeftPos)) > room)
        ++mLeftPos;
}

// Goes through TryText, so the listener can refuse, and then both text and selection stay as they
// were.
void EditWidget::DeleteSelection() {
    if (!HasSelection())
        return;
    const int from = std::min(mCursorPos, mHilitePos), to = std::max(mCursorPos, mHilitePos);
    std::wstring candidate = mString;
    candidate.erase(from, to - from);
    TryText(candidate, from);
}

bool EditWidget::TryText(const std::wstring& candidate, int cursor) {
    // The limits refuse only candidates longer than the present text, so text already over a limit
    // can still be shortened: with a limit of 5, going from 8 characters to 7 passes.
    if (mMaxChars >= 0 && static_cast<int>(candidate.size()) > mMaxChars &&
        candidate.size() > mString.size())
        return false;
    if (mMaxPixels >= 0 && mFont && mFont->StringWidth(candidate) > mMaxPixels &&
        candidate.size() > mString.size())
        return false;
    if (mEditListener && !mEditListener->AllowText(mId, candidate))
        return false;
    mString = candidate;
    mCursorPos = std::clamp(cursor, 0, static_cast<int>(mString.size()));
    // A click's anchor (set for a drag that may follow) marks no selection in the new text.
    mHilitePos = -1;
    FocusCursor();
    MarkDirty();
    return true;
}

// The listener can veto a key before it has any effect. Keys not handled here return early and
// leave the blink alone; the others show the cursor at once.
void EditWidget::KeyDown(int key) {
    if (mEditListener && !mEditListener->AllowKey(mId, key))
        return;
    const int size = static_cast<int>(mString.size());
    switch (key) {
    case key_left:
        mHilitePos = -1;
        mCursorPos = std::max(0, mCursorPos - 1);
        break;
    case key_right:
        mHilitePos = -1;
        mCursorPos = std::min(size, mCursorPos + 1);
        break;
    case key_home:
        mHilitePos = -1;
        mCursorPos = 0;
        break;
    case key_end:
        mHilitePos = -1;
        mCursorPos = size;
        break;
    case key_back:
        if (HasSelection())
            DeleteSelection();
        else if (mCursorPos > 0)
            TryText(mString.substr(0, mCursorPos - 1) + mString.substr(mCursorPos), mCursorPos - 1);
        break;
    case key_delete:
        if (HasSelection())
            DeleteSelection();
        else if (mCursorPos < size)
            TryText(mString.substr(0, mCursorPos) + mString.substr(mCursorPos + 1), mCursorPos);
        break;
    // Enter only reports the text; it neither clears nor changes it.
    case key_return:
        if (mEditListener)
            mEditListener->EditWidgetText(mId, mString);
        break;
    default:
        return;
    }
    FocusCursor();
    mShowingCursor = true;
    mBlinkCount = 0;
    MarkDirty();
}

void EditWidget::KeyChar(wchar_t c) {
    // Control characters come with their keys (backspace, enter), handled above.
    if (c < 32 || c == 127)
        return;
    if (mEditListener && !mEditListener->AllowChar(mId, c))
        return;
    // Replacing a selection takes two TryText steps, so the listener is asked about the shortened
    // text and then about the text with the character.
    DeleteSelection();
    std::wstring candidate = mString;
    // Read after the deletion, which may have moved the cursor.
    candidate.insert(candidate.begin() + mCursorPos, c);
    TryText(candidate, mCursorPos + 1);
    mShowingCursor = true;
    mBlinkCount = 0;
}

void EditWidget::MouseDown(int x, int /*y*/, int button, int click_count) {
    if (button != 0)
        return;
    // A double click selects the whole text. Any other click puts both ends at one index, which
    // HasSelection treats as empty until a drag moves the cursor.
    if (click_count == 2) {
        mHilitePos = 0;
        mCursorPos = static_cast<int>(mString.size());
    } else {
        mCursorPos = IndexAt(x);
        mHilitePos = mCursorPos;
    }
    MarkDirty();
}

void EditWidget::MouseDrag(int x, int /*y*/) {
    if (mHilitePos < 0)
        mHilitePos = mCursorPos;
    mCursorPos = IndexAt(x);
    FocusCursor();
    MarkDirty();
}

void EditWidget::GotFocus() {
    Widget::GotFocus();
    mShowingCursor = true;
    mBlinkCount = 0;
    MarkDirty();
}

void EditWidget::LostFocus() {
    Widget::LostFocus();
    mShowingCursor = false;
    MarkDirty();
}

void EditWidget::Draw(Graphics* g) {
    DrawWidgetBox(g, mWidth, mHeight, mColors[COLOR_BKG], mColors[COLOR_OUTLINE]);
    if (!mFont)
        return;
    // Clipping, font and colours are set on a copy, leaving the caller's Graphics with its own.
    Graphics text(*g);
    text.ClipRect(text_inset - 1, 0, mWidth - 2 * (text_inset - 1), mHeight);
    text.SetFont(mFont);
    // Centres the font's height and steps down to the baseline: height 30, font height 20 and
    // ascent 15 give 5 + 15 = 20.
    const int base = (mHeight - mFont->GetHeight()) / 2 + mFont->GetAscent();
    const std::wstring shown = mString.substr(std::min<std::size_t>(mLeftPos, mString.size()));
    text.SetColor(mColors[COLOR_TEXT]);
    text.DrawString(shown, text_inset, base);
    auto x_of = [&](int index) {
        return text_inset + (index <= mLeftPos
                                 ? 0
                                 : mFont->StringWidth(mString.substr(mLeftPos, index - mLeftPos)));
    };
    if (HasSelection()) {
        // A selection that begins left of the view is drawn from the first visible character.
        const int from = std::max(mLeftPos, std::min(mCursorPos, mHilitePos));
        const int to = std::max(mCursorPos, mHilitePos);
        const int x0 = x_of(from), x1 = x_of(to);
        text.SetColor(mColors[COLOR_HILITE]);
        text.FillRect(x0, (mHeight - mFont->GetHeight()) / 2, x1 - x0, mFont->GetHeight());
        // Over the whole text's own glyphs: the first selected one sits kerned after the one
        // before it, which the part drawn alone does not know of.
        const int kern = from > mLeftPos && from < to
                             ? mFont->CharWidthKern(mString[from], mString[from - 1]) -
                                   mFont->CharWidth(mString[from])
                             : 0;
        text.SetColor(mColors[COLOR_HILITE_TEXT]);
        // If the first selected character is 10 wide alone but 8 after its neighbour, kern is -2
        // and the text shifts two pixels left.
        text.DrawString(mString.substr(from, to - from), x0 + kern, base);
    }
    if (mHasFocus && mShowingCursor) {
        text.SetColor(mColors[COLOR_TEXT]);
        text.FillRect(x_of(mCursorPos), (mHeight - mFont->GetHeight()) / 2, 1, mFont->GetHeight());
    }
}

} // namespace Sexy

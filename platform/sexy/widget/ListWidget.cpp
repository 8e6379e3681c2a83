/*
 * Shows a scrollable column of text lines and reports hovering and clicks to a listener.
 * mPosition, measured in lines and possibly fractional, links the parts: ScrollPosition stores it,
 * Draw lays out rows from it, and LineAt turns a mouse point back into a line with it. Changes to
 * the lines or the widget's size pass through UpdateScrollbar so that the scrollbar's range
 * matches.
 */
#include "platform/sexy/widget/ListWidget.h"

#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"

#include <algorithm>
#include <cmath>

namespace Sexy {

namespace {

constexpr int inset = 4;

} // namespace

ListWidget::ListWidget(int id, Font* font, ListListener* listener)
    : mId(id), mFont(font), mListListener(listener) {
    mColors[COLOR_BKG] = Color(255, 255, 255);
    mColors[COLOR_OUTLINE] = Color(0, 0, 0);
    mColors[COLOR_TEXT] = Color(0, 0, 0);
    mColors[COLOR_HILITE] = Color(224, 224, 255);
    mColors[COLOR_SELECT] = Color(64, 64, 160);
    mColors[COLOR_SELECT_TEXT] = Color(255, 255, 255);
}

// Sorted insertion relies on the lines already being in order. It compares character codes, so "Z"
// comes before "a", and a duplicate goes after its equals.
int ListWidget::AddLine(const std::wstring& line, bool alphabetical) {
    int index = static_cast<int>(mLines.size());
    if (alphabetical)
        index =
            static_cast<int>(std::upper_bound(mLines.begin(), mLines.end(), line) - mLines.begin());
    mLines.insert(mLines.begin() + index, line);
    // A line inserted at or above the selection pushes it down: inserting at 1 moves selection 2
    // to 3.
    if (alphabetical && mSelectIdx >= index)
        ++mSelectIdx;
    UpdateScrollbar();
    MarkDirty();
    return index;
}

void ListWidget::RemoveLine(int index) {
    if (index < 0 || index >= static_cast<int>(mLines.size()))
        return;
    mLines.erase(mLines.begin() + index);
    if (mHiliteIdx >= static_cast<int>(mLines.size()))
        mHiliteIdx = -1;
    UpdateScrollbar();
    MarkDirty();
}

void ListWidget::RemoveAll() {
    mLines.clear();
    mSelectIdx = -1;
    mHiliteIdx = -1;
    mPosition = 0;
    UpdateScrollbar();
    MarkDirty();
}

// The index is stored unchecked; one that matches no line, such as -1, shows no selection.
void ListWidget::SetSelect(int index) {
    mSelectIdx = index;
    MarkDirty();
}

void ListWidget::SetColor(int index, const Color& color) {
    if (index >= 0 && index < NUM_COLORS)
        mColors[index] = color;
    MarkDirty();
}

// At least 1 even without a font, because GetPageSize and LineAt divide by it.
int ListWidget::GetLineHeight() const {
    return mFont ? std::max(1, mFont->GetLineSpacing()) : 1;
}

int ListWidget::GetOptimalHeight() const {
    return GetLineHeight() * static_cast<int>(mLines.size()) + 8;
}

int ListWidget::GetPageSize() const {
    // Counts whole lines only: a height of 108 with lines of 20 gives (108 - 8) / 20 = 5.
    return std::max(0, (mHeight - 8) / GetLineHeight());
}

int ListWidget::LineAt(int x, int y) const {
    if (x < 0 || x >= mWidth || y < inset)
        return -1;
    const int line = static_cast<int>(
        std::floor((y - inset) / static_cast<double>(GetLineHeight()) + mPosition));
    return line >= 0 && line < static_cast<int>(mLines.size()) ? line : -1;
}

void ListWidget::UpdateScrollbar() {
    if (!mScrollbar)
        return;
    mScrollbar->SetMaxValue(static_cast<double>(mLines.size()));
    mScrollbar->SetPageSize(GetPageSize());
}

void ListWidget::ScrollPosition(int, double position) {
    mPosition = position;
    MarkDirty();
}

void ListWidget::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    UpdateScrollbar();
}

void ListWidget::SetHilite(int index) {
    // Moving the mouse within one line therefore does not notify the listener again.
    if (index == mHiliteIdx)
        return;
    const int old = mHiliteIdx;
    mHiliteIdx = index;
    if (mListListener)
        mListListener->ListHiliteChanged(mId, old, index);
}

void ListWidget::Draw(Graphics* g) {
    DrawWidgetBox(g, mWidth, mHeight, mColors[COLOR_BKG], mColors[COLOR_OUTLINE]);
    if (!mFont)
        return;
    Graphics lines(*g);
    lines.ClipRect(1, 1, mWidth - 2, mHeight - 2);
    lines.SetFont(mFont);
    const int height = GetLineHeight();
    const int first = static_cast<int>(mPosition);
    const int offset = static_cast<int>((mPosition - first) * height);
    const int text_width = mWidth - (mScrollbar ? mScrollbar->mWidth : 0);
    for (int i = first; i < static_cast<int>(mLines.size()); ++i) {
        const int top = inset + (i - first) * height - offset;
        if (top > mHeight)
            break;
        Color text = mColors[COLOR_TEXT];
        // Selection takes precedence over the hover colour when a line has both.
        if (i == mSelectIdx) {
            lines.SetColor(mColors[COLOR_SELECT]);
            lines.FillRect(1, top, text_width - 2, height);
            text = mColors[COLOR_SELECT_TEXT];
        } else if (i == mHiliteIdx) {
            lines.SetColor(mColors[COLOR_HILITE]);
            lines.FillRect(1, top, text_width - 2, height);
        }
        lines.SetColor(text);
        lines.DrawString(mLines[i], inset, top + mFont->GetAscent());
    }
}

void ListWidget::MouseMove(int x, int y) {
    SetHilite(LineAt(x, y));
}

void ListWidget::MouseLeave() {
    SetHilite(-1);
}

void ListWidget::MouseDown(int x, int y, int button, int click_count) {
    if (button != 0)
        return;
    const int line = LineAt(x, y);
    // A click does not select by itself; the selection changes through SetSelect.
    if (line >= 0 && mListListener)
        mListListener->ListClicked(mId, line, click_count);
}

void ListWidget::MouseWheel(int delta) {
    // One unit of delta is one line, and a positive delta moves towards the top. Without a
    // scrollbar the wheel does nothing.
    if (mScrollbar)
        mScrollbar->SetValue(mScrollbar->GetValue() - delta);
}

} // namespace Sexy

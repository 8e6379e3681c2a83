#include "platform/sexy/widget/ScrollbarWidget.h"

#include "platform/sexy/graphics/Graphics.h"

#include <algorithm>

namespace Sexy {

ScrollbarWidget::ScrollbarWidget(int id, ScrollListener* listener)
    : mId(id), mScrollListener(listener), mUpButton(new ScrollbuttonWidget(0, this, 1)),
      mDownButton(new ScrollbuttonWidget(1, this, 2)) {
    AddWidget(mUpButton);
    AddWidget(mDownButton);
}

ScrollbarWidget::~ScrollbarWidget() {
    // Children that are not the step buttons belong to someone else.
    delete mUpButton;
    delete mDownButton;
}

void ScrollbarWidget::SetUpButton(ScrollbuttonWidget* button) {
    delete mUpButton;
    mUpButton = button;
    if (button)
        AddWidget(button);
    LayoutButtons();
}

void ScrollbarWidget::SetDownButton(ScrollbuttonWidget* button) {
    delete mDownButton;
    mDownButton = button;
    if (button)
        AddWidget(button);
    LayoutButtons();
}

void ScrollbarWidget::LayoutButtons() {
    // Square buttons at the two ends.
    if (mUpButton)
        mUpButton->Resize(0, 0, mWidth, mWidth);
    if (mDownButton)
        mDownButton->Resize(0, mHeight - mWidth, mWidth, mWidth);
}

void ScrollbarWidget::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    LayoutButtons();
}

void ScrollbarWidget::SetMaxValue(double value) {
    mMaxValue = value;
    SetValue(mValue);
}

void ScrollbarWidget::SetPageSize(double size) {
    mPageSize = size;
    SetValue(mValue);
}

void ScrollbarWidget::SetValue(double value) {
    const double top = std::max(0.0, mMaxValue - mPageSize);
    mValue = std::clamp(value, 0.0, top);
    MarkDirty();
    if (mScrollListener)
        mScrollListener->ScrollPosition(mId, mValue);
}

int ScrollbarWidget::GetTrackSize() const {
    return std::max(0, mHeight - 2 * mWidth);
}

int ScrollbarWidget::GetThumbSize() const {
    const int track = GetTrackSize();
    if (mMaxValue <= 0 || mPageSize >= mMaxValue)
        return track;
    return std::max(std::min(track, 8), static_cast<int>(track * mPageSize / mMaxValue));
}

int ScrollbarWidget::GetThumbPosition() const {
    const double top = mMaxValue - mPageSize;
    if (top <= 0)
        return mWidth;
    return mWidth + static_cast<int>((GetTrackSize() - GetThumbSize()) * mValue / top + 0.5);
}

int ScrollbarWidget::ThumbCompare(int, int y) const {
    const int at = GetThumbPosition();
    if (y < at)
        return -1;
    return y < at + GetThumbSize() ? 0 : 1;
}

void ScrollbarWidget::Draw(Graphics* g) {
    g->SetColor(Color(232, 232, 232));
    g->FillRect(0, 0, mWidth, mHeight);
    g->SetColor(mPressedOnThumb ? Color(128, 128, 128) : Color(176, 176, 176));
    g->FillRect(1, GetThumbPosition(), mWidth - 2, GetThumbSize());
}

void ScrollbarWidget::MouseDown(int x, int y, int button, int) {
    if (button != 0)
        return;
    const int where = ThumbCompare(x, y);
    if (where == 0) {
        mPressedOnThumb = true;
        mMouseDownThumbPos = GetThumbPosition();
        mMouseDownY = y;
    } else {
        // A click on the track pages.
        SetValue(mValue + where * std::max(1.0, mPageSize));
    }
    MarkDirty();
}

void ScrollbarWidget::MouseUp(int, int, int button, int) {
    if (button == 0)
        mPressedOnThumb = false;
    MarkDirty();
}

void ScrollbarWidget::MouseDrag(int, int y) {
    if (!mPressedOnThumb)
        return;
    const int room = GetTrackSize() - GetThumbSize();
    if (room <= 0)
        return;
    const int pos = mMouseDownThumbPos + y - mMouseDownY - mWidth;
    SetValue(pos * (mMaxValue - mPageSize) / room);
}

void ScrollbarWidget::ButtonPress(int id) {
    if (mUpButton && id == mUpButton->mId)
        SetValue(mValue - 1);
    else if (mDownButton && id == mDownButton->mId)
        SetValue(mValue + 1);
}

} // namespace Sexy

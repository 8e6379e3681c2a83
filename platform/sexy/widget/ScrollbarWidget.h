#pragma once
// The framework's vertical scroll bar: a value from 0 to the maximum less the page size, a
// thumb whose length shows the page's share of the range, and two step buttons at the ends.
// Its scroll listener hears every change of the value.
#include "platform/sexy/widget/ScrollbuttonWidget.h"
#include "platform/sexy/widget/Widget.h"

namespace Sexy {

class ScrollListener {
public:
    virtual ~ScrollListener() = default;
    virtual void ScrollPosition(int /*id*/, double /*position*/) {}
};

class ScrollbarWidget : public Widget, public ButtonListener {
public:
    ScrollbarWidget(int id, ScrollListener* listener);
    // The step buttons are children and go with the bar.
    ~ScrollbarWidget() override;

    void SetMaxValue(double value);
    void SetPageSize(double size);
    // Clamped to the range; the listener is told.
    void SetValue(double value);
    double GetValue() const { return mValue; }
    // The thumb in the track's pixels, from the bar's top.
    int GetTrackSize() const;
    virtual int GetThumbSize() const;
    int GetThumbPosition() const;
    // -1 above the thumb, 0 on it, 1 below it (y in the bar's coordinates).
    int ThumbCompare(int x, int y) const;
    // Swaps a step button for another (the bar owns both); the old one is deleted.
    void SetUpButton(ScrollbuttonWidget* button);
    void SetDownButton(ScrollbuttonWidget* button);

    void Resize(int x, int y, int width, int height) override;
    void Draw(Graphics* g) override;
    void MouseDown(int x, int y, int button, int click_count) override;
    void MouseUp(int x, int y, int button, int click_count) override;
    void MouseDrag(int x, int y) override;
    void ButtonPress(int id) override;

    int mId;
    ScrollListener* mScrollListener;
    ScrollbuttonWidget* mUpButton;
    ScrollbuttonWidget* mDownButton;
    double mValue = 0;
    double mMaxValue = 0;
    double mPageSize = 0;
    bool mPressedOnThumb = false;
    int mMouseDownThumbPos = 0;
    int mMouseDownY = 0;

private:
    void LayoutButtons();
};

} // namespace Sexy

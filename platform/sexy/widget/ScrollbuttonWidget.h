#pragma once
// The framework's step button of a scroll bar: a small box with an arrow that tells its button
// listener when it is pressed. The listener knows it by its id.
#include "platform/sexy/widget/Widget.h"

namespace Sexy {

class ButtonListener {
public:
    virtual ~ButtonListener() = default;
    virtual void ButtonPress(int /*id*/) {}
    virtual void ButtonDepress(int /*id*/) {}
};

class ScrollbuttonWidget : public Widget {
public:
    // Types: 1 up (back), 2 down (forward), 3 left (back), 4 right (forward).
    ScrollbuttonWidget(int id, ButtonListener* listener, int type);

    void Draw(Graphics* g) override;
    void MouseEnter() override;
    void MouseLeave() override;
    // The left button tells the listener.
    void MouseDown(int x, int y, int button, int click_count) override;
    void MouseUp(int x, int y, int button, int click_count) override;

    int mId;
    ButtonListener* mButtonListener;
    int mType;
};

} // namespace Sexy

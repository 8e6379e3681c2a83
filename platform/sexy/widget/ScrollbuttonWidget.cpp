#include "platform/sexy/widget/ScrollbuttonWidget.h"

#include "platform/sexy/graphics/Graphics.h"

#include <algorithm>

namespace Sexy {

ScrollbuttonWidget::ScrollbuttonWidget(int id, ButtonListener* listener, int type)
    : mId(id), mButtonListener(listener), mType(type) {}

void ScrollbuttonWidget::Draw(Graphics* g) {
    const Color face = mIsDown   ? Color(160, 160, 160)
                       : mIsOver ? Color(224, 224, 224)
                                 : Color(200, 200, 200);
    DrawWidgetBox(g, mWidth, mHeight, face, Color(96, 96, 96));
    // The arrow: a triangle pointing where the button steps.
    const int cx = mWidth / 2, cy = mHeight / 2, r = std::max(2, std::min(mWidth, mHeight) / 4);
    Point p[3];
    switch (mType) {
    case 1:
        p[0] = Point(cx, cy - r), p[1] = Point(cx + r, cy + r / 2),
        p[2] = Point(cx - r, cy + r / 2);
        break;
    case 3:
        p[0] = Point(cx - r, cy), p[1] = Point(cx + r / 2, cy - r),
        p[2] = Point(cx + r / 2, cy + r);
        break;
    case 4:
        p[0] = Point(cx + r, cy), p[1] = Point(cx - r / 2, cy + r),
        p[2] = Point(cx - r / 2, cy - r);
        break;
    default:
        p[0] = Point(cx, cy + r), p[1] = Point(cx - r, cy - r / 2),
        p[2] = Point(cx + r, cy - r / 2);
        break;
    }
    g->SetColor(Color(32, 32, 32));
    g->PolyFill(p, 3, true);
}

void ScrollbuttonWidget::MouseEnter() {
    MarkDirty();
}

void ScrollbuttonWidget::MouseLeave() {
    MarkDirty();
}

void ScrollbuttonWidget::MouseDown(int, int, int button, int) {
    MarkDirty();
    if (button == 0 && mButtonListener)
        mButtonListener->ButtonPress(mId);
}

void ScrollbuttonWidget::MouseUp(int, int, int button, int) {
    MarkDirty();
    if (button == 0 && mButtonListener)
        mButtonListener->ButtonDepress(mId);
}

} // namespace Sexy

#include "platform/sexy/widget/Slider.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"

#include <algorithm>

namespace Sexy {

Slider::Slider(Image* track, Image* thumb, int id, SliderListener* listener)
    : mId(id), mListener(listener), mTrackImage(track), mThumbImage(thumb) {}

void Slider::SetValue(double value) {
    mVal = std::clamp(value, 0.0, 1.0);
    MarkDirty();
}

int Slider::ThumbWidth() const {
    return mThumbImage ? mThumbImage->GetWidth() : std::max(4, mHeight / 2);
}

int Slider::ThumbX() const {
    return static_cast<int>(mVal * (mWidth - ThumbWidth()) + 0.5);
}

void Slider::Draw(Graphics* g) {
    if (mTrackImage) {
        g->DrawImage(mTrackImage, 0, (mHeight - mTrackImage->GetHeight()) / 2);
    } else {
        g->SetColor(Color(128, 128, 128));
        g->FillRect(0, mHeight / 2 - 2, mWidth, 4);
    }
    if (mThumbImage) {
        g->DrawImage(mThumbImage, ThumbX(), (mHeight - mThumbImage->GetHeight()) / 2);
    } else {
        g->SetColor(Color(224, 224, 224));
        g->FillRect(ThumbX(), 0, ThumbWidth(), mHeight);
        g->SetColor(Color(64, 64, 64));
        g->DrawRect(ThumbX(), 0, ThumbWidth() - 1, mHeight - 1);
    }
}

void Slider::Slide(int x) {
    const int room = mWidth - ThumbWidth();
    SetValue(room > 0 ? static_cast<double>(x - mRelX) / room : 0.0);
    if (mListener)
        mListener->SliderVal(mId, mVal);
}

void Slider::MouseDown(int x, int, int button, int) {
    if (button != 0)
        return;
    const int at = ThumbX();
    // Grabbed on the thumb it keeps its offset under the cursor; elsewhere it centres there.
    mRelX = x >= at && x < at + ThumbWidth() ? x - at : ThumbWidth() / 2;
    mDragging = true;
    Slide(x);
}

void Slider::MouseDrag(int x, int) {
    if (mDragging)
        Slide(x);
}

void Slider::MouseUp(int, int, int button, int) {
    if (button == 0)
        mDragging = false;
}

} // namespace Sexy

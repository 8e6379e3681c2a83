#pragma once
// The framework's horizontal slider: a value from 0 to 1 shown by a thumb on a track, dragged
// or clicked to; its listener, which knows it by its id, hears every change made by the mouse.
#include "platform/sexy/widget/Widget.h"

namespace Sexy {

class Image;

class SliderListener {
public:
    virtual ~SliderListener() = default;
    virtual void SliderVal(int /*id*/, double /*value*/) {}
};

class Slider : public Widget {
public:
    // The images are not owned; either may be null (drawn as boxes then).
    Slider(Image* track, Image* thumb, int id, SliderListener* listener);

    // Clamped to 0..1; the listener is not told.
    virtual void SetValue(double value);
    double GetValue() const { return mVal; }

    void Draw(Graphics* g) override;
    void MouseDown(int x, int y, int button, int click_count) override;
    void MouseDrag(int x, int y) override;
    void MouseUp(int x, int y, int button, int click_count) override;

    int mId;
    SliderListener* mListener;
    Image* mTrackImage;
    Image* mThumbImage;
    double mVal = 0;
    bool mDragging = false;
    int mRelX = 0;

protected:
    int ThumbWidth() const;
    int ThumbX() const;
    // From the mouse: clamps, stores and tells the listener.
    void Slide(int x);
};

} // namespace Sexy

#pragma once
// What is on the screen as an ordinary image: the whole current screen, or one screen's
// controls drawn again into an image of their own; and the small path and layout utilities
// the screens share with them.
#include "base/util/Math.h"
#include "platform/sexy/graphics/Color.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Sexy {
class MemoryImage;
class SexyAppBase;
class WidgetManager;
} // namespace Sexy

namespace tarvo::popcap {

class BasicScreen;

// The target must be exactly the application's screen size ("Attempt to capture the screen in
// the invalid size of the image" otherwise). In 2D the presented screen is copied; in 3D the
// widgets are drawn again (widgets may be null: nothing is drawn then).
void capture_screen(Sexy::MemoryImage* target, Sexy::WidgetManager* widgets);
// The screen's root control drawn at (0, 0) into a new image of its size (the caller's), even
// while the control is hidden.
Sexy::MemoryImage* create_screen_image(BasicScreen* screen);
// Every visible widget drawn into a new transparent image of the screen's size.
boost::shared_ptr<Sexy::MemoryImage> screen_image(Sexy::WidgetManager* widgets);

Sexy::SexyAppBase* sexy_app();
// One of 101 evenly spaced values from a to b; a when b <= a.
float random_step_between(float a, float b);
// Scales size to fit inside target keeping its proportions; answers the offset that centres it.
math::Point2<int> fit_centered(const math::Dimensions2<int>& target, math::Dimensions2<int>& size);
Sexy::Color white_with_alpha(float a);
void clamp(float& value, float lower, float upper);

} // namespace tarvo::popcap

/*
 * Turns what the application shows into images: capture_screen fills a caller's image,
 * create_screen_image redraws one screen's root control, and screen_image redraws the widgets,
 * also for capture_screen's 3D case. Beside them stand small layout, random and colour helpers.
 * The application is reached through sexy_app(), whose answer may be null and is tested before
 * use.
 */
#include "popcap/ScreenCapture.h"

#include "base/error/Exception.h"
#include "base/util/ProfileScope.h"
#include "platform/os/Random.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/BasicScreen.h"
#include "popcap/Control.h"

#include <algorithm>
#include <memory>

namespace tarvo::popcap {

void capture_screen(Sexy::MemoryImage* target, Sexy::WidgetManager* widgets) {
    ProfileScope scope("capture_screen");
    Sexy::SexyAppBase* app = sexy_app();
    if (!app || target->GetWidth() != app->mWidth || target->GetHeight() != app->mHeight)
        TARVO_THROW(Exception, "Attempt to capture the screen in the invalid size of the image");
    std::unique_ptr<Sexy::MemoryImage> copy;
    if (!app->mIs3D) {
        // Without a screen image, copy stays null and the target is left as it was.
        if (Sexy::MemoryImage* screen = app->GetScreenImage())
            copy = std::make_unique<Sexy::MemoryImage>(*screen);
    } else {
        copy = std::make_unique<Sexy::MemoryImage>(*screen_image(widgets));
    }
    if (copy && copy->GetBits() && !copy->bits_held().empty()) {
        ProfileScope draw_scope("g.DrawImage(&dd_image, 0, 0)");
        Sexy::Graphics g(target);
        g.DrawImage(copy.get(), 0, 0);
    }
}

Sexy::MemoryImage* create_screen_image(BasicScreen* screen) {
    ProfileScope scope("create_screen_image");
    Control* root = screen->control();
    const math::Dimensions2<int> size = root->dimensions();
    auto* image = new Sexy::MemoryImage();
    image->Create(size.width, size.height);
    image->Clear();
    const bool visible = root->is_visible();
    Sexy::Graphics g(image);
    g.SetLinearBlend(false);
    // A hidden control is made visible just for the drawing and gets its old state back
    // afterwards. With the root at (30, 20), the translation below is (-30, -20).
    root->set_visible(true);
    // The widget draws itself at its own place: undo that, so its corner lands at (0, 0).
    const math::Point2<int> at = root->position();
    g.Translate(-at.x, -at.y);
    root->impl()->DrawAll(&g);
    root->set_visible(visible);
    return image;
}

boost::shared_ptr<Sexy::MemoryImage> screen_image(Sexy::WidgetManager* widgets) {
    Sexy::SexyAppBase* app = sexy_app();
    boost::shared_ptr<Sexy::MemoryImage> image(new Sexy::MemoryImage());
    image->Create(app ? app->mWidth : 0, app ? app->mHeight : 0);
    image->Clear();
    if (widgets) {
        Sexy::Graphics g(image.get());
        widgets->DrawWidgets(&g);
    }
    return image;
}

Sexy::SexyAppBase* sexy_app() {
    return Sexy::gSexyAppBase;
}

float random_step_between(float a, float b) {
    // Written as a negation, so a NaN bound also gives a.
    if (!(b > a))
        return a;
    // The remainder runs from 0 to 100, so both ends can come out: between 2 and 4, a remainder of
    // 50 gives 3.
    return a + (b - a) * (float(os::rand() % 101) / 100.0f);
}

math::Point2<int> fit_centered(const math::Dimensions2<int>& target, math::Dimensions2<int>& size) {
    // An empty size has no proportions to keep: it stays as it is, centred.
    if (size.width <= 0 || size.height <= 0)
        return {(target.width - size.width) / 2, (target.height - size.height) / 2};
    // The smaller ratio wins: 400x200 into 800x600 has ratios 2 and 3, so size becomes 800x400 and
    // the offset is (0, 100). Small sizes are scaled up too.
    const float scale = std::min(float(target.width) / float(size.width),
                                 float(target.height) / float(size.height));
    size.width = int(scale * float(size.width) + 0.5f);
    size.height = int(scale * float(size.height) + 0.5f);
    return {(target.width - size.width) / 2, (target.height - size.height) / 2};
}

Sexy::Color white_with_alpha(float a) {
    clamp(a, 0, 1);
    // The added half makes the cast round to nearest: 0.5 gives 128.
    return Sexy::Color(255, 255, 255, int(a * 255 + 0.5f));
}

void clamp(float& value, float lower, float upper) {
    if (value < lower)
        value = lower;
    else if (value > upper)
        value = upper;
}

} // namespace tarvo::popcap

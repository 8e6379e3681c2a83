/*
 * Covers the screen below while a lesson's tooltips are shown, either with a black translucent
 * veil or with a copy of that screen that fades from colour to grey. The constructor prepares the
 * images, and add_region then opens each tooltip's masked area in them, so it stays clear or
 * coloured. Clicks and tooltips only ask for the close; on_calculate does it, once the overlay is
 * on top and either a close was requested or no tooltip is enabled. It then queues the pop and
 * tells the lessons manager, if that still exists.
 */
#include "Gui/tutor/EmptyScreen.h"

#include "Gui/brush/ContourPolylines.h"
#include "Gui/screens/GameAppBase.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/tutor/TutorLessonsManager.h"
#include "Gui/tutor/TutorTooltip.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Control.h"
#include "popcap/ScreenCapture.h"
#include "popcap/ScreenSystem.h"
#include "popcap/Skin.h"
#include "support/DrawingFunctions.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace tarvo::game::gui {

namespace {

using ImagePtr = boost::shared_ptr<Sexy::MemoryImage>;

// Negative sizes become 0. The pixels are written directly, so BitsChanged has to follow for the
// image to notice them.
ImagePtr make_filled_image(int width, int height, std::uint32_t pixel) {
    ImagePtr image(new Sexy::MemoryImage());
    image->Create(std::max(width, 0), std::max(height, 0));
    if (std::uint32_t* bits = image->GetBits())
        std::fill(bits, bits + std::size_t(image->GetWidth()) * std::size_t(image->GetHeight()),
                  pixel);
    image->BitsChanged();
    return image;
}

// Every pixel an opaque grey of its channels' mean.
void make_grey(Sexy::MemoryImage& image) {
    std::uint32_t* bits = image.GetBits();
    if (!bits)
        return;
    const std::size_t count = std::size_t(image.GetWidth()) * std::size_t(image.GetHeight());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = bits[i];
        // For 0xFF3060C0 the channels are 48, 96 and 192; their sum 336 divided by 3 gives 112, so
        // the pixel becomes 0xFF707070. The source alpha is ignored.
        const std::uint32_t v = (((p >> 16) & 255u) + ((p >> 8) & 255u) + (p & 255u)) / 3u;
        bits[i] = 0xFF000000u | (v << 16) | (v << 8) | v;
    }
    image.BitsChanged();
}

} // namespace

// The overlay's state. Either the veil is set, or colour and grey are set together; the drawing,
// the cutting and the fade choose their branch by which images exist, not by kind.
struct EmptyScreen::Impl_ {
    EmptyScreen* screen;
    // The overlay may outlive its manager on the stack: then nobody is told of the close.
    std::optional<VitalityRef<TutorLessonsManager>> manager;
    // +infinity until on_activated runs, which keeps earlier clicks from closing the overlay.
    float activation_time = std::numeric_limits<float>::infinity();
    // Shared with the lesson, so a tooltip may live on after the overlay.
    std::vector<TooltipPtr> regions;
    bool close_requested = false;
    int kind = veil_kind;
    math::Point2<int> below_position;
    ImagePtr veil;
    // Length of the grey fade in seconds; 1 when the skin gives none.
    float time = 1.0f;
    ImagePtr grey;
    ImagePtr colour;
    // Opacity of the grey image, from 0 to 255; it stays 0 when the veil is used.
    float alpha = 0;
    Clock clock;

    Impl_(EmptyScreen* s, TutorLessonsManager* m) : screen(s) {
        if (m)
            manager.emplace(m);
        if (popcap::Skin* common = popcap::common_skin()) {
            if (common->string_value(skin_path_name, "fading_screen_below_type") ==
                "fading_to_black_and_white")
                kind = black_and_white_kind;
            time = common->float_value(std::string(skin_path_name) + "/fading_to_black_and_white",
                                       "time", 1.0f);
        }
    }

    float now() const {
        if (clock)
            return clock();
        const GameAppBase* app = get_app();
        return app ? app->elapsed_seconds() : 0.0f;
    }

    // The colour copy of what the screen below shows, and its grey twin.
    void copy_screen_below(popcap::BasicScreen& below) {
        // Without an application no copy is made, colour stays null and the constructor falls back
        // to the veil.
        Sexy::SexyAppBase* app = popcap::sexy_app();
        if (!app)
            return;
        // The screen below is drawn into the application's screen image before the capture is
        // taken.
        if (Sexy::MemoryImage* target = app->GetScreenImage()) {
            Sexy::Graphics g(target);
            below.control()->draw_at(&g, below_position.x, below_position.y);
        }
        colour = make_filled_image(app->mWidth, app->mHeight, 0);
        popcap::ScreenSystem* system = screen->screen_system();
        popcap::capture_screen(colour.get(), system ? system->widget_manager() : nullptr);
        // Grey starts as a duplicate of colour, so both have the same size, which
        // copy_colour_through_mask requires.
        grey.reset(new Sexy::MemoryImage(*colour));
        make_grey(*grey);
    }
};

EmptyScreen::EmptyScreen(popcap::ScreenSystem* system, TutorLessonsManager* manager, int alpha)
    : BasicScreen(system, skin_path_name), m_impl(std::make_unique<Impl_>(this, manager)) {
    set_backdrop_alpha(0);
    // The overlay is not on the stack while it is being constructed, so the top screen is the one
    // it will cover.
    popcap::BasicScreen* below =
        system ? dynamic_cast<popcap::BasicScreen*>(system->top_screen()) : nullptr;
    // Stored before the copy, which draws the screen below at this position.
    if (below)
        m_impl->below_position = below->control()->position();
    if (m_impl->kind == black_and_white_kind && below)
        m_impl->copy_screen_below(*below);
    // Kind 1 with nothing below to fade shows the plain veil instead of nothing.
    if (m_impl->kind == veil_kind || !m_impl->colour) {
        const math::Dimensions2<int> size = control_size();
        // The alpha goes into the top byte over zero colour: 160 gives 0xA0000000, a partly
        // transparent black. Values outside 0 to 255 are clamped so they cannot spill out of that
        // byte.
        const std::uint32_t a = std::uint32_t(std::clamp(alpha, 0, 255));
        m_impl->veil = make_filled_image(size.width, size.height, a << 24);
    }
}

// Each tooltip's callback captures this overlay and each tooltip is a child of its root control;
// both ties are cut here.
EmptyScreen::~EmptyScreen() {
    for (const TooltipPtr& region : m_impl->regions) {
        // The lesson may keep its tooltips longer than the overlay lives.
        region->set_close_all({});
        region->detach_from_parent();
    }
}

// A tooltip without a region image is still shown and still keeps the overlay open, but opens no
// area. The cuts change the images for good: closing a tooltip does not restore its area.
void EmptyScreen::add_region(const TooltipPtr& tooltip) {
    if (!tooltip)
        return;
    control()->add_child(tooltip.get());
    m_impl->regions.push_back(tooltip);
    tooltip->set_close_all([this] { close_all(); });
    const TutorRegion& region = tooltip->region();
    if (!region.image)
        return;
    const math::Point2<int> at(region.x, region.y);
    if (m_impl->veil)
        cut_region_alpha(*m_impl->veil, at, *region.image);
    // Puts the coloured pixels into the grey image, so this area looks the same however far the
    // fade has gone.
    if (m_impl->grey && m_impl->colour)
        copy_colour_through_mask(*m_impl->grey, *m_impl->colour, at, *region.image);
}

void EmptyScreen::request_close() {
    // A copy: closing a tooltip may reach back here through its OK button.
    const std::vector<TooltipPtr> regions = m_impl->regions;
    for (const TooltipPtr& region : regions)
        region->close();
    // Nothing is popped here; on_calculate sees the flag when the overlay is at the top of the
    // pending stack.
    m_impl->close_requested = true;
}

// Belongs before the activation: on_click subtracts the stored activation time from now(), and the
// two must come from the same clock. An empty clock selects the application's.
void EmptyScreen::set_clock(Clock clock) {
    m_impl->clock = std::move(clock);
}

int EmptyScreen::kind() const {
    return m_impl->kind;
}

bool EmptyScreen::close_requested() const {
    return m_impl->close_requested;
}

const std::vector<EmptyScreen::TooltipPtr>& EmptyScreen::regions() const {
    return m_impl->regions;
}

Sexy::MemoryImage* EmptyScreen::veil() const {
    return m_impl->veil.get();
}

Sexy::MemoryImage* EmptyScreen::colour_image() const {
    return m_impl->colour.get();
}

Sexy::MemoryImage* EmptyScreen::grey_image() const {
    return m_impl->grey.get();
}

float EmptyScreen::grey_alpha() const {
    return m_impl->alpha;
}

void EmptyScreen::on_activated() {
    BasicScreen::on_activated();
    m_impl->activation_time = m_impl->now();
}

void EmptyScreen::on_calculate(float dt) {
    BasicScreen::on_calculate(dt);
    popcap::ScreenSystem* system = screen_system();
    // Under the game's screen system its own step length replaces dt, in seconds: 20 ms gives
    // 0.02. The base class has already received the original value.
    if (ScreenSystem* game_system = game_screen_system(system))
        dt = float(game_system->step_milliseconds()) / 1000.0f;
    if (system) {
        const std::vector<screens::Screen*> stack = system->pending_stack();
        // The pop takes no screen argument and removes the top one, so it must wait until the
        // overlay itself is there.
        if (!stack.empty() && stack.back() == this) {
            const bool any_enabled =
                std::any_of(m_impl->regions.begin(), m_impl->regions.end(),
                            [](const TooltipPtr& region) { return region->is_enabled(); });
            // With no regions at all any_enabled is false, so an overlay that was given no tooltip
            // closes on its first step at the top.
            if (!any_enabled || m_impl->close_requested) {
                if (SessionControllerBase* controller = session_controller_of(system))
                    controller->pop_screen();
                else
                    system->pop_screen();
                if (TutorLessonsManager* manager =
                        m_impl->manager ? m_impl->manager->get() : nullptr)
                    manager->on_lesson_closed();
            }
        }
    }
    if (m_impl->grey) {
        // A fade of no length is over at once.
        m_impl->alpha = m_impl->time > 0
                            ? std::min(255.0f, m_impl->alpha + dt * 255.0f / m_impl->time)
                            : 255.0f;
    }
}

// A click counts only when the overlay is the top screen and more than click_close_delay has
// passed since its activation.
void EmptyScreen::on_click() {
    BasicScreen::on_click();
    popcap::ScreenSystem* system = screen_system();
    // Before the activation the time is +infinity: the difference is never above the delay.
    if (system && system->top_screen() == this &&
        m_impl->now() - m_impl->activation_time > click_close_delay)
        request_close();
}

void EmptyScreen::on_screen_control_draw(Sexy::Graphics* g) {
    BasicScreen::on_screen_control_draw(g);
    if (!g)
        return;
    if (m_impl->veil)
        g->DrawImage(m_impl->veil.get(), 0, 0);
    if (m_impl->grey && m_impl->colour) {
        // The position becomes an offset from the overlay's root: with the screen below at x 0 and
        // the root at x 10 it is -10.
        const math::Point2<int> root = control()->position();
        const math::Point2<int> p(m_impl->below_position.x - root.x,
                                  m_impl->below_position.y - root.y);
        // The colour copy is drawn opaque and the grey one over it with growing alpha, which makes
        // the fade.
        lib::draw_image_alpha(*g, m_impl->colour.get(), p, 255);
        lib::draw_image_alpha(*g, m_impl->grey.get(), p, int(m_impl->alpha));
    }
}

// Brings colour back into the grey image where the mask is opaque, blending by the mask's alpha at
// its soft edges. Images of different sizes, or without readable pixels, leave grey unchanged.
void copy_colour_through_mask(Sexy::MemoryImage& grey, Sexy::MemoryImage& colour,
                              const math::Point2<int>& at, Sexy::Image& mask) {
    const int width = grey.GetWidth();
    const int height = grey.GetHeight();
    if (width != colour.GetWidth() || height != colour.GetHeight())
        return;
    const ImagePtr picture = lib::copy_to_memory_image(&mask);
    const std::uint32_t* cut = picture ? picture->GetBits() : nullptr;
    std::uint32_t* to = grey.GetBits();
    const std::uint32_t* from = colour.GetBits();
    if (!cut || !to || !from)
        return;
    const int mw = picture->GetWidth();
    // The mask's placement clipped to the images, its upper corner never left below the lower.
    const std::int64_t left = std::max<std::int64_t>(at.x, 0);
    const std::int64_t top = std::max<std::int64_t>(at.y, 0);
    const std::int64_t right =
        std::max(left, std::min<std::int64_t>(std::int64_t(at.x) + mw, width));
    const std::int64_t bottom =
        std::max(top, std::min<std::int64_t>(std::int64_t(at.y) + picture->GetHeight(), height));
    for (std::int64_t j = top; j < bottom; ++j) {
        for (std::int64_t i = left; i < right; ++i) {
            const std::uint32_t f =
                cut[std::size_t(i - at.x) + std::size_t(j - at.y) * std::size_t(mw)] >> 24;
            const std::size_t k = std::size_t(i) + std::size_t(j) * std::size_t(width);
            if (f == 0)
                continue;
            // Copied exactly, because the blend below divides by 256 instead of 255 and would
            // darken the pixel slightly: 255 would come out as 254. Skipping zero alpha above
            // avoids the same loss.
            if (f == 255) {
                to[k] = from[k];
                continue;
            }
            std::uint32_t mixed = 0;
            // Blends all four bytes, alpha included. With f 128, colour 200 and grey 100 the sum
            // is 25600 + 12700 = 38300, and shifting it by 8 gives 149.
            for (int s = 0; s < 32; s += 8) {
                const std::uint32_t c = (from[k] >> s) & 255u;
                const std::uint32_t g = (to[k] >> s) & 255u;
                mixed |= (((c * f + g * (255u - f)) >> 8) & 255u) << s;
            }
            to[k] = mixed;
        }
    }
    grey.BitsChanged();
}

} // namespace tarvo::game::gui

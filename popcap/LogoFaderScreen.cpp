/*
 * Plays a queue of logos in steps shared between two calls: on_calculate takes time off the
 * current phase, and on_screen_control_draw paints the front logo and then lets advance_phase
 * change the phase. The flag m_drawn_since_step ties them together, so several calculations
 * without a draw count as one step. The cycle is idle, fading_in, showing, fading_out, then the
 * next logo or idle. The completion callback can run from a draw, a calculation or a skip.
 */
#include "popcap/LogoFaderScreen.h"

#include "base/log/Log.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Events.h"
#include "popcap/SkinAnimations.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace tarvo::popcap {

namespace {

math::Dimensions2<int> window_size() {
    return Sexy::gSexyAppBase
               ? math::Dimensions2<int>(Sexy::gSexyAppBase->mWidth, Sexy::gSexyAppBase->mHeight)
               : math::Dimensions2<int>(0, 0);
}

} // namespace

ImageLogoFaderObject::ImageLogoFaderObject(boost::shared_ptr<Sexy::Image> image)
    : m_image(std::move(image)) {}

void ImageLogoFaderObject::draw(Sexy::Graphics* g, float alpha) {
    if (!m_image || !g)
        return;
    const math::Dimensions2<int> size = window_size();
    const Sexy::Color old_color = g->GetColor();
    const bool old_colorize = g->GetColorizeImages();
    const bool old_fast = g->GetFastStretch();
    // A picture blown up to the window: the nearest pixel is sharp enough and keeps the
    // software path's frames short.
    g->SetFastStretch(true);
    g->SetDrawMode(Sexy::Graphics::DRAWMODE_NORMAL);
    // Rounds to the nearest of 0 to 255: alpha 0.5 gives 128. The color acts on the picture only
    // because colorizing is switched on.
    g->SetColor(Sexy::Color(255, 255, 255, static_cast<int>(alpha * 255.0f + 0.5f)));
    g->SetColorizeImages(true);
    g->DrawImage(m_image.get(), Sexy::Rect(0, 0, size.width, size.height),
                 Sexy::Rect(0, 0, m_image->GetWidth(), m_image->GetHeight()));
    g->SetColorizeImages(old_colorize);
    g->SetFastStretch(old_fast);
    g->SetColor(old_color);
}

A3DLogoFaderObject::A3DLogoFaderObject(boost::shared_ptr<a3d::AnimationRender> render)
    : m_render(std::move(render)) {}

void A3DLogoFaderObject::update(float elapsed) {
    SkinAnimations* animations = skin_animations();
    if (m_render && animations)
        animations->update(*m_render, elapsed);
}

void A3DLogoFaderObject::draw(Sexy::Graphics* g, float) {
    SkinAnimations* animations = skin_animations();
    if (m_render && animations && g && !animations->is_finished(*m_render))
        animations->draw(*m_render, *g);
}

// The fades already use up playing time, so they come off the length: a 10 s animation with 2 s
// fades shows for 6 s. A 3 s one would give -1, which advance_phase would read as a wish for the
// default time, hence the floor at 0.
float A3DLogoFaderObject::show_time(LogoFaderScreen* screen) {
    SkinAnimations* animations = skin_animations();
    const float length = m_render && animations ? animations->duration(*m_render) : 0.0f;
    const float fades = screen ? 2.0f * screen->fade_time() : 0.0f;
    return std::max(length - fades, 0.0f);
}

FlashLogoFaderObject::FlashLogoFaderObject(const std::string& movie_path)
    : m_movie_path(movie_path) {
    log_warning_channel.record() << m_movie_path
                                 << ": no Flash player on this platform, the movie cannot play"
                                 << std::endl;
}

CancelControl::CancelControl(Control* parent, boost::function<void()> on_cancel)
    : Control(parent), m_on_cancel(std::move(on_cancel)) {}

EventAccepted CancelControl::accept_event(const events::Event& event) {
    return event.kind() == EventKind::select_press || event.kind() == EventKind::key_press;
}

// Cancels on whatever event arrives; the choice of kinds is left to accept_event.
EventHandled CancelControl::handle_event(const events::Event&) {
    if (m_on_cancel)
        m_on_cancel();
    return false;
}

LogoFaderScreen::Impl::Impl(LogoFaderScreen* screen, Control* parent)
    : m_screen(screen), m_parent(parent), m_cancel(parent, [this] { skip(); }) {
    make_backdrop(Sexy::Color(0, 0, 0, 255));
}

LogoFaderScreen::Impl::~Impl() = default;

void LogoFaderScreen::Impl::make_backdrop(const Sexy::Color& color) {
    m_backdrop = std::make_unique<Sexy::MemoryImage>();
    const int width = Sexy::gSexyAppBase ? Sexy::gSexyAppBase->mWidth : 0;
    const int height = Sexy::gSexyAppBase ? Sexy::gSexyAppBase->mHeight : 0;
    m_backdrop->Create(width, height);
    m_backdrop->Clear();
    Sexy::Graphics g(m_backdrop.get());
    g.SetDrawMode(Sexy::Graphics::DRAWMODE_NORMAL);
    g.SetColor(color);
    g.FillRect(0, 0, width, height);
}

// The queue is cleared first, so the callback finds it empty. With skipping off, the click or key
// has no effect here.
void LogoFaderScreen::Impl::skip() {
    if (!m_skippable)
        return;
    m_logos.clear();
    if (m_on_complete)
        m_on_complete();
}

// Moves at most one phase per call, and only once the time left is used up. With a 2 s fade and
// 0.032 s steps a fade takes 63 steps, since 62 still leave 0.016 s.
void LogoFaderScreen::Impl::advance_phase() {
    if (m_logos.empty() || m_time_left > 0.0f)
        return;
    switch (m_phase) {
    case fading_in: {
        m_phase = showing;
        const float shown = m_logos.front()->show_time(m_screen);
        // A negative time selects the default, while 0 is a real answer and lets the next draw
        // start the fade-out.
        m_time_left = shown >= 0.0f ? shown : m_default_show_time;
        break;
    }
    case showing:
        m_phase = fading_out;
        m_time_left = m_fade_time;
        break;
    case fading_out:
        m_logos.pop_front();
        if (m_logos.empty()) {
            m_phase = idle;
            if (m_on_complete)
                m_on_complete();
        } else {
            m_phase = fading_in;
            m_time_left = m_fade_time;
        }
        break;
    default:
        break;
    }
}

LogoFaderScreen::LogoFaderScreen(ScreenSystem* system)
    : BasicScreen(system, std::string()), m_impl(std::make_unique<Impl>(this, control())) {
    control()->set_position(math::Point2<int>(0, 0));
    control()->set_dimensions(window_size());
}

void LogoFaderScreen::add_image_logo(const boost::shared_ptr<Sexy::Image>& image) {
    add_logo(boost::make_shared<ImageLogoFaderObject>(image));
}

void LogoFaderScreen::add_a3d_logo(const boost::shared_ptr<a3d::Animation>& animation) {
    SkinAnimations* animations = skin_animations();
    if (!animations)
        return;
    add_logo(boost::make_shared<A3DLogoFaderObject>(animations->new_render(animation)));
}

bool LogoFaderScreen::add_flash_logo(const std::string& movie_path) {
    // Built before the check because its constructor writes the log record.
    auto logo = boost::make_shared<FlashLogoFaderObject>(movie_path);
    if (!FlashLogoFaderObject::can_play())
        return false;
    add_logo(logo);
    return true;
}

// Members are destroyed before the base class, so m_cancel goes while BasicScreen still stands.
LogoFaderScreen::~LogoFaderScreen() = default;

void LogoFaderScreen::on_calculate(float) {
    Impl& s = *m_impl;
    if (s.m_logos.empty()) {
        if (s.m_on_complete)
            s.m_on_complete();
        return;
    }
    // Only a drawn frame lets the logos move on, whatever real time passed.
    if (!s.m_drawn_since_step)
        return;
    s.m_drawn_since_step = false;
    // The first logo starts here; those after it are started by advance_phase. This same step
    // already counts against the fade.
    if (s.m_phase == Impl::idle) {
        s.m_phase = Impl::fading_in;
        s.m_time_left = s.m_fade_time;
    }
    s.m_logos.front()->update(s.m_step_time);
    s.m_time_left -= s.m_step_time;
}

void LogoFaderScreen::on_screen_control_draw(Sexy::Graphics* g) {
    Impl& s = *m_impl;
    s.m_drawn_since_step = true;
    g->DrawImage(s.m_backdrop.get(), 0, 0);
    if (s.m_phase == Impl::idle || s.m_logos.empty())
        return;
    float alpha = 0.0f;
    // A step may overshoot: 0.016 s past a 2 s fade gives 1.008. The cap below holds a fade-in at
    // 1, and a fade-out, then at -0.008, is not drawn. A zero fade time counts as complete, which
    // avoids the division.
    const float faded =
        s.m_fade_time > 0.0f ? (s.m_fade_time - s.m_time_left) / s.m_fade_time : 1.0f;
    if (s.m_phase == Impl::fading_in)
        alpha = faded;
    else if (s.m_phase == Impl::showing)
        alpha = 1.0f;
    else if (s.m_phase == Impl::fading_out)
        alpha = 1.0f - faded;
    alpha = std::min(alpha, 1.0f);
    if (alpha > 0.0f)
        s.m_logos.front()->draw(g, alpha);
    // Comes after the drawing, since it can remove the front logo or run the completion callback.
    s.advance_phase();
}

} // namespace tarvo::popcap

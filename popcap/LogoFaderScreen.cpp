#include "popcap/LogoFaderScreen.h"

#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Events.h"

#include <algorithm>

namespace tarvo::popcap {

CancelControl::CancelControl(Control* parent, boost::function<void()> on_cancel)
    : Control(parent), m_on_cancel(std::move(on_cancel)) {}

EventAccepted CancelControl::accept_event(const events::Event& event) {
    return dynamic_cast<const SelectPressEvent*>(&event) != nullptr ||
           dynamic_cast<const KeyPressEvent*>(&event) != nullptr;
}

EventHandled CancelControl::handle_event(const events::Event&) {
    if (m_on_cancel)
        m_on_cancel();
    return true;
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

void LogoFaderScreen::Impl::skip() {
    if (!m_skippable)
        return;
    m_logos.clear();
    if (m_on_complete)
        m_on_complete();
}

void LogoFaderScreen::Impl::advance_phase() {
    if (m_logos.empty() || m_time_left > 0.0f)
        return;
    switch (m_phase) {
    case fading_in: {
        m_phase = showing;
        const float shown = m_logos.front()->show_time(m_screen);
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

LogoFaderScreen::LogoFaderScreen(ScreenSystem* system, const std::string& skin_path)
    : BasicScreen(system, skin_path), m_impl(std::make_unique<Impl>(this, control())) {}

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
    s.advance_phase();
}

} // namespace tarvo::popcap

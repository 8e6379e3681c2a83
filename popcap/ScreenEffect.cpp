/*
 * Passes update and draw calls on to the effect if one is set; events are accepted and reported as
 * handled even when there is none.
 */
#include "popcap/ScreenEffect.h"

namespace tarvo::popcap {

ScreenEffectControl::~ScreenEffectControl() = default;

EventAccepted ScreenEffectControl::accept_event(const events::Event&) {
    return EventAccepted(true);
}

EventHandled ScreenEffectControl::handle_event(const events::Event&) {
    return EventHandled(true);
}

void ScreenEffectControl::on_update(float dt) {
    if (m_effect)
        m_effect->update(dt);
}

void ScreenEffectControl::on_draw(Sexy::Graphics* g) {
    if (m_effect)
        m_effect->draw(g);
}

} // namespace tarvo::popcap

/*
 * Holds an event's borrowed Input pointer behind Impl; the event never deletes the Input.
 */
#include "popcap/Events.h"

namespace tarvo::popcap {

struct BasicEvent::Impl {
    Input* m_input;
};

BasicEvent::BasicEvent(Input* input) : m_impl(new Impl{input}) {}

BasicEvent::~BasicEvent() = default;

Input* BasicEvent::input() const {
    return m_impl->m_input;
}

} // namespace tarvo::popcap

#pragma once
// The input events that window messages become. Kinds are told apart by class (controls test
// them with dynamic casts); every event refers to the screen system's shared Input. Events
// live on the dispatcher's stack for one dispatch.
#include "base/util/Math.h"
#include "popcap/Input.h"

#include <cstdint>
#include <memory>

namespace tarvo::popcap {

class Control;

// One-byte answers of a control's accept_event and handle_event.
class EventResult {
public:
    EventResult() = default;
    EventResult(bool value) : m_value(value) {} // NOLINT: a bool is the answer
    EventResult& operator=(bool value) {
        m_value = value;
        return *this;
    }
    bool get() const { return m_value; }
    void set(bool value = true) { m_value = value; }
    explicit operator bool() const { return m_value; }

private:
    bool m_value = false;
};

class EventAccepted : public EventResult {
public:
    using EventResult::EventResult;
    using EventResult::operator=;
};

class EventHandled : public EventResult {
public:
    using EventResult::EventResult;
    using EventResult::operator=;
};

namespace events {

class Event {
public:
    virtual ~Event() = default;
    // The control that first handled the event; null until then.
    Control* handled_by() const { return m_handled_by; }
    void set_handled_by(Control* control) { m_handled_by = control; }

private:
    Control* m_handled_by = nullptr;
};

class CursorEvent : public Event {};
class KeyboardEvent : public Event {};

} // namespace events

// Holds the screen system's Input for the life of one event. Events keep no copy of the
// cursor or keys: they read the Input at each query, so two events alive at once agree.
class BasicEvent {
public:
    // The pointer is not checked: the dispatcher always hands over its own Input.
    explicit BasicEvent(Input* input);
    ~BasicEvent();
    BasicEvent(const BasicEvent&) = delete;
    BasicEvent& operator=(const BasicEvent&) = delete;

    Input* input() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

class CursorEvent : public events::CursorEvent, public BasicEvent {
public:
    explicit CursorEvent(Input* input) : BasicEvent(input) {}
    // The Input's cursor position at the moment of the call.
    const math::Point2<int>& position() const { return input()->mouse_position(); }
    bool is_key_down(int key) const { return input()->is_key_down(key); }
};

class PositionEvent : public CursorEvent {
public:
    PositionEvent(Input* input, const math::Vector2<int>& movement)
        : CursorEvent(input), m_movement(movement) {}
    // The new cursor position minus the previous one.
    const math::Vector2<int>& movement() const { return m_movement; }

private:
    math::Vector2<int> m_movement;
};

// The left button.
class SelectPressEvent : public CursorEvent {
public:
    using CursorEvent::CursorEvent;
};
class SelectReleaseEvent : public CursorEvent {
public:
    using CursorEvent::CursorEvent;
};
// The right button.
class ContextPressEvent : public CursorEvent {
public:
    using CursorEvent::CursorEvent;
};
class ContextReleaseEvent : public CursorEvent {
public:
    using CursorEvent::CursorEvent;
};
class MiddlePressEvent : public CursorEvent {
public:
    using CursorEvent::CursorEvent;
};
class MiddleReleaseEvent : public CursorEvent {
public:
    using CursorEvent::CursorEvent;
};
// A left double click.
class OpenEvent_ : public CursorEvent {
public:
    using CursorEvent::CursorEvent;
};
// A right double click.
class ContextOpenEvent : public CursorEvent {
public:
    using CursorEvent::CursorEvent;
};

class WheelEvent : public CursorEvent {
public:
    WheelEvent(Input* input, std::int32_t delta) : CursorEvent(input), m_delta(delta) {}
    // Multiples of 120, positive away from the user.
    std::int32_t delta() const { return m_delta; }

private:
    std::int32_t m_delta;
};

class KeyboardEvent : public events::KeyboardEvent, public BasicEvent {
public:
    explicit KeyboardEvent(Input* input) : BasicEvent(input) {}
    bool is_key_down(int key) const { return input()->is_key_down(key); }
};

class KeyEvent : public KeyboardEvent {
public:
    struct Key {
        std::int32_t code;
        bool repeat;
    };
    KeyEvent(Input* input, std::int32_t code, bool repeat)
        : KeyboardEvent(input), m_key{code, repeat} {}
    // The virtual-key code.
    std::int32_t key() const { return m_key.code; }
    bool repeat() const { return m_key.repeat; }

private:
    Key m_key;
};

class KeyPressEvent : public KeyEvent {
public:
    using KeyEvent::KeyEvent;
};

class KeyReleaseEvent : public KeyEvent {
public:
    KeyReleaseEvent(Input* input, std::int32_t code) : KeyEvent(input, code, false) {}
};

class CharEvent : public KeyboardEvent {
public:
    CharEvent(Input* input, std::uint8_t code, bool repeat)
        : KeyboardEvent(input), m_code(code), m_repeat(repeat) {}
    // In the game's 8-bit code page.
    std::uint8_t character() const { return m_code; }
    bool repeat() const { return m_repeat; }

private:
    std::uint8_t m_code;
    bool m_repeat;
};

} // namespace tarvo::popcap

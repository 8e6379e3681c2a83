#pragma once
// The input events that window messages become. Every event carries its kind, set by its class:
// a control switches on the kind and casts once to the class it names. Every event refers to
// the screen system's shared Input. Events live on the dispatcher's stack for one dispatch.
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

// One kind per event class; the cursor kinds come first, then the keyboard kinds.
enum class EventKind : std::uint8_t {
    position,        // PositionEvent
    select_press,    // SelectPressEvent
    select_release,  // SelectReleaseEvent
    context_press,   // ContextPressEvent
    context_release, // ContextReleaseEvent
    middle_press,    // MiddlePressEvent
    middle_release,  // MiddleReleaseEvent
    open,            // OpenEvent_
    context_open,    // ContextOpenEvent
    wheel,           // WheelEvent
    key_press,       // KeyPressEvent
    key_release,     // KeyReleaseEvent
    character,       // CharEvent
};

namespace events {

class Event {
public:
    virtual ~Event() = default;
    EventKind kind() const { return m_kind; }
    // A CursorEvent, a KeyboardEvent, a KeyEvent.
    bool is_cursor() const { return m_kind <= EventKind::wheel; }
    bool is_keyboard() const { return !is_cursor(); }
    bool is_key() const {
        return m_kind == EventKind::key_press || m_kind == EventKind::key_release;
    }
    // The control that first handled the event; null until then.
    Control* handled_by() const { return m_handled_by; }
    void set_handled_by(Control* control) { m_handled_by = control; }

protected:
    explicit Event(EventKind kind) : m_kind(kind) {}

private:
    Control* m_handled_by = nullptr;
    EventKind m_kind;
};

class CursorEvent : public Event {
protected:
    using Event::Event;
};
class KeyboardEvent : public Event {
protected:
    using Event::Event;
};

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
    // The Input's cursor position at the moment of the call.
    const math::Point2<int>& position() const { return input()->mouse_position(); }
    bool is_key_down(int key) const { return input()->is_key_down(key); }

protected:
    CursorEvent(Input* input, EventKind kind) : events::CursorEvent(kind), BasicEvent(input) {}
};

class PositionEvent : public CursorEvent {
public:
    PositionEvent(Input* input, const math::Vector2<int>& movement)
        : CursorEvent(input, EventKind::position), m_movement(movement) {}
    // The new cursor position minus the previous one.
    const math::Vector2<int>& movement() const { return m_movement; }

private:
    math::Vector2<int> m_movement;
};

// The left button.
class SelectPressEvent : public CursorEvent {
public:
    explicit SelectPressEvent(Input* input) : CursorEvent(input, EventKind::select_press) {}
};
class SelectReleaseEvent : public CursorEvent {
public:
    explicit SelectReleaseEvent(Input* input) : CursorEvent(input, EventKind::select_release) {}
};
// The right button.
class ContextPressEvent : public CursorEvent {
public:
    explicit ContextPressEvent(Input* input) : CursorEvent(input, EventKind::context_press) {}
};
class ContextReleaseEvent : public CursorEvent {
public:
    explicit ContextReleaseEvent(Input* input) : CursorEvent(input, EventKind::context_release) {}
};
class MiddlePressEvent : public CursorEvent {
public:
    explicit MiddlePressEvent(Input* input) : CursorEvent(input, EventKind::middle_press) {}
};
class MiddleReleaseEvent : public CursorEvent {
public:
    explicit MiddleReleaseEvent(Input* input) : CursorEvent(input, EventKind::middle_release) {}
};
// A left double click.
class OpenEvent_ : public CursorEvent {
public:
    explicit OpenEvent_(Input* input) : CursorEvent(input, EventKind::open) {}
};
// A right double click.
class ContextOpenEvent : public CursorEvent {
public:
    explicit ContextOpenEvent(Input* input) : CursorEvent(input, EventKind::context_open) {}
};

class WheelEvent : public CursorEvent {
public:
    WheelEvent(Input* input, std::int32_t delta)
        : CursorEvent(input, EventKind::wheel), m_delta(delta) {}
    // Multiples of 120, positive away from the user.
    std::int32_t delta() const { return m_delta; }

private:
    std::int32_t m_delta;
};

class KeyboardEvent : public events::KeyboardEvent, public BasicEvent {
public:
    bool is_key_down(int key) const { return input()->is_key_down(key); }

protected:
    KeyboardEvent(Input* input, EventKind kind) : events::KeyboardEvent(kind), BasicEvent(input) {}
};

class KeyEvent : public KeyboardEvent {
public:
    struct Key {
        std::int32_t code;
        bool repeat;
    };
    // The virtual-key code.
    std::int32_t key() const { return m_key.code; }
    bool repeat() const { return m_key.repeat; }

protected:
    KeyEvent(Input* input, EventKind kind, std::int32_t code, bool repeat)
        : KeyboardEvent(input, kind), m_key{code, repeat} {}

private:
    Key m_key;
};

class KeyPressEvent : public KeyEvent {
public:
    KeyPressEvent(Input* input, std::int32_t code, bool repeat)
        : KeyEvent(input, EventKind::key_press, code, repeat) {}
};

class KeyReleaseEvent : public KeyEvent {
public:
    KeyReleaseEvent(Input* input, std::int32_t code)
        : KeyEvent(input, EventKind::key_release, code, false) {}
};

class CharEvent : public KeyboardEvent {
public:
    CharEvent(Input* input, std::uint8_t code, bool repeat)
        : KeyboardEvent(input, EventKind::character), m_code(code), m_repeat(repeat) {}
    // In the game's 8-bit code page.
    std::uint8_t character() const { return m_code; }
    bool repeat() const { return m_repeat; }

private:
    std::uint8_t m_code;
    bool m_repeat;
};

} // namespace tarvo::popcap

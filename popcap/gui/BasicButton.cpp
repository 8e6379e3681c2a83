/*
 * Turns cursor events into hover, press and click, and reports each change through virtual hooks
 * that play a sound and call the stored callbacks. Position events drive m_activated, a press
 * flips m_selected, and a release ends the press and clicks if the cursor is still over the
 * button. The hand cursor comes either from the framework's widget flag or from this class, which
 * then sets the application's cursor itself and has to put the arrow back.
 */
#include "popcap/gui/BasicButton.h"

#include "base/property/PropertyManagerRegistry.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"

#include <boost/make_shared.hpp>

namespace tarvo::popcap {

namespace {

constexpr int arrow_cursor = 0;
constexpr int hand_cursor = 1;

void set_app_cursor(int cursor) {
    if (Sexy::gSexyAppBase)
        Sexy::gSexyAppBase->SetCursor(cursor);
}

int app_cursor() {
    // Without an application object the arrow is reported, and set_app_cursor does nothing.
    return Sexy::gSexyAppBase ? Sexy::gSexyAppBase->GetCursor() : arrow_cursor;
}

} // namespace

// The two flags m_activated and m_selected are independent: a pressed button that the cursor has
// left is selected but not activated. An empty m_sound_path means no state sounds.
struct BasicButton::Impl {
    boost::function<void()> m_on_click;
    boost::function<void(bool)> m_on_activated;
    bool m_selected = false;
    bool m_activated = false;
    boost::shared_ptr<Sexy::MemoryImage> m_input_mask;
    std::string m_sound_path;
    boost::function<void(const std::string&)> m_sound_player;
    bool m_use_hand_cursor = false;
    // Remembers that this button set the hand, so that put_arrow_back leaves alone a cursor it did
    // not set.
    bool m_hand_cursor_set = false;
};

BasicButton::BasicButton(Control* parent, const std::string& skin_path)
    : Control(parent, skin_path, lang_property_manager_id), m_impl(std::make_unique<Impl>()) {
    if (Skin* s = skin()) {
        if (Sexy::Image* image = s->find_image(skin_path + "/input_mask")) {
            // The skin image is drawn into a memory image because hit_test needs to read single
            // pixels.
            auto mask = boost::make_shared<Sexy::MemoryImage>();
            mask->Create(image->GetWidth(), image->GetHeight());
            Sexy::Graphics g(mask.get());
            g.DrawImage(image, 0, 0);
            m_impl->m_input_mask = mask;
        }
        const std::string sound = skin_path + "/sound";
        if (s->value_exist(sound + "/@path"))
            m_impl->m_sound_path = s->path_value(sound);
    }
    set_widget_hand_cursor(true);
}

BasicButton::BasicButton() : m_impl(std::make_unique<Impl>()) {
    set_widget_hand_cursor(true);
}

BasicButton::~BasicButton() {
    if (m_impl->m_use_hand_cursor && m_impl->m_hand_cursor_set)
        set_app_cursor(arrow_cursor);
}

// The control's own test comes first, then the mask pixel under the point. Without a mask the
// first test decides alone.
bool BasicButton::hit_test(const math::Point2<int>& p) const {
    if (!Control::hit_test(p))
        return false;
    const Sexy::MemoryImage* mask = m_impl->m_input_mask.get();
    if (!mask)
        return true;
    const math::Point2<int> a = absolute_position();
    const int x = p.x - a.x;
    const int y = p.y - a.y;
    // A mask smaller than the button makes the rest of the button miss: with a 64 wide mask, x =
    // 64 is already outside.
    if (x >= mask->GetWidth() || y >= mask->GetHeight())
        return false;
    const std::uint32_t pixel =
        const_cast<Sexy::MemoryImage*>(mask)->GetBits()[y * mask->GetWidth() + x];
    // The top byte is alpha, and any value but 0 hits, however faint the pixel. In a mask 64 wide,
    // point (5, 2) reads index 2 * 64 + 5 = 133.
    return (pixel >> 24) != 0;
}

boost::shared_ptr<Tooltip> BasicButton::tooltip() const {
    return m_impl->m_activated ? Control::tooltip() : boost::shared_ptr<Tooltip>();
}

EventAccepted BasicButton::accept_event(const events::Event& event) {
    return event.is_cursor();
}

EventHandled BasicButton::handle_event(const events::Event& event) {
    if (!event.is_cursor())
        return false;
    const math::Point2<int> p = static_cast<const CursorEvent&>(event).position();
    // An event that something else has handled counts as if the cursor were elsewhere: it ends the
    // hover and cannot start a press. The release case does not look at it, so a press can still
    // end.
    const bool taken = event.handled_by() != nullptr;
    Impl& d = *m_impl;
    switch (event.kind()) {
    case EventKind::position: {
        const bool inside = hit_test(p);
        EventHandled handled;
        if (inside && !taken) {
            if (!d.m_activated) {
                // The flag changes before the hook runs, here and on leaving, so hooks that ask
                // is_activated() get the new state.
                d.m_activated = true;
                on_activated();
            }
            // Reported for every move over the button, not only for the one that enters it.
            handled = true;
        } else if (d.m_activated) {
            d.m_activated = false;
            on_deactivated();
        }
        if (d.m_use_hand_cursor) {
            if (!taken && inside) {
                // Also checks the real cursor, so the hand is set again if other code has changed
                // it since.
                if (!(d.m_hand_cursor_set && app_cursor() == hand_cursor)) {
                    set_app_cursor(hand_cursor);
                    d.m_hand_cursor_set = true;
                }
            } else {
                put_arrow_back();
            }
        }
        return handled;
    }
    case EventKind::select_press: {
        if (taken || !hit_test(p))
            return false;
        const bool was = d.m_selected;
        // A press flips the flag. If set_selected(true) had left the button selected, the press
        // turns it off, and the release that follows returns false without a click.
        d.m_selected = !was;
        was ? on_deselected() : on_selected();
        return true;
    }
    case EventKind::select_release:
        if (!d.m_selected)
            return false;
        // Runs wherever the button is released, and while m_selected is still true. Overrides that
        // need to know whether the cursor is over the button must ask is_activated(), as
        // is_selected() does not change until the click callback has returned.
        on_deselected();
        // The callback still sees the button pressed.
        if (hit_test(p) && d.m_on_click)
            d.m_on_click();
        // Written after the callback, so the callback must not destroy the button.
        d.m_selected = false;
        return true;
    default:
        return false;
    }
}

void BasicButton::put_arrow_back() {
    if (!m_impl->m_hand_cursor_set)
        return;
    set_app_cursor(arrow_cursor);
    m_impl->m_hand_cursor_set = false;
}

void BasicButton::on_visibility_changed() {
    Control::on_visibility_changed();
    // Hiding the button restores the arrow at once instead of waiting for a position event;
    // disabling does the same.
    if (!is_visible() && m_impl->m_use_hand_cursor)
        put_arrow_back();
}

void BasicButton::on_enabled_changed() {
    Control::on_enabled_changed();
    if (!is_enabled() && m_impl->m_use_hand_cursor)
        put_arrow_back();
}

void BasicButton::on_selected() {
    play_state_sound("selected");
}

void BasicButton::on_deselected() {
    play_state_sound("deselected");
}

void BasicButton::on_activated() {
    play_state_sound("activated");
    if (m_impl->m_on_activated)
        m_impl->m_on_activated(true);
}

void BasicButton::on_deactivated() {
    play_state_sound("deactivated");
    if (m_impl->m_on_activated)
        m_impl->m_on_activated(false);
}

void BasicButton::set_on_click(const boost::function<void()>& on_click) {
    m_impl->m_on_click = on_click;
}

void BasicButton::set_on_activated(const boost::function<void(bool)>& on_activated) {
    m_impl->m_on_activated = on_activated;
}

void BasicButton::set_sound_player(const boost::function<void(const std::string&)>& player) {
    m_impl->m_sound_player = player;
}

void BasicButton::set_sound_path(const std::string& path) {
    m_impl->m_sound_path = path;
}

void BasicButton::set_input_mask(const boost::shared_ptr<Sexy::MemoryImage>& mask) {
    if (mask)
        use_hand_cursor();
    else
        set_widget_hand_cursor(true);
    m_impl->m_input_mask = mask;
}

void BasicButton::use_hand_cursor() {
    // The framework's hand is switched off so that only one of the two mechanisms sets the cursor.
    set_widget_hand_cursor(false);
    m_impl->m_use_hand_cursor = true;
}

void BasicButton::use_framework_cursor() {
    set_widget_hand_cursor(true);
    m_impl->m_use_hand_cursor = false;
}

// The order of the checks is the priority: disabled hides selected, and selected hides active.
int BasicButton::state() const {
    if (!is_enabled())
        return 3;
    if (m_impl->m_selected)
        return 2;
    return m_impl->m_activated ? 1 : 0;
}

void BasicButton::set_selected(bool selected) {
    if (selected == m_impl->m_selected)
        return;
    // Unlike a release, this stores the flag before the hook and the callback, so both see the new
    // value. The click comes at once, and the button stays selected until something deselects it.
    m_impl->m_selected = selected;
    selected ? on_selected() : on_deselected();
    if (selected && m_impl->m_on_click)
        m_impl->m_on_click();
}

bool BasicButton::is_selected() const {
    return m_impl->m_selected;
}

bool BasicButton::is_activated() const {
    return m_impl->m_activated;
}

void BasicButton::play_state_sound(const std::string& state_name) {
    if (m_impl->m_sound_path.empty())
        return;
    static const std::string placeholder = "%state%";
    std::string s = m_impl->m_sound_path;
    // Replaces each placeholder: "snd_%state%" with "activated" gives "snd_activated". The search
    // goes on behind the inserted name, so inserted text is never scanned again. A path without
    // the placeholder gives every state the same sound.
    for (std::size_t at = s.find(placeholder); at != std::string::npos;
         at = s.find(placeholder, at + state_name.size()))
        s.replace(at, placeholder.size(), state_name);
    if (m_impl->m_sound_player)
        m_impl->m_sound_player(s);
    else
        play_sound(s, false, false);
}

} // namespace tarvo::popcap

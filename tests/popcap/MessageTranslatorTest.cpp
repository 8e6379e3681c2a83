/*
 * Feeds hand-made SDL events to a translator and checks the Windows-style messages that come out,
 * down to the single bits of wParam and lParam. One translator serves a whole test, so held
 * buttons and keys carry over from event to event, and the order of the calls matters. Key state
 * is also read back through GetKeyState, which lives outside the translator.
 */
#include "platform/sexy/app/KeyCodes.h"
#include "platform/sexy/app/WindowMessages.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace Sexy;

namespace {

class Translate : public ::testing::Test {
protected:
    // Several tests end with keys still held, such as Alt and F4, so the shared key states are
    // cleared on both sides of each test.
    void SetUp() override { clear_key_states(); }
    void TearDown() override { clear_key_states(); }

    std::vector<WindowMessage> run(const SDL_Event& e) {
        // Each call starts with an empty list, so m[0] is the first message of this event alone.
        std::vector<WindowMessage> out;
        tr.translate(e, out);
        return out;
    }
    SDL_Event key(Uint32 type, SDL_Scancode sc, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        // Only the scancode names the key; the key symbol and modifier fields stay 0. Modifiers
        // therefore have to be pressed as events of their own.
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat;
        return e;
    }
    SDL_Event button(Uint32 type, Uint8 b, int x, int y, Uint8 clicks = 1) {
        SDL_Event e{};
        e.type = type;
        e.button.button = b;
        e.button.x = x;
        e.button.y = y;
        e.button.clicks = clicks;
        return e;
    }
    MessageTranslator tr;
};

} // namespace

TEST_F(Translate, MouseMessagesPackPositionAndButtons) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 300;
    move.motion.y = 200;
    auto m = run(move);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].message, WM_MOUSEMOVE);
    // The x position fills the low word and y the high one: 300 is 0x012C and 200 is 0x00C8.
    EXPECT_EQ(m[0].lParam, 0x00C8012Cu);
    EXPECT_EQ(m[0].wParam, 0u);

    m = run(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6));
    EXPECT_EQ(m[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(m[0].wParam, MK_LBUTTON);
    m = run(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6));
    EXPECT_EQ(m[0].message, WM_RBUTTONDOWN);
    // The left button has not been released yet, so the right press reports both.
    EXPECT_EQ(m[0].wParam, MK_LBUTTON | MK_RBUTTON);
    m = run(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 6));
    EXPECT_EQ(m[0].message, WM_LBUTTONUP);
    // A release message no longer counts the button it releases, which leaves only the right one.
    EXPECT_EQ(m[0].wParam, MK_RBUTTON);
    // The second click of a series is a double click.
    m = run(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6, 2));
    EXPECT_EQ(m[0].message, WM_LBUTTONDBLCLK);
    // A click count of 3 gives a plain press again, so a count above 1 is not enough for a double
    // click.
    m = run(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 6, 3));
    EXPECT_EQ(m[0].message, WM_MBUTTONDOWN);
}

TEST_F(Translate, NegativePositionsAndTheMappingOfTheLetterbox) {
    // The mapping turns x = 4 into 4 / 2 - 10 = -8 and y = 100 into 50. The packed x is then
    // 0xFFF8, which has to be read back as a signed 16-bit value or it becomes 65528.
    tr.set_mapping([](int& x, int& y) { x = x / 2 - 10, y = y / 2; });
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 4;
    move.motion.y = 100;
    auto m = run(move);
    EXPECT_EQ(lparam_x(m[0].lParam), -8);
    EXPECT_EQ(lparam_y(m[0].lParam), 50);
}

TEST_F(Translate, WheelCarriesDeltaInTheHighWord) {
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = -1;
    auto m = run(w);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].message, WM_MOUSEWHEEL);
    // One notch is 120 units, and scrolling down makes it negative. Without the signed cast the
    // high word 0xFF88 would read as 65416.
    EXPECT_EQ(static_cast<std::int16_t>(m[0].wParam >> 16), -120);
}

TEST_F(Translate, KeysGiveVirtualKeyCodesAndTheWindowsBits) {
    auto m = run(key(SDL_KEYDOWN, SDL_SCANCODE_A));
    ASSERT_EQ(m.size(), 1u); // the character comes as text input
    EXPECT_EQ(m[0].message, WM_KEYDOWN);
    EXPECT_EQ(m[0].wParam, 0x41u);
    EXPECT_EQ(m[0].lParam & 0xFFFFu, 1u);
    // Bit 30 tells whether the key was down before and bit 31 whether it is being released. Both
    // are 0 on a first press, and a release sets both, giving 3.
    EXPECT_EQ(m[0].lParam >> 30, 0u);
    EXPECT_NE(GetKeyState('A') & 0x8000, 0);

    m = run(key(SDL_KEYDOWN, SDL_SCANCODE_A, 1));
    EXPECT_EQ((m[0].lParam >> 30) & 1u, 1u); // previous state: down

    m = run(key(SDL_KEYUP, SDL_SCANCODE_A));
    EXPECT_EQ(m[0].message, WM_KEYUP);
    EXPECT_EQ(m[0].lParam >> 30, 3u);
    EXPECT_EQ(GetKeyState('A'), 0);

    m = run(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    EXPECT_EQ(m[0].wParam, static_cast<std::uint32_t>(VK_LEFT));
    EXPECT_EQ((m[0].lParam >> 24) & 1u, 1u); // extended
    // The keyboard's scan codes, not SDL's numbers.
    struct ScanCase {
        SDL_Scancode key;
        std::uint32_t scan;
    };
    // The left arrow and keypad 4 share scan code 0x4B, so the extended bit checked above is what
    // sets the arrow apart.
    for (const ScanCase& c : {ScanCase{SDL_SCANCODE_A, 0x1E},
                              {SDL_SCANCODE_Q, 0x10},
                              {SDL_SCANCODE_M, 0x32},
                              {SDL_SCANCODE_1, 0x02},
                              {SDL_SCANCODE_0, 0x0B},
                              {SDL_SCANCODE_ESCAPE, 0x01},
                              {SDL_SCANCODE_F10, 0x44},
                              {SDL_SCANCODE_F11, 0x57},
                              {SDL_SCANCODE_LEFT, 0x4B},
                              {SDL_SCANCODE_KP_4, 0x4B},
                              {SDL_SCANCODE_RETURN, 0x1C},
                              {SDL_SCANCODE_SPACE, 0x39}}) {
        m = run(key(SDL_KEYDOWN, c.key));
        ASSERT_FALSE(m.empty());
        EXPECT_EQ((m[0].lParam >> 16) & 0xFFu, c.scan) << c.key;
        // Each key goes up again so that the next case starts with no other table key held.
        run(key(SDL_KEYUP, c.key));
    }

    m = run(key(SDL_KEYDOWN, SDL_SCANCODE_F11));
    EXPECT_EQ(m[0].wParam, static_cast<std::uint32_t>(VK_F11));
}

TEST_F(Translate, ModifierKeysOfBothSidesHoldTheSharedCode) {
    // Both Shift keys report the shared VK_SHIFT, yet the previous-state bit follows the single
    // physical key. The shared code counts as down until the last of the two is released.
    run(key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT));
    auto m = run(key(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT));
    EXPECT_EQ(m[0].wParam, static_cast<std::uint32_t>(VK_SHIFT));
    EXPECT_EQ((m[0].lParam >> 30) & 1u, 0u); // this key was up: no repeat
    run(key(SDL_KEYUP, SDL_SCANCODE_RSHIFT));
    EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0); // the left one is still held
    EXPECT_NE(GetKeyState(VK_LSHIFT) & 0x8000, 0);
    EXPECT_EQ(GetKeyState(VK_RSHIFT), 0);
    run(key(SDL_KEYUP, SDL_SCANCODE_LSHIFT));
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);

    // The same rule with the sides swapped: the left key goes up while the right one stays held.
    run(key(SDL_KEYDOWN, SDL_SCANCODE_RCTRL));
    run(key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL));
    run(key(SDL_KEYUP, SDL_SCANCODE_LCTRL));
    EXPECT_NE(GetKeyState(VK_CONTROL) & 0x8000, 0);
}

TEST_F(Translate, ControlKeysMakeTheirCharactersAndAltMakesSystemKeys) {
    auto m = run(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    // SDL sends no text event for Return, so the key press itself has to yield the character as a
    // second message.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1].message, WM_CHAR);
    EXPECT_EQ(m[1].wParam, 13u);

    run(key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL));
    m = run(key(SDL_KEYDOWN, SDL_SCANCODE_C));
    ASSERT_EQ(m.size(), 2u);
    // Ctrl with a letter gives the letter's place in the alphabet, and C is the third.
    EXPECT_EQ(m[1].wParam, 3u); // Ctrl+C
    // Ctrl goes up first so that F4 is pressed with Alt alone.
    run(key(SDL_KEYUP, SDL_SCANCODE_LCTRL));

    run(key(SDL_KEYDOWN, SDL_SCANCODE_LALT));
    m = run(key(SDL_KEYDOWN, SDL_SCANCODE_F4));
    EXPECT_EQ(m[0].message, WM_SYSKEYDOWN);
    // Bit 29 marks that Alt is held.
    EXPECT_EQ((m[0].lParam >> 29) & 1u, 1u);
}

TEST_F(Translate, TextArrivesAsUtf16Units) {
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // a, ya, euro, snowman and a face above U+FFFF
    std::strcpy(t.text.text, "a\xD1\x8F\xE2\x82\xAC\xE2\x98\x83\xF0\x9F\x98\x80");
    auto m = run(t);
    std::vector<std::uint32_t> units;
    for (const auto& w : m) {
        EXPECT_EQ(w.message, WM_CHAR);
        units.push_back(w.wParam);
    }
    // Five characters give six messages, because the face at U+1F600 needs a surrogate pair. Less
    // 0x10000 it is 0xF600: the upper ten bits, 0x3D, make 0xD83D and the lower ten, 0x200, make
    // 0xDE00.
    EXPECT_EQ(units, (std::vector<std::uint32_t>{'a', 0x44F, 0x20AC, 0x2603, 0xD83D, 0xDE00}));

    // Alt+A: a system key, then a system character.
    run(key(SDL_KEYDOWN, SDL_SCANCODE_LALT));
    std::strcpy(t.text.text, "a");
    m = run(t);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].message, WM_SYSCHAR);
    EXPECT_EQ((m[0].lParam >> 29) & 1u, 1u);
    // Ctrl+Alt and AltGr (the right Alt) characters stay ordinary ones.
    run(key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL));
    // The same text event is sent again; only the held keys differ.
    m = run(t);
    EXPECT_EQ(m[0].message, WM_CHAR);
    // Ctrl and the left Alt are both released, so the right Alt is tested on its own.
    run(key(SDL_KEYUP, SDL_SCANCODE_LCTRL));
    run(key(SDL_KEYUP, SDL_SCANCODE_LALT));
    run(key(SDL_KEYDOWN, SDL_SCANCODE_RALT));
    std::strcpy(t.text.text, "@");
    m = run(t);
    EXPECT_EQ(m[0].message, WM_CHAR);
}

TEST_F(Translate, CloseAndFocus) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    auto m = run(q);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].message, WM_CLOSE);
    EXPECT_EQ(m[0].wParam, 1u) << "a signal is not asked about";
    SDL_Event c{};
    c.type = SDL_WINDOWEVENT;
    c.window.event = SDL_WINDOWEVENT_CLOSE;
    m = run(c);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].message, WM_CLOSE);
    EXPECT_EQ(m[0].wParam, 0u) << "the player's close request";

    // B gets no release event here; the loss of focus alone has to clear it.
    run(key(SDL_KEYDOWN, SDL_SCANCODE_B));
    SDL_Event f{};
    f.type = SDL_WINDOWEVENT;
    f.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    m = run(f);
    EXPECT_EQ(m[0].message, WM_KILLFOCUS);
    EXPECT_EQ(GetKeyState('B'), 0); // no key stays down behind the focus change
}

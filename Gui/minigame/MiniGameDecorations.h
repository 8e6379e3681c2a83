#pragma once
// What a mini-game screen shows around its game and how it ends: the background and foreground
// (which may follow a progress animation), the ririvir progress bar, the frame over the game, the
// skip progress that turns into a skip button once the game has run long enough, and the
// completion: packet 18, the sound, then either the completion screen or the completion texts
// that fade in, shrink and rise over the game until a click closes the screen. The screen owns
// one and calls its steps; whatever of the screen it needs comes through the services.
#include "base/util/Math.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {
class Control;
class ImageTextPushButton;
class ScreenSystem;
} // namespace tarvo::popcap

namespace tarvo::game::lib {
class ImagesCache;
class MiniGameBase;

// What the ririvir game answers for its progress bar: the pieces consumed so far and the
// settings' count needed for completion ("num_consume_for_complete").
class RirivirProgressQuery {
public:
    virtual ~RirivirProgressQuery() = default;
    virtual unsigned consumed_count() const = 0;
    virtual unsigned count_for_complete() const = 0;
};

// consumed / needed as doubles, at most 1; a target of 0 counts as done.
double ririvir_progress_ratio(unsigned consumed, unsigned needed);

} // namespace tarvo::game::lib

namespace tarvo::game::gui {

class BasicScreen;

// The screen's side, as the decorations use it.
struct MiniGameDecorationsServices {
    // The screen's root control: texts, skip button and upper control are made on it.
    popcap::Control* root = nullptr;
    // For the completion screen.
    popcap::ScreenSystem* screen_system = nullptr;
    // The screen's skin path; the default path's keys are read from "menu/MiniGameScreen".
    std::string skin_path = "menu/MiniGameScreen";
    std::int32_t type = -1;
    // The screen's cache for the drawers' pictures and animations; null: the main skin.
    lib::ImagesCache* cache = nullptr;
    // The game, null until the screen made it.
    boost::function<lib::MiniGameBase*()> game;
    // Whether the mini-game screen is the top screen.
    boost::function<bool()> is_top;
    // Pops the top screen.
    boost::function<void()> pop_top;
    // Pushes a screen modally over the top one.
    boost::function<void(const boost::shared_ptr<BasicScreen>&)> push_modal;
    // Sends a game packet without payload.
    boost::function<void(int)> send_packet;
    // The screen's on-complete callback, when set.
    boost::function<void()> on_complete;
    // Clears the cursor the screen applied for the game (cursor id 0), when there is one.
    boost::function<void()> reset_cursor;
    // Seconds of the application clock; empty: the application's own.
    boost::function<float()> clock;
};

class MiniGameDecorations {
public:
    static constexpr const char* default_skin_path = "menu/MiniGameScreen";
    static constexpr const char* complete_sound = "data/Sound/Game/mini_game_complete";
    static constexpr const char* skipped_text_key = "skipped_text_with_effect";
    static constexpr const char* skipped_screen_text_key = "menu/MiniGameSkipped";

    using DrawFunction = boost::function<void(Sexy::Graphics&)>;

    explicit MiniGameDecorations(const MiniGameDecorationsServices& services);
    ~MiniGameDecorations();
    MiniGameDecorations(const MiniGameDecorations&) = delete;
    MiniGameDecorations& operator=(const MiniGameDecorations&) = delete;

    // Creation, in the screen's order: the completion texts, the effect spot, the rise mover and
    // the skip button, whose click completes the game (with the buttons); the texts' wording,
    // the effect image and the rise, the images and the drawers (after the buttons are placed);
    // the ririvir bar once the game is made (type 1 only; a missing or malformed "speed_max",
    // "accel" or "back_accel_path" throws the skin's error); the upper control that draws the
    // completion texts above every other control (last).
    void create_controls();
    void create_decorations();
    void create_ririvir_progress();
    void create_upper_control();

    // Frame steps, each where the screen's frame has it: the completion check (the game is
    // complete, auto completion is not disabled, the screen is top and, for ririvir, the bar is
    // full); the ririvir bar following the game's ratio; the background, foreground and skip
    // progress; the completion texts fading, shrinking and rising.
    void check_completion();
    void update_ririvir_progress(float dt);
    void update_drawers(float dt);
    void update_texts(float dt);

    // The completion handling, once: cursor reset, packet 18, the completion screen or the
    // texts, the sound. Also the C key.
    void complete();
    // The skip button's click: the completion, worded as a game passed by. The effect text
    // says the language's default path + "/skipped_text_with_effect" (hidden when the language
    // lacks it) and the completion screen the texts of "menu/MiniGameSkipped" where they exist.
    void skip();
    // The completion screen's "/continue": pops it and the mini-game screen, then on-complete.
    void continue_after_completion();
    // A left press on the screen background, after the base's: once the texts have been up
    // longer than the delay, the screen pops and on-complete runs.
    void on_click();

    // The screen's drawing, from the background up: background, the game, foreground, skip
    // progress, progress, the panels' drawing (may be empty), frame, the layers above the frame
    // and the debug line.
    void draw(Sexy::Graphics& g, const DrawFunction& panels);
    // The upper control's function: the completion text, then the effect spot.
    void draw_completion_texts(Sexy::Graphics& g);
    void draw_progress(Sexy::Graphics& g);

    // Completed: the game reported completion or the screen declared it; never back.
    bool completed() const;
    void set_completed();
    bool completion_handled() const;
    // Completed by the skip button.
    bool skipped() const;

    popcap::ImageTextPushButton* skip_button() const;
    // "menu/ObjectComplete" for the jigsaw, "menu/LockOpen" for every other type.
    const std::string& complete_screen_text_key() const;

    // The state as it stands, for the screen's tests and tools.
    float text_alpha() const;
    float effect_scale() const;
    math::Point2<int> effect_position() const;
    bool complete_texts_visible() const;
    // The effect text's words while it shows; empty while hidden.
    std::wstring effect_wording() const;
    float displayed_progress() const;
    math::Point2<int> progress_bar_position() const;
    float readiness_time() const;
    // The clocks of the background, the foreground and the skip progress (0 for a still
    // picture or none).
    float background_time() const;
    float foreground_time() const;
    float skip_progress_time() const;
    // The debug line's text: "Complete: false" or "Complete: true".
    std::string debug_line() const;

private:
    struct Impl_;
    std::unique_ptr<Impl_> m;
};

} // namespace tarvo::game::gui

#pragma once
// What a mini-game screen shows around its game and how it ends: the background and foreground
// (which may follow a progress animation), the ririvir progress bar, the frame over the game, the
// skip progress that turns into a skip button once the game has run long enough, and the
// completion: packet 18, the sound, then either the completion screen or the completion texts
// that fade in, shrink and rise over the game until a click closes the screen. The screen owns
// one and calls its steps; whatever of the screen it needs comes through its services.
#include "Gui/minigame/MiniGameScreenServices.h"
#include "base/util/Math.h"

#include <memory>
#include <string>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {
class ImageTextPushButton;
}

namespace tarvo::game::lib {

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

class MiniGameScreenDecorations {
public:
    static constexpr const char* default_skin_path = "menu/MiniGameScreen";
    static constexpr const char* complete_sound = "data//sound//game//mini_game_complete";

    // The completion texts, the effect spot, the rise mover and the skip button, whose click
    // completes the game.
    explicit MiniGameScreenDecorations(const MiniGameScreenServices& services);
    ~MiniGameScreenDecorations();
    MiniGameScreenDecorations(const MiniGameScreenDecorations&) = delete;
    MiniGameScreenDecorations& operator=(const MiniGameScreenDecorations&) = delete;

    // After the buttons are placed: the texts' wording, the effect image and the rise, the
    // images and the drawers.
    void create();
    // Type 1 only, once the game is made: a missing or malformed "speed_max", "accel" or
    // "back_accel_path" throws the skin's error.
    void create_ririvir_progress();

    // Frame steps, each where the screen's frame has it: the skip button off once completed;
    // the completion check (the game is complete, auto completion is not disabled, the screen is
    // top and, for ririvir, the bar is full); the ririvir bar following the game's ratio; the
    // background and foreground; the skip readiness; the completion texts fading, shrinking and
    // rising.
    void disable_skip();
    void check_completion();
    void update_ririvir_progress(float dt);
    void update_drawers(float dt);
    void update_skip();
    void update_texts(float dt);

    // The completion handling, once: cursor reset, packet 18, the completion notice or the
    // texts, the sound. Also the skip button's click and the C key.
    void complete();
    // The completion notice's "continue": pops it and the mini-game screen, then on-complete;
    // once however often it is pressed.
    void continue_after_completion();
    // A left press on the screen background, after the base's: once the texts have been up
    // longer than the delay, the screen pops and on-complete runs, once.
    void on_click();

    // The screen's drawing around the game and the radio panel: the background; the
    // foreground and the skip progress and progress below the frame; the frame, the layers
    // above it and the debug line.
    void draw_under_game(Sexy::Graphics& g);
    void draw_over_game(Sexy::Graphics& g);
    void draw_frame(Sexy::Graphics& g);
    // The upper control's function: the completion text, then the effect spot.
    void draw_completion_texts(Sexy::Graphics& g);
    void draw_progress(Sexy::Graphics& g);

    // Completed: the game reported completion or the screen declared it; never back.
    bool completed() const;
    void set_completed();
    bool completion_handled() const;

    // Null before construction ends.
    popcap::ImageTextPushButton* skip_button() const;
    // "menu/ObjectComplete" for the jigsaw, "menu/LockOpen" for every other type.
    const std::string& complete_screen_text_key() const;

    // The state as it stands, for the screen's tests and tools.
    float text_alpha() const;
    float effect_scale() const;
    math::Point2<int> effect_position() const;
    bool complete_texts_visible() const;
    float displayed_progress() const;
    math::Point2<int> progress_bar_position() const;
    float readiness_time() const;
    // The clocks of the background, the foreground and the skip progress (0 for a still
    // picture or none).
    float background_time() const;
    float foreground_time() const;
    float skip_progress_time() const;
    // "Complete: false" or "Complete: true".
    std::string debug_line() const;

private:
    struct Impl_;
    std::unique_ptr<Impl_> m;
};

} // namespace tarvo::game::gui

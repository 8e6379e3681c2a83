#pragma once
// The lessons of the mini-game screen: one per game type that explains the game when it starts
// and again after a while without activity, the same text on the help button, the pipe
// game's test button, the radio's three steps of keying, and the pick-lock warnings, each
// fired by one packet.
#include "Gui/tutor/TutorLesson.h"
#include "Gui/tutor/TutorLessonsManager.h"
#include "logic/game/GamePacketClient.h"

#include <cstdint>
#include <string>

namespace tarvo::game::lib {
class MiniGameBase;
}

namespace tarvo::game {

// Shared by the mini-game lessons: the hosted game and its type, the host's clock.
class MiniGameLessonBase : public TutorLesson {
public:
    explicit MiniGameLessonBase(std::int32_t id);

protected:
    // Null while the screen hosts no game (or the manager is not a mini-game screen's).
    lib::MiniGameBase* hosted_game() const;
    // -1 without a hosted game.
    std::int32_t hosted_type() const;
    float now() const;
    // The text centred over the screen's root control; null without one.
    TutorTooltipPtr centred(const std::wstring& text) const;
    // The language text of the key; the key itself without a skin.
    static std::wstring text_of(const std::string& key);

    logic::GamePacketClient m_client;
};

// Ids 6 to 19: the game types gears to puzzle_rotation (restore_places has none).
class TutorLesson_MiniGame : public MiniGameLessonBase {
public:
    explicit TutorLesson_MiniGame(std::int32_t id);
    void attach() override;
    TutorTooltips collect_regions() override;
    std::int32_t mini_game_type() const { return m_mini_game_type; }

private:
    void done();
    void remind();
    TutorTooltips build();

    std::int32_t m_mini_game_type;
    float m_remind_time = 0;
};

// Id 43: the hosted game's lesson text whenever the help button asks for it; never learned.
class TutorLesson_MiniGameHelp : public MiniGameLessonBase {
public:
    TutorLesson_MiniGameHelp();
    void attach() override;
    TutorTooltips collect_regions() override;

private:
    bool m_help_requested = false;
};

// Id 34: the pipe_move game's test button, once.
class TutorLesson_PipeTest : public MiniGameLessonBase {
public:
    TutorLesson_PipeTest();
    void attach() override;
    TutorTooltips collect_regions() override;
    virtual TutorTooltips tooltip_text();

private:
    bool m_test_pressed = false;
};

// Id 42: once the radio begins transmitting, three tooltips one after the other ("text",
// "alphabet", "switch"); learned when the third closes.
class TutorLesson_RadioTransmitting : public MiniGameLessonBase {
public:
    TutorLesson_RadioTransmitting();
    void attach() override;
    TutorTooltips collect_regions() override;
    std::int32_t step() const { return m_step; }

private:
    TutorTooltips build();

    std::int32_t m_step = 0;
    bool m_showing = false;
    bool m_started = false;
};

// Ids 37 to 40: a text shown once a packet of the type has come; learned when closed.
class TutorLessonByEvent : public MiniGameLessonBase {
public:
    TutorLessonByEvent(std::int32_t id, std::int32_t packet_type, std::string text_key);
    void attach() override;
    TutorTooltips collect_regions() override;
    virtual TutorTooltips tooltip_text();

private:
    std::int32_t m_packet_type;
    std::string m_text_key;
    bool m_triggered = false;
};

// The mini-game screen's lesson set in teaching order.
gui::TutorLessonList mini_game_lessons(gui::TutorLessonsManager& manager);
// Makes every mini-game screen teach that set (at start-up).
void install_mini_game_lessons();

} // namespace tarvo::game

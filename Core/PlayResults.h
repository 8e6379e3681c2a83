#pragma once
// Scored outcomes kept in the results file: a whole game's score or time, and one player's
// score on one level. Scores are held in a guarded form, in memory and in the file, so that they
// are not plain numbers to a memory or file editor.
#include "base/io/Object.h"
#include "base/util/StrDup.h"

#include <cstdint>

namespace tarvo::game::core {

// A 32-bit value as three 5-byte words (a selector, then the word in the form the selector
// picks): the middle word carries the value, the outer two are guards written with it. Each
// store draws new selectors from the C library's generator.
class GuardedInt32 {
public:
    GuardedInt32() { set(0); }
    explicit GuardedInt32(std::int32_t value) { set(value); }

    void set(std::int32_t value);
    std::int32_t get() const;

    void write(io::OStream& out) const;
    void read(io::IStream& in);

private:
    struct Word {
        std::uint8_t selector = 0;
        std::uint32_t bits = 0;
    };
    Word m_words[3];
};

class PlayResultI : public io::Object {
public:
    virtual bool equal(const PlayResultI& other) const = 0;
    // True when this result is worse than the other.
    virtual bool less(const PlayResultI& other) const = 0;
};

// One player's result on one level.
class LevelResultBase : public PlayResultI {
public:
    LevelResultBase() = default;
    LevelResultBase(StrDup player_name, StrDup level_id)
        : m_player_name(player_name), m_level_id(level_id) {}

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

    StrDup player_name() const { return m_player_name; }
    StrDup level_id() const { return m_level_id; }

private:
    StrDup m_player_name;
    StrDup m_level_id;
};

class ScoreLevelResult : public LevelResultBase {
public:
    ScoreLevelResult() = default;
    ScoreLevelResult(StrDup player_name, StrDup level_id, std::int32_t score)
        : LevelResultBase(player_name, level_id), m_score(score) {}

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    bool equal(const PlayResultI& other) const override;
    bool less(const PlayResultI& other) const override;

    std::int32_t score() const { return m_score.get(); }

private:
    GuardedInt32 m_score;
};

// A whole game's score: the higher the better.
class GameScoreResult : public PlayResultI {
public:
    GameScoreResult() = default;
    explicit GameScoreResult(std::int32_t value) : m_value(value) {}

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    bool equal(const PlayResultI& other) const override;
    bool less(const PlayResultI& other) const override;

    std::int32_t value() const { return m_value.get(); }

private:
    GuardedInt32 m_value;
};

// A whole game's time: the shorter the better.
class GameTimeResult : public GameScoreResult {
public:
    GameTimeResult() = default;
    explicit GameTimeResult(std::int32_t time) : GameScoreResult(time) {}

    bool less(const PlayResultI& other) const override;
};

} // namespace tarvo::game::core

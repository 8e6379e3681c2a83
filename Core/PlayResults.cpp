/*
 * Stores scored results as stream objects and compares them, keeping each number in a guarded
 * integer. A result writes a version number ahead of its own fields, and reading takes those
 * fields only for version 0. A level result is layered: the base part with its player and level
 * names comes first, then the score with a version of its own. Comparison goes through a dynamic
 * cast, so a result of an unrelated class is neither equal nor less.
 */
#include "Core/PlayResults.h"

#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "platform/os/Random.h"

namespace tarvo {

// The name ties a stored object to its class when a stream is read, so changing it would cut off
// results already saved under it.
Factory<game::core::ScoreLevelResult, 3>
    g_score_level_result_factory("class tarvo::game::core::ScoreLevelResult");
Factory<game::core::GameScoreResult, 3>
    g_game_score_result_factory("class tarvo::game::core::GameScoreResult");
// Needs its own entry although it inherits write and read: its bytes look the same as those of a
// score, and just the class name tells the two apart.
Factory<game::core::GameTimeResult, 3>
    g_game_time_result_factory("class tarvo::game::core::GameTimeResult");

} // namespace tarvo

namespace tarvo::game::core {

namespace {

constexpr int selectors_num = 4;
constexpr std::uint32_t keys[selectors_num] = {0x6b43a9b5u, 0x1d2c8e47u, 0xc0f1e7a3u, 0x5a3d92e1u};
// The guards hold the value mixed with constants of their own.
constexpr std::uint32_t guard_masks[3] = {0x9e3779b9u, 0u, 0x7f4a7c15u};

// n must lie in 1..31, since a shift by 32 is undefined.
std::uint32_t rotate_left(std::uint32_t v, int n) {
    return (v << n) | (v >> (32 - n));
}

// Each form must be undone by the same case in decode. With selector 1, the value 1 rotates to
// 0x80 and is stored as 0x1d2c8ec7; decode gets 0x80 back by the xor, and the further rotation by
// 25 completes 32 bits and returns 1.
std::uint32_t encode(std::uint32_t v, std::uint8_t selector) {
    switch (selector % selectors_num) {
    case 0:
        return v ^ keys[0];
    case 1:
        return rotate_left(v, 7) ^ keys[1];
    case 2:
        return ~v + keys[2];
    default:
        return rotate_left(v ^ keys[3], 19);
    }
}

std::uint32_t decode(std::uint32_t w, std::uint8_t selector) {
    // The remainder matters here because a selector read from a stream can be any byte: 6 is
    // decoded as 2.
    switch (selector % selectors_num) {
    case 0:
        return w ^ keys[0];
    case 1:
        return rotate_left(w ^ keys[1], 25);
    case 2:
        return ~(w - keys[2]);
    default:
        return rotate_left(w, 13) ^ keys[3];
    }
}

std::int32_t read_version(io::IStream& in) {
    std::int32_t version = 0;
    io::read_pod4(in, version);
    return version;
}

void write_text(io::OStream& out, StrDup text) {
    out.write_string(text.str());
}

StrDup read_text(io::IStream& in) {
    std::string text;
    in.read_string(text);
    return StrDup(text);
}

} // namespace

void GuardedInt32::set(std::int32_t value) {
    for (int i = 0; i < 3; ++i) {
        Word& word = m_words[i];
        word.selector = std::uint8_t(os::rand() % selectors_num);
        word.bits = encode(std::uint32_t(value) ^ guard_masks[i], word.selector);
    }
}

std::int32_t GuardedInt32::get() const {
    // The middle word's mask is 0, so decoding alone gives the value.
    return std::int32_t(decode(m_words[1].bits, m_words[1].selector));
}

void GuardedInt32::write(io::OStream& out) const {
    for (const Word& word : m_words) {
        io::write_pod1(out, word.selector);
        io::write_pod4(out, word.bits);
    }
}

void GuardedInt32::read(io::IStream& in) {
    for (Word& word : m_words) {
        io::read_pod1(in, word.selector);
        io::read_pod4(in, word.bits);
    }
}

// The order of the fields is the file format, and read must follow it exactly.
void LevelResultBase::write(io::OStream& out) const {
    io::write_pod4(out, std::int32_t(0));
    write_text(out, m_player_name);
    write_text(out, m_level_id);
}

void LevelResultBase::read(io::IStream& in) {
    if (read_version(in) != 0)
        return;
    m_player_name = read_text(in);
    m_level_id = read_text(in);
}

void ScoreLevelResult::write(io::OStream& out) const {
    LevelResultBase::write(out);
    io::write_pod4(out, std::int32_t(0));
    m_score.write(out);
}

void ScoreLevelResult::read(io::IStream& in) {
    LevelResultBase::read(in);
    if (read_version(in) != 0)
        return;
    m_score.read(in);
}

bool ScoreLevelResult::equal(const PlayResultI& other) const {
    const auto* o = dynamic_cast<const ScoreLevelResult*>(&other);
    return o && score() == o->score();
}

bool ScoreLevelResult::less(const PlayResultI& other) const {
    const auto* o = dynamic_cast<const ScoreLevelResult*>(&other);
    return o && score() < o->score();
}

void GameScoreResult::write(io::OStream& out) const {
    io::write_pod4(out, std::int32_t(0));
    m_value.write(out);
}

void GameScoreResult::read(io::IStream& in) {
    if (read_version(in) != 0)
        return;
    m_value.read(in);
}

bool GameScoreResult::equal(const PlayResultI& other) const {
    const auto* o = dynamic_cast<const GameScoreResult*>(&other);
    return o && value() == o->value();
}

bool GameScoreResult::less(const PlayResultI& other) const {
    const auto* o = dynamic_cast<const GameScoreResult*>(&other);
    return o && value() < o->value();
}

// The sign is turned round because a longer time is worse: 120 is less than 90. The cast to the
// base class fits, as value() lives there.
bool GameTimeResult::less(const PlayResultI& other) const {
    const auto* o = dynamic_cast<const GameScoreResult*>(&other);
    return o && value() > o->value();
}

} // namespace tarvo::game::core

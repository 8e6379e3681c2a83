/*
 * Loads the settings of three level bonuses from XML values and keeps them in a binary form. In
 * XML a bonus counts as enabled when its keys are present, whatever their values; the binary form
 * stores that flag explicitly, and reading takes it as stored. Each write puts a zero version byte
 * first, which the matching read skips before taking the fields in the same order.
 */
#include "logic/modes/BonusParams.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"

namespace tarvo::game::logic {

namespace {

// The version byte every record starts with; read and ignored.
void skip_version(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
}

} // namespace

void BonusWithoutTipsParams::load_xml(const popcap::XmlValues& values, const std::string& path) {
    const std::string key = path + "/@score_prize";
    // Presence alone decides, so a prize of 0 still enables the bonus; without the key score_prize
    // keeps its old value.
    enabled = values.exists(key);
    if (enabled)
        score_prize = values.get<int>(key, 0);
}

void BonusWithoutTipsParams::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod1(out, enabled);
    io::write_pod4(out, score_prize);
}

void BonusWithoutTipsParams::read(io::IStream& in) {
    skip_version(in);
    io::read_pod1(in, enabled);
    io::read_pod4(in, score_prize);
}

void BonusGoodClicksParams::load_xml(const popcap::XmlValues& values, const std::string& path) {
    for (int i = 0;; ++i) {
        const std::string step = path + "/prize" + std::to_string(i);
        const std::string max_key = step + "/@bad_clicks_max";
        const std::string prize_key = step + "/@score_prize";
        // Steps are numbered from 0 without gaps: with prize0 and prize2 but no prize1, only
        // prize0 is loaded. Two steps with the same bad_clicks_max leave the prize of the later
        // one.
        if (!values.exists(max_key) || !values.exists(prize_key))
            break;
        const auto bad_clicks_max = values.get<unsigned int>(max_key, 0);
        prizes[bad_clicks_max] = values.get<int>(prize_key, 0);
    }
    enabled = !prizes.empty();
}

void BonusGoodClicksParams::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod1(out, enabled);
    io::write_pod4(out, std::uint32_t(prizes.size()));
    for (const auto& step : prizes) {
        io::write_pod4(out, std::int32_t(step.first));
        io::write_pod4(out, step.second);
    }
}

void BonusGoodClicksParams::read(io::IStream& in) {
    skip_version(in);
    io::read_pod1(in, enabled);
    prizes.clear();
    std::uint32_t count = 0;
    // A step takes 8 bytes, four for the limit and four for the prize, so the count is checked
    // against the stream before the loop relies on it.
    if (!io::read_pod4(in, count) || !in.check_length(count, 8, "Bonus good clicks prize steps"))
        return;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::int32_t bad_clicks_max = 0;
        std::int32_t score_prize = 0;
        io::read_pod4(in, bad_clicks_max);
        if (!io::read_pod4(in, score_prize))
            return;
        // The limit was written as a signed number; the cast back restores large values, so
        // 4294967295 is stored as -1 and returns unchanged.
        prizes[std::uint32_t(bad_clicks_max)] = score_prize;
    }
}

void BonusGroupParams::load_xml(const popcap::XmlValues& values, const std::string& path) {
    const std::string size_key = path + "/@group_size";
    const std::string num_key = path + "/@groups_num";
    const std::string prize_key = path + "/@score_prize";
    // All three keys are needed; if one is missing the bonus is off and the numbers stay as they
    // were.
    enabled = values.exists(size_key) && values.exists(num_key) && values.exists(prize_key);
    if (!enabled)
        return;
    group_size = values.get<unsigned int>(size_key, 0);
    groups_num = values.get<unsigned int>(num_key, 0);
    score_prize = values.get<int>(prize_key, 0);
}

void BonusGroupParams::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod1(out, enabled);
    io::write_pod4(out, std::int32_t(group_size));
    io::write_pod4(out, std::int32_t(groups_num));
    io::write_pod4(out, score_prize);
}

void BonusGroupParams::read(io::IStream& in) {
    skip_version(in);
    io::read_pod1(in, enabled);
    io::read_pod4(in, group_size);
    io::read_pod4(in, groups_num);
    io::read_pod4(in, score_prize);
}

} // namespace tarvo::game::logic

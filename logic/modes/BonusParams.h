#pragma once
// The three level bonuses a set of play parameters may switch on: finishing without hints, few
// bad clicks, and group bonus tasks during the level. Each record is read from the level XML
// below its own node and stored in saved games with the play parameters.
#include "base/xml/XmlValues.h"

#include <cstdint>
#include <map>
#include <string>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::game::logic {

struct BonusWithoutTipsParams {
    // On exactly when path + "/@score_prize" exists; a missing key leaves score_prize alone.
    void load_xml(const popcap::XmlValues& values, const std::string& path);
    void write(io::OStream& out) const;
    // A failed or short stream throws the stream failure.
    void read(io::IStream& in);

    bool enabled = false;
    std::int32_t score_prize = 0;
};

struct BonusGoodClicksParams {
    // Steps path + "/prize0", "/prize1", ... up to the first one missing either key; added to
    // what the map holds.
    void load_xml(const popcap::XmlValues& values, const std::string& path);
    void write(io::OStream& out) const;
    void read(io::IStream& in);

    bool enabled = false;
    // bad_clicks_max -> score_prize
    std::map<std::uint32_t, std::int32_t> prizes;
};

struct BonusGroupParams {
    // On only when all three keys exist; otherwise off with the numbers left alone.
    void load_xml(const popcap::XmlValues& values, const std::string& path);
    void write(io::OStream& out) const;
    void read(io::IStream& in);

    bool enabled = false;
    std::uint32_t group_size = 0;
    std::uint32_t groups_num = 0;
    std::int32_t score_prize = 0;
};

} // namespace tarvo::game::logic

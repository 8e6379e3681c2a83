/*
 * Reads and writes the places, dynamic objects and next free place id of a level's marking file.
 * Reading accepts older versions by skipping lists no longer used, then repairs repeated place
 * ids; writing always produces the newest layout. Saving builds the whole content in memory before
 * the file is touched.
 */
#include "logic/level/LevelMarkingData.h"

#include "base/error/Exception.h"
#include "base/io/Containers.h"
#include "base/io/IFStream.h"
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "platform/os/Error.h"
#include "platform/os/Files.h"

#include <set>

namespace tarvo::game::logic {

namespace {

// The fewest bytes a place of any version takes.
constexpr std::int64_t min_place_bytes = 1 + 4 + 4 + 4 + 4 + 8 + 5;

// Lists of a retired format, read past.
void skip_vector(io::IStream& in, std::int64_t element_size, const char* what) {
    std::int32_t count = 0;
    // The count is checked against the stream before it sizes the buffer, so a damaged count does
    // not lead to a huge allocation.
    if (!io::read_count(in, count) || !in.check_length(count, element_size, what))
        return;
    std::string skipped;
    skipped.resize(std::size_t(count * element_size));
    if (!skipped.empty())
        in.read_raw(&skipped[0], skipped.size());
}

[[noreturn]] void marking_error(const std::string& path, const std::string& why) {
    const std::string message = "Level marking file " + path + ": " + why;
    throw_runtime_error(TARVO_HERE, message.c_str());
}

} // namespace

void LevelMarkingData::load_user_marking(io::IStream& in) {
    ProfileScope scope("LevelMarkingData::load_user_marking()");
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    // The layout depends on the version: 0 has two retired lists before the places, 2 has two
    // after them, 3 and up store the dynamic objects there, and 4 adds the next place id. The
    // order of these reads must match the file.
    if (version == 0) {
        skip_vector(in, 16, "Retired list count");
        skip_vector(in, 8, "Retired list count");
    }
    m_places.clear();
    std::int32_t count = 0;
    if (io::read_count(in, count) && in.check_length(count, min_place_bytes, "Place count"))
        for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
            m_places.emplace_back();
            m_places.back().read(in);
        }
    if (version == 2) {
        skip_vector(in, 4, "Retired list count");
        skip_vector(in, 4, "Retired list count");
    }
    if (version <= 2) {
        marking_dyn_objs.clear();
        marking_xml_dyn_objs.clear();
    } else {
        read_dyn_objs(in, marking_dyn_objs);
        read_dyn_objs(in, marking_xml_dyn_objs);
    }
    if (version >= 4)
        io::read_pod4(in, m_next_place_id);
    // Files before version 4 bring no next id, so the counter keeps its earlier value and this
    // call moves it off ids already taken. Repairs stay in memory until the marking is saved.
    if (make_place_ids_unique())
        soft_check(
            "\xc5\xf1\xf2\xfc \xf2\xee\xf7\xea\xe8 \xf0\xe0\xe7\xec\xe5\xf2\xea\xe8 \xf1 "
            "\xee\xe4\xe8\xed\xe0\xea\xee\xe2\xfb\xec ID. ID \xe8\xf1\xef\xf0\xe0\xe2\xeb\xe5"
            "\xed\xfb. \xcf\xf0\xee\xe2\xe5\xf0\xfc\xf2\xe5 \xf3\xf0\xee\xe2\xe5\xed\xfc \xe8 "
            "\xf1\xee\xf5\xf0\xe0\xed\xe8\xf2\xe5 \xf0\xe0\xe7\xec\xe5\xf2\xea\xf3.");
}

bool LevelMarkingData::make_place_ids_unique() {
    std::set<std::int32_t> seen;
    bool changed = false;
    for (Place& place : m_places) {
        if (seen.count(place.place_id)) {
            // With ids 3, 3, 7 and the counter at 8, the second 3 becomes 8 and the counter ends
            // at 9.
            while (seen.count(m_next_place_id))
                ++m_next_place_id;
            place.place_id = m_next_place_id++;
            changed = true;
        }
        seen.insert(place.place_id);
    }
    // Needed even when nothing was repeated, since the counter may stand on an id that a place
    // holds.
    while (seen.count(m_next_place_id))
        ++m_next_place_id;
    return changed;
}

void LevelMarkingData::load_user_marking_file(const std::string& path) {
    try {
        io::IFStream in(os::resolve_path(path).c_str());
        load_user_marking(in);
    } catch (const std::exception& e) {
        // Stream errors carry no file name, so they are raised again with the path.
        marking_error(path, e.what());
    }
}

void LevelMarkingData::write_user_marking(io::OStream& out) const {
    io::write_pod1(out, user_marking_version);
    io::write_pod4(out, std::int32_t(m_places.size()));
    for (const Place& place : m_places) {
        if (!out.good())
            return;
        place.write(out);
    }
    // The lists in use are written where load_user_marking reads the marking_ lists, so a later
    // load finds them there, apart from those of the level XML.
    write_dyn_objs(out, dyn_objs);
    write_dyn_objs(out, xml_dyn_objs);
    io::write_pod4(out, m_next_place_id);
}

void LevelMarkingData::save_user_marking() const {
    save_user_marking(level_data_files(m_level_file_path_without_ext).level_marking_file_path);
}

void LevelMarkingData::save_user_marking(const std::string& path) const {
    io::MemBuf buffer;
    io::OStream out(&buffer);
    out.write_header();
    write_user_marking(out);
    const std::string disk = os::resolve_path(path);
    if (!os::write_file_safely(disk, buffer.data(), buffer.size()))
        marking_error(path, os::error_text(os::last_error()));
}

} // namespace tarvo::game::logic

#pragma once
// A level's marking as the level editor leaves it: the places with their possible positions,
// the dynamic objects in use and those of the level XML, and the next free place id.
#include "logic/Place.h"

#include <cstdint>
#include <list>
#include <string>

namespace tarvo::game::logic {

class LevelMarkingData {
public:
    static constexpr std::uint8_t user_marking_version = 4;

    // The stream's header was read when it opened. Stream failures reach the caller.
    void load_user_marking(io::IStream& in);
    // Opens the file and reads it; a damaged or missing file raises an error naming it.
    void load_user_marking_file(const std::string& path);
    // The file's content after the header, in the newest version.
    void write_user_marking(io::OStream& out) const;
    // Replaces the file whole or leaves it as it was; raises an error naming it on failure.
    void save_user_marking(const std::string& path) const;

    void set_places(const std::list<Place>& places) { m_places = places; }
    // Gives every place repeating an earlier place's id a free one; true when any changed.
    bool make_place_ids_unique();

    std::list<Place> m_places;
    DynObjInfos marking_dyn_objs;
    DynObjInfos marking_xml_dyn_objs;
    std::int32_t next_place_id = 0;
};

} // namespace tarvo::game::logic

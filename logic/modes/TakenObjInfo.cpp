/*
 * Reduces an object's placements to keys of window, plane and position, and compares, saves and
 * restores them together with the object's name. Both constructors and matches_place build their
 * keys through keys_of, so a stored object and a marked place are compared in the same form.
 */
#include "logic/modes/TakenObjInfo.h"

#include "base/io/Containers.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "logic/level/ObjCreationData.h"
#include "logic/level/Place.h"
#include "logic/scene/MaterialObj.h"

namespace tarvo::game::logic {

namespace {

// version, window, plane, x, y.
constexpr std::int64_t entry_bytes = 1 + 4 + 4 + 4 + 4;

// Keeps the order of the placements, which the comparison of whole lists depends on.
std::vector<ObjPlacementKey> keys_of(const ObjPlacements& placements) {
    std::vector<ObjPlacementKey> keys;
    keys.reserve(placements.size());
    for (const ObjPlacement& placement : placements)
        keys.emplace_back(placement);
    return keys;
}

} // namespace

bool operator==(const ObjPlacementKey& a, const ObjPlacementKey& b) {
    return a.window == b.window && a.plane == b.plane && a.position.x == b.position.x &&
           a.position.y == b.position.y;
}

TakenObjInfo::TakenObjInfo(const MaterialObj& obj)
    : name(obj.obj_data_id()), entries(keys_of(obj.placements())) {}

TakenObjInfo::TakenObjInfo(BasicStrDup<char> obj_name, const ObjPlacements& placements)
    : name(obj_name), entries(keys_of(placements)) {}

bool TakenObjInfo::matches_place(const Place& place) const {
    const ObjCreationData& data = place.m_obj_creation_data;
    // Interned: one text, one pointer; the empty text and no text are the same name here.
    if (data.obj_name != name && !(data.obj_name.empty() && name.empty()))
        return false;
    // Lists of different length differ. Two empty lists are equal, and then the name alone
    // decides.
    return keys_of(data.positions) == entries;
}

// A zero version byte precedes the record and each entry; the per-entry one is counted in
// entry_bytes.
void TakenObjInfo::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    write_str_dup(out, name);
    io::write_pod4(out, std::int32_t(entries.size()));
    for (const ObjPlacementKey& entry : entries) {
        io::write_pod1(out, std::uint8_t(0));
        io::write_pod4(out, entry.window);
        io::write_pod4(out, entry.plane);
        io::write_pod4(out, entry.position.x);
        io::write_pod4(out, entry.position.y);
    }
}

void TakenObjInfo::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    read_str_dup(in, name);
    // Cleared before the count is read, so a rejected count leaves no old entries behind.
    entries.clear();
    std::int32_t count = 0;
    // The count is checked against the entry size before the loop: at 17 bytes an entry, 3 entries
    // take 51.
    if (!io::read_count(in, count) || !in.check_length(count, entry_bytes, "Taken object entries"))
        return;
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        ObjPlacementKey entry;
        io::read_pod1(in, version);
        io::read_pod4(in, entry.window);
        io::read_pod4(in, entry.plane);
        io::read_pod4(in, entry.position.x);
        io::read_pod4(in, entry.position.y);
        // An entry cut short is dropped; the complete ones before it stay in the list.
        if (!in.fail())
            entries.push_back(entry);
    }
}

// Names are compared by plain ==, without the extra case for empty names in matches_place.
bool operator==(const TakenObjInfo& a, const TakenObjInfo& b) {
    return a.name == b.name && a.entries == b.entries;
}

} // namespace tarvo::game::logic

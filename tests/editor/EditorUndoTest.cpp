// The editor's places document: a snapshot holds the places in the marking file's format and
// reads back equal (none as none, the count behind the -2 marker too), undo and redo bring
// the places back, and a cut snapshot fails its stream instead of making up places.
#include "editor/PlacesWithUndo.h"

#include "base/io/Stream.h"
#include "tests/support/Streams.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using game::PlacesWithUndo;
using game::logic::ObjPlacement;
using game::logic::Place;

Place sample_place(std::int32_t id, const char* obj) {
    ObjPlacement at(0, 1, math::Point2<float>(10.5f * float(id), 20), 3 + id, true);
    at.set_name("spot" + std::to_string(id));
    Place place(id, at);
    // No object is no name, as the marking file's reader gives it.
    place.m_obj_creation_data.obj_name = *obj ? StrDup(obj) : StrDup();
    place.m_obj_creation_data.positions.push_back(at);
    place.keys.insert("k" + std::to_string(id));
    place.obj_everpresent = id % 2 == 0;
    place.place_flag = id % 3 != 0;
    return place;
}

PlacesWithUndo::Places sample_places() {
    return {sample_place(1, "vase"), sample_place(2, ""), sample_place(3, "lamp")};
}

std::string snapshot_of(const PlacesWithUndo::Places& places) {
    PlacesWithUndo doc;
    doc.assign(places);
    MemoryStreams streams;
    doc.write(*streams.out);
    streams.out.reset();
    return streams.bytes();
}

TEST(PlacesWithUndo, SnapshotsReadBackEqual) {
    const std::string empty = snapshot_of({});
    EXPECT_EQ(empty, u8(0) + le32(0));
    const std::string full = snapshot_of(sample_places());
    // The version byte, the count, then each place in the marking file's place format.
    MemoryStreams place_bytes;
    for (const Place& place : sample_places())
        place.write(*place_bytes.out);
    place_bytes.out.reset();
    EXPECT_EQ(full, u8(0) + le32(3) + place_bytes.bytes());

    const struct {
        const char* what;
        std::string bytes;
        std::size_t count;
    } cases[] = {
        {"no places", empty, 0},
        {"three places", full, 3},
        {"count behind the marker", u8(7) + le32(-2) + full.substr(1), 3},
    };
    for (const auto& c : cases) {
        PlacesWithUndo doc;
        doc.assign(sample_places()); // replaced, never appended to
        ByteStream in(c.bytes);
        doc.read(*in);
        EXPECT_FALSE(in->fail()) << c.what;
        ASSERT_EQ(doc.places().size(), c.count) << c.what;
        if (c.count == 3) {
            EXPECT_TRUE(doc.places() == sample_places()) << c.what;
        }
    }
}

TEST(PlacesWithUndo, UndoAndRedoRestoreThePlaces) {
    PlacesWithUndo doc;
    doc.assign(sample_places());
    doc.save_state();
    doc.places().pop_front();
    doc.places().front().m_obj_creation_data.obj_name = StrDup("chair");
    const PlacesWithUndo::Places edited = doc.places();

    doc.undo_state();
    EXPECT_TRUE(doc.places() == sample_places());
    doc.redo_state();
    EXPECT_TRUE(doc.places() == edited);
    // Loading another level's places keeps the history.
    doc.assign({});
    EXPECT_TRUE(doc.can_undo());
}

TEST(PlacesWithUndo, ACutSnapshotFailsItsStream) {
    const std::string full = snapshot_of(sample_places());
    for (std::size_t length = 0; length < full.size(); ++length) {
        PlacesWithUndo doc;
        ByteStream in(full.substr(0, length));
        in->exceptions(0);
        doc.read(*in);
        EXPECT_TRUE(in->fail()) << length;
        EXPECT_LT(doc.places().size(), 3u) << length;
    }
    // A count larger than the bytes could hold fails at once.
    PlacesWithUndo doc;
    ByteStream in(u8(0) + le32(1 << 30));
    EXPECT_THROW(doc.read(*in), io::Failure);
    EXPECT_TRUE(doc.places().empty());
}

} // namespace
} // namespace tarvo::test

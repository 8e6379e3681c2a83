// Arbitrary mask caches ("mask_data.dat"): reading must not crash, leak or take long; what was
// read writes and reads back the same; and the editor's steps over what was read (untrim over
// a small picture, paint, trim, build the picture) stay within the bytes.
#include "fuzz/FuzzFiles.h"

#include "logic/objects/MaskData.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/ObjsDataReader.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <cstring>

namespace {

using tarvo::game::core::MaskData;
using tarvo::game::core::ObjsDataReader;

// Compares bytes, so a NaN read from the file equals its own copy, while 0.0 and -0.0 differ.
bool same_bits(const tarvo::math::Point2<float>& a, const tarvo::math::Point2<float>& b) {
    return std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0;
}

bool same(const MaskData& a, const MaskData& b) {
    return a.name() == b.name() && same_bits(a.position(), b.position()) &&
           same_bits(a.image_position(), b.image_position()) && a.mask() == b.mask() &&
           a.offset() == b.offset() && a.size() == b.size();
}

void check_round_trip(ObjsDataReader& reader) {
    const std::string path = tarvo::fuzz::scratch_path("again.dat");
    reader.write_masks_cache(path);
    ObjsDataReader back;
    back.read_masks_cache(path);
    // The lookups below go by the names of the first reader, so an extra mask in the second one
    // shows only in this count.
    if (back.masks().size() != reader.masks().size())
        std::abort();
    for (const auto& [name, mask] : reader.masks()) {
        const auto other = back.mask_data(name);
        if (!other || !same(*mask, *other))
            std::abort();
    }
}

// Made once and shared by every mask and every run. The loop adds at most 47 to the low byte, 0x80
// up to 0xAF, so alpha stays 0xFF throughout.
boost::shared_ptr<Sexy::Image> picture() {
    static boost::shared_ptr<Sexy::Image> image = [] {
        auto* made = new Sexy::MemoryImage();
        made->Create(8, 6);
        for (int i = 0; i < 8 * 6; ++i)
            made->GetBits()[i] = 0xFF204080u + std::uint32_t(i);
        made->BitsChanged();
        return boost::shared_ptr<Sexy::Image>(made);
    }();
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tarvo::fuzz::scratch_path("mask_data.dat");
    tarvo::fuzz::write_file(path, data, size);
    ObjsDataReader reader;
    reader.read_masks_cache(path);
    // Must come before the loop, which edits the reader's own masks through references.
    check_round_trip(reader);
    const tarvo::game::logic::ObjsDataManager manager(reader.objs_data());
    for (const auto& entry : reader.masks()) {
        MaskData& mask = *entry.second;
        mask.set_image(picture());
        mask.untrim();
        // The points run from (-2, -1) to (13, 9): k = 1 to 3 give (1, 1), (4, 3) and (7, 5),
        // within 8 by 6, and the others fall outside. The value reaches 200 and so fits a byte.
        for (int k = 0; k < 6; ++k)
            mask.paint(manager, tarvo::math::Point2<int>(k * 3 - 2, k * 2 - 1),
                       std::uint8_t(40 * k), k % 3);
        mask.trim();
        // A trimmed mask may hold no more entries than the picture has pixels, 48. The image is
        // asked for first, so building it is tried for each mask.
        if (!mask.built_image() || mask.mask().size() > 8u * 6u)
            std::abort();
    }
    return 0;
}

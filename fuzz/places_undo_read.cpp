// The level editor's undo snapshot (the marking file's place records): whatever the bytes,
// reading fails the stream or gives places that write and read back to the same bytes.
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "base/io/Stream.h"
#include "editor/PlacesWithUndo.h"

#include <cstdlib>
#include <string>

namespace {

using namespace tarvo;

std::string snapshot_bytes(const game::PlacesWithUndo& doc) {
    io::MemBuf buffer;
    {
        io::OStream out(&buffer);
        doc.write(out);
    }
    return std::string(buffer.data(), buffer.size());
}

// False when the stream failed.
bool read(game::PlacesWithUndo& doc, const std::string& bytes) {
    io::MemBuf buffer;
    buffer.sputn(bytes.data(), std::streamsize(bytes.size()));
    buffer.pubseekpos(0, std::ios_base::in);
    io::IStream in(&buffer);
    try {
        doc.read(in);
    } catch (const io::Failure&) {
        return false;
    }
    return !in.fail();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::PlacesWithUndo doc;
    if (!read(doc, std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    const std::string bytes = snapshot_bytes(doc);
    game::PlacesWithUndo back;
    if (!read(back, bytes) || snapshot_bytes(back) != bytes)
        std::abort();
    return 0;
}

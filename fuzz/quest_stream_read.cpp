// The quest catalogue's object stream: whatever the bytes, reading fails the stream or makes a
// catalogue that writes and reads back to the same bytes; counts never make more than the
// bytes could hold and nesting never runs out of stack.
#include "Gui/story/Quest.h"
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "base/io/Stream.h"

#include <cstdlib>
#include <string>

namespace {

using namespace tarvo;
using namespace tarvo::popcap::quests;

std::string stream_bytes(const QuestCatalogue& catalogue) {
    io::MemBuf buffer;
    {
        io::OStream out(&buffer);
        catalogue.write(out);
    }
    return std::string(buffer.data(), buffer.size());
}

// False when the stream failed.
bool read(QuestCatalogue& catalogue, const std::string& bytes) {
    io::MemBuf buffer;
    buffer.sputn(bytes.data(), std::streamsize(bytes.size()));
    buffer.pubseekpos(0, std::ios_base::in);
    io::IStream in(&buffer);
    try {
        catalogue.read(in);
    } catch (const io::Failure&) {
        return false;
    }
    return !in.fail();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuestCatalogue catalogue;
    if (!read(catalogue, std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    const std::string bytes = stream_bytes(catalogue);
    QuestCatalogue back;
    if (!read(back, bytes) || stream_bytes(back) != bytes)
        std::abort();
    return 0;
}

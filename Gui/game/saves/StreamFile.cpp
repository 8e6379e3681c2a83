/*
 * Wraps a caller's read or write function in an in-memory object stream with its header, so
 * callers deal only with the content.
 */
#include "Gui/game/saves/StreamFile.h"

#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "platform/os/Files.h"

#include <stdexcept>

namespace tarvo::game::gui {

std::string stream_file_bytes(const std::function<void(io::OStream&)>& write) {
    io::MemBuf buffer;
    io::OStream out(&buffer);
    out.write_header();
    write(out);
    // Checked once after the callback, so a failed write anywhere in it yields no bytes.
    if (!out.good())
        throw std::runtime_error("the stream failed");
    return std::string(buffer.data(), buffer.size());
}

void read_stream_file(const std::string& disk_path, const std::function<void(io::IStream&)>& read) {
    std::string bytes;
    if (!os::read_whole_file(disk_path, &bytes))
        throw std::runtime_error("the file cannot be read");
    read_stream_bytes(bytes, read);
}

void read_stream_bytes(const std::string& bytes, const std::function<void(io::IStream&)>& read) {
    io::MemBuf buffer;
    buffer.sputn(bytes.data(), std::streamsize(bytes.size()));
    // Reading has to start at the first byte, where the header is.
    buffer.pubseekpos(0, std::ios_base::in);
    io::IStream in(&buffer);
    in.read_header();
    read(in);
    // A callback that runs past the end without checking still ends in an exception.
    if (!in.good())
        throw std::runtime_error("the stream failed");
}

} // namespace tarvo::game::gui

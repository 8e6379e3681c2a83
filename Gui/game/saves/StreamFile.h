#pragma once
// Whole files as object streams, for the saves of this folder: built whole in memory before
// anything reaches the disk, and read whole before anything of them is used.
#include <functional>
#include <string>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::game::gui {

// The stream header, then what write puts. Raises std::exception when the stream fails.
std::string stream_file_bytes(const std::function<void(io::OStream&)>& write);
// Reads the file at a disk path past its header into read. Raises std::exception when the file
// cannot be read or the stream fails.
void read_stream_file(const std::string& disk_path, const std::function<void(io::IStream&)>& read);
// The same over bytes held in memory (what stream_file_bytes made).
void read_stream_bytes(const std::string& bytes, const std::function<void(io::IStream&)>& read);

} // namespace tarvo::game::gui

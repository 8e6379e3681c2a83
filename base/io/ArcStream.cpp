#include "base/io/ArcStream.h"

#include "base/io/ArcFormatsManager.h"
#include "base/io/FileBuf.h"

namespace tarvo::io {

IArcStream::IArcStream() : IStream(NoInit{}) {
    init_extended(nullptr, nullptr);
}

IArcStream::~IArcStream() {
    // The stream parts must not point at the buffer once it is gone.
    rdbuf(nullptr);
}

void IArcStream::open(const char* path, unsigned, int exception_mask) {
    std::unique_ptr<std::streambuf> buffer = ArcFormatsManager::instance().open(path);
    // The stream parts must not point at the old buffer once it is gone.
    rdbuf(nullptr);
    m_arc_buffer = std::move(buffer);
    rdbuf(m_arc_buffer.get());
    reset();
    const int state = m_arc_buffer ? 0 : state_bad;
    if (state & exceptions()) {
        ErrorInfo info(path);
        add_state_bits(state);
        throw_failure_(&info);
    }
    clear(state);
    exceptions(exception_mask);
    // Under a mask without bad the failure is only recorded: no header is read from nothing.
    if (!m_arc_buffer) {
        ErrorInfo info(path);
        setstate(state_fail, info);
        return;
    }
    auto* file_buffer = dynamic_cast<BasicFileBuf*>(m_arc_buffer.get());
    if (file_buffer && !file_buffer->is_open()) {
        setstate(state_fail, *file_buffer->last_error());
        return;
    }
    if (!(flags() & flag_raw))
        read_header();
}

} // namespace tarvo::io

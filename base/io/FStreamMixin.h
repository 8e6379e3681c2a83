#pragma once
// The file buffer that a file object stream owns.
#include "base/io/FileBuf.h"

namespace tarvo::io {

class FStreamMixin {
public:
    FileBuf* filebuf() { return &m_file_buffer; }
    bool is_open() const { return m_file_buffer.is_open(); }

protected:
    FileBuf m_file_buffer;
};

} // namespace tarvo::io

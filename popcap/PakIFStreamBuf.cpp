/*
 * Passes stream reads and seeks straight to the packed-file calls on one handle, which open sets
 * and close clears; while it is null, reads give 0 and seeks give -1.
 */
#include "popcap/PakIFStreamBuf.h"

#include "platform/sexy/pak/PakInterface.h"

#include <cstdio>

namespace tarvo::popcap {

void PakIFStreamBuf::open(const std::string& path) {
    m_file = Sexy::p_fopen(path.c_str(), "rb");
}

void PakIFStreamBuf::close() {
    Sexy::p_fclose(m_file);
    m_file = nullptr;
}

std::streamsize PakIFStreamBuf::xsgetn(char* buffer, std::streamsize count) {
    if (!m_file || count <= 0)
        return 0;
    const std::size_t n = static_cast<std::size_t>(count);
    // The whole request is one element of n bytes, so the call answers 1 or 0: 100 bytes asked for
    // with 60 left gives 0, not 60.
    return Sexy::p_fread(buffer, n, 1, m_file) == 1 ? count : 0;
}

PakIFStreamBuf::pos_type PakIFStreamBuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                 std::ios_base::openmode) {
    if (!m_file)
        return pos_type(off_type(-1));
    const int origin = direction == std::ios_base::beg   ? SEEK_SET
                       : direction == std::ios_base::cur ? SEEK_CUR
                                                         : SEEK_END;
    Sexy::p_fseek(m_file, static_cast<long>(offset), origin);
    return pos_type(off_type(Sexy::p_ftell(m_file)));
}

} // namespace tarvo::popcap

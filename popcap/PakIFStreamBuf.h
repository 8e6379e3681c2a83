#pragma once
// A read-only stream buffer over one file of the packed-file functions. It has no buffer of
// its own: xsgetn reads whole blocks, so a short read reports nothing read, which the object
// streams take for a failed read.
#include <streambuf>
#include <string>

namespace Sexy {
struct PFILE;
}

namespace tarvo::popcap {

class PakIFStreamBuf : public std::basic_streambuf<char> {
public:
    PakIFStreamBuf() = default;
    // The owner closes the file first.
    ~PakIFStreamBuf() override = default;

    // On a closed buffer only; a failed open leaves it closed.
    void open(const std::string& path);
    // While a file is open only.
    void close();
    bool is_open() const { return m_file != nullptr; }

protected:
    std::streamsize xsgetn(char* buffer, std::streamsize count) override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode mode) override;

private:
    Sexy::PFILE* m_file = nullptr;
};

} // namespace tarvo::popcap

/*
 * Forwards file calls to C stdio through a small heap object that p_fopen creates and p_fclose
 * destroys. A null handle gets a failure value such as 0, -1 or EOF, and p_feof reports it as at
 * the end, so a read loop over a file that did not open stops at once.
 */
#include "platform/sexy/pak/PakInterface.h"

#include "platform/os/Files.h"

namespace Sexy {

struct PFILE {
    std::FILE* fp;
};

PakInterface* GetPakPtr() {
    return nullptr;
}

PFILE* p_fopen(const char* name, const char* mode) {
    if (!name || !mode)
        return nullptr;
    const std::string path = tarvo::os::resolve_path(name);
    std::FILE* fp = std::fopen(path.c_str(), mode);
    if (!fp)
        return nullptr;
    return new PFILE{fp};
}

int p_fclose(PFILE* file) {
    if (!file)
        return EOF;
    // The object is deleted whatever fclose answers, so the handle is dead even when the result is
    // EOF.
    const int r = std::fclose(file->fp);
    delete file;
    return r;
}

std::size_t p_fread(void* buffer, std::size_t size, std::size_t count, PFILE* file) {
    return file ? std::fread(buffer, size, count, file->fp) : 0;
}

int p_fseek(PFILE* file, long offset, int origin) {
    return file ? std::fseek(file->fp, offset, origin) : -1;
}

long p_ftell(PFILE* file) {
    return file ? std::ftell(file->fp) : -1;
}

int p_feof(PFILE* file) {
    return file ? std::feof(file->fp) : 1;
}

int p_fgetc(PFILE* file) {
    return file ? std::fgetc(file->fp) : EOF;
}

int p_ungetc(int c, PFILE* file) {
    return file ? std::ungetc(c, file->fp) : EOF;
}

char* p_fgets(char* buffer, int size, PFILE* file) {
    return file ? std::fgets(buffer, size, file->fp) : nullptr;
}

bool p_exists(const char* name) {
    PFILE* f = p_fopen(name, "rb");
    if (!f)
        return false;
    p_fclose(f);
    return true;
}

} // namespace Sexy

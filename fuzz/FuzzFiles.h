#pragma once
// For targets whose readers take a file: a scratch folder of the target's own, made once per
// run under TMPDIR when set (so that scripts/fuzz.sh clears what a run leaves), and the
// input written there.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace tarvo::fuzz {

inline const std::string& scratch_folder() {
    static const std::string dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvo-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern.data());
        return made ? std::string(made) : std::string("/tmp");
    }();
    return dir;
}

inline std::string scratch_path(const std::string& name) {
    return scratch_folder() + "/" + name;
}

// A folder (and the folders above it) under the scratch folder; its path.
inline std::string make_scratch_folder(const std::string& name) {
    for (std::size_t slash = name.find('/'); slash != std::string::npos;
         slash = name.find('/', slash + 1))
        ::mkdir(scratch_path(name.substr(0, slash)).c_str(), 0700);
    ::mkdir(scratch_path(name).c_str(), 0700);
    return scratch_path(name);
}

inline void write_file(const std::string& path, const void* data, std::size_t size) {
    std::ofstream(path, std::ios::binary)
        .write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace tarvo::fuzz

#pragma once
// Folders the benchmarks make for the demo data they write.
#include <filesystem>
#include <random>
#include <string>

namespace bench {

// A new, empty folder under the system's temporary folder, its name the prefix and a number.
inline std::string temp_folder(const std::string& prefix) {
    std::random_device random;
    std::filesystem::path dir;
    do
        dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
    while (!std::filesystem::create_directory(dir));
    return dir.string();
}

} // namespace bench

/*
 * Creates scratch folders with mkdtemp and undoes each change of environment variable or current
 * folder when its object goes. The derived classes rely on construction order: the base has made
 * the folder before their own members use it. Destruction runs in reverse, so the process leaves
 * the folder, or the variable is restored, before the folder is deleted.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace tarvo::test {

namespace {

std::string make_temp_folder(const std::string& prefix) {
    std::error_code error;
    std::string pattern = std::filesystem::temp_directory_path(error).string();
    if (error || pattern.empty())
        pattern = "/tmp";
    if (pattern.back() != '/')
        pattern += '/';
    pattern += prefix + "-XXXXXX";
    // mkdtemp replaces the six X's in place, so pattern then holds the created folder's real name.
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// An empty base (the temporary folder could not be made) gives no folder rather than "/home".
std::string made_folder(const std::string& base, const std::string& name) {
    if (base.empty())
        return std::string();
    const std::string path = base + "/" + name;
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return path;
}

} // namespace

TempFolder::TempFolder(const std::string& prefix) : m_path(make_temp_folder(prefix)) {}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ignored);
}

void TempFolder::write(const std::string& name, const std::string& content) const {
    const std::filesystem::path p = *this / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

std::string TempFolder::read(const std::string& name) const {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(*this / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name) {
    // Copied because setenv may invalidate getenv's pointer; m_had tells a variable set to "" from
    // one that was unset.
    if (const char* old = std::getenv(name)) {
        m_had = true;
        m_old = old;
    }
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (m_had)
        ::setenv(m_name.c_str(), m_old.c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

ScopedCurrentFolder::ScopedCurrentFolder()
    : TempFolder("tarvo-program"), m_previous(std::filesystem::current_path().string()) {
    // Throws if the folder could not be made, since path() is then empty.
    std::filesystem::current_path(path());
}

ScopedCurrentFolder::~ScopedCurrentFolder() {
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
}

// m_env takes its value from m_home, so m_home must stay declared before it.
TempHome::TempHome(const std::string& home, const std::string& prefix)
    : TempFolder(prefix), m_home(made_folder(path(), home)),
      m_env("XDG_DATA_HOME", m_home.c_str()) {}

} // namespace tarvo::test

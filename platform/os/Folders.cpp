/*
 * Finds the user-data, temporary, working and program folders from environment variables and
 * system calls, asking afresh each time. Failure comes back as an empty string, or as false from
 * the setter. The working-directory and program-path calls also pass errno on through
 * set_last_error_from_errno before they return.
 */
#include "platform/os/Folders.h"

#include "platform/os/Error.h"
#include "platform/os/Files.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace tarvo::os {

namespace {

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string home_directory() {
    std::string home = env("HOME");
    if (!home.empty())
        return home;
    // The strings in pw point into this buffer, so it has to live until the return has copied
    // pw_dir.
    std::vector<char> buffer(16384);
    passwd pw;
    passwd* result = nullptr;
    // getpwuid_r also returns 0 when the user has no entry; only the null result tells that case
    // apart.
    if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_dir)
        return result->pw_dir;
    return {};
}

} // namespace

std::string user_data_directory(bool create) {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    std::string dir = env("XDG_DATA_HOME");
    if (dir.empty() || dir[0] != '/') {
        const std::string home = home_directory();
        if (home.empty() || home[0] != '/')
            return {};
        dir = home + (home.back() == '/' ? "" : "/") + ".local/share";
    }
    // Stops at one character so that the root stays "/"; "/data//" becomes "/data".
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    // Private to the user, as per-user data is.
    if (create && !create_folders(dir, 0700))
        return {};
    return dir;
}

std::string temp_directory() {
    std::string dir = env("TMPDIR");
    if (dir.empty())
        dir = "/tmp";
    if (dir.back() != '/')
        dir += '/';
    return dir;
}

std::string current_directory() {
    std::vector<char> buffer(4096);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()))
            return buffer.data();
        if (errno != ERANGE) {
            set_last_error_from_errno();
            return {};
        }
        // ERANGE means the path did not fit: double the buffer and ask again.
        buffer.resize(buffer.size() * 2);
    }
}

bool set_current_directory(const std::string& path) {
    const std::string resolved = resolve_path(path);
    if (::chdir(resolved.c_str()) == 0)
        return true;
    set_last_error_from_errno();
    return false;
}

std::string program_path() {
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) {
            set_last_error_from_errno();
            return {};
        }
        // readlink adds no terminator and cuts a long path silently, so a completely filled buffer
        // counts as cut and is doubled.
        if (static_cast<std::size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

std::string program_directory() {
    const std::string path = program_path();
    const auto slash = path.find_last_of('/');
    // Keeps the slash: "/opt/app/run" gives "/opt/app/".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace tarvo::os

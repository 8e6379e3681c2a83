/*
 * Gives file calls that behave much as on Windows over POSIX: names match without regard to case,
 * a file opened here for writing refuses a second writer, a move or a delete, and failures are
 * left in the thread's last error. resolve_path turns a path into the names on disk, helped by a
 * cache of folder listings. Whole-file writes are built from the simpler calls: write a temporary
 * file beside the target, sync and close it, rename it onto the target, then sync the folder. A
 * test hook can refuse chosen steps with a code of its own.
 */
#include "platform/os/Files.h"

#include "platform/os/CodePage.h"
#include "platform/os/Error.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace tarvo::os {

namespace {

// Both the keys of a listing and the names looked up in it go through this, so the two sides fold
// alike.
std::string lower_name(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        c = static_cast<char>(cp1251_to_lower(static_cast<unsigned char>(c)));
    return out;
}

// lstat does not follow links, so a link whose target is gone still exists here.
bool exists_as_written(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// ---- Case-insensitive resolution -------------------------------------------------------------

// One folder's names by their lower case; among names differing only in case the smallest wins.
using Listing = std::unordered_map<std::string, std::string>;

// Folder listings shared by all threads under one mutex. A stored listing is not changed again and
// is handed out by shared_ptr, so a caller can go on reading one that clear or a refresh has
// dropped from the map.
class ListingCache {
public:
    // The listing of a folder, read from disk when not cached or when refresh is set.
    // Null when the folder cannot be read.
    std::shared_ptr<const Listing> get(const std::string& folder, bool refresh) {
        const std::string key = cache_key(folder);
        if (!refresh) {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = m_listings.find(key);
            if (it != m_listings.end())
                return it->second;
        }
        // The disk is read without the lock, so a slow folder holds up no other lookup. Two
        // threads may read the same folder at once; the later store stays.
        std::shared_ptr<const Listing> listing = read_listing(folder);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!listing) {
            // A folder that can no longer be read must not go on answering from its old listing.
            m_listings.erase(key);
            return nullptr;
        }
        // A full cache is emptied as a whole; this costs only new reads, as each listing can be
        // had from disk again.
        if (m_listings.size() >= max_folders)
            m_listings.clear();
        m_listings[key] = listing;
        return listing;
    }

    void clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listings.clear();
    }

private:
    static constexpr std::size_t max_folders = 256;

    // Relative folders are keyed by the current folder too, so a change of it cannot mislead.
    static std::string cache_key(const std::string& folder) {
        if (!folder.empty() && folder[0] == '/')
            return folder;
        char buffer[4096];
        if (!::getcwd(buffer, sizeof buffer))
            return folder;
        return std::string(buffer) + "//" + folder;
    }

    static std::shared_ptr<const Listing> read_listing(const std::string& folder) {
        DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
        if (!dir)
            return nullptr;
        auto listing = std::make_shared<Listing>();
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            // emplace keeps the first name met for a key, and the swap then makes the result
            // independent of the order readdir gives: of Data and data the first wins, as D is
            // 0x44 and d is 0x64.
            auto [it, inserted] = listing->emplace(lower_name(name), name);
            if (!inserted && name < it->second)
                it->second = name;
        }
        ::closedir(dir);
        return listing;
    }

    std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<const Listing>> m_listings;
};

ListingCache& listing_cache() {
    static ListingCache cache;
    return cache;
}

// The name in the folder that matches the component without regard to case; empty when none.
std::string find_in_folder(const std::string& folder, const std::string& component) {
    const std::string key = lower_name(component);
    // The cached listing is tried first, then a fresh one, which finds files made since the folder
    // was listed. A name that is not there therefore costs at least one read of the folder.
    for (bool refresh : {false, true}) {
        const auto listing = listing_cache().get(folder, refresh);
        // Null is not cached, so get has just tried the disk and a second pass would gain nothing.
        if (!listing)
            return {};
        const auto it = listing->find(key);
        // A cached name may have been removed since it was listed: check before trusting it.
        if (it != listing->end() && exists_as_written(folder + it->second))
            return it->second;
    }
    return {};
}

// ---- Windows sharing -------------------------------------------------------------------------

// Holds a non-blocking exclusive lock on a file for as long as it lives; a writer's handle holds
// the same lock, so taking it fails while a writer has the file open.
class SharingProbe {
public:
    explicit SharingProbe(const std::string& path) {
        // O_NONBLOCK keeps the open of a named pipe from hanging. A file that cannot be opened
        // counts as not locked, and the caller's own call then meets the error.
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            // Only EWOULDBLOCK means that another handle holds the lock; other failures, such as a
            // file system without locks, do not stop the caller.
            m_locked_by_writer = errno == EWOULDBLOCK;
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~SharingProbe() {
        // Closing the descriptor lets the lock go.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    SharingProbe(const SharingProbe&) = delete;
    SharingProbe& operator=(const SharingProbe&) = delete;

    bool locked_by_writer() const { return m_locked_by_writer; }

private:
    int m_fd = -1;
    bool m_locked_by_writer = false;
};

// Always false, so a call can end in "|| fail_errno()" and record errno only when it failed.
bool fail_errno() {
    set_last_error_from_errno();
    return false;
}

// ---- Test hook -------------------------------------------------------------------------------

std::atomic<bool> g_hook_set{false};

std::mutex& hook_mutex() {
    static std::mutex m;
    return m;
}

// Touched only with hook_mutex held. g_hook_set tells whether a hook is in place, so that calls
// without one skip the lock.
FileCallHook& hook_slot() {
    static FileCallHook hook;
    return hook;
}

// True when the test hook refuses the call; errno and the last error then hold its code.
bool refused(FileCall call, std::string_view path) {
    if (!g_hook_set.load(std::memory_order_acquire))
        return false;
    FileCallHook hook;
    {
        // A copy, so the hook may itself call into this layer.
        std::lock_guard<std::mutex> lock(hook_mutex());
        hook = hook_slot();
    }
    // The hook may have been taken out after the flag was read; an empty one lets the call go on.
    const std::uint32_t code = hook ? hook(call, path) : 0;
    if (code == 0)
        return false;
    // Both are set because callers differ in where they look: copy_into takes errno, others the
    // last error.
    errno = static_cast<int>(code);
    set_last_error(code);
    return true;
}

bool fail_with(std::uint32_t code) {
    set_last_error(code);
    return false;
}

// Closes a descriptor of a file being written; the descriptor is gone even when this fails.
bool close_descriptor(int fd) {
    // The hook is asked first but the close happens regardless, so a refused close leaks no
    // descriptor and still reports the hook's code.
    const bool refused_close = refused(FileCall::close, {});
    return ::close(fd) == 0 ? !refused_close : fail_errno();
}

// Repeats until all bytes are taken, since write may accept only a part. A failure is left in
// errno, where copy_into picks it up.
bool write_all(int fd, const char* data, std::size_t count) {
    if (refused(FileCall::write, {}))
        return false;
    while (count > 0) {
        const ssize_t n = ::write(fd, data, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

// Copies the content and permission bits of an open file into a new file at `to`; fails when
// `to` exists. Sets the last error on failure.
bool copy_into(int from_fd, const std::string& to) {
    struct stat st;
    if (::fstat(from_fd, &st) != 0)
        return fail_errno();
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    // O_EXCL fails on an existing file, so the unlinks further down can only remove the file made
    // here.
    const int out = ::open(to.c_str(), flags, st.st_mode & 07777);
    if (out < 0)
        return fail_errno();
    // The moved file keeps its permissions whatever the umask.
    if (::fchmod(out, st.st_mode & 07777) != 0) {
        const int code = errno;
        ::close(out);
        ::unlink(to.c_str());
        return fail_with(static_cast<std::uint32_t>(code));
    }
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(from_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Zero is the end of the source; a negative count is a real error, whose errno is
            // taken below.
            ok = n == 0;
            break;
        }
        if (!write_all(out, buffer, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    if (ok)
        ok = !refused(FileCall::sync_file, {}) && ::fsync(out) == 0;
    // Taken before the close can change errno; the value counts only when ok is already false.
    std::uint32_t code = static_cast<std::uint32_t>(errno);
    if (!close_descriptor(out) && ok) {
        // A close that fails may have lost written data: the copy is not trusted.
        ok = false;
        code = last_error();
    }
    if (!ok) {
        ::unlink(to.c_str());
        set_last_error(code);
    }
    return ok;
}

// The slash stays, so a name can simply be appended: a/b.txt gives a/. A bare name gives an empty
// string, which sync_folder takes as the current folder.
std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

namespace {

// The whole content of a file, and its permission bits when mode is not null.
bool read_whole(std::string_view path, std::string* bytes, mode_t* mode) {
    const FileHandle h = open_file(path, open_read);
    if (h == invalid_file)
        return false;
    struct stat st;
    bool ok = ::fstat(h, &st) == 0 || fail_errno();
    std::string out;
    // The size is only a hint for the reservation. The loop reads until read_file returns 0, so a
    // file that grows, or that reports size 0 as those in /proc do, is still read to its end.
    if (ok && st.st_size > 0)
        out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    for (std::int64_t n = 1; ok && n > 0;) {
        n = read_file(h, buffer, sizeof buffer);
        ok = n >= 0;
        if (n > 0)
            out.append(buffer, static_cast<std::size_t>(n));
    }
    // Kept because close_file may put its own error in place of the one that ended the reading.
    const std::uint32_t code = last_error();
    close_file(h); // the bytes are in hand: how a reader's close ends decides nothing
    if (!ok)
        return fail_with(code);
    // The outputs are touched only after everything has succeeded, so a failed read leaves the
    // caller's data as it was.
    if (bytes)
        *bytes = std::move(out);
    if (mode)
        *mode = st.st_mode & 07777;
    return true;
}

// write_synced_file; a mode that is not negative becomes the file's permission bits.
bool write_synced(std::string_view path, const void* data, std::size_t size, int mode) {
    const FileHandle h = open_file(path, open_write | open_create | open_truncate);
    if (h == invalid_file)
        return false;
    // A temporary file left by a killed write keeps its own mode otherwise.
    bool ok = mode < 0 || ::fchmod(h, static_cast<mode_t>(mode)) == 0 || fail_errno();
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    // The first failure clears ok and so skips the steps after it, but the handle is closed in
    // every case. With size 0 the loop does not run and an empty file is synced.
    while (ok && done < size) {
        const std::int64_t n = write_file(h, bytes + done, size - done);
        ok = n > 0;
        if (ok)
            done += static_cast<std::size_t>(n);
    }
    ok = ok && sync_file(h);
    // Taken before the close, so that the first error is the one reported.
    std::uint32_t code = last_error();
    if (!close_file(h) && ok) {
        // A close that fails may have lost written data: the file is not trusted.
        ok = false;
        code = last_error();
    }
    if (!ok) {
        // This must follow the close: delete_file refuses a file whose write lock is still held.
        // The code is set again after it because the delete may change the last error.
        delete_file(path);
        set_last_error(code);
    }
    return ok;
}

// Renames a new file onto a target that must not exist, then syncs the target's folder.
bool commit_new_file(const std::string& from, const std::string& to) {
    if (!move_file(from, to))
        return false;
    // The rename already stands, so a folder that cannot be synced does not turn the result into a
    // failure.
    sync_folder(folder_of(to));
    return true;
}

// write_file_safely, for copies too: the bytes go to the target's temporary file and are renamed
// over the target, or, without replace, onto it only when it does not exist (then EEXIST).
bool write_safely(std::string_view path, const void* data, std::size_t size, bool replace,
                  int mode) {
    // Resolving first puts the temporary file in the target's real folder, hence on the same file
    // system, where a rename needs no copying.
    const std::string target = resolve_path(path);
    const std::string temp = temporary_name(target);
    if (!write_synced(temp, data, size, mode))
        return false;
    if (replace ? commit_file(temp, target) : commit_new_file(temp, target))
        return true;
    // The finished temporary file is of no use once the rename has failed. Its removal may set an
    // error of its own, so the rename's code is kept across it.
    const std::uint32_t code = last_error();
    delete_file(temp);
    set_last_error(code);
    return false;
}

} // namespace

// Only the separators change; dots, doubled slashes and letter case stay.
std::string normalize_path(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

// A path that exists as written costs one lstat and is returned unchanged apart from separators.
// Otherwise each component is matched in its folder, and from the first missing one on the given
// spelling is kept, so the result also serves for a file about to be made: with Data on disk,
// data/New.txt gives Data/New.txt.
std::string resolve_path(std::string_view path) {
    const std::string normal = normalize_path(path);
    if (normal.empty() || exists_as_written(normal))
        return normal;

    std::string result = normal[0] == '/' ? "/" : "";
    bool missing = false; // once a component is absent, the rest cannot exist either
    std::size_t pos = 0;
    while (pos < normal.size()) {
        std::size_t end = normal.find('/', pos);
        if (end == std::string::npos)
            end = normal.size();
        const std::string component = normal.substr(pos, end - pos);
        pos = end + 1;
        // Doubled slashes collapse here; the leading slash of an absolute path is already in
        // result.
        if (component.empty())
            continue;
        std::string name = component;
        if (!missing && component != "." && component != ".." &&
            !exists_as_written(result + component)) {
            // At this point result is empty or ends in a slash, as find_in_folder needs to append
            // a name to it.
            const std::string found = find_in_folder(result, component);
            if (found.empty())
                missing = true;
            else
                name = found;
        }
        result += name;
        if (end < normal.size())
            result += '/';
    }
    return result;
}

// Works on the text alone: a step is pushed, ".." pops one, and a ".." with nothing to pop leaves
// the folder. So a/../b passes with the one step b, while a/../../b fails. An empty path passes
// with no steps, and *steps changes only on success.
bool path_stays_inside(std::string_view path, std::vector<std::string>* steps) {
    // A leading separator or a drive letter such as c: names a place of its own, whatever steps
    // follow.
    if (!path.empty() && (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':')))
        return false;
    std::vector<std::string> kept;
    std::size_t start = 0;
    // A trailing separator leaves one empty step at start == size; the next start is size + 1 and
    // ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view step = path.substr(start, end - start);
        if (step == "..") {
            if (kept.empty())
                return false;
            kept.pop_back();
        } else if (!step.empty() && step != ".") {
            kept.emplace_back(step);
        }
        start = end + 1;
    }
    if (steps)
        *steps = std::move(kept);
    return true;
}

// The check of the text cannot see links that lead elsewhere, so the real paths of the target and
// the current folder are compared as well.
bool resolved_path_stays_inside(std::string_view path) {
    if (!path_stays_inside(path))
        return false;
    // realpath allocates its result and returns null when the path does not exist, which becomes
    // an empty string here.
    const auto real = [](const std::string& p) {
        char* resolved = ::realpath(p.c_str(), nullptr);
        std::string text = resolved ? resolved : "";
        std::free(resolved);
        return text;
    };
    const std::string base = real(".");
    std::string at = resolve_path(path);
    std::string target = real(at);
    // The deepest part that exists tells where the rest would be.
    while (target.empty() && !at.empty()) {
        // Each turn cuts one component, so with only a on disk a/b/c is judged by the real path of
        // a. When nothing is left, the current folder itself is used.
        const std::size_t slash = at.find_last_of('/');
        at = slash == std::string::npos ? std::string() : at.substr(0, slash);
        target = real(at.empty() ? "." : at);
    }
    // The character after the base must be a slash, or /games/data2 would pass as inside
    // /games/data. The root already ends in its slash and needs no such test.
    return !base.empty() && (target == base || (target.size() > base.size() &&
                                                target.compare(0, base.size(), base) == 0 &&
                                                (base == "/" || target[base.size()] == '/')));
}

void clear_path_cache() {
    listing_cache().clear();
}

// Opens the file, refuses folders, takes the writer's lock and only then truncates. On failure it
// returns invalid_file with the last error set.
FileHandle open_file(std::string_view path, unsigned flags) {
    const bool read = flags & open_read;
    const bool write = flags & open_write;
    if (!read && !write) {
        set_last_error(EINVAL);
        return invalid_file;
    }
    int oflags = O_CLOEXEC | O_NOCTTY | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
    // open_existing wins over open_create when both are given.
    if ((flags & open_create) && !(flags & open_existing))
        oflags |= O_CREAT;
    const std::string resolved = resolve_path(path);
    // A file this call makes and then cannot hand out is removed again, so a failed open leaves
    // nothing behind; a file that was there stays.
    bool created = false;
    int fd = -1;
    if (oflags & O_CREAT) {
        // O_EXCL is what tells whether this call made the file; when it was there already, EEXIST
        // leads to the plain open below.
        fd = ::open(resolved.c_str(), oflags | O_EXCL, 0666);
        created = fd >= 0;
    }
    if (fd < 0 && (!(oflags & O_CREAT) || errno == EEXIST))
        fd = ::open(resolved.c_str(), oflags, 0666);
    if (fd < 0) {
        set_last_error_from_errno();
        return invalid_file;
    }
    const auto give_up = [&](std::uint32_t code) {
        ::close(fd);
        if (created)
            ::unlink(resolved.c_str());
        set_last_error(code);
        return invalid_file;
    };
    struct stat st;
    const bool stat_ok = ::fstat(fd, &st) == 0;
    if (!stat_ok || S_ISDIR(st.st_mode)) {
        // Windows opens no folder as a file.
        return give_up(static_cast<std::uint32_t>(stat_ok ? EISDIR : errno));
    }
    // Only writers take the lock, so a file being written can still be opened for reading. The
    // lock belongs to the open file and goes when that is closed, so there is no separate unlock.
    if (write) {
        // The lock comes before truncation, so a refused second writer destroys nothing.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // With EWOULDBLOCK another handle holds the file, so it is not removed even when this
            // call made it.
            const int code = errno;
            ::close(fd);
            set_last_error(code == EWOULDBLOCK ? error_sharing_violation
                                               : static_cast<std::uint32_t>(code));
            return invalid_file;
        }
    }
    // A refusal by the hook sets errno as a failed ftruncate does, so one give_up serves both.
    if ((flags & open_truncate) && write &&
        (refused(FileCall::truncate, resolved) || ::ftruncate(fd, 0) != 0))
        return give_up(static_cast<std::uint32_t>(errno));
    return fd;
}

bool close_file(FileHandle h) {
    if (h < 0)
        return fail_with(EBADF);
    // The descriptor is gone even when close reports an error.
    return close_descriptor(h);
}

// May return fewer bytes than asked, and 0 at the end of the file, so callers loop. A read broken
// off by a signal is repeated.
std::int64_t read_file(FileHandle h, void* buffer, std::size_t count) {
    for (;;) {
        const ssize_t n = ::read(h, buffer, count);
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            set_last_error_from_errno();
            return -1;
        }
    }
}

// Returns count or -1, not a part of it; after -1 some of the bytes may already be in the file.
std::int64_t write_file(FileHandle h, const void* buffer, std::size_t count) {
    if (refused(FileCall::write, {}))
        return -1;
    const char* data = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(h, data + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            set_last_error_from_errno();
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t seek_file(FileHandle h, std::int64_t distance, int origin) {
    // Indexed by origin, which is checked first: 0 is the start, 1 the current position, 2 the
    // end.
    static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2) {
        set_last_error(EINVAL);
        return -1;
    }
    const off_t pos = ::lseek(h, static_cast<off_t>(distance), whence[origin]);
    if (pos < 0) {
        set_last_error_from_errno();
        return -1;
    }
    return pos;
}

std::int64_t file_size(FileHandle h) {
    struct stat st;
    if (::fstat(h, &st) != 0) {
        set_last_error_from_errno();
        return -1;
    }
    return st.st_size;
}

bool sync_file(FileHandle h) {
    if (refused(FileCall::sync_file, {}))
        return false;
    return ::fsync(h) == 0 || fail_errno();
}

bool file_attributes(std::string_view path, unsigned* attributes) {
    const std::string resolved = resolve_path(path);
    struct stat st;
    // stat follows links, so a link is described by its target, and one whose target is gone
    // fails.
    if (::stat(resolved.c_str(), &st) != 0)
        return fail_errno();
    unsigned a = 0;
    if (S_ISDIR(st.st_mode))
        a |= attr_directory;
    else
        a |= attr_archive;
    // Only the owner's write bit counts, which is the bit set_readonly gives back.
    if (!(st.st_mode & S_IWUSR))
        a |= attr_readonly;
    std::string_view name = resolved;
    // Trailing slashes and the folders before are cut, so that data/.cfg/ is judged by the name
    // .cfg.
    while (name.size() > 1 && name.back() == '/')
        name.remove_suffix(1);
    const auto slash = name.find_last_of('/');
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (!name.empty() && name[0] == '.' && name != "." && name != "..")
        a |= attr_hidden;
    if (attributes)
        *attributes = a;
    return true;
}

bool path_exists(std::string_view path) {
    return file_attributes(path, nullptr);
}

bool is_directory(std::string_view path) {
    unsigned a = 0;
    return file_attributes(path, &a) && (a & attr_directory);
}

bool set_readonly(std::string_view path, bool readonly) {
    const std::string resolved = resolve_path(path);
    struct stat st;
    if (::stat(resolved.c_str(), &st) != 0)
        return fail_errno();
    mode_t mode = st.st_mode & 07777;
    // Read-only takes the write bit from everyone, but lifting it returns it to the owner alone:
    // 0664 becomes 0444 and then 0644.
    mode = readonly ? (mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    return ::chmod(resolved.c_str(), mode) == 0 || fail_errno();
}

bool delete_file(std::string_view path) {
    const std::string resolved = resolve_path(path);
    struct stat st;
    // lstat looks at the link itself, so a link to a folder is not refused here and unlink removes
    // the link, not its target.
    if (::lstat(resolved.c_str(), &st) != 0)
        return fail_errno();
    if (S_ISDIR(st.st_mode))
        return fail_with(EISDIR);
    // When the probe gets the lock it keeps it until the return, so open_file cannot hand the file
    // to a writer between the check and the unlink.
    SharingProbe probe(resolved);
    if (probe.locked_by_writer())
        return fail_with(error_sharing_violation);
    if (refused(FileCall::remove, resolved))
        return false;
    return ::unlink(resolved.c_str()) == 0 || fail_errno();
}

// Does not replace an existing target, whichever of the three ways below does the move.
bool move_file(std::string_view from, std::string_view to) {
    const std::string source = resolve_path(from);
    const std::string target = resolve_path(to);
    struct stat st;
    if (::lstat(source.c_str(), &st) != 0)
        return fail_errno();
    SharingProbe probe(source);
    if (probe.locked_by_writer())
        return fail_with(error_sharing_violation);
    if (refused(FileCall::rename, target))
        return false;
    // The kernel checks for the target and renames in one step, so a target that appears at the
    // last moment is not overwritten.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EINVAL || errno == ENOSYS) {
        // A file system without no-replace renames: check, then rename.
        if (exists_as_written(target))
            return fail_with(EEXIST);
        return ::rename(source.c_str(), target.c_str()) == 0 || fail_errno();
    }
    // Only a move to another file system goes on from here, and only for files; a folder fails
    // with EXDEV.
    if (errno != EXDEV || S_ISDIR(st.st_mode))
        return fail_errno();
    // Another file system: copy, then remove the source, as MoveFileA does for files.
    const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail_errno();
    // copy_into refuses an existing target and syncs the copy, so the source is removed only after
    // its bytes were handed to the disk.
    const bool copied = copy_into(fd, target);
    ::close(fd);
    if (!copied)
        return false;
    // If the source cannot be removed, the copy goes again, so a failed move does not leave the
    // file in both places.
    if (::unlink(source.c_str()) != 0) {
        const int code = errno;
        ::unlink(target.c_str());
        return fail_with(static_cast<std::uint32_t>(code));
    }
    return true;
}

bool copy_file(std::string_view from, std::string_view to, bool replace) {
    std::string bytes;
    mode_t mode = 0;
    if (!read_whole(from, &bytes, &mode))
        return false;
    const std::string target = resolve_path(to);
    // Spares the writing when the answer is known; a target that appears later is still caught by
    // the rename in commit_new_file.
    if (!replace && exists_as_written(target))
        return fail_with(EEXIST);
    // A copy is a safe write of the source's bytes: the target is the old file (or none) or the
    // whole copy at every moment, never a part of it.
    return write_safely(target, bytes.data(), bytes.size(), replace, static_cast<int>(mode));
}

bool replace_file(std::string_view from, std::string_view to) {
    const std::string source = resolve_path(from);
    const std::string target = resolve_path(to);
    struct stat st;
    if (::lstat(source.c_str(), &st) != 0)
        return fail_errno();
    // Both ends are probed, since a writer on either would lose its file by the rename. A missing
    // target counts as not locked. The paths must name different files: the second probe would
    // meet the lock of the first.
    SharingProbe source_probe(source);
    SharingProbe target_probe(target);
    if (source_probe.locked_by_writer() || target_probe.locked_by_writer())
        return fail_with(error_sharing_violation);
    if (refused(FileCall::rename, target))
        return false;
    return ::rename(source.c_str(), target.c_str()) == 0 || fail_errno();
}

bool create_directory(std::string_view path) {
    const std::string resolved = resolve_path(path);
    if (refused(FileCall::make_folder, resolved))
        return false;
    return ::mkdir(resolved.c_str(), 0777) == 0 || fail_errno();
}

bool remove_directory(std::string_view path) {
    const std::string resolved = resolve_path(path);
    if (refused(FileCall::remove_folder, resolved))
        return false;
    return ::rmdir(resolved.c_str()) == 0 || fail_errno();
}

// Makes every missing folder along the path: a/b/c tries a, a/b and a/b/c. Starting at 1 steps
// over the slash of an absolute path.
bool create_folders(std::string_view folder, unsigned mode) {
    const std::string path = resolve_path(folder);
    for (std::size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos < path.size() && path[pos] != '/')
            continue;
        const std::string part = path.substr(0, pos);
        struct stat existing;
        if (::stat(part.c_str(), &existing) == 0)
            continue;
        if (refused(FileCall::make_folder, part))
            return false;
        // EEXIST is no failure, as another process may have made the folder since the stat above.
        if (::mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
            return fail_errno();
    }
    struct stat st;
    // An empty path counts as done. The last check catches a file that stands where the folder
    // should be, which the loop passes over as existing.
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return path.empty() || fail_errno();
    return S_ISDIR(st.st_mode) || fail_with(ENOTDIR);
}

// A new or renamed name is recorded in its folder, so syncing the file alone does not make the
// name last through a power loss.
bool sync_folder(std::string_view folder) {
    const std::string path = folder.empty() ? std::string(".") : resolve_path(folder);
    if (refused(FileCall::sync_folder, path))
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return fail_errno();
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot sync folders
    // Kept because the close may change errno.
    const int saved = errno;
    ::close(fd);
    return ok || fail_with(static_cast<std::uint32_t>(saved));
}

// The name is the same each time, so a file left by a killed write is reused and truncated by the
// next one.
std::string temporary_name(std::string_view path) {
    return std::string(path) + ".tmp";
}

bool write_synced_file(std::string_view path, const void* data, std::size_t size) {
    // -1 leaves the permission bits as open_file made or found them.
    return write_synced(path, data, size, -1);
}

bool commit_file(std::string_view from, std::string_view to) {
    if (!replace_file(from, to))
        return false;
    // The rename is done; a folder that cannot be synced does not undo it.
    sync_folder(folder_of(resolve_path(to)));
    return true;
}

bool write_file_safely(std::string_view path, const void* data, std::size_t size) {
    // The target becomes a new file, so it takes the temporary file's permission bits, not those
    // it had before.
    return write_safely(path, data, size, true, -1);
}

bool read_whole_file(std::string_view path, std::string* bytes) {
    return read_whole(path, bytes, nullptr);
}

bool list_directory(std::string_view folder, std::string_view pattern, std::vector<DirEntry>* out) {
    std::string resolved = resolve_path(folder);
    if (resolved.empty())
        resolved = ".";
    DIR* dir = ::opendir(resolved.c_str());
    if (!dir)
        return fail_errno();
    std::vector<DirEntry> entries;
    // The names are looked up relative to the open folder, so they need no joined path and still
    // fit if the folder is renamed meanwhile.
    const int dfd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // The entries . and .. are not left out, so a pattern of * lists them too.
        if (!wildcard_match(pattern, name))
            continue;
        DirEntry e;
        e.name = name;
        struct stat st;
        // The first call describes what a link points to, the second the link itself when its
        // target is gone. When both fail, the entry is still listed by name.
        if (::fstatat(dfd, name.c_str(), &st, 0) == 0 ||
            ::fstatat(dfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            e.attributes = S_ISDIR(st.st_mode) ? attr_directory : attr_archive;
            if (!(st.st_mode & S_IWUSR))
                e.attributes |= attr_readonly;
            if (!S_ISDIR(st.st_mode))
                e.size = static_cast<std::uint64_t>(st.st_size);
            e.write_time = st.st_mtime;
        }
        // Asked about the name itself, so a link to a folder carries both attr_directory and
        // attr_link.
        struct stat link;
        if (::fstatat(dfd, name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(link.st_mode))
            e.attributes |= attr_link;
        if (name[0] == '.' && name != "." && name != "..")
            e.attributes |= attr_hidden;
        entries.push_back(std::move(e));
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) {
        // Names that differ only in case are ordered by their exact bytes, so the result does not
        // depend on the order readdir gives.
        const std::string la = lower_name(a.name), lb = lower_name(b.name);
        return la != lb ? la < lb : a.name < b.name;
    });
    if (out)
        *out = std::move(entries);
    return true;
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
    // Windows: a trailing ".*" also matches a name without any extension ("*.*" matches all),
    // and a trailing "." matches only names without one ("*.").
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos &&
        wildcard_match(pattern.substr(0, pattern.size() - 2), name))
        return true;
    // With the dot taken off, the rest must match a name that has none: "*." matches readme. A
    // name with a dot, such as a.txt, goes to the plain match below and fails there for want of a
    // final dot.
    if (!pattern.empty() && pattern.back() == '.' && pattern != "." && pattern != ".." &&
        name.find('.') == std::string_view::npos)
        return wildcard_match(pattern.substr(0, pattern.size() - 1), name);

    const auto same = [](char p, char n) {
        return cp1251_to_lower(static_cast<unsigned char>(p)) ==
               cp1251_to_lower(static_cast<unsigned char>(n));
    };
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // Only the latest star is remembered; it starts by matching nothing, and resume marks
            // where it may grow.
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            // The star takes one more character and the match starts again behind it. With a*c and
            // abcc the c first matches too early, so the star grows from b to bc and the last c
            // ends the name.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Stars left at the end match nothing, so a* matches a.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Returns the hook that was set before, so a test can put it back; an empty hook turns refusals
// off.
FileCallHook set_file_call_hook(FileCallHook hook) {
    std::lock_guard<std::mutex> lock(hook_mutex());
    FileCallHook previous = std::move(hook_slot());
    hook_slot() = std::move(hook);
    // Stored last, after the slot is filled; a thread that sees the flag then takes the mutex to
    // copy the hook.
    g_hook_set.store(static_cast<bool>(hook_slot()), std::memory_order_release);
    return previous;
}

} // namespace tarvo::os

#pragma once
// Files and folders over POSIX, reading paths the way the game's Windows code wrote them:
// backslashes are separators, and a path that does not exist as written is resolved
// component by component without regard to case. New files keep the name as given.
// Every failing call sets the thread's last error (Error.h).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::os {

// Backslashes become slashes; nothing else changes. The one place that rewrites separators.
std::string normalize_path(std::string_view path);

// The path on disk for a content path: normalised, then each component that does not exist as
// written is matched case-insensitively (ASCII and windows-1251 letters) against its folder.
// Components that match nothing are kept as written, so the result also serves to create files.
std::string resolve_path(std::string_view path);

// Whether a path that content names stays inside the folder it is relative to: not absolute (no
// leading separator, no drive) and no ".." step climbs above its start ("a/../b" stays, "../b"
// and "a/../../b" do not); backslashes count as separators. steps, when given, receives the
// path's steps with "." and ".." worked out. The one check that content stays in its folder.
bool path_stays_inside(std::string_view path, std::vector<std::string>* steps = nullptr);
// The same check on the place the path leads to once its links are followed (the current
// folder's): a link inside that points out of it leaves it, as ".." does. Of a path that does
// not exist, the part that does is judged.
bool resolved_path_stays_inside(std::string_view path);

// Forgets cached folder listings (after files were created or removed behind the cache's back).
void clear_path_cache();

enum OpenFlags : unsigned {
    open_read = 1,      // reading
    open_write = 2,     // writing
    open_create = 4,    // create when missing
    open_truncate = 8,  // truncate to empty
    open_existing = 16, // fail when missing (with open_create unset this is implied)
};

using FileHandle = int;
constexpr FileHandle invalid_file = -1;

// Opens a file. A handle opened for writing locks the file against other writers, moves and
// deletes (Windows sharing: readers share everything, writers share reading only); a second
// writer fails with error_sharing_violation.
FileHandle open_file(std::string_view path, unsigned flags);
bool close_file(FileHandle h);
// Bytes read (0 at end), or -1 on failure.
std::int64_t read_file(FileHandle h, void* buffer, std::size_t count);
// Bytes written, or -1 on failure.
std::int64_t write_file(FileHandle h, const void* buffer, std::size_t count);
// origin: 0 begin, 1 current, 2 end. Returns the new position or -1.
std::int64_t seek_file(FileHandle h, std::int64_t distance, int origin);
// Size in bytes or -1.
std::int64_t file_size(FileHandle h);
// Flushes to the device (fsync).
bool sync_file(FileHandle h);

enum Attributes : unsigned {
    attr_archive = 1,
    attr_hidden = 2,
    attr_readonly = 4,
    attr_directory = 8,
    attr_system = 16,
    attr_link = 1024, // a symbolic link (Windows: a reparse point); the other bits are the target's
};

// False when the path does not exist; otherwise fills the attribute bits
// (hidden: a name starting with "."; read-only: no write permission for the owner).
bool file_attributes(std::string_view path, unsigned* attributes);
bool path_exists(std::string_view path);
bool is_directory(std::string_view path);
bool set_readonly(std::string_view path, bool readonly);

bool delete_file(std::string_view path); // fails on folders and on files locked by a writer
// The whole content of a file; false, with the last error, when it cannot be opened or read.
bool read_whole_file(std::string_view path, std::string* bytes);
// Fails when the target exists (as MoveFileA does) or the source is locked by a writer.
bool move_file(std::string_view from, std::string_view to);
// Replaces an existing target atomically when replace is set; otherwise fails when it exists.
// The copy is a safe write of the source's bytes (write_file_safely), with the source's
// permission bits: the target is never seen half written, also not a new one.
bool copy_file(std::string_view from, std::string_view to, bool replace);
// Replaces the target atomically (rename over it): the safe-save step.
bool replace_file(std::string_view from, std::string_view to);
bool create_directory(std::string_view path); // one level; fails when it exists
bool remove_directory(std::string_view path); // must be empty

// Makes every missing folder of a folder path ("a/b/c" makes a, a/b and a/b/c); true when the
// folder exists afterwards. mode applies to the folders it makes (0700 for private data).
bool create_folders(std::string_view folder, unsigned mode = 0777);
// Syncs a folder's entries to the device, so a rename inside it survives a power cut.
bool sync_folder(std::string_view folder);

// The one safe way to write a file: the bytes go to "<path>.tmp" beside it (one temporary name
// per target, so a killed write leaves at most that one file, which the next write replaces),
// are synced, then renamed over the target and the folder is synced. At any moment the target
// is either the old file or the new one. On failure the temporary file is removed, the target is
// untouched and the last error says why.
bool write_file_safely(std::string_view path, const void* data, std::size_t size);
// The steps of write_file_safely for writers that commit several files together: writes and
// syncs a whole file (removed again on failure) ...
bool write_synced_file(std::string_view path, const void* data, std::size_t size);
// ... and renames it over its target, then syncs the target's folder.
bool commit_file(std::string_view from, std::string_view to);
// The temporary name write_file_safely uses for a target.
std::string temporary_name(std::string_view path);

struct DirEntry {
    std::string name;
    unsigned attributes = 0;
    std::uint64_t size = 0;
    std::int64_t write_time = 0; // seconds since the epoch
};

// Entries of a folder matching a Windows wildcard pattern ("*.*", "*.xml", "img?.png"),
// case-insensitively; "." and ".." are included when the pattern matches them.
// A missing folder gives false.
bool list_directory(std::string_view folder, std::string_view pattern, std::vector<DirEntry>* out);

// True when the Windows wildcard pattern matches the name (case-insensitive; "*.*" matches all).
bool wildcard_match(std::string_view pattern, std::string_view name);

// The calls of this layer that a failing device can refuse, for tests to stand in for one: the
// writes that make a file durable, and the calls that change a folder's entries otherwise
// (a file deleted, a folder made or removed).
enum class FileCall {
    write,
    sync_file,
    sync_folder,
    rename,
    truncate,
    close,
    remove,
    make_folder,
    remove_folder
};
// Called before each such call with the path it concerns (the target of a rename, the folder of
// a folder sync, the file being truncated, deleted, the folder made or removed; empty for a call
// on an open handle). An answer other
// than 0 makes the call fail with that error code before it reaches the disk (a refused close
// still releases the handle, as a close that reports an error does). Only tests set one; without
// it nothing changes.
using FileCallHook = std::function<std::uint32_t(FileCall call, std::string_view path)>;
// Installs a hook (empty: none) and returns the previous one.
FileCallHook set_file_call_hook(FileCallHook hook);

} // namespace tarvo::os

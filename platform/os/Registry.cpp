/*
 * Keeps string values under a key and a name in one text file, a line per value with tabs between
 * the three fields. Nothing is cached: each read, write or erase loads the whole file into a map,
 * and the changing calls save the whole map again. One mutex is held across load and save, so two
 * threads of this process cannot lose each other's changes.
 */
#include "platform/os/Registry.h"

#include "platform/os/Files.h"
#include "platform/os/Folders.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <tuple>

namespace tarvo::os {

namespace {

using Store = std::map<std::pair<std::string, std::string>, std::string>;

std::mutex& registry_lock() {
    static std::mutex lock;
    return lock;
}

// An empty path means not chosen yet; registry_file fills it in on first use.
std::string& file_slot() {
    static std::string path;
    return path;
}

// After escaping, no field holds a raw tab or line break, so the tabs and newlines that save adds
// are the only separators. The backslash is escaped too, which keeps a literal backslash followed
// by t distinct from a tab.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

bool unescape(const std::string& text, std::string* out) {
    out->clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            *out += text[i];
            continue;
        }
        // A lone backslash at the end, like an unknown escape below, makes the field invalid.
        if (++i == text.size())
            return false;
        switch (text[i]) {
        case '\\':
            *out += '\\';
            break;
        case 't':
            *out += '\t';
            break;
        case 'n':
            *out += '\n';
            break;
        case 'r':
            *out += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

// False when the file exists but cannot be read: a write must then not replace it with a
// store that lacks every value it holds.
bool load(const std::string& path, Store* store) {
    std::ifstream in(path, std::ios::binary);
    // A store that does not exist yet counts as loaded and empty, so the first write can create
    // it.
    if (!in)
        return !path_exists(path);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t a = line.find('\t');
        // For "k", tab, "n", tab, "v", a is 1 and b is 3: the name is the one character from index
        // 2. With no first tab, b takes npos as well and the line is skipped.
        const std::size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos)
            continue;
        std::string key, name, value;
        if (unescape(line.substr(0, a), &key) && unescape(line.substr(a + 1, b - a - 1), &name) &&
            unescape(line.substr(b + 1), &value))
            (*store)[{key, name}] = value;
    }
    // Reaching the end of the file sets eof and fail but not bad, so only a real read error gives
    // false.
    return !in.bad();
}

bool save(const std::string& path, const Store& store) {
    const std::size_t slash = path.rfind('/');
    // A slash at index 0 means the file lies in the root, which needs no creating.
    if (slash != std::string::npos && slash > 0) {
        // The store's own folder; the folders above it are the system's.
        const std::string folder = path.substr(0, slash);
        if (!is_directory(folder))
            create_directory(folder);
    }
    std::string text;
    for (const auto& [k, value] : store)
        text += escape(k.first) + '\t' + escape(k.second) + '\t' + escape(value) + '\n';
    // Written in full and on the device before it takes the store's place.
    return write_file_safely(path, text.data(), text.size());
}

} // namespace

void set_registry_file(const std::string& path) {
    std::lock_guard<std::mutex> guard(registry_lock());
    file_slot() = path;
}

const std::string& registry_file() {
    std::string& path = file_slot();
    // Worked out once and then kept, so later changes to the environment do not move the store.
    // Setting an empty path makes the next call work it out again.
    if (path.empty()) {
        const std::string folder = user_data_directory(true);
        path = (folder.empty() ? std::string(".") : folder) + "/tarvo/registry.txt";
    }
    return path;
}

bool registry_write_string(const std::string& key, const std::string& name,
                           const std::string& value) {
    std::lock_guard<std::mutex> guard(registry_lock());
    // registry_file takes no lock itself; the mutex is not recursive and is already held here.
    const std::string path = registry_file();
    Store store;
    if (!load(path, &store))
        return false;
    store[{key, name}] = value;
    return save(path, store);
}

bool registry_read_string(const std::string& key, const std::string& name, std::string* out) {
    std::lock_guard<std::mutex> guard(registry_lock());
    Store store;
    load(registry_file(), &store);
    auto it = store.find({key, name});
    // A missing value leaves *out untouched, so the caller may preset a default.
    if (it == store.end())
        return false;
    *out = it->second;
    return true;
}

bool registry_erase(const std::string& key, const std::string& name) {
    std::lock_guard<std::mutex> guard(registry_lock());
    const std::string path = registry_file();
    Store store;
    // erase returns the number removed: 0 for an absent value gives false, and the file is not
    // rewritten.
    if (!load(path, &store) || !store.erase({key, name}))
        return false;
    return save(path, store);
}

} // namespace tarvo::os

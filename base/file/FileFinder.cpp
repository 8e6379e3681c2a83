/*
 * Lists the folder once, when the finder is made; iterators then walk that stored listing and skip
 * entries of unwanted kinds. Finder and iterators share ownership of the listing, so an iterator
 * can outlive its finder.
 */
#include "base/file/FileFinder.h"

#include "base/util/Path.h"
#include "platform/os/Files.h"

namespace tarvo {

struct FileFinder::iterator::Search {
    std::vector<os::DirEntry> entries;
};

std::string FileFinder::Entry::path() const {
    return join_path(folder, name);
}

FileFinder::FileFinder(std::string pattern, unsigned flags)
    : m_pattern(std::move(pattern)), m_flags(flags) {
    const PathParts<char> parts = split_path(m_pattern);
    const std::string_view folder = parts.folder;
    const std::string_view wildcard =
        std::string_view(m_pattern).substr(parts.name.data() - m_pattern.data());
    auto search = std::make_shared<iterator::Search>();
    // A failed listing and an empty one both leave m_search null, which makes begin equal to end.
    if (os::list_directory(folder, wildcard, &search->entries) && !search->entries.empty())
        m_search = std::move(search);
}

FileFinder::~FileFinder() = default;

FileFinder::iterator FileFinder::begin() const {
    if (!m_search)
        return end();
    return iterator(m_search, std::string(split_path(m_pattern).folder), m_flags);
}

FileFinder::iterator::iterator(std::shared_ptr<const Search> search, std::string folder,
                               unsigned flags)
    : m_search(std::move(search)), m_folder(std::move(folder)), m_flags(flags), m_valid(true) {
    settle();
}

FileFinder::iterator& FileFinder::iterator::operator++() {
    // Past the end the listing is already released, so settle must not run again.
    if (m_valid) {
        ++m_index;
        settle();
    }
    return *this;
}

// Stays on the current entry if it matches, which is why the constructor calls it without
// advancing first.
void FileFinder::iterator::settle() {
    for (; m_index < m_search->entries.size(); ++m_index) {
        const os::DirEntry& found = m_search->entries[m_index];
        const bool directory = (found.attributes & os::attr_directory) != 0;
        if (directory ? (m_flags & directories) : (m_flags & files)) {
            m_entry.attributes = found.attributes;
            m_entry.folder = m_folder;
            m_entry.name = found.name;
            return;
        }
    }
    // Iterators compare by this flag alone, so clearing it is what makes the walk equal end().
    m_valid = false;
    m_search.reset();
}

} // namespace tarvo

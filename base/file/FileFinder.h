#pragma once
// The entries of a folder that match a wildcard pattern ("folder/*.*", "data\\*.xml"),
// filtered by kind. "." and ".." are entries like any other.
#include <memory>
#include <string>
#include <vector>

namespace tarvo {

class FileFinder {
public:
    enum Flags : unsigned { directories = 1, files = 2 };

    struct Entry {
        unsigned attributes =
            0; // archive 1, hidden 2, read-only 4, directory 8, system 16, link 1024
        std::string folder;
        std::string name;
        // The folder and the name joined.
        std::string path() const;
    };

    class iterator {
    public:
        const Entry& operator*() const { return m_entry; }
        const Entry* operator->() const { return &m_entry; }
        iterator& operator++();
        bool operator!=(const iterator& other) const { return m_valid != other.m_valid; }
        bool operator==(const iterator& other) const { return m_valid == other.m_valid; }

    private:
        friend class FileFinder;
        struct Search;
        iterator() = default;
        iterator(std::shared_ptr<const Search> search, std::string folder, unsigned flags);
        void settle();

        std::shared_ptr<const Search> m_search;
        std::size_t m_index = 0;
        std::string m_folder;
        unsigned m_flags = 0;
        Entry m_entry;
        bool m_valid = false;
    };

    FileFinder(std::string pattern, unsigned flags);
    ~FileFinder();

    iterator begin() const;
    iterator end() const { return iterator(); }

private:
    std::string m_pattern;
    unsigned m_flags;
    std::shared_ptr<const iterator::Search> m_search; // none when the search found nothing
};

} // namespace tarvo

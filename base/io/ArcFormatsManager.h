#pragma once
// Opens named resources for reading. No archive format is registered, so every name opens a
// plain file (through the file layer, which resolves case and separators).
#include <memory>
#include <streambuf>

class ArcFormatsManager {
public:
    static ArcFormatsManager& instance();
    ~ArcFormatsManager();

    // A new buffer, or null when the path cannot be opened.
    std::unique_ptr<std::streambuf> open(const char* path);

private:
    ArcFormatsManager();
    struct Impl_;
    std::unique_ptr<Impl_> m_impl;
};

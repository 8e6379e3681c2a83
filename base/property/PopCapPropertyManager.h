#pragma once
// The system's property manager: its tree lives in an XML property file (windows-1251, one
// element per node, the attributes its properties). Repeated elements named with a final "."
// are numbered while loading ("layer.00001") and written under their plain name again.
// Saving goes through "<file>.tmp" and keeps the previous file as "<file>.bak".
#include "base/property/PropertyManager.h"

namespace tarvo::popcap {

namespace xml {
class Document;
}

class PopCapPropertyManager : public properties::PropertyManager {
public:
    PopCapPropertyManager() = default;
    // Saves a changed, bound, writable tree.
    ~PopCapPropertyManager() override;

    // A file that cannot be read leaves the tree empty.
    void load(const std::string& path) override;
    // Opens the path (see PropertyManager::open) with the tree taken from the file already
    // parsed, so a file another reader needed first is not read again.
    void open_parsed(const std::string& path, const xml::Document& parsed);
    // False, with an error record and a message box, when the file could not be written; the
    // live file and its backup then stay as they were.
    bool save(const std::string& path) override;

private:
    const xml::Document* m_parsed = nullptr;
};

// The text up to and including its first "." ("layer.00002" gives "layer.").
std::string truncate_after_first_dot(const std::string& text);

} // namespace tarvo::popcap

// Arbitrary files loaded into a document and saved must read back into the same document:
// the second save of a file equals the first, whatever the input held. The document reads
// common files itself and the rest through the framework parser: either way it must hold the
// tree (and the error) the parser's elements describe.
#include "base/xml/XmlDocument.h"
#include "platform/sexy/xml/XMLParser.h"
#include "tests/base/XmlTreeDump.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string folder() {
    static const std::string dir = [] {
        // Under TMPDIR when set, so that a script can clear what a run leaves.
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvo-xmlfuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern.data());
        return made ? std::string(made) : std::string("/tmp");
    }();
    return dir;
}

// Names are 8-bit text: a character the code page lacks becomes "?", which no XML name may
// hold, so such a document cannot be written back readably. That loss is by design.
bool names_survive(const tarvo::popcap::xml::NodeList& nodes) {
    for (const auto& n : nodes) {
        if (n->name.find('?') != std::string::npos || !names_survive(n->children))
            return false;
        for (const auto& a : n->attributes)
            if (a.name.find('?') != std::string::npos)
                return false;
    }
    return true;
}

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in = folder() + "/in.xml";
    const std::string once = folder() + "/once.xml";
    const std::string twice = folder() + "/twice.xml";
    std::ofstream(in, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    tarvo::popcap::xml::Document doc;
    if (!doc.load(in) || !names_survive(doc))
        return 0;
    // Opened by the name the document gives the file, so that the errors name it alike.
    std::string native = in;
    std::replace(native.begin(), native.end(), '/', '\\');
    Sexy::XMLParser parser;
    if (parser.OpenFile(native) &&
        tarvo::test::dump_xml_document(doc) != tarvo::test::dump_xml_parse(parser))
        std::abort();
    if (!doc.save(once))
        return 0;
    tarvo::popcap::xml::Document again;
    if (!again.load(once) || !again.save(twice))
        std::abort();
    if (read(once) != read(twice))
        std::abort();
    return 0;
}

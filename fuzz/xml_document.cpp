// Arbitrary files loaded into a document and saved must read back into the same document:
// the second save of a file equals the first, whatever the input held. The document reads
// common files itself and the rest through the framework parser: either way it must hold the
// tree (and the error) the parser's elements describe.
#include "fuzz/FuzzFiles.h"

#include "base/xml/XmlDocument.h"
#include "platform/sexy/xml/XMLParser.h"
#include "tests/base/XmlTreeDump.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using tarvo::fuzz::read_file;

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in = tarvo::fuzz::scratch_path("in.xml");
    const std::string once = tarvo::fuzz::scratch_path("once.xml");
    const std::string twice = tarvo::fuzz::scratch_path("twice.xml");
    tarvo::fuzz::write_file(in, data, size);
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
    if (read_file(once) != read_file(twice))
        std::abort();
    return 0;
}

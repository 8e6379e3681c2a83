// Feeds arbitrary bytes to the framework's XML parser: every element stream must end cleanly,
// tags must nest, and every text the parser delivers must survive the writer's escaping.
#include "base/util/XmlEscape.h"
#include "platform/sexy/xml/XMLParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check_round_trip(const std::wstring& text) {
    if (Sexy::XMLDecodeEntities(tarvo::popcap::xml::escape_text(text)) != text)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Sexy::XMLParser parser;
    parser.OpenBuffer(std::string(reinterpret_cast<const char*>(data), size), "fuzz.xml");
    std::vector<std::wstring> open;
    Sexy::XMLElement e;
    while (parser.NextElement(&e)) {
        switch (e.mType) {
        case Sexy::XMLElement::TYPE_START:
            for (const auto& a : e.mAttributes)
                check_round_trip(a.second);
            open.push_back(e.mValue);
            break;
        case Sexy::XMLElement::TYPE_END:
            if (open.empty() || open.back() != e.mValue)
                std::abort();
            open.pop_back();
            break;
        case Sexy::XMLElement::TYPE_TEXT:
            if (open.empty())
                std::abort(); // text outside every element is not delivered by pugixml
            check_round_trip(e.mValue);
            break;
        default:
            break;
        }
    }
    if (parser.HasFailed() && parser.GetErrorText().rfind("fuzz.xml(", 0) != 0)
        std::abort();
    if (!parser.HasFailed() && !open.empty())
        std::abort();
    return 0;
}

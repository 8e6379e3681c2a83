// Feeds arbitrary bytes to the framework's XML parser: every element stream must end cleanly,
// tags must nest, and every text the parser delivers must survive the writer's escaping. A file
// that reads without an error must read the same through pugixml's tree, where a CDATA section
// after its last element (dropped) sends it.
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

// Every element with its section, attributes and line, then the error.
std::vector<std::wstring> events(const std::string& bytes) {
    Sexy::XMLParser parser;
    parser.OpenBuffer(bytes, "fuzz.xml");
    std::vector<std::wstring> out;
    Sexy::XMLElement e;
    while (parser.NextElement(&e)) {
        std::wstring line = std::to_wstring(e.mType) + L"[" + e.mSection + L"]" + e.mValue + L"{" +
                            e.mInstruction + L"}";
        for (const auto& a : e.mAttributes)
            line += a.first + L"=" + a.second + L";";
        out.push_back(line + std::to_wstring(parser.GetCurrentLineNum()));
    }
    const std::string error = parser.GetErrorText();
    out.emplace_back(error.begin(), error.end());
    return out;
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
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bool utf16 =
        size >= 2 && (bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0);
    if (!parser.HasFailed() && !utf16 && events(bytes) != events(bytes + "<![CDATA[]]>"))
        std::abort();
    return 0;
}

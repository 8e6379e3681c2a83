#include "platform/sexy/XMLParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Text outside every element is no part of the document: pugixml keeps a CDATA section there,
// but it must reach no reader, as plain text there does not.
TEST(XmlParser, DeliversNoTextOutsideTheRootElement) {
    Sexy::XMLParser parser;
    parser.OpenBuffer("<![CDATA[x]]>\n<r>t</r>\n<![CDATA[y]]>", "mem.xml");
    std::wstring seen;
    Sexy::XMLElement e;
    while (parser.NextElement(&e))
        seen += std::to_wstring(e.mType) + L":" + e.mValue + L" ";
    EXPECT_EQ(seen, L"1:r 3:t 2:r ");
}

} // namespace

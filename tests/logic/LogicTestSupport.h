#pragma once
// Shared helpers of the logic tests: XML nodes as text, memory streams.
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "base/util/Text.h"
#include "base/xml/XmlDocument.h"

#include <cstring>
#include <memory>
#include <string>

namespace tarvo::test {

// A node and its children as one line of text, attributes in their stored order.
inline std::string node_text(const popcap::xml::Node& node) {
    std::string text = "<" + node.name;
    for (const auto& a : node.attributes)
        text += " " + a.name + "=" + to_narrow(a.value);
    text += ">";
    for (const auto& child : node.children)
        text += node_text(*child);
    return text + "</" + node.name + ">";
}

inline std::string le32(std::int32_t v) {
    std::string s(4, '\0');
    std::memcpy(&s[0], &v, 4);
    return s;
}

struct MemoryStreams {
    io::MemBuf buffer;
    std::unique_ptr<io::OStream> out = std::make_unique<io::OStream>(&buffer);
    std::unique_ptr<io::IStream> in;

    io::IStream& reader() {
        out.reset();
        in = std::make_unique<io::IStream>(&buffer);
        return *in;
    }
    std::string bytes() const { return std::string(buffer.data(), buffer.size()); }
};

struct ByteStream {
    io::MemBuf buffer;
    std::unique_ptr<io::IStream> in;

    explicit ByteStream(const std::string& bytes) {
        buffer.sputn(bytes.data(), std::streamsize(bytes.size()));
        buffer.pubseekpos(0, std::ios_base::in);
        in = std::make_unique<io::IStream>(&buffer);
    }
    io::IStream& operator*() { return *in; }
};

} // namespace tarvo::test

#pragma once
// Small stored classes for the object stream tests.
#include "base/io/Containers.h"
#include "base/io/CopyContext.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "tests/support/Streams.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <string>
#include <vector>

namespace tarvo::test {

struct Counted {
    static int live;
    Counted() { ++live; }
    Counted(const Counted&) { ++live; }
    ~Counted() { --live; }
};

// A version byte, an int32 and a string.
class Leaf : public io::Object, public Counted {
public:
    Leaf() = default;
    explicit Leaf(std::int32_t value, std::string text = {})
        : value(value), text(std::move(text)) {}
    void write(io::OStream& out) const override {
        io::write_pod1(out, std::uint8_t(1));
        io::write_pod4(out, value);
        out.write_string(text);
    }
    void read(io::IStream& in) override {
        std::uint8_t version = 0;
        io::read_pod1(in, version);
        io::read_pod4(in, value);
        in.read_string(text);
    }
    std::int32_t value = 0;
    std::string text;
};

// A graph node: shared children, a weak parent, a raw link (not owned) and a counted leaf.
class Node : public io::Object, public Counted {
public:
    Node() = default;
    Node(const Node& other)
        : io::Object(other), Counted(other), value(other.value),
          link(static_cast<Node*>(clone_link(other.link))) {}
    void write(io::OStream& out) const override {
        io::write_pod1(out, std::uint8_t(1));
        io::write_pod4(out, value);
        io::write_value(out, children);
        io::write_value(out, parent);
        io::write_object(out, link);
        io::write_value(out, leaf);
    }
    void read(io::IStream& in) override {
        std::uint8_t version = 0;
        io::read_pod1(in, version);
        io::read_pod4(in, value);
        io::read_value(in, children);
        io::read_value(in, parent);
        link = io::read_object<Node>(in);
        io::read_value(in, leaf);
    }
    static io::Object* clone_link(const Node* link);

    std::int32_t value = 0;
    std::vector<boost::shared_ptr<Node>> children;
    boost::weak_ptr<Node> parent;
    Node* link = nullptr;
    Refs<Leaf> leaf;
};

// Reads the bytes a memory stream holds.
inline std::string bytes_of(const io::MemBuf& buffer) {
    return std::string(buffer.data(), buffer.size());
}

// Name record of the current format for a class named the first time.
inline std::string new_class(const std::string& name) {
    return le32(0) + le32(std::int32_t(name.size())) + name;
}

// A memory buffer holding the given bytes.
inline void fill(io::MemBuf& buffer, const std::string& bytes) {
    buffer.sputn(bytes.data(), std::streamsize(bytes.size()));
    buffer.pubseekpos(0, std::ios_base::in);
}

} // namespace tarvo::test

// Byte-exact stream format: header, references, framing, strings and the legacy form.
#include "StreamTestTypes.h"

#include "base/io/IFStream.h"
#include "base/io/OFStream.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace tarvo::test {

int Counted::live = 0;

namespace {
Factory<Leaf> g_leaf_factory("class tarvo::test::Leaf");
Factory<Node> g_node_factory("class tarvo::test::Node");
} // namespace

io::Object* Node::clone_link(const Node* link) {
    return link ? clone_obj(link) : nullptr;
}

namespace {

const std::string leaf_name = "class tarvo::test::Leaf";

std::string leaf_body(std::int32_t value, const std::string& text) {
    return std::string(1, '\x01') + le32(value) + le32(std::int32_t(text.size())) + text;
}

TEST(StreamFormat, FileHeaderIsMagicAndFlags) {
    test::TempFolder dir;
    {
        io::OFStream out((dir / "h.dat").c_str());
        ASSERT_TRUE(out.is_open());
        io::write_pod4(out, std::int32_t(7));
    }
    EXPECT_EQ(dir.read("h.dat"), std::string("tarvo::io::Stream") + le32(2) + le32(7));

    io::IFStream in((dir / "h.dat").c_str());
    EXPECT_EQ(in.header_length(), 21);
    EXPECT_EQ(in.flags() & io::flag_body_lengths, io::flag_body_lengths);
    std::int32_t v = 0;
    io::read_pod4(in, v);
    EXPECT_EQ(v, 7);
    // Offset 0 from the beginning is the first byte after the header; absolute positions count
    // from the start of the file.
    EXPECT_EQ(std::streamoff(in.seekg(0, std::ios_base::beg)), 21);
    EXPECT_EQ(std::streamoff(in.tellg()), 21);
    in.seekg(std::streampos(17));
    io::read_pod4(in, v);
    EXPECT_EQ(v, 2);
}

TEST(StreamFormat, NullObjectIsOneZero) {
    io::MemBuf buffer;
    io::OStream out(&buffer);
    out.write_object(nullptr, "class tarvo::test::Leaf");
    EXPECT_EQ(bytes_of(buffer), le32(0));

    io::IStream in(&buffer);
    EXPECT_EQ(in.read_object(), nullptr);
    EXPECT_TRUE(in.good());
}

TEST(StreamFormat, ObjectWrittenTwiceIsOneBodyThenItsId) {
    Leaf leaf(5, "ab");
    io::MemBuf buffer;
    io::OStream out(&buffer);
    io::write_object(out, &leaf);
    io::write_object(out, &leaf);
    Leaf other(6);
    io::write_object(out, &other);
    const std::string body = leaf_body(5, "ab");
    const std::string expected = le32(2) + new_class(leaf_name) + le32(std::int32_t(body.size())) +
                                 body + le32(2) + le32(3) + le32(1) + le32(9) + leaf_body(6, "");
    EXPECT_EQ(bytes_of(buffer), expected);

    io::IStream in(&buffer);
    Leaf* first = io::read_object<Leaf>(in);
    Leaf* second = io::read_object<Leaf>(in);
    std::unique_ptr<Leaf> third(io::read_object<Leaf>(in));
    std::unique_ptr<Leaf> owner(first);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->value, 5);
    EXPECT_EQ(first->text, "ab");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->value, 6);
}

TEST(StreamFormat, UnsharedObjectReadsFreshEachTime) {
    Leaf leaf(3);
    io::MemBuf buffer;
    io::OStream out(&buffer);
    out.write_object(&leaf, leaf_name.c_str(), true);
    out.write_object(&leaf, leaf_name.c_str(), true);
    io::IStream in(&buffer);
    std::unique_ptr<io::Object> a(in.read_object());
    std::unique_ptr<io::Object> b(in.read_object());
    EXPECT_NE(a, nullptr);
    EXPECT_NE(a.get(), b.get());
}

TEST(StreamFormat, StringOfLengthMinusOneReadsEmpty) {
    io::MemBuf buffer;
    fill(buffer, le32(-1) + le32(3) + "xyz");
    io::IStream in(&buffer);
    std::string s = "old";
    in.read_string(s);
    EXPECT_EQ(s, "");
    in.read_string(s);
    EXPECT_EQ(s, "xyz");
    EXPECT_TRUE(in.good());
}

TEST(StreamFormat, WideStringsAreUtf16Le) {
    io::MemBuf buffer;
    io::OStream out(&buffer);
    out.write_wstring(std::wstring(L"A\u0416\U0001F600"));
    EXPECT_EQ(bytes_of(buffer), le32(4) + std::string("A\0\x16\x04\x3d\xd8\x00\xde", 8));
    io::IStream in(&buffer);
    std::wstring w;
    in.read_wstring(w);
    EXPECT_EQ(w, std::wstring(L"A\u0416\U0001F600"));
}

TEST(StreamFormat, ContainerCountMarkerIsFollowedByTheCount) {
    const std::string marked = le32(-2) + le32(2) + le32(10) + le32(11) + le32(20) + le32(21);
    {
        io::MemBuf buffer;
        fill(buffer, marked);
        io::IStream in(&buffer);
        std::map<std::int32_t, std::int32_t> m;
        io::read_value(in, m);
        EXPECT_TRUE(in.good());
        EXPECT_EQ(m, (std::map<std::int32_t, std::int32_t>{{10, 11}, {20, 21}}));
    }
    {
        io::MemBuf buffer;
        fill(buffer, marked);
        io::IStream in(&buffer);
        std::vector<std::int32_t> v;
        io::read_value(in, v);
        EXPECT_TRUE(in.good());
        EXPECT_EQ(v, (std::vector<std::int32_t>{10, 11}));
    }
}

TEST(StreamFormat, BodyLengthFramesTheBodyInPlace) {
    Leaf leaf(0x01020304, "hello");
    io::MemBuf buffer;
    io::OStream out(&buffer);
    io::write_object(out, &leaf);
    const std::string body = leaf_body(0x01020304, "hello");
    EXPECT_EQ(bytes_of(buffer).substr(4 + 8 + leaf_name.size()),
              le32(std::int32_t(body.size())) + body);
}

TEST(StreamFormat, BodyLengthMismatchFails) {
    // The stored length says one byte more than the body holds.
    const std::string body = leaf_body(1, "");
    io::MemBuf buffer;
    fill(buffer,
         le32(2) + new_class(leaf_name) + le32(std::int32_t(body.size()) + 1) + body + "pad");
    io::IStream in(&buffer);
    const int before = Counted::live;
    EXPECT_THROW(in.read_object(), io::Failure);
    EXPECT_TRUE(in.bad());
    EXPECT_EQ(Counted::live, before);
}

TEST(StreamFormat, LegacyStreamReadsBack) {
    // No header: new classes are their length and name, known ones 0 and the index; no body
    // lengths.
    test::TempFolder dir;
    dir.write("legacy.dat", le32(2) + le32(std::int32_t(leaf_name.size())) + leaf_name +
                                leaf_body(7, "x") + le32(3) + le32(0) + le32(1) + leaf_body(8, "") +
                                le32(2));
    io::IFStream in((dir / "legacy.dat").c_str());
    EXPECT_EQ(in.header_length(), 0);
    EXPECT_EQ(in.flags() & io::flag_body_lengths, 0);
    std::unique_ptr<Leaf> a(io::read_object<Leaf>(in));
    std::unique_ptr<Leaf> b(io::read_object<Leaf>(in));
    Leaf* again = io::read_object<Leaf>(in);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->value, 7);
    EXPECT_EQ(a->text, "x");
    EXPECT_EQ(b->value, 8);
    EXPECT_EQ(again, a.get());
}

TEST(StreamFormat, HeaderFlagsDecideBodyLengths) {
    test::TempFolder dir;
    // Flags 0: no body lengths; bit 1 is ignored.
    dir.write("f0.dat", std::string("tarvo::io::Stream") + le32(1) + le32(2) +
                            new_class(leaf_name) + leaf_body(4, ""));
    io::IFStream in((dir / "f0.dat").c_str());
    EXPECT_EQ(in.flags() & io::flag_body_lengths, 0);
    std::unique_ptr<Leaf> a(io::read_object<Leaf>(in));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->value, 4);
}

TEST(StreamFormat, OpeningFilesOfOddShapes) {
    test::TempFolder dir;
    // Exactly the first four bytes of the magic: the header read fails.
    dir.write("magic4.dat", "tarv");
    EXPECT_THROW(io::IFStream((dir / "magic4.dat").c_str()), io::Failure);
    // A 4-byte prefix followed by other bytes is a legacy stream from its start.
    dir.write("prefix.dat", std::string("tarvXYZ") + std::string(20, 'q'));
    {
        io::IFStream in((dir / "prefix.dat").c_str());
        EXPECT_EQ(in.header_length(), 0);
        EXPECT_EQ(std::streamoff(in.tellg()), 0);
    }
    // An empty file is an empty legacy stream: the first read fails.
    dir.write("empty.dat", "");
    io::IFStream in((dir / "empty.dat").c_str());
    EXPECT_TRUE(in.good());
    std::int32_t v;
    EXPECT_THROW(io::read_pod4(in, v), io::Failure);
    EXPECT_TRUE(in.eof());
}

TEST(StreamFormat, MissingFileNamesPathAndSystemError) {
    test::TempFolder dir;
    const std::string path = dir / "missing.dat";
    try {
        io::IFStream in(path.c_str());
        FAIL() << "no failure";
    } catch (const io::Failure& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    io::IFStream quiet;
    quiet.open(path.c_str(), mode_in, 0);
    EXPECT_TRUE(quiet.fail());
}

TEST(StreamFormat, FactoryReferencesCountClassesInOrder) {
    Leaf a(1), b(2);
    Node n;
    io::MemBuf buffer;
    io::OStream out(&buffer);
    io::write_object(out, &a);
    io::write_object(out, &n);
    io::write_object(out, &b);
    const std::string bytes = bytes_of(buffer);
    // The second leaf names its class by index 1.
    const std::string tail = le32(4) + le32(1);
    EXPECT_NE(bytes.find(tail), std::string::npos);
}

TEST(StreamFormat, CountedReferenceIsObjectThenCountBlock) {
    // A handle is its object's reference and then its count block, a 4-byte block named "long"
    // whose stored count is 0; "long" takes its place among the class names.
    Refs<Leaf> handle(new Leaf(5));
    Leaf plain(6);
    Node n, m;
    io::MemBuf buffer;
    io::OStream out(&buffer);
    io::write_value(out, handle);
    io::write_value(out, handle);
    io::write_object(out, &plain);
    io::write_object(out, &n);
    io::write_object(out, &m);
    const std::string five = leaf_body(5, ""), six = leaf_body(6, "");
    // Version, value, no children, an empty parent (two zeros), no link, an empty handle.
    const std::string node = std::string(1, '\x01') + le32(0) + le32(0) + le32(0) + le32(0) +
                             le32(0) + le32(0) + le32(0);
    const std::string expected = le32(2) + new_class(leaf_name) + le32(std::int32_t(five.size())) +
                                 five + le32(3) + new_class("long") + le32(4) + le32(0) + le32(2) +
                                 le32(3) + le32(4) + le32(1) + le32(std::int32_t(six.size())) +
                                 six + le32(5) + new_class("class tarvo::test::Node") +
                                 le32(std::int32_t(node.size())) + node + le32(6) + le32(3) +
                                 le32(std::int32_t(node.size())) + node;
    EXPECT_EQ(bytes_of(buffer), expected);
    EXPECT_EQ(handle.refs()->m_uses, 1);

    io::IStream in(&buffer);
    Refs<Leaf> a, b;
    io::read_value(in, a);
    io::read_value(in, b);
    std::unique_ptr<Leaf> c(io::read_object<Leaf>(in));
    std::unique_ptr<Node> d(io::read_object<Node>(in));
    std::unique_ptr<Node> e(io::read_object<Node>(in));
    ASSERT_TRUE(in.good());
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a.refs(), b.refs());
    EXPECT_EQ(a->value, 5);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->value, 6);
    EXPECT_NE(d, nullptr);
    EXPECT_NE(e, nullptr);
}

// A stored class over either kind of counted pointer, both stored under one name: a value and
// the pointers it holds.
template <template <class> class Ptr> class Holder : public io::Object {
public:
    void write(io::OStream& out) const override {
        io::write_pod1(out, std::uint8_t(1));
        io::write_pod4(out, value);
        io::write_value(out, next);
    }
    void read(io::IStream& in) override {
        std::uint8_t version = 0;
        io::read_pod1(in, version);
        io::read_pod4(in, value);
        io::read_value(in, next);
    }
    std::int32_t value = 0;
    std::vector<Ptr<Holder>> next;
};
using BoostHolder = Holder<boost::shared_ptr>;
using RefsHolder = Holder<Refs>;
Factory<BoostHolder> g_boost_holder_factory("class tarvo::test::Holder");
Factory<RefsHolder> g_refs_holder_factory("class tarvo::test::Holder");

// Objects 0..count-1, each holding the pointers `links` names, written as a list of
// pointers by index (-1 null); `between` runs on the stream after the first half.
template <template <class> class Ptr>
std::string write_holders(int count, const std::vector<std::vector<int>>& links,
                          const std::vector<int>& order, void (*between)(io::OStream&)) {
    using H = Holder<Ptr>;
    std::vector<Ptr<H>> objects;
    for (int i = 0; i < count; ++i) {
        objects.push_back(Ptr<H>(new H));
        objects.back()->value = i;
    }
    for (std::size_t i = 0; i < links.size(); ++i)
        for (int to : links[i])
            objects[i]->next.push_back(objects[std::size_t(to)]);
    io::MemBuf buffer;
    {
        io::OStream out(&buffer);
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i == order.size() / 2 && between)
                between(out);
            io::write_value(out, order[i] < 0 ? Ptr<H>() : objects[std::size_t(order[i])]);
        }
        if (Ptr<H> first = objects.empty() ? Ptr<H>() : objects[0])
            io::write_object(out, first.get());
    }
    // Break the cycles the links may make.
    for (auto& object : objects)
        object->next.clear();
    return bytes_of(buffer);
}

TEST(StreamFormat, BoostPointerIsItsCountedReference) {
    // A boost pointer is written as a handle over a count block of its own would be, byte for
    // byte, whatever came before it: the same object again, nesting, cycles, a reset.
    std::vector<std::vector<int>> chain(300);
    std::vector<int> chain_order{0};
    for (int i = 0; i + 1 < 300; ++i) {
        chain[std::size_t(i)] = {i + 1};
        chain_order.push_back((i * 7) % 300);
    }
    chain_order.push_back(-1);
    chain_order.push_back(299);
    struct Case {
        const char* name;
        int count;
        std::vector<std::vector<int>> links;
        std::vector<int> order;
        void (*between)(io::OStream&);
    };
    const Case cases[] = {
        {"twice and null", 2, {}, {0, 0, -1, 1, 0, 1}, nullptr},
        {"cycle", 3, {{1}, {2}, {0}}, {0, 2, 1, 0}, nullptr},
        {"chain that moves the table", 300, chain, chain_order, nullptr},
        {"reset", 2, {{1}}, {0, 1, 0, 1}, [](io::OStream& out) { out.reset(); }},
        {"objects forgotten",
         2,
         {{1}},
         {0, 1, 0, 1},
         [](io::OStream& out) { out.registry().clear_objects(); }},
    };
    for (const Case& c : cases) {
        const std::string boost =
            write_holders<boost::shared_ptr>(c.count, c.links, c.order, c.between);
        EXPECT_EQ(boost, write_holders<Refs>(c.count, c.links, c.order, c.between)) << c.name;
        EXPECT_FALSE(boost.empty()) << c.name;
    }
}

// Collects what is written and cannot tell or change its position.
class AppendOnlyBuf : public std::streambuf {
public:
    std::string bytes;

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        bytes.append(s, std::size_t(n));
        return n;
    }
};

TEST(StreamFormat, BufferThatCannotSeekBack) {
    // The header says so: no body lengths.
    AppendOnlyBuf headed;
    io::OStream with_header(&headed);
    with_header.write_header();
    EXPECT_EQ(headed.bytes, std::string("tarvo::io::Stream") + le32(0));

    // Without the header the placeholder -1 stays and the soft bit is set.
    AppendOnlyBuf plain;
    io::OStream out(&plain);
    Leaf leaf(2);
    EXPECT_THROW(io::write_object(out, &leaf), io::Failure);
    out.clear();
    out.exceptions(io::state_bad | io::state_fail);
    Leaf other(3);
    plain.bytes.clear();
    io::write_object(out, &other);
    EXPECT_EQ(out.rdstate(), io::state_soft);
    EXPECT_EQ(plain.bytes.substr(plain.bytes.size() - 13), le32(-1) + leaf_body(3, ""));
}

TEST(StreamFormat, EmptyClassNameThrows) {
    Leaf a(1);
    io::MemBuf buffer;
    io::OStream out(&buffer);
    EXPECT_THROW(out.write_object(&a, ""), Exception);
}

} // namespace
} // namespace tarvo::test

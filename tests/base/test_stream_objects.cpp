// Object graphs, shared references, unknown classes, factory names and the factory registry.
#include "StreamTestTypes.h"

#include "base/io/StreamRegistry.h"
#include "base/log/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using RoundTrip = MemoryStreams;

TEST(StreamObjects, SharedCyclicGraphKeepsIdentity) {
    // The live count is compared again after the inner scope has closed, so an object leaked or
    // freed twice on the written or the read side shows as a difference.
    const int before = Counted::live;
    {
        auto root = boost::shared_ptr<Node>(new Node);
        root->value = 1;
        auto a = boost::shared_ptr<Node>(new Node);
        auto b = boost::shared_ptr<Node>(new Node);
        a->value = 2;
        b->value = 3;
        // parent is followed through lock(), so it is a weak link. That is why the root read back
        // has a use count of 1 although its children point at it.
        a->parent = root;
        b->parent = root;
        // a is listed twice: the first and third child must come back as one object with two
        // owners, not as two equal copies.
        root->children = {a, b, a};
        // Raw links: a cycle and a self reference.
        a->link = b.get();
        b->link = a.get();
        root->link = root.get();
        Refs<Leaf> leaf(new Leaf(9));
        a->leaf = leaf;
        b->leaf = leaf;

        RoundTrip t;
        io::write_value(*t.out, root);
        boost::shared_ptr<Node> back;
        io::IStream& in = t.reader();
        io::read_value(in, back);
        ASSERT_TRUE(in.good());
        ASSERT_TRUE(back);
        ASSERT_EQ(back->children.size(), 3u);
        EXPECT_EQ(back->children[0], back->children[2]);
        EXPECT_EQ(back->children[0]->value, 2);
        EXPECT_EQ(back->children[1]->value, 3);
        EXPECT_EQ(back->children[0]->parent.lock(), back);
        EXPECT_EQ(back->link, back.get());
        EXPECT_EQ(back->children[0]->link, back->children[1].get());
        EXPECT_EQ(back->children[1]->link, back->children[0].get());
        EXPECT_EQ(back->children[0]->leaf.get(), back->children[1]->leaf.get());
        EXPECT_EQ(back->children[0]->leaf->value, 9);
        // The stream's table owns what was read while the stream lives, so the stream has to go
        // before the counts are checked. With it still there, each boost count below would be one
        // higher.
        t.in.reset();
        // After the stream: the counts are the handles and owners read.
        EXPECT_EQ(back.use_count(), 1);
        EXPECT_EQ(back->children[0].use_count(), 2);
        EXPECT_EQ(back->children[0]->leaf.refs()->m_uses, 2);
        EXPECT_EQ(back->children[0]->leaf.refs()->m_holders, 2);
        back.reset();
        root->children.clear();
        a.reset();
        b.reset();
    }
    EXPECT_EQ(Counted::live, before);
}

TEST(StreamObjects, ThreeBoostPointersShareOneCounter) {
    auto leaf = boost::shared_ptr<Leaf>(new Leaf(4));
    std::vector<boost::shared_ptr<Leaf>> three = {leaf, leaf, leaf};
    RoundTrip t;
    io::write_value(*t.out, three);
    std::vector<boost::shared_ptr<Leaf>> back;
    io::read_value(t.reader(), back);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], back[1]);
    EXPECT_EQ(back[1], back[2]);
    // The stream's table holds one more while it lives.
    EXPECT_EQ(back[0].use_count(), 4);
    t.in.reset();
    EXPECT_EQ(back[0].use_count(), 3);
    // Equal addresses alone would not prove one counter. owner_before orders pointers by their
    // counter, so when neither comes before the other they share it.
    EXPECT_FALSE(back[0].owner_before(back[2]) || back[2].owner_before(back[0]));
}

// Pointers read again join the first one's owner, and each reading still answers to the type
// its reader asks for.
TEST(StreamObjects, PointerMetAgainSharesItsOwnerAndIsTypeChecked) {
    const int before = Counted::live;
    {
        auto leaf = boost::shared_ptr<Leaf>(new Leaf(5));
        RoundTrip t;
        // Four references to one leaf are written: three are read with types the leaf fits, the
        // fourth is left for the wrong type.
        for (int i = 0; i < 4; ++i)
            io::write_value(*t.out, leaf);
        io::IStream& in = t.reader();
        boost::shared_ptr<Leaf> a, b;
        boost::shared_ptr<io::Object> c;
        io::read_value(in, a);
        io::read_value(in, b);
        io::read_value(in, c);
        ASSERT_TRUE(in.good());
        ASSERT_TRUE(a);
        EXPECT_EQ(a, b);
        EXPECT_EQ(c, a);
        EXPECT_EQ(a->value, 5);
        // The leaf already sits in the stream's table by now, but that must not excuse it from the
        // type check.
        boost::shared_ptr<Node> wrong;
        try {
            io::read_value(in, wrong);
            FAIL();
        } catch (const io::Failure& e) {
            EXPECT_NE(std::string(e.what()).find("is not a 'class tarvo::test::Node'"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_FALSE(wrong);
        t.in.reset();
        // a, b and c are the three owners left; the refused read must not have added a fourth.
        EXPECT_EQ(a.use_count(), 3);
    }
    EXPECT_EQ(Counted::live, before);
}

TEST(StreamObjects, HeldCountBlocksGrowGeometrically) {
    constexpr int count = 1000;
    RoundTrip t;
    // The leaf loses its last owner here when the statement ends, so the next one could get the
    // same address. A writer that told objects apart by address without holding them could then
    // take a new leaf for an old one.
    for (int i = 0; i < count; ++i)
        io::write_value(*t.out, boost::shared_ptr<Leaf>(new Leaf(i)));
    io::IStream& in = t.reader();
    std::vector<boost::shared_ptr<Leaf>> back(count);
    int growths = 0;
    std::size_t capacity = 0;
    for (auto& pointer : back) {
        io::read_value(in, pointer);
        const std::size_t now = in.shared_refs().held_capacity();
        // The comparison adds 1 when the capacity differs from that after the previous read. The
        // first allocation counts too, as capacity starts at 0.
        growths += now != capacity;
        capacity = now;
    }
    ASSERT_TRUE(in.good());
    EXPECT_EQ(back.back()->value, count - 1);
    // Doubling needs about log2(1000) = 10 steps; one step per block copies the list each time.
    EXPECT_LE(growths, 20);
}

TEST(StreamObjects, ExpiredWeakPointerReadsExpired) {
    boost::weak_ptr<Leaf> weak;
    {
        auto leaf = boost::shared_ptr<Leaf>(new Leaf(1));
        weak = leaf;
    }
    RoundTrip t;
    io::write_value(*t.out, weak);
    EXPECT_EQ(bytes_of(t.buffer), le32(0) + le32(0));
    boost::weak_ptr<Leaf> back = boost::shared_ptr<Leaf>(new Leaf(2));
    io::read_value(t.reader(), back);
    EXPECT_TRUE(back.expired());
}

TEST(StreamObjects, WeakPointerAloneLivesAsLongAsTheStream) {
    auto leaf = boost::shared_ptr<Leaf>(new Leaf(5));
    boost::weak_ptr<Leaf> weak = leaf;
    RoundTrip t;
    io::write_value(*t.out, weak);
    boost::weak_ptr<Leaf> back;
    // Only the stream's table owns the leaf read here. Code that wants to keep the target of a
    // weak pointer must have an owner of it before the stream ends.
    io::read_value(t.reader(), back);
    ASSERT_FALSE(back.expired());
    EXPECT_EQ(back.lock()->value, 5);
    t.in.reset();
    EXPECT_TRUE(back.expired());
}

TEST(StreamObjects, RefsHandlesShareOneBlock) {
    const int before = Counted::live;
    {
        Refs<Leaf> one(new Leaf(8));
        Refs<Leaf> two = one;
        Refs<Leaf> empty;
        RoundTrip t;
        io::write_value(*t.out, one);
        io::write_value(*t.out, two);
        // The size before the empty handle is written marks where its bytes begin, so substr(used)
        // yields those alone.
        const std::size_t used = t.buffer.size();
        io::write_value(*t.out, empty);
        EXPECT_EQ(bytes_of(t.buffer).substr(used), le32(0) + le32(0));
        // The writer's counts are untouched; the stored count is 0.
        EXPECT_EQ(one.refs()->m_uses, 2);

        Refs<Leaf> a, b, c;
        io::IStream& in = t.reader();
        io::read_value(in, a);
        io::read_value(in, b);
        io::read_value(in, c);
        t.in.reset();
        EXPECT_EQ(a.get(), b.get());
        // Object and block are checked apart: two blocks over one object would each delete it when
        // their own count ran out.
        EXPECT_EQ(a.refs(), b.refs());
        EXPECT_EQ(a.refs()->m_uses, 2);
        EXPECT_EQ(a.refs()->m_holders, 2);
        EXPECT_FALSE(c);
        EXPECT_EQ(c.refs(), nullptr);
    }
    EXPECT_EQ(Counted::live, before);
}

// One object held under two static types (a list of bases, a pointer of the derived class)
// comes back as one object with one owner count, whichever of the two the stream meets first.
TEST(StreamObjects, OneObjectUnderTwoStaticTypesIsOneObject) {
    const int before = Counted::live;
    // The first pointer met makes the owner that the second must join. When the weak pointer comes
    // first, only the stream's table keeps the node alive until base is read.
    for (bool base_first : {true, false}) {
        SCOPED_TRACE(base_first);
        auto node = boost::shared_ptr<Node>(new Node);
        node->value = 4;
        const boost::shared_ptr<io::Object> as_base = node;
        RoundTrip t;
        if (base_first)
            io::write_value(*t.out, as_base);
        io::write_value(*t.out, boost::weak_ptr<Node>(node));
        if (!base_first)
            io::write_value(*t.out, as_base);

        boost::shared_ptr<io::Object> base;
        boost::weak_ptr<Node> derived;
        io::IStream& in = t.reader();
        if (base_first)
            io::read_value(in, base);
        io::read_value(in, derived);
        if (!base_first)
            io::read_value(in, base);
        ASSERT_TRUE(in.good());
        ASSERT_TRUE(base);
        EXPECT_EQ(derived.lock(), base);
        EXPECT_EQ(derived.lock()->value, 4);
        t.in.reset();
        EXPECT_EQ(base.use_count(), 1);
        base.reset();
        EXPECT_TRUE(derived.expired());
    }
    // The same for the system's own handles.
    {
        Refs<Leaf> leaf(new Leaf(3));
        Refs<io::Object> as_base;
        // The base handle takes both the pointer and the count block of leaf; with a block of its
        // own it would delete the leaf a second time.
        as_base.reset(leaf.get(), leaf.refs());
        RoundTrip t;
        io::write_value(*t.out, leaf);
        io::write_value(*t.out, as_base);
        Refs<Leaf> a;
        Refs<io::Object> b;
        io::IStream& in = t.reader();
        io::read_value(in, a);
        io::read_value(in, b);
        ASSERT_TRUE(in.good());
        t.in.reset();
        EXPECT_EQ(b.get(), a.get());
        EXPECT_EQ(b.refs(), a.refs());
        EXPECT_EQ(a.refs()->m_uses, 2);
    }
    EXPECT_EQ(Counted::live, before);
}

TEST(StreamObjects, StoredCountNeverFreesMemory) {
    // A hand-made handle whose stored count is 5: the count read back is that of the handles.
    const std::string leaf_name = "class tarvo::test::Leaf";
    const std::string body = std::string(1, '\x01') + le32(3) + le32(0);
    io::MemBuf buffer;
    // The layout by hand: object number 2, a new class name, the body length 1 + 4 + 4 = 9 and the
    // body, whose 3 is the leaf's value; then object number 3 of class long, with a 4-byte body
    // holding the 5.
    fill(buffer, le32(2) + new_class(leaf_name) + le32(std::int32_t(body.size())) + body + le32(3) +
                     new_class("long") + le32(4) + le32(5));
    const int before = Counted::live;
    {
        Refs<Leaf> handle;
        {
            io::IStream in(&buffer);
            io::read_value(in, handle);
            ASSERT_TRUE(in.good());
        }
        EXPECT_EQ(handle.refs()->m_uses, 1);
        EXPECT_EQ(handle->value, 3);
    }
    // Had the stored 5 been taken over, the end of the one handle would leave 4 and the leaf would
    // stay alive, putting the live count one too high.
    EXPECT_EQ(Counted::live, before);
}

// Written under a name that has no factory. Its body is the four bytes of one number, which a
// reader must step over without being able to make the object.
class Unknown : public io::Object {
public:
    void write(io::OStream& out) const override { io::write_pod4(out, std::int32_t(77)); }
    void read(io::IStream&) override {}
};

TEST(StreamObjects, UnknownClassIsSkippedAndLaterReferencesAreNull) {
    Unknown u;
    Leaf leaf(6);
    io::MemBuf buffer;
    io::OStream out(&buffer);
    // The same object goes in before and after a leaf. The first record is skipped, and the last
    // one refers back to it, so it has to read as null too.
    out.write_object(&u, "class tarvo::test::Unregistered");
    io::write_object(out, &leaf);
    out.write_object(&u, "class tarvo::test::Unregistered");

    {
        io::IStream in(&buffer);
        // Under the stream's default exception mask a skipped object throws; the soft state tells
        // this apart from a broken stream.
        EXPECT_THROW(in.read_object(), io::Failure);
        EXPECT_NE(in.rdstate() & io::state_soft, 0);
    }
    buffer.pubseekpos(0, std::ios_base::in);
    io::IStream in(&buffer);
    // Leaving state_soft out of the mask makes a skip return null instead of throwing, so reading
    // can go on.
    in.exceptions(io::state_bad | io::state_fail);
    EXPECT_EQ(in.read_object(), nullptr);
    EXPECT_EQ(in.rdstate(), io::state_soft);
    // The leaf comes back intact only if the skip stopped exactly at the end of the unknown body.
    std::unique_ptr<Leaf> next(io::read_object<Leaf>(in));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->value, 6);
    EXPECT_EQ(in.read_object(), nullptr);
    EXPECT_TRUE(in.good());
}

TEST(StreamObjects, SkippingIsLogged) {
    test::TempFolder dir;
    dir.write("rules.ini", "[!] =*\n[*] e=* w=* i=*\n");
    testing_reset_log(dir / "rules.ini", dir / "test.log");
    {
        Unknown u;
        io::MemBuf buffer;
        io::OStream out(&buffer);
        out.write_object(&u, "class tarvo::test::Unregistered");
        io::IStream in(&buffer);
        in.exceptions(0);
        EXPECT_EQ(in.read_object(), nullptr);
    }
    const std::string log = dir.read("test.log");
    testing_reset_log(dir / "none.ini", dir / "none/none.log");
    EXPECT_NE(log.find("[tarvo.io] warning: `class tarvo::test::Unregistered' factory not found.\n"
                       "[tarvo.io] warning: Object skipped.\n"),
              std::string::npos)
        << log;
}

TEST(StreamObjects, UnknownClassInLegacyStreamFails) {
    io::MemBuf buffer;
    // Here the name's length, 5, follows the object number directly, without the zero index that
    // announces a new class in the other streams.
    fill(buffer, le32(2) + le32(5) + "zzzzz" + le32(1));
    io::IStream in(&buffer);
    in.set_registry(nullptr);
    io::Registry1 legacy;
    in.set_registry(&legacy);
    in.flags(0);
    in.exceptions(0);
    EXPECT_EQ(in.read_object(), nullptr);
    // Null alone could also mean a skipped object; fail() shows that this one ended in a hard
    // failure.
    EXPECT_TRUE(in.fail());
}

// Reads one object and returns the failure's message, or an empty string when nothing was thrown.
// Bytes after the first object are not reached, and an object that does get read is deleted again.
std::string failure_of(const std::string& bytes, io::Registry* registry = nullptr) {
    io::MemBuf buffer;
    fill(buffer, bytes);
    io::IStream in(&buffer, registry);
    try {
        std::unique_ptr<io::Object> o(in.read_object());
    } catch (const io::Failure& e) {
        return e.what();
    }
    return "";
}

TEST(StreamObjects, FactoryNameLengths) {
    const std::string body = std::string(1, '\x01') + le32(0) + le32(0);
    // 4096 is accepted (an unknown name of that length is skipped, not rejected).
    const std::string long_name(4096, 'n');
    // An unknown class still throws under the default mask, so the message is not empty; it just
    // must not complain of the length.
    EXPECT_EQ(failure_of(le32(2) + new_class(long_name) + le32(9) + body).find("Invalid"),
              std::string::npos);
    for (std::int32_t n : {4097, 0, -1}) {
        // For 0 and -1 no letters are appended. Without the test on n, -1 converted to a size
        // would ask for an enormous string.
        const std::string what =
            failure_of(le32(2) + le32(0) + le32(n) + std::string(n > 0 ? n : 0, 'n'));
        EXPECT_NE(what.find("Invalid factory name length (" + std::to_string(n) + ")."),
                  std::string::npos)
            << what;
    }
}

TEST(StreamObjects, InvalidFactoryIndexNamesIndexAndCount) {
    const std::string leaf_name = "class tarvo::test::Leaf";
    const std::string body = std::string(1, '\x01') + le32(0) + le32(0);
    // The second object's bad factory index goes unnoticed here, because failure_of stops after
    // the first object.
    const std::string what = failure_of(le32(2) + new_class(leaf_name) + le32(9) + body + le32(3) +
                                        le32(2) + le32(9) + body);
    EXPECT_EQ(what, "");
    io::MemBuf buffer;
    // Object 3 asks for factory index 2 when only one name has been loaded. The first read must
    // succeed, since it loads the factory that the message counts.
    fill(buffer, le32(2) + new_class(leaf_name) + le32(9) + body + le32(3) + le32(2));
    io::IStream in(&buffer);
    std::unique_ptr<io::Object> first(in.read_object());
    try {
        in.read_object();
        FAIL();
    } catch (const io::Failure& e) {
        EXPECT_NE(std::string(e.what()).find("Invalid factory id (2) while loading object. There "
                                             "are 1 factories loaded at this time."),
                  std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("class tarvo::io::MemBuf"), std::string::npos);
    }
}

TEST(StreamObjects, NameShortening) {
    struct Case {
        const char* from;
        const char* to;
        bool changed;
    };
    // A long part is replaced wherever it stands, as in the first case, where one of the two lies
    // inside the template argument. The last name is short already and must report no change.
    const Case cases[] = {
        {"class tarvo::graphics::LinearInterpolator<struct tarvo::graphics::LinearKey<float> >",
         "class tarvo::g::LinearInterpolator<struct tarvo::g::LinearKey<float> >", true},
        {"class tarvo::windows::graphics::X", "class tarvo::win::g::X", true},
        {"class tarvo::mathematics::scene_graph::direct3d::Y", "class tarvo::math::sg::d3d::Y",
         true},
        {"class tarvo::g::Z", "class tarvo::g::Z", false},
    };
    for (const Case& c : cases) {
        std::string name = c.from;
        EXPECT_EQ(shorten_factory_name(name), c.changed) << c.from;
        EXPECT_EQ(name, c.to);
    }
}

TEST(StreamObjects, LongNamespaceStreamsFindTodaysFactory) {
    Factory<Leaf> factory("class tarvo::g::LinearInterpolator<struct tarvo::g::LinearKey<float> >");
    // Only the short form is registered, so this lookup succeeds only if graphics is turned into g
    // in both places.
    EXPECT_EQ(find_factory("class tarvo::graphics::LinearInterpolator<struct "
                           "tarvo::graphics::LinearKey<float> >"),
              &factory);
    EXPECT_EQ(find_factory("class tarvo::graphics::Nothing"), nullptr);
    EXPECT_EQ(find_factory("class tarvo::Nothing"), nullptr);
}

TEST(StreamObjects, NewerFactoryHidesOlderOne) {
    // A factory is registered from its construction to its destruction. The newer one hides the
    // older without replacing it, so the older is found again afterwards.
    auto older = std::make_unique<Factory<Leaf>>("class tarvo::test::Twice");
    auto newer = std::make_unique<Factory<Leaf>>("class tarvo::test::Twice");
    EXPECT_EQ(find_factory("class tarvo::test::Twice"), newer.get());
    newer.reset();
    EXPECT_EQ(find_factory("class tarvo::test::Twice"), older.get());
    older.reset();
    EXPECT_EQ(find_factory("class tarvo::test::Twice"), nullptr);
    // Leaf's own stored name is still the registered one.
    Leaf leaf;
    EXPECT_STREQ(class_name_of(leaf), "class tarvo::test::Leaf");
}

TEST(StreamObjects, ObjectOfAnotherClassIsRejected) {
    Leaf leaf(1);
    RoundTrip t;
    io::write_object(*t.out, &leaf);
    io::write_object(*t.out, &leaf);
    io::IStream& in = t.reader();
    // Taken after leaf is made, so an equal count at the end means that the object built and then
    // refused was deleted by the reader.
    const int before = Counted::live;
    try {
        io::read_object<Node>(in);
        FAIL();
    } catch (const io::Failure& e) {
        EXPECT_NE(std::string(e.what()).find("Object of class 'class tarvo::test::Leaf' is not a "
                                             "'class tarvo::test::Node'."),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Counted::live, before);
}

TEST(StreamObjects, CloneKeepsSharingAndCycles) {
    const int before = Counted::live;
    {
        Node a, b;
        a.link = &b;
        b.link = &a;
        std::unique_ptr<Node> copy(clone(&a));
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy->link, nullptr);
        EXPECT_NE(copy->link, &b);
        EXPECT_EQ(copy->link->link, copy.get());
        // link is a raw pointer that owns nothing, so the second node of the copy has to be
        // deleted by hand; the unique_ptr frees only the first.
        delete copy->link;
    }
    EXPECT_EQ(Counted::live, before);
    Unknown u;
    EXPECT_THROW(clone_obj(&u), FactoryExc);
}

} // namespace
} // namespace tarvo::test

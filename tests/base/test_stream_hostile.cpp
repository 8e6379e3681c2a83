// Damaged and hostile input: lengths and counts beyond the data, identifiers of the wrong
// kind, and count blocks that do not fit their objects.
#include "StreamTestTypes.h"

#include "base/io/Allocator.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace tarvo::test {
namespace {

const std::string leaf_name = "class tarvo::test::Leaf";
const std::string leaf_body = std::string(1, '\x01') + le32(1) + le32(0);

std::string leaf_record(std::int32_t id) {
    return le32(id) + new_class(leaf_name) + le32(std::int32_t(leaf_body.size())) + leaf_body;
}

template <class Read> std::string failure_reading(const std::string& bytes, Read read) {
    io::MemBuf buffer;
    fill(buffer, bytes);
    io::IStream in(&buffer);
    try {
        read(in);
    } catch (const io::Failure& e) {
        return e.what();
    }
    return "";
}

TEST(StreamHostile, LengthsBeyondTheDataFailBeforeAllocating) {
    struct Case {
        std::string bytes;
        std::function<void(io::IStream&)> read;
        const char* message;
    };
    const std::vector<Case> cases = {
        {le32(0x7FFFFFFF) + "abc",
         [](io::IStream& in) {
             std::string s;
             in.read_string(s);
         },
         "String length 2147483647 exceeds the 3 bytes left in the stream."},
        {le32(-7),
         [](io::IStream& in) {
             std::string s;
             in.read_string(s);
         },
         "Invalid String length (-7)."},
        {le32(0x40000000) + "ab",
         [](io::IStream& in) {
             std::wstring s;
             in.read_wstring(s);
         },
         "Wide string length 1073741824 exceeds the 2 bytes left"},
        {le32(1000000) + le32(1),
         [](io::IStream& in) {
             std::vector<std::int32_t> v;
             io::read_value(in, v);
         },
         "Element count 1000000 exceeds the 4 bytes left"},
        {le32(-2) + le32(500) + le32(1),
         [](io::IStream& in) {
             std::vector<std::string> v;
             io::read_string_vector(in, v);
         },
         "Element count 500 exceeds the 4 bytes left"},
        {le32(300) + le32(1),
         [](io::IStream& in) {
             std::map<std::int32_t, std::int32_t> m;
             io::read_value(in, m);
         },
         "Element count 300 exceeds the 4 bytes left"},
        {le32(2) + new_class("long") + le32(0x7FFFFFF0) + "x",
         [](io::IStream& in) { in.read_shared_buffer(); },
         "Memory block size 2147483632 exceeds the 1 bytes left"},
    };
    for (const Case& c : cases) {
        const std::string what = failure_reading(c.bytes, c.read);
        EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
}

TEST(StreamHostile, IdentifierOfAnotherKind) {
    // An object's identifier used as a count block, and a block's used as an object.
    std::string what = failure_reading(leaf_record(2) + le32(2), [](io::IStream& in) {
        std::unique_ptr<io::Object> o(in.read_object());
        in.read_shared_buffer();
    });
    EXPECT_NE(what.find("Memory block reference names data of another kind."), std::string::npos)
        << what;
    what = failure_reading(le32(5) + new_class("long") + le32(2) + "zz" + le32(5),
                           [](io::IStream& in) {
                               void* block = in.read_shared_buffer();
                               struct Free {
                                   void* p;
                                   ~Free() { Allocator::deallocate(p); }
                               } free_it{block};
                               in.read_object();
                           });
    EXPECT_NE(what.find("Object reference names a memory block."), std::string::npos) << what;
}

TEST(StreamHostile, BlockNamedByAClassFactoryIsNotMadeByIt) {
    // The stream names a stored class for a raw block: the block comes from the allocator.
    io::MemBuf buffer;
    fill(buffer, le32(2) + new_class(leaf_name) + le32(64) + std::string(64, 'A'));
    io::IStream in(&buffer);
    void* block = in.read_shared_buffer();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(static_cast<char*>(block)[63], 'A');
    Allocator::deallocate(block);
}

TEST(StreamHostile, CountBlockOfAnotherSizeOrObject) {
    const int before = Counted::live;
    {
        // A block of 8 bytes where a count block has 4.
        std::string what = failure_reading(leaf_record(2) + le32(3) + new_class("long") + le32(8) +
                                               le32(0) + le32(0),
                                           [](io::IStream& in) {
                                               Refs<Leaf> h;
                                               io::read_value(in, h);
                                           });
        EXPECT_NE(what.find("Memory block size does not fit its class."), std::string::npos)
            << what;
        // Two objects sharing one count block would be deleted through each other.
        what = failure_reading(leaf_record(2) + le32(3) + new_class("long") + le32(4) + le32(0) +
                                   le32(4) + le32(1) + le32(std::int32_t(leaf_body.size())) +
                                   leaf_body + le32(3),
                               [](io::IStream& in) {
                                   Refs<Leaf> a, b;
                                   io::read_value(in, a);
                                   io::read_value(in, b);
                               });
        EXPECT_NE(what.find("count block belongs to another object"), std::string::npos) << what;
        // One object with two count blocks would be deleted twice.
        what = failure_reading(leaf_record(2) + le32(3) + new_class("long") + le32(4) + le32(0) +
                                   le32(2) + le32(4) + le32(1) + le32(4) + le32(0),
                               [](io::IStream& in) {
                                   Refs<Leaf> a, b;
                                   io::read_value(in, a);
                                   io::read_value(in, b);
                               });
        EXPECT_NE(what.find("second count block"), std::string::npos) << what;
        // An object without a count block.
        what = failure_reading(leaf_record(2) + le32(0), [](io::IStream& in) {
            Refs<Leaf> a;
            io::read_value(in, a);
        });
        EXPECT_NE(what.find("without its count block"), std::string::npos) << what;
    }
    EXPECT_EQ(Counted::live, before);
}

// A pair of back-references read again must still name the object's own count block.
TEST(StreamHostile, PairMetAgainWithAnotherObjectsBlock) {
    const int before = Counted::live;
    {
        const std::string count_block = le32(4) + le32(0);
        // Leaf 2 with block 3, read twice; leaf 4 with block 5; then leaf 2 with block 5.
        const std::string bytes = leaf_record(2) + le32(3) + new_class("long") + count_block +
                                  le32(2) + le32(3) + leaf_record(4) + le32(5) + le32(2) +
                                  count_block + le32(2) + le32(5);
        std::vector<boost::shared_ptr<Leaf>> read;
        const std::string what = failure_reading(bytes, [&](io::IStream& in) {
            for (int i = 0; i < 4; ++i) {
                read.emplace_back();
                io::read_value(in, read.back());
            }
        });
        EXPECT_NE(what.find("count block belongs to another object"), std::string::npos) << what;
        ASSERT_EQ(read.size(), 4u);
        EXPECT_EQ(read[0], read[1]);
        ASSERT_TRUE(read[2]);
        EXPECT_NE(read[2], read[0]);
        EXPECT_FALSE(read[3]);
    }
    EXPECT_EQ(Counted::live, before);
}

TEST(StreamHostile, PairsOfFarIdentifiersAreStillOneObject) {
    const int before = Counted::live;
    {
        // Identifiers far beyond those read so far, as no writer hands out, then the pair
        // again, under and after the stream's first identifiers.
        const std::string count_block = le32(4) + le32(0);
        const std::string bytes = leaf_record(2) + le32(3) + new_class("long") + count_block +
                                  leaf_record(1 << 30) + le32((1 << 30) + 1) + le32(2) +
                                  count_block + le32(1 << 30) + le32((1 << 30) + 1) + le32(2) +
                                  le32(3);
        std::vector<boost::shared_ptr<Leaf>> read(4);
        {
            io::MemBuf buffer;
            fill(buffer, bytes);
            io::IStream in(&buffer);
            for (auto& pointer : read)
                io::read_value(in, pointer);
            ASSERT_TRUE(in.good());
        }
        ASSERT_TRUE(read[0] && read[1]);
        EXPECT_NE(read[0], read[1]);
        EXPECT_EQ(read[2], read[1]);
        EXPECT_EQ(read[3], read[0]);
        EXPECT_EQ(read[0].use_count(), 2);
    }
    EXPECT_EQ(Counted::live, before);
}

TEST(StreamHostile, IdentifierGivenOtherDataStartsANewGeneration) {
    // Readers keep identifiers while the generation holds: one that names other data
    // must end it, as taking an identifier back does.
    io::Registry2 registry;
    int first = 0, second = 0, other = 0;
    registry.register_object(&first, 7, io::object_kind());
    const std::uint64_t generation = registry.generation();
    registry.register_object(&other, 8, io::object_kind());
    EXPECT_EQ(registry.generation(), generation);
    registry.register_object(&second, 7, io::object_kind());
    EXPECT_NE(registry.generation(), generation);
    io::ReferencePair pair;
    ASSERT_TRUE(registry.find_read(7, pair));
    EXPECT_EQ(pair.object, &second);
}

TEST(StreamHostile, CountBlockOfANullObjectStaysWithNullObjects) {
    // A count block first read with a null object may come again with a null object only.
    const std::string objectless_block = le32(0) + le32(2) + new_class("long") + le32(4) + le32(0);
    const auto read_two = [](io::IStream& in) {
        Refs<Leaf> a, b;
        io::read_value(in, a);
        io::read_value(in, b);
    };
    {
        io::MemBuf buffer;
        fill(buffer, objectless_block + le32(0) + le32(2));
        io::IStream in(&buffer);
        read_two(in);
        EXPECT_TRUE(in.good());
    }
    const std::string cases[] = {
        // An object's block named with a null object.
        leaf_record(2) + le32(3) + new_class("long") + le32(4) + le32(0) + le32(0) + le32(3),
        // A null object's block named with an object.
        objectless_block + leaf_record(3) + le32(2),
    };
    for (const std::string& bytes : cases) {
        const std::string what = failure_reading(bytes, read_two);
        EXPECT_NE(what.find("count block belongs to another object"), std::string::npos) << what;
    }
}

TEST(StreamHostile, CountBlockCutShortFreesItsObjectOnce) {
    // A buffer that cannot tell what remains: the stream ends one byte into the stored count,
    // which then holds a 1. The fresh object is freed once, by the handle's give-up only.
    const int before = Counted::live;
    for (int mask : {io::default_exception_mask, 0}) {
        std::stringbuf buffer(leaf_record(2) + le32(3) + new_class("long") + le32(4) + "\x01");
        io::IStream in(&buffer);
        in.exceptions(mask);
        Refs<Leaf> h;
        if (mask)
            EXPECT_THROW(io::read_value(in, h), io::Failure);
        else
            io::read_value(in, h);
        EXPECT_TRUE(in.fail());
        EXPECT_FALSE(h);
    }
    EXPECT_EQ(Counted::live, before);
}

TEST(StreamHostile, ObjectThatFailsInsideItsBodyIsFreedOnce) {
    // A node whose child takes it as its weak parent (a shared owner now), then the data ends:
    // the child is freed by its factory, the node by its shared owner only.
    const std::string node_name = "class tarvo::test::Node";
    const int before = Counted::live;
    const std::string bytes = le32(2) + new_class(node_name) + le32(200) + std::string(1, '\x01') +
                              le32(1) + le32(1) + le32(3) + le32(1) + le32(200) +
                              std::string(1, '\x01') + le32(2) + le32(0) + le32(2) + le32(4) +
                              new_class("long") + le32(4) + le32(0);
    const std::string what = failure_reading(bytes, [](io::IStream& in) {
        boost::shared_ptr<Node> n;
        io::read_value(in, n);
    });
    EXPECT_NE(what.find("i/o error"), std::string::npos) << what;
    EXPECT_EQ(Counted::live, before);
}

TEST(StreamHostile, DeepNestingFailsInsteadOfOverflowingTheStack) {
    const int before = Counted::live;
    for (int depth : {io::IStream::max_object_depth, io::IStream::max_object_depth + 1}) {
        // A chain of nodes, each the only child of the one before.
        auto root = boost::shared_ptr<Node>(new Node);
        Node* last = root.get();
        for (int i = 1; i < depth; ++i) {
            last->children.push_back(boost::shared_ptr<Node>(new Node));
            last = last->children.back().get();
        }
        io::MemBuf buffer;
        {
            io::OStream out(&buffer);
            io::write_value(out, root);
        }
        // Taken apart from the end: destroying a long chain at once would recurse as deeply.
        auto unlink = [](boost::shared_ptr<Node> node) {
            std::vector<boost::shared_ptr<Node>> chain;
            while (node) {
                chain.push_back(node);
                node = node->children.empty() ? nullptr : node->children[0];
            }
            for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                (*it)->children.clear();
        };
        unlink(root);
        boost::shared_ptr<Node> back;
        std::string what;
        {
            io::IStream in(&buffer);
            try {
                io::read_value(in, back);
            } catch (const io::Failure& e) {
                what = e.what();
            }
        }
        if (depth <= io::IStream::max_object_depth) {
            EXPECT_EQ(what, "");
            EXPECT_TRUE(back);
        } else {
            EXPECT_NE(what.find("Objects are nested too deeply."), std::string::npos) << what;
        }
        unlink(back);
    }
    EXPECT_EQ(Counted::live, before);
}

} // namespace
} // namespace tarvo::test

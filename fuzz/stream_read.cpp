// Reads object graphs from arbitrary bytes in a memory stream: shared, weak and counted
// references, raw links, containers and raw blocks. Every object of the target's own classes is
// tracked, so that after each input the graph is taken apart (cycles included) and whatever
// the stream left without an owner is freed: what remains for the leak checker is the
// stream layer's own memory.
#include "base/io/Allocator.h"
#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/FileBuf.h"
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace tarvo::fuzz {

class Tracked;
// A function-local static is built on first use, so registration works however early the first
// tracked object appears. The set holds bare addresses and owns nothing: constructors add, the
// destructor removes, so an address found here belongs to an object that still exists.
std::set<Tracked*>& live() {
    static std::set<Tracked*> objects;
    return objects;
}

class Tracked : public io::Object {
public:
    Tracked() { live().insert(this); }
    // Copies must register too, since the implicit copy constructor would leave them out of live()
    // and take_apart() could not find them.
    Tracked(const Tracked&) : io::Object() { live().insert(this); }
    ~Tracked() override { live().erase(this); }
    // Lets go of every reference the object holds; may delete this object.
    virtual void drop() = 0;
    // True while the object owns a reference that could keep another object alive. take_apart()
    // repeats until this is false everywhere, so drop() must make it false or that loop would not
    // end.
    virtual bool holds() const = 0;
};

class Leaf : public Tracked {
public:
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
        // write() emits version 1, so wide is read only when the version byte is 2 or more. The
        // byte starts as 0, so a failed read of it does not take this branch.
        if (version > 1)
            in.read_wstring(wide);
    }
    void drop() override {}
    bool holds() const override { return false; }

    std::int32_t value = 0;
    std::string text;
    std::wstring wide;
};

class Node : public Tracked {
public:
    void write(io::OStream& out) const override {
        io::write_pod1(out, std::uint8_t(1));
        io::write_value(out, value);
        io::write_value(out, children);
        io::write_value(out, parent);
        io::write_object(out, link);
        io::write_value(out, leaf);
        io::write_value(out, names);
        io::write_value(out, leaves);
    }
    // Fields come in exactly the order write() puts them out. The version is not looked at, but
    // its byte must be consumed or every later field would be read one byte off.
    void read(io::IStream& in) override {
        std::uint8_t version = 0;
        io::read_pod1(in, version);
        io::read_value(in, value);
        io::read_value(in, children);
        io::read_value(in, parent);
        // A raw pointer that holds() does not count. A node reachable only through such links has
        // no owner and is deleted by the last loop of take_apart().
        link = io::read_object<Node>(in);
        io::read_value(in, leaf);
        io::read_value(in, names);
        io::read_value(in, leaves);
    }
    // The locals release their references at the closing brace, after the last use of a member.
    // Take A and B that own only each other: A.drop() moves B into kids, the end of scope destroys
    // B, B's children release A, and A is gone before the call returns.
    void drop() override {
        // Moved out first: releasing them may delete this node.
        auto kids = std::move(children);
        auto up = std::move(parent);
        auto counted = std::move(leaf);
        auto more = std::move(leaves);
        children.clear();
        leaves.clear();
        link = nullptr;
    }
    bool holds() const override { return !children.empty() || leaf || !leaves.empty(); }

    std::int32_t value = 0;
    std::vector<boost::shared_ptr<Node>> children;
    boost::weak_ptr<Node> parent;
    Node* link = nullptr; // not owned
    Refs<Leaf> leaf;
    std::map<std::int32_t, std::string> names;
    std::vector<Refs<Leaf>> leaves;
};

// Both are built during static initialisation, before the fuzzer calls either entry point below.
Factory<Leaf> leaf_factory("class tarvo::fuzz::Leaf");
Factory<Node> node_factory("class tarvo::fuzz::Node");

void take_apart() {
    for (bool again = true; again;) {
        again = false;
        // A copy is walked because drop() may delete objects, each of which erases itself from the
        // set and would invalidate an iterator into it.
        const std::vector<Tracked*> snapshot(live().begin(), live().end());
        for (Tracked* object : snapshot) {
            // An earlier drop() in this pass may have deleted this object, so its address is
            // looked up before it is dereferenced.
            if (live().count(object) && object->holds()) {
                object->drop();
                again = true;
            }
        }
    }
    // Nothing owns what is left.
    const std::vector<Tracked*> rest(live().begin(), live().end());
    // By now holds() is false for each of these, so deleting one cannot delete another one further
    // down the list.
    for (Tracked* object : rest)
        delete object;
}

struct Results {
    std::vector<boost::shared_ptr<Node>> shared;
    std::vector<boost::weak_ptr<Node>> weak;
    std::vector<Refs<Leaf>> counted;
    // A set, because the stream may hand out one shared block several times and it must be
    // deallocated once.
    std::set<void*> blocks;
    std::vector<std::string> texts;
};

// The plan sets which kind of value comes first, then the kinds rotate: plan 5 gives cases 5, 6,
// 0, 1 and so on. Plans 0 to 15 therefore give seven different orders, 7 and 14 starting like 0.
// Reading stops at the first failure or after 64 values.
void read_everything(io::IStream& in, std::uint8_t plan, Results& r) {
    for (int step = 0; step < 64 && !in.fail(); ++step) {
        switch ((plan + step) % 7) {
        case 0:
            // The slot is added before the read, so whatever the value holds when an exception
            // leaves this function stays with the caller's results.
            r.shared.emplace_back();
            io::read_value(in, r.shared.back());
            break;
        case 1:
            r.weak.emplace_back();
            io::read_value(in, r.weak.back());
            break;
        case 2:
            r.counted.emplace_back();
            io::read_value(in, r.counted.back());
            break;
        case 3:
            // The returned pointer is dropped on purpose: the node is in live(), and take_apart()
            // frees it if nothing else owns it.
            io::read_object<Node>(in);
            break;
        case 4: {
            std::vector<boost::shared_ptr<Node>> list;
            io::read_value(in, list);
            r.shared.insert(r.shared.end(), list.begin(), list.end());
            break;
        }
        case 5:
            if (void* block = in.read_shared_buffer())
                r.blocks.insert(block);
            break;
        default: {
            std::vector<std::string> texts;
            io::read_string_vector(in, texts);
            std::wstring wide;
            in.read_wstring(wide);
            break;
        }
        }
    }
}

// Valid streams for a start: TARVO_FUZZ_SEEDS=<folder> writes them there.
void write_seeds(const char* folder) {
    // A small graph with the awkward cases: the same child listed twice, a weak and a raw link
    // back to the root, one leaf shared by both nodes, and an empty counted reference.
    auto root = boost::shared_ptr<Node>(new Node);
    auto child = boost::shared_ptr<Node>(new Node);
    child->parent = root;
    child->link = root.get();
    root->children = {child, child};
    root->leaf = Refs<Leaf>(new Leaf);
    child->leaf = root->leaf;
    root->leaves = {root->leaf, Refs<Leaf>()};
    root->names = {{1, "one"}, {2, "two"}};
    for (int seed = 0; seed < 2; ++seed) {
        io::MemBuf buffer;
        {
            io::OStream out(&buffer);
            if (seed == 1)
                out.write_header();
            // The order must match cases 0 to 6 of read_everything(), because the seeds are read
            // with plan 0.
            for (int i = 0; i < 7; ++i) {
                switch (i) {
                case 0:
                    io::write_value(out, root);
                    break;
                case 1:
                    io::write_value(out, boost::weak_ptr<Node>(child));
                    break;
                case 2:
                    io::write_value(out, root->leaf);
                    break;
                case 3:
                    io::write_object(out, child.get());
                    break;
                case 4:
                    io::write_value(out, root->children);
                    break;
                case 5:
                    out.write_shared_buffer("abcd", 4, "long");
                    break;
                default:
                    io::write_string_vector(out, {"a", "bc"});
                    out.write_wstring(std::wstring(L"w"));
                }
            }
        }
        std::ofstream file(std::string(folder) + "/seed" + std::to_string(seed), std::ios::binary);
        // The control byte the target strips off: 2 asks for the header that seed 1 has, 0 for
        // none. The other bits stay clear, which selects the memory buffer and plan 0.
        file.put(char(seed == 1 ? 2 : 0));
        file.write(buffer.data(), std::streamsize(buffer.size()));
    }
    root->children.clear();
    child->parent.reset();
}

} // namespace tarvo::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* folder = std::getenv("TARVO_FUZZ_SEEDS"))
        tarvo::fuzz::write_seeds(folder);
    return 0;
}

// First byte: bit 0 mask 0 instead of 13, bit 1 read a header first, bits 2 and 3 the buffer (a
// memory buffer, one that cannot tell what remains so that lengths are only capped, or a file
// buffer), the rest the plan.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvo;
    // The control byte is required; with an empty input, size - 1 below would wrap to a huge
    // length.
    if (size < 1)
        return 0;
    const std::uint8_t control = data[0];
    // Declared outside the block so that it outlives the stream and the buffers, and keeps what
    // was read before an exception.
    fuzz::Results results;
    {
        const char* bytes = reinterpret_cast<const char*>(data + 1);
        io::MemBuf memory;
        std::stringbuf unsized(std::string(bytes, size - 1));
        // An anonymous file in memory, so no path on disk is needed. If it cannot be created, fd
        // is -1 and one of the other buffers is used instead.
        const int fd = (control & 8) ? ::memfd_create("stream", MFD_CLOEXEC) : -1;
        if (fd >= 0 &&
            (::write(fd, bytes, size - 1) != ssize_t(size - 1) || ::lseek(fd, 0, SEEK_SET) != 0))
            std::abort();
        // Declared before file and therefore destroyed after it, so this close runs once the
        // FileBuf is gone.
        struct CloseFd {
            int fd;
            ~CloseFd() {
                if (fd >= 0)
                    ::close(fd);
            }
        } close_fd{fd};
        io::FileBuf file(fd, mode_in | mode_binary);
        std::streambuf* buffer = &memory;
        // Bit 3 wins over bit 2: a control byte of 12 sets both and reads through the file buffer.
        if (fd >= 0) {
            buffer = &file;
        } else if (control & 4) {
            buffer = &unsized;
        } else {
            memory.sputn(bytes, std::streamsize(size - 1));
            memory.pubseekpos(0, std::ios_base::in);
        }
        io::IStream in(buffer);
        try {
            in.exceptions((control & 1) ? 0 : io::default_exception_mask);
            if (control & 2)
                in.read_header();
            fuzz::read_everything(in, std::uint8_t(control >> 4), results);
        } catch (const std::exception&) {
        }
    }
    for (void* block : results.blocks)
        Allocator::deallocate(block);
    // The results must let go before take_apart(), whose final loop deletes objects outright; a
    // reference still held here would then point to freed memory.
    results = fuzz::Results();
    fuzz::take_apart();
    return 0;
}

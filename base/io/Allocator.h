#pragma once
// The replaceable allocator of raw stream buffers. Allocators form a stack: making one makes it
// current, destroying it makes the one before it current again. The heap sits at the bottom.
#include <cstddef>

namespace tarvo {

class Allocator {
public:
    Allocator();
    virtual ~Allocator();
    Allocator(const Allocator&) = delete;
    Allocator& operator=(const Allocator&) = delete;

    // Throws tarvo::Exception when the current allocator gives nothing.
    static void* allocate(std::size_t size);
    static void deallocate(void* memory);

protected:
    struct BottomTag {};
    explicit Allocator(BottomTag) {}

    virtual void* do_allocate(std::size_t size) = 0;
    virtual void do_deallocate(void* memory) = 0;

private:
    static Allocator& current();

    Allocator* m_previous = nullptr;
};

} // namespace tarvo

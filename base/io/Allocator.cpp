#include "base/io/Allocator.h"

#include "base/error/Exception.h"

#include <cstdlib>

namespace tarvo {

namespace {

Allocator* g_current = nullptr;

} // namespace

class HeapAllocator : public Allocator {
public:
    HeapAllocator() : Allocator(BottomTag()) {}

protected:
    void* do_allocate(std::size_t size) override { return std::malloc(size ? size : 1); }
    void do_deallocate(void* memory) override { std::free(memory); }
};

Allocator& Allocator::current() {
    // Never destroyed: static objects free their buffers in their destructors.
    static HeapAllocator* heap = new HeapAllocator;
    return g_current ? *g_current : *heap;
}

Allocator::Allocator() : m_previous(&current()) {
    g_current = this;
}

Allocator::~Allocator() {
    if (g_current == this) {
        g_current = m_previous;
        return;
    }
    // Destroyed out of order: unlink it, so no one is left pointing at it.
    for (Allocator* a = g_current; a; a = a->m_previous) {
        if (a->m_previous == this) {
            a->m_previous = m_previous;
            break;
        }
    }
}

void* Allocator::allocate(std::size_t size) {
    void* memory = current().do_allocate(size);
    if (!memory)
        TARVO_THROW(Exception, "Allocator: Memory allocation failed.");
    return memory;
}

void Allocator::deallocate(void* memory) {
    current().do_deallocate(memory);
}

} // namespace tarvo

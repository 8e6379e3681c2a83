/*
 * Clones object graphs by pairing a source address with its copy in the current context. clone_obj
 * asks that context for a copy first and goes to the class's factory when there is none. With no
 * context living it makes one for the call, and clones nested in that call join it. Contexts form
 * a stack through g_current and m_previous.
 */
#include "base/io/CopyContext.h"

#include "base/io/Factory.h"

#include <typeinfo>

namespace tarvo {

namespace {
CopyContext* g_current = nullptr;

io::Object* copy_in_context(CopyContext& context, const io::Object* object,
                            ClassNameFunction class_name) {
    const char* name = class_name(*object);
    const AbstractFactory* factory = find_factory(name);
    if (!factory)
        throw_factory_exception(name);
    void* memory = factory->allocate();
    if (!memory)
        throw_factory_exception(factory->name());
    // Recorded first, so references back to the source met while copying find the copy.
    io::Object* copy = factory->object_in(memory);
    context.add_copy(object, copy);
    try {
        factory->uninitialized_copy(memory, object);
    } catch (...) {
        // Null reads as no copy in clone_obj, so a later request copies the object anew and does
        // not get the freed block.
        context.add_copy(object, nullptr);
        ::operator delete(memory);
        throw;
    }
    return copy;
}
} // namespace

CopyContext::CopyContext() : m_previous(g_current) {
    g_current = this;
}

// Contexts must end in reverse order of creation, because the saved predecessor is restored
// unconditionally.
CopyContext::~CopyContext() {
    g_current = m_previous;
}

CopyContext* CopyContext::current() {
    return g_current;
}

io::Object* CopyContext::find_copy(const io::Object* source) const {
    auto it = m_copies.find(source);
    return it == m_copies.end() ? nullptr : it->second;
}

void CopyContext::add_copy(const io::Object* source, io::Object* copy) {
    m_copies[source] = copy;
}

io::Object* clone_obj(const io::Object* object, ClassNameFunction class_name) {
    if (!object)
        return nullptr;
    if (CopyContext* context = CopyContext::current()) {
        if (io::Object* copy = context->find_copy(object))
            return copy;
        return copy_in_context(*context, object, class_name);
    }
    CopyContext context;
    return copy_in_context(context, object, class_name);
}

} // namespace tarvo

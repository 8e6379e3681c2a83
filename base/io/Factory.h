#pragma once
// Factories of stored classes: one static Factory<T,3> per class, registered under the class's
// stored name, creates objects for the streams and copies them for clone_obj.
#include "base/error/Exception.h"
#include "base/io/FactoryRegistry.h"
#include "base/io/Object.h"
#include "base/util/PtrRefs.h"

#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace tarvo {

class AbstractFactory {
public:
    AbstractFactory() = default;
    AbstractFactory(const AbstractFactory&) = delete;
    AbstractFactory& operator=(const AbstractFactory&) = delete;
    // Leaves the registry: the factory it hid becomes visible again.
    virtual ~AbstractFactory();
    // Raw memory for one object.
    virtual void* allocate() const = 0;
    // Destroys and frees an object the factory made; nothing for null.
    virtual void destroy_obj(void* object) const = 0;
    // A new default object (an io::Object* for class factories).
    virtual void* create_obj() const = 0;
    // Copy-constructs source into memory from allocate(); answers the copy.
    virtual void* uninitialized_copy(void* memory, const void* source) const = 0;

    // Class factories make io::Objects; raw-block factories make blocks of block_size() bytes.
    virtual bool makes_objects() const { return true; }
    virtual std::size_t block_size() const { return 0; }
    // Called once the stored bytes of a new block are read into it.
    virtual void block_loaded(void*) const {}
    // The io::Object inside memory from allocate() (before or after construction).
    virtual io::Object* object_in(void* memory) const { return static_cast<io::Object*>(memory); }
    // What a stream registers the factory's blocks as; a back-reference must name a block of
    // the kind its reader asks for. Each factory class is a kind of its own unless it says so.
    virtual const void* block_kind() const { return &typeid(*this); }

    void register_name(const std::string& name);
    const std::string& name() const { return m_name; }
    AbstractFactory* hidden_factory() const { return m_hidden; }

private:
    std::string m_name;
    AbstractFactory* m_hidden = nullptr;
};

class FactoryExc : public Exception {
public:
    explicit FactoryExc(const std::string& text);
    void default_message(char* buffer) const noexcept override;

    std::string m_text;
    int m_code = 0;
};

[[noreturn]] void throw_factory_exception(const std::string& text);
[[noreturn]] void throw_factory_exception(const char* text);
// Reports and throws a factory error with a message of its own.
[[noreturn]] void throw_factory_message(const char* message);

template <class T, int Version = 3> class Factory : public AbstractFactory {
    static_assert(std::is_base_of<io::Object, T>::value, "stored classes derive from io::Object");

public:
    // name: the Windows RTTI name of T ("class tarvo::game::logic::Plane").
    explicit Factory(const char* name) : m_type_name(name) {
        register_class_name(typeid(T), name);
        register_name(name);
    }
    ~Factory() override { unregister_class_name(typeid(T), m_type_name); }

    void* allocate() const override { return ::operator new(sizeof(T)); }
    void destroy_obj(void* object) const override { delete static_cast<io::Object*>(object); }
    void* create_obj() const override { return static_cast<io::Object*>(new T()); }
    void* uninitialized_copy(void* memory, const void* source) const override {
        const T* from = dynamic_cast<const T*>(static_cast<const io::Object*>(source));
        if (!from)
            throw_factory_exception(name());
        return static_cast<io::Object*>(new (memory) T(*from));
    }
    // The memory may not hold a T yet (a copy under construction): only the address is taken.
    __attribute__((no_sanitize("vptr"))) io::Object* object_in(void* memory) const override {
        return static_cast<io::Object*>(static_cast<T*>(memory));
    }

private:
    const char* m_type_name;
};

// The factory of the count blocks behind tarvo::Refs<T> in streams; lives on the stack of one
// read, never registered. A block it makes has both counts 0 and points at the held object.
// The one block kind of every RefsIoFactory<T>: one object held under several static types
// (a scene object as Obj in a list and as DynamicObj elsewhere) shares one count block.
const void* refs_block_kind();

template <class T> class RefsIoFactory : public AbstractFactory {
public:
    using Block = PtrRefsImpl<T*, CheckedDeleter<T>>;

    explicit RefsIoFactory(T* object) : m_object(object) {}

    void* allocate() const override { return ::operator new(sizeof(Block)); }
    // Frees a block that no handle took: it never owned its object, so nothing is disposed.
    // Its holders decide, not its uses: a read cut short leaves stored bytes in the uses.
    void destroy_obj(void* uses) const override {
        if (!uses)
            return;
        PtrRefs* block = block_of(uses);
        if (block->m_holders <= 0)
            block->destroy();
        else
            block->release();
    }
    void* create_obj() const override {
        Block* block = new Block(0, 0, m_object);
        return &block->m_uses;
    }
    void* uninitialized_copy(void*, const void*) const override {
        throw_factory_message(
            "tarvo::Factory::uninitialized_copy(): The factory does not support this method.");
    }
    bool makes_objects() const override { return false; }
    std::size_t block_size() const override { return sizeof(std::int32_t); }
    const void* block_kind() const override { return refs_block_kind(); }
    // A count read from a stream is never trusted: counts come from the handles read.
    void block_loaded(void* uses) const override { block_of(uses)->m_uses = 0; }

    static PtrRefs* block_of(void* uses) {
        return static_cast<PtrRefs*>(static_cast<PtrRefsData*>(uses));
    }

private:
    T* m_object;
};

} // namespace tarvo

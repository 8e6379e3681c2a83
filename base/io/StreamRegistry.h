#pragma once
// The per-stream tables behind object references: identifiers of objects and blocks, and the
// factory references that name their classes in the current (Registry2) and the legacy
// (Registry1) format.
#include "base/error/Exception.h"
#include "base/util/FlatMap.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarvo {
class AbstractFactory;
}

namespace tarvo::io {

class IStream;
class OStream;

// What a read reference names: the object, and the kind of data it was registered as, so
// that an identifier of an object is never taken for a memory block or the other way round.
struct ReferencePair {
    void* object = nullptr;
    const AbstractFactory* factory = nullptr;
    const void* kind = nullptr;
};

// Kinds of registered data: objects, blocks from the allocator; blocks of a factory are of
// the kind of that factory's type.
const void* object_kind();
const void* allocator_block_kind();
const void* block_kind_of(const AbstractFactory* factory);

class InvalidFactoryNameLengthError : public ErrorInfo {
public:
    explicit InvalidFactoryNameLengthError(std::int32_t length) : m_length(length) {}
    int format(char* buffer, std::size_t size) const override;
    std::int32_t m_length;
};

class InvalidFactoryIdError : public ErrorInfo {
public:
    InvalidFactoryIdError(std::int32_t index, std::int32_t count)
        : m_index(index), m_count(count) {}
    int format(char* buffer, std::size_t size) const override;
    std::int32_t m_index;
    std::int32_t m_count;
};

class Registry {
public:
    Registry();
    virtual ~Registry() = default;
    virtual void clear() {
        clear_objects();
        clear_factories();
    }
    virtual void clear_objects() = 0;
    virtual void clear_factories() = 0;
    // Writes the identifier and, for a new object, its factory reference; true when the body
    // must follow.
    virtual bool write_reference(OStream& out, const void* object, const char* class_name,
                                 bool unshared) = 0;
    // Reads the identifier and, for a new object, its factory reference; true when a body
    // follows. Otherwise pair.object holds the answer (null or an earlier object).
    virtual bool read_reference(IStream& in, ReferencePair& pair, std::uint32_t& id) = 0;
    virtual void register_object(void* object, std::uint32_t id, const void* kind) = 0;
    // What an identifier read before names, as read_reference would answer it; false when it
    // names nothing yet.
    virtual bool find_read(std::uint32_t id, ReferencePair& pair) const = 0;
    // The identifier no longer names its data: a new generation begins.
    virtual void unregister_object(std::uint32_t id) = 0;
    // Room for about count more identifiers read, so that the tables do not grow step by
    // step; a hint only (the caller bounds it by the bytes left to read).
    virtual void expect_read_ids(std::size_t count) { (void)count; }
    virtual bool skip_reference(IStream& in) = 0;
    virtual bool write_factory(OStream& out, const char* class_name) = 0;
    virtual const AbstractFactory* read_factory(IStream& in, bool required) = 0;
    // Asks for the memory write_reference will read for object.
    virtual void prefetch_written(const void* object) const { (void)object; }
    // Writes a new identifier that no address will ever look up, and the factory reference:
    // data that only its writer can meet again; true when the body must follow.
    virtual bool write_new_reference(OStream& out, const char* class_name) = 0;
    // The identifier the last write_reference or write_new_reference wrote; 0 when it wrote
    // none or the registry does not tell.
    virtual std::uint32_t last_written_id() const { return 0; }

    // Identifiers handed out while this stays the same keep naming their data: a writer may
    // keep them rather than ask again. Unique among all registries of the process.
    std::uint64_t generation() const { return m_generation; }

protected:
    // The identifiers written so far no longer hold.
    void new_generation();

private:
    std::uint64_t m_generation;
};

class BasicRegistry : public Registry {
public:
    static constexpr int id_size = 4;

    void clear_objects() override;
    void clear_factories() override;
    bool write_reference(OStream& out, const void* object, const char* class_name,
                         bool unshared) override;
    bool read_reference(IStream& in, ReferencePair& pair, std::uint32_t& id) override;
    void register_object(void* object, std::uint32_t id, const void* kind) override;
    bool find_read(std::uint32_t id, ReferencePair& pair) const override;
    void unregister_object(std::uint32_t id) override;
    void expect_read_ids(std::size_t count) override;
    bool skip_reference(IStream& in) override;
    bool write_new_reference(OStream& out, const char* class_name) override;
    std::uint32_t last_written_id() const override { return m_last_written_id; }
    void prefetch_written(const void* object) const override { m_objects_written.prefetch(object); }

    const AbstractFactory* factory_at(std::uint32_t index) const { return m_factories[index - 1]; }
    std::int32_t factory_count() const { return std::int32_t(m_factories.size()); }
    const AbstractFactory* read_factory_name(IStream& in, std::int32_t length, bool required);

protected:
    // Index of a class name written before (1-based), or 0.
    std::int32_t written_class_index(const char* class_name) const;
    std::int32_t add_written_class(const char* class_name);
    const AbstractFactory* invalid_index(IStream& in, std::int32_t index);

private:
    struct ReadEntry {
        void* object = nullptr;
        const void* kind = nullptr;
        bool used = false;
    };
    // Objects read, by identifier: writers hand identifiers out in sequence, so those below
    // twice the count read so far (and a little more) sit in the vector, any other in the map.
    // Memory thus follows what was read, whatever identifiers a damaged stream names.
    std::vector<ReadEntry> m_objects_read_dense;
    FlatMap<std::uint32_t, ReadEntry> m_objects_read;
    std::size_t m_objects_read_count = 0;
    const ReadEntry* read_entry(std::uint32_t id) const;
    std::vector<const AbstractFactory*> m_factories;
    // Identifiers are handed out per stream from 2 up (0 is null, 1 unshared).
    FlatMap<const void*, std::uint32_t> m_objects_written;
    std::uint32_t m_next_id = 2;
    std::uint32_t m_last_written_id = 0;
    // The next identifier handed out, after the current one.
    void advance_id() {
        if (++m_next_id < 2)
            m_next_id = 2;
    }
    std::unordered_map<std::string, std::int32_t> m_classes_written;
    // The same entries by the address of the name asked with: a class's name is nearly always
    // one static text, so most lookups end here with a comparison instead of a hash (a text
    // at a reused address fails the comparison and is looked up by name).
    mutable FlatMap<const char*, const std::pair<const std::string, std::int32_t>*>
        m_class_by_address;
};

// The current format: a new class is 0, its length and its name; a known one its index.
class Registry2 : public BasicRegistry {
public:
    bool write_factory(OStream& out, const char* class_name) override;
    const AbstractFactory* read_factory(IStream& in, bool required) override;
};

// The legacy format of streams without a header: a new class is its length and its name; a
// known one 0 and its index.
class Registry1 : public BasicRegistry {
public:
    bool write_factory(OStream& out, const char* class_name) override;
    const AbstractFactory* read_factory(IStream& in, bool required) override;
};

} // namespace tarvo::io

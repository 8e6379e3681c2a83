#pragma once
// Shared references in object streams: tarvo::Refs<T> handles (the object, then its count
// block as a shared 4-byte block named "long"), and boost shared and weak pointers, which are
// written and read through such handles and rejoined per stream.
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/StreamRegistry.h"
#include "base/util/FlatMap.h"
#include "base/util/PtrRefs.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace tarvo::io {

namespace stream {

// Per stream: object address -> {boost owner, count block}, plus the count blocks the stream
// read, which it holds until it is reset or destroyed.
class BoostRegistry {
public:
    struct Entry {
        boost::shared_ptr<Object> pointer;
        // Read side: the object's one count block (set_block_of), whether or not a boost
        // pointer owns the object yet; once one does, the entry holds it too. Null for an
        // entry of the writer, whose count block only the stream ever names.
        PtrRefs* block = nullptr;
        // Read side: the type the object was last read as through a boost pointer with the
        // identifiers below.
        const std::type_info* read_as = nullptr;
        // The identifiers the object and its count block were written or read with under the
        // registry's current generation, once both were (0 before), so that the next
        // reference of the pair needs no question to the registry.
        std::uint32_t object_id = 0;
        std::uint32_t block_id = 0;
        // Entered by add: a boost pointer owns the object.
        bool owned() const { return bool(pointer); }
    };

    BoostRegistry() = default;
    BoostRegistry(const BoostRegistry&) = delete;
    BoostRegistry& operator=(const BoostRegistry&) = delete;
    // An entry's block gives up its holder only: its use is never given back, so the handle
    // side never deletes an object that a boost pointer owns.
    virtual ~BoostRegistry();

    // The entry of an object a boost pointer owns; null when none does.
    const Entry* find(const void* address) const;
    // Asks for the memory a look-up of address will read first.
    void prefetch(const void* address) const { m_index.prefetch(address); }
    // Asks for the entry of address (its index slot asked for before).
    void prefetch_entry(const void* address) const;
    // The registered name of the object's dynamic class, kept per type for this stream.
    const char* class_name_of(const Object& object);
    // The entry with the identifiers it was written with under the registry's generation:
    // identifiers kept under another generation are forgotten first.
    Entry* find_written(const void* address, std::uint64_t generation);
    // The same without forgetting anything: null where find_written might answer otherwise.
    const Entry* find_known(const void* address, std::uint64_t generation) const {
        const Entry* entry = generation == m_ids_generation ? entry_of(address) : nullptr;
        return entry && entry->owned() ? entry : nullptr;
    }
    // Enters or replaces the entry; takes one use and one holder of refs, the object's count
    // block (null on the write side). A null pointer enters no owner and takes nothing. A block
    // that nothing held yet is freed (without its object) when the entry cannot be made. The entry
    // as added; valid until the next addition.
    const Entry* add(const boost::shared_ptr<Object>& pointer, Object* object, PtrRefs* refs);
    // The entry of an object a boost pointer owns that this table noted as read as type with
    // these two identifiers under the registry's generation: a back-reference pair that may be
    // taken without reading it through. Identifiers name one thing while the generation holds,
    // so the pair alone finds the entry.
    const Entry* find_read_again(const std::uint32_t (&ids)[2], const std::type_info& type,
                                 std::uint64_t generation) const;
    // Asks for the entry, then for the owner's count, that find_read_again of a pair with
    // this object identifier will read.
    void prefetch_read_again(std::uint32_t object_id) const;
    void prefetch_owner_read_again(std::uint32_t object_id) const;
    // Keeps the identifiers an owned entry of this table was just read with, as type.
    void note_read(const Entry& entry, const std::uint32_t (&ids)[2], const std::type_info& type,
                   std::uint64_t generation);

    // Read side.
    void hold_block(PtrRefs* refs);
    PtrRefs* block_of(const void* object) const;
    // A held block first read with a null object.
    void note_objectless_block(const PtrRefs* refs);
    // Whether a held block is the one object (null: none) was first read with.
    bool is_block_of(const PtrRefs* refs, const void* object) const;
    void set_block_of(const void* object, PtrRefs* refs);
    // Sets the object's block unless it has one: answers the block it had (null: none).
    PtrRefs* enter_block_of(const void* object, PtrRefs* refs);
    bool has_owner(const void* object) const;
    // Room in the list of held blocks (it grows geometrically, so reading stays linear).
    std::size_t held_capacity() const { return m_held.capacity(); }
    // Room for count more blocks held and objects entered; count is a bound from above.
    void expect_objects(std::size_t count);

private:
    // Identifiers kept under another generation are forgotten.
    void ids_under(std::uint64_t generation);
    const Entry* entry_of(const void* address) const {
        if (address == m_last_address && m_last_at < m_entries.size())
            return &m_entries[m_last_at];
        const std::uint32_t* at = m_index.find(address);
        return at ? &m_entries[*at] : nullptr;
    }
    Entry* entry_of(const void* address) {
        return const_cast<Entry*>(static_cast<const BoostRegistry*>(this)->entry_of(address));
    }
    // The entry of address, made empty when missing.
    Entry& entry_for(const void* address);
    const Entry* noted_entry(std::uint32_t object_id) const {
        const std::uint32_t at = object_id < m_noted.size() ? m_noted[object_id] : 0;
        return at ? &m_entries[at - 1] : nullptr;
    }

    // Entries in the order they were made, found by address through a small index: the
    // index's slots stay small enough for the cache, and the entries are made and given back
    // in memory order.
    FlatMap<const void*, std::uint32_t> m_index;
    std::vector<Entry> m_entries;
    // Read side: by object identifier, 1 + the position of the entry last noted as read with
    // it (0: none). Only a hint: the entry's own identifiers decide.
    std::vector<std::uint32_t> m_noted;
    // The entry made last: a reader asks for an object's entry several times in a row.
    const void* m_last_address = nullptr;
    std::size_t m_last_at = std::size_t(-1);
    std::uint64_t m_ids_generation = 0;
    FlatMap<const std::type_info*, const char*> m_class_names;
    std::uint64_t m_class_names_generation = 0;
    std::vector<PtrRefs*> m_held;
    FlatMap<const PtrRefs*, bool> m_objectless_blocks;
};

} // namespace stream

template <class T>
const stream::BoostRegistry::Entry* add_shared_ref(stream::BoostRegistry& table,
                                                   const boost::shared_ptr<T>& pointer,
                                                   const Refs<T>& refs) {
    return table.add(pointer, refs.get(), refs.refs());
}

// The registered name of the handle's object, or of T for an empty handle.
template <class T> const char* refs_class_name(const T* object) {
    return object ? class_name_of(*object) : registered_class_name(typeid(T));
}

namespace stream {
// A reader about to read count shared pointers: the tables they fill get room for the new
// objects the bytes left can hold, rather than growing by doubling. Answers how many pointers
// those bytes can hold (each is at least its two references).
std::size_t expect_shared_reads(IStream& in, std::size_t count);
// Before writing the shared pointers before this one: the memory writing it will read is
// asked for, the registry's entry only when the shared table does not know it already.
void prefetch_write(OStream& out, const Object* object);
// Before reading a shared pointer: the pointers after it may be back-reference pairs (a
// second list of objects read before). The look-ups those would make are asked for a few
// pairs ahead, so that their cache misses overlap the reading of this one; bytes that are not
// such pairs only cost the look-ahead.
void prefetch_pairs_ahead(IStream& in);
// The object's reference, then its count block's (a null block: a null reference); the
// identifiers written, 0 where none was.
std::pair<std::uint32_t, std::uint32_t>
write_object_and_block(OStream& out, const Object* object, const char* class_name, PtrRefs* block);
// A shared pointer's object seen for the first time by this stream: written in full, and its
// identifiers kept in its entry.
void write_first_shared(OStream& out, const Object* object, PtrRefs* block);
// Both identifiers of an entry written before.
void write_known_shared(OStream& out, const BoostRegistry::Entry& entry);
} // namespace stream

template <class T> void write_refs(OStream& out, const Refs<T>& handle) {
    stream::write_object_and_block(out, handle.get(), refs_class_name(handle.get()), handle.refs());
}

// A handle whose object was new in this read and whose block fails: the object is taken back.
// ids, when given, receives the identifiers of the object and of its block (0 where none).
template <class T> void read_refs(IStream& in, Refs<T>& handle, std::uint32_t (*ids)[2] = nullptr) {
    handle.reset();
    if (ids)
        (*ids)[0] = (*ids)[1] = 0;
    T* object = read_object<T>(in);
    const std::uint32_t object_id = in.last_reference_id();
    const bool fresh_object = in.newly_read(object);
    auto give_up = [&](const char* text) {
        if (fresh_object)
            in.discard_new_object();
        if (text)
            in.fail_with(text);
    };
    RefsIoFactory<T> factory(object);
    void* uses = nullptr;
    try {
        uses = in.read_shared_buffer(&factory);
        if (!uses) {
            if (object)
                give_up(in.fail() ? nullptr : "Shared reference without its count block.");
            return;
        }
        PtrRefs* block = RefsIoFactory<T>::block_of(uses);
        stream::BoostRegistry& table = in.shared_refs();
        const Object* key = object;
        // A block made by this read points at the object. One met before may have been made
        // for another static type of it, so the table, not the block, tells whose it is.
        const bool fresh = block->m_holders <= 0;
        if (fresh) {
            table.hold_block(block);
            if (!object)
                table.note_objectless_block(block);
        } else if (!table.is_block_of(block, key)) {
            give_up("Shared reference whose count block belongs to another object.");
            return;
        }
        // A block met before is its object's only block: the two are entered together, once.
        if (object && fresh) {
            PtrRefs* known = table.enter_block_of(key, block);
            if (known && known != block) {
                // Two blocks for one object would delete it twice: the new one lets it go.
                if (fresh)
                    static_cast<typename RefsIoFactory<T>::Block*>(block)->m_object = nullptr;
                give_up("Shared reference with a second count block for one object.");
                return;
            }
        }
        handle.reset(object, block);
        if (ids) {
            (*ids)[0] = object_id;
            (*ids)[1] = in.last_reference_id();
        }
    } catch (...) {
        if (fresh_object && !handle)
            in.discard_new_object();
        throw;
    }
}

template <class T> void write_shared(OStream& out, const boost::shared_ptr<T>& pointer) {
    if (!pointer) {
        write_refs(out, Refs<T>());
        return;
    }
    stream::BoostRegistry& table = out.shared_refs();
    const Object* key = pointer.get();
    // One look-up answers both references of an object met before.
    const stream::BoostRegistry::Entry* entry =
        table.find_written(key, out.registry().generation());
    if (entry && entry->block_id) {
        stream::write_known_shared(out, *entry);
        return;
    }
    // The count block of an object the writer entered is never handed out, so it needs no
    // memory: the stream alone names it, by the identifier the entry keeps.
    if (!entry)
        entry = table.add(pointer, pointer.get(), nullptr);
    stream::write_first_shared(out, key, entry->block);
}

template <class T> void write_shared(OStream& out, const boost::weak_ptr<T>& pointer) {
    write_shared(out, pointer.lock());
}

namespace stream {
// The entry of the object a back-reference pair ready in the stream names, when this stream
// read that very pair as type before: the pair is then consumed, and the pointer joins the
// entry's owner with nothing else to check (the object, its block and its type were). Null,
// with nothing consumed, otherwise.
const BoostRegistry::Entry* read_shared_again(IStream& in, const std::type_info& type,
                                              Object*& object);
} // namespace stream

template <class T> void read_shared(IStream& in, boost::shared_ptr<T>& pointer) {
    Object* known = nullptr;
    if (const stream::BoostRegistry::Entry* entry =
            stream::read_shared_again(in, typeid(T), known)) {
        if constexpr (casts_statically<T>::value)
            pointer = boost::shared_ptr<T>(entry->pointer, static_cast<T*>(known));
        else
            pointer = boost::shared_ptr<T>(entry->pointer, dynamic_cast<T*>(known));
        return;
    }
    Refs<T> handle;
    std::uint32_t ids[2];
    read_refs(in, handle, &ids);
    if (!handle) {
        pointer.reset();
        return;
    }
    stream::BoostRegistry& table = in.shared_refs();
    const Object* key = handle.get();
    const stream::BoostRegistry::Entry* entry = table.find(key);
    if (entry) {
        // The handle's object is that very object, already checked to be a T: the pointer
        // shares the owner's count and needs no second cast.
        pointer = boost::shared_ptr<T>(entry->pointer, handle.get());
    } else {
        pointer = boost::shared_ptr<T>(handle.get());
        entry = add_shared_ref(table, pointer, handle);
    }
    if (ids[0] > 1 && ids[1] > 1)
        table.note_read(*entry, ids, typeid(T), in.registry().generation());
}

// The object stays alive while the stream lives, so that its owner, read later, finds it.
template <class T> void read_shared(IStream& in, boost::weak_ptr<T>& pointer) {
    boost::shared_ptr<T> shared;
    read_shared(in, shared);
    if (shared)
        in.keep_alive().insert(shared);
    pointer = shared;
}

} // namespace tarvo::io

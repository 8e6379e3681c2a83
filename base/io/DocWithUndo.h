#pragma once
// A document with undo and redo: every change first saves a snapshot of the whole document as a
// plain object stream in memory; at most 1000 snapshots are kept, the oldest dropped first.
#include "base/io/MemBuf.h"
#include "base/util/PtrRefs.h"

#include <cstddef>
#include <list>
#include <memory>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo {

class DocWithUndo {
public:
    static constexpr std::size_t max_states = 1000;

    DocWithUndo();
    virtual ~DocWithUndo();
    DocWithUndo(const DocWithUndo&) = delete;
    DocWithUndo& operator=(const DocWithUndo&) = delete;

    // Before a change: records the present document (or, after undos, drops the redo branch).
    void save_state();
    // Callers test can_undo / can_redo first.
    void undo_state();
    void redo_state();
    bool can_undo() const;
    bool can_redo() const;
    std::size_t states_count() const;

protected:
    virtual void write(io::OStream& out) const = 0;
    virtual void read(io::IStream& in) = 0;

private:
    using State = PtrRefsImpl<io::MemBuf*, CheckedDeleter<io::MemBuf>>;
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace tarvo

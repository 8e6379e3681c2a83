#include "base/io/DocWithUndo.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"

namespace tarvo {

namespace {
LogChannel undo_log("UndoBug", log_bit_info);
}

struct DocWithUndo::Impl {
    // Refs<MemBuf> keeps each buffer in a State block: the buffer goes when the list lets go.
    using States = std::list<Refs<io::MemBuf>>;

    States states;
    // end(): the document is newer than every snapshot; else it equals the snapshot there.
    States::iterator current = states.end();

    void restore(DocWithUndo& doc) {
        io::MemBuf& buffer = **current;
        buffer.pubseekpos(0, std::ios_base::in);
        io::IStream in(&buffer);
        doc.read(in);
    }
};

DocWithUndo::DocWithUndo() : m(std::make_unique<Impl>()) {}
DocWithUndo::~DocWithUndo() = default;

void DocWithUndo::save_state() {
    undo_log.record() << "DocWithUndo::save_state()" << std::endl;
    if (m->current == m->states.end()) {
        Refs<io::MemBuf> buffer(new io::MemBuf);
        {
            io::OStream out(buffer.get());
            write(out);
        }
        // Appended only once whole: a failed write leaves the history as it was.
        m->states.push_back(std::move(buffer));
    } else {
        // The document equals the snapshot at current: the redo branch goes, nothing is written.
        m->states.erase(std::next(m->current), m->states.end());
    }
    m->current = m->states.end();
    if (m->states.size() > max_states)
        m->states.pop_front();
}

void DocWithUndo::undo_state() {
    undo_log.record() << "DocWithUndo::undo_state()" << std::endl;
    if (!can_undo()) {
        soft_check("can_undo()");
        return;
    }
    if (m->current == m->states.end())
        save_state();
    // After that save the last snapshot is the present document, the redo target.
    Impl::States::iterator previous =
        m->current == m->states.end() ? std::prev(m->states.end(), 2) : std::prev(m->current);
    m->current = previous;
    m->restore(*this);
}

void DocWithUndo::redo_state() {
    if (!can_redo()) {
        soft_check("can_redo()");
        return;
    }
    ++m->current;
    m->restore(*this);
}

bool DocWithUndo::can_undo() const {
    if (m->current == m->states.end())
        return !m->states.empty();
    return m->current != m->states.begin();
}

bool DocWithUndo::can_redo() const {
    return m->current != m->states.end() && std::next(m->current) != m->states.end();
}

std::size_t DocWithUndo::states_count() const {
    return m->states.size();
}

} // namespace tarvo

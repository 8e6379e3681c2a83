#include "base/io/DocWithUndo.h"

namespace tarvo {

struct DocWithUndo::Impl {};

DocWithUndo::DocWithUndo() : m(std::make_unique<Impl>()) {}
DocWithUndo::~DocWithUndo() = default;
void DocWithUndo::save_state() {}
void DocWithUndo::undo_state() {}
void DocWithUndo::redo_state() {}
bool DocWithUndo::can_undo() const {
    return false;
}
bool DocWithUndo::can_redo() const {
    return false;
}
std::size_t DocWithUndo::states_count() const {
    return 0;
}

} // namespace tarvo

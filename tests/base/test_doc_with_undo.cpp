// The undo document over a one-number document: which steps are possible when, the redo branch
// dropped by the next change without a new snapshot, the bound of 1000 snapshots, and a
// snapshot that cannot be written leaving the history as it was.
#include "base/io/DocWithUndo.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/Stream.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

class NumberDoc : public DocWithUndo {
public:
    void write(io::OStream& out) const override {
        ++writes;
        if (fail_writes)
            out.fail_with("refused");
        io::write_pod4(out, value);
    }
    void read(io::IStream& in) override { io::read_pod4(in, value); }

    // Each change saves the present state first, as the editor does.
    void change_to(std::int32_t v) {
        save_state();
        value = v;
    }

    std::int32_t value = 0;
    mutable int writes = 0;
    bool fail_writes = false;
};

TEST(DocWithUndo, UndoAndRedoOnlyWhenASnapshotIsThere) {
    NumberDoc doc;
    EXPECT_FALSE(doc.can_undo());
    EXPECT_FALSE(doc.can_redo());
    // A caller that did not ask changes nothing.
    doc.undo_state();
    doc.redo_state();
    EXPECT_EQ(doc.states_count(), 0u);

    doc.change_to(1);
    EXPECT_TRUE(doc.can_undo());
    EXPECT_FALSE(doc.can_redo());
    doc.undo_state();
    EXPECT_EQ(doc.value, 0);
    EXPECT_FALSE(doc.can_undo());
    EXPECT_TRUE(doc.can_redo());
    doc.redo_state();
    EXPECT_EQ(doc.value, 1);
    EXPECT_FALSE(doc.can_redo());
    EXPECT_TRUE(doc.can_undo());
}

TEST(DocWithUndo, AChangeAfterUndosDropsTheRedoBranchAndWritesNothing) {
    NumberDoc doc;
    doc.change_to(1);
    doc.change_to(2); // snapshots [0, 1], the document 2
    doc.undo_state(); // [0, 1, 2], at 1
    EXPECT_EQ(doc.value, 1);
    EXPECT_EQ(doc.states_count(), 3u);
    doc.undo_state();
    EXPECT_EQ(doc.value, 0);
    doc.redo_state();
    EXPECT_EQ(doc.value, 1);

    const int writes = doc.writes;
    doc.change_to(5); // drops 2; the snapshot of 1 stands for the state before the change
    EXPECT_EQ(doc.writes, writes);
    EXPECT_EQ(doc.states_count(), 2u);
    EXPECT_FALSE(doc.can_redo());
    doc.undo_state();
    EXPECT_EQ(doc.value, 1);
    doc.redo_state();
    EXPECT_EQ(doc.value, 5);
}

TEST(DocWithUndo, KeepsTheNewestThousandSnapshots) {
    NumberDoc doc;
    for (std::int32_t v = 1; v <= 1001; ++v)
        doc.change_to(v); // saves 0 .. 1000
    EXPECT_EQ(doc.states_count(), DocWithUndo::max_states);
    // The first undo saves the present too, which pushes out one more of the oldest.
    doc.undo_state();
    EXPECT_EQ(doc.value, 1000);
    EXPECT_EQ(doc.states_count(), DocWithUndo::max_states);
    while (doc.can_undo())
        doc.undo_state();
    EXPECT_EQ(doc.value, 2);
}

TEST(DocWithUndo, ASnapshotThatFailsToWriteIsNotKept) {
    NumberDoc doc;
    doc.change_to(1);
    doc.fail_writes = true;
    EXPECT_THROW(doc.save_state(), io::Failure);
    EXPECT_EQ(doc.states_count(), 1u);
    // The undo's own save of the present fails the same way and restores nothing.
    EXPECT_THROW(doc.undo_state(), io::Failure);
    EXPECT_EQ(doc.value, 1);
    doc.fail_writes = false;
    doc.undo_state();
    EXPECT_EQ(doc.value, 0);
}

class DocWithUndoLog : public test::LogFixture {};

TEST_F(DocWithUndoLog, EveryStepIsLoggedOnItsChannel) {
    start_logging("[!] =*\n[UndoBug] i=*\n");
    NumberDoc doc;
    doc.change_to(1);
    doc.undo_state(); // saves the present first
    EXPECT_EQ(log_count("DocWithUndo::save_state()"), 2u) << log_text();
    EXPECT_EQ(log_count("DocWithUndo::undo_state()"), 1u);
}

} // namespace
} // namespace tarvo

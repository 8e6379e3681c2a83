/*
 * Checks that a copied entry holds its own values and that assignment replaces those of an
 * existing entry.
 */
#include "popcap/MessageEntry.h"

#include <gtest/gtest.h>

#include <memory>

using tarvo::popcap::MessageEntry;

TEST(MessageEntry, CopyOutlivesItsSourceAndAssignmentCopiesValues) {
    auto source = std::make_unique<MessageEntry>(0x201u, 1u, 0x00140010u);
    MessageEntry copy(*source);
    // Destroying the source first exposes a copy that merely refers to it.
    source.reset();
    EXPECT_EQ(copy.message(), 0x201u);
    EXPECT_EQ(copy.wparam(), 1u);
    EXPECT_EQ(copy.lparam(), 0x00140010u);

    MessageEntry other(0x100u, 0x41u, 1u);
    other = copy;
    EXPECT_EQ(other.message(), 0x201u);
    EXPECT_EQ(other.lparam(), 0x00140010u);
}

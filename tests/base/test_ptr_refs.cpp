/*
 * Checks a shared pointer whose copies count in one block and delete the object with the last of
 * them. The test object adds to a counter in its destructor, so a count of 1 after the scope shows
 * a single delete.
 */
#include "base/util/PtrRefs.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

struct Counted {
    explicit Counted(int* deaths) : m_deaths(deaths) {}
    ~Counted() { ++*m_deaths; }
    int* m_deaths;
};

TEST(PtrRefs, CopiesShareOneBlockAndDeleteOnce) {
    int deaths = 0;
    {
        Refs<Counted> a(new Counted(&deaths));
        Refs<Counted> b = a;
        EXPECT_EQ(a.refs(), b.refs());
        EXPECT_EQ(a.refs()->m_uses, 2);
        EXPECT_EQ(a.refs()->m_holders, 2);
        a.reset();
        EXPECT_FALSE(a);
        EXPECT_EQ(b.use_count(), 1);
        EXPECT_EQ(deaths, 0);
        b.reset(b.get()); // the object already held: nothing happens
        EXPECT_EQ(b.use_count(), 1);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(PtrRefs, ResetWithAGivenBlock) {
    int deaths = 0;
    auto* object = new Counted(&deaths);
    // Both counts start at 0, and each reset below adds one to each. The move drops a's old share
    // and takes over b's, leaving 1.
    auto* block = new PtrRefsImpl<Counted*, CheckedDeleter<Counted>>(0, 0, object);
    {
        Refs<Counted> a;
        a.reset(object, block);
        Refs<Counted> b;
        b.reset(object, block);
        EXPECT_EQ(block->m_uses, 2);
        EXPECT_EQ(block->m_holders, 2);
        a = std::move(b);
        EXPECT_EQ(block->m_uses, 1);
        EXPECT_FALSE(b);
    }
    EXPECT_EQ(deaths, 1);
}

} // namespace
} // namespace tarvo

// The owning reference: every reference taken is given back exactly once.
#include "platform/d3d8/ComPtr.h"
#include "platform/d3d8/D3D8.h"

#include <gtest/gtest.h>

namespace {

using tarvo::d3d8::ComPtr;

struct Counted : IUnknown8 {
    explicit Counted(int* alive, const ComPtr<Counted>* watched = nullptr)
        : m_alive(alive), m_watched(watched) {
        ++*m_alive;
    }
    ~Counted() override {
        --*m_alive;
        if (m_watched) {
            EXPECT_EQ(m_watched->get(), nullptr) << "released while its holder still names it";
        }
    }
    DWORD AddRef() override { return ++m_refs; }
    DWORD Release() override {
        const DWORD left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

    int* m_alive;
    const ComPtr<Counted>* m_watched;
    DWORD m_refs = 1;
};

// What a Create call does: hands out a new object with one reference.
void make(int* alive, Counted** out) {
    *out = new Counted(alive);
}

TEST(ComPtrTest, CopiesShareMovesHandOverAndTheLastHolderReleases) {
    int alive = 0;
    {
        ComPtr<Counted> a;
        make(&alive, a.put());
        ASSERT_EQ(alive, 1);
        EXPECT_EQ(a->m_refs, 1u); // adopted, not counted twice
        ComPtr<Counted> b = a;
        EXPECT_EQ(a->m_refs, 2u);
        ComPtr<Counted> c = std::move(a);
        EXPECT_FALSE(a);
        EXPECT_EQ(c->m_refs, 2u);
        b = c; // same object: no release on the way
        EXPECT_EQ(c->m_refs, 2u);
        auto d = ComPtr<Counted>::share(c.get());
        EXPECT_EQ(c->m_refs, 3u);
        Counted* raw = d.detach();
        EXPECT_EQ(raw->m_refs, 3u);
        raw->Release();
    }
    EXPECT_EQ(alive, 0);
}

TEST(ComPtrTest, ReplacingReleasesTheOldObjectAfterTheHolderLetGo) {
    int alive = 0;
    ComPtr<Counted> holder;
    holder.reset(new Counted(&alive, &holder));
    make(&alive, holder.put()); // the out-call gets an empty slot
    EXPECT_EQ(alive, 1);
    holder = ComPtr<Counted>::adopt(new Counted(&alive, &holder));
    EXPECT_EQ(alive, 1);
    holder.reset();
    EXPECT_EQ(alive, 0);
}

} // namespace

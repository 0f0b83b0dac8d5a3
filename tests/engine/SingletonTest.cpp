#include "engine/base/Singleton.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace {

int liveCounted = 0;

struct Counted : engine::Ref {
    Counted() { ++liveCounted; }
    ~Counted() override { --liveCounted; }
    bool init(bool succeed) { return succeed; }
};

struct Plain {
    static inline int live = 0;
    Plain() { ++live; }
    ~Plain() { --live; }
};

// Two classes freed at exit that say so; the first makes the second while it
// is being made, so the second has to outlive it.
struct Inner {
    ~Inner() { std::fputs("inner freed\n", stderr); }
};
struct Outer {
    Outer() {
        engine::Singleton<Inner>::getUntilExit([] { return new Inner(); });
    }
    ~Outer() { std::fputs("outer freed, ", stderr); }
};

TEST(SingletonTest, MadeOnFirstUseFreedByDestroyAndMadeAfreshAfterwards) {
    using Slot = engine::Singleton<Counted>;
    int made = 0;
    auto make = [&made] {
        ++made;
        return new Counted();
    };
    Counted* first = Slot::get(make);
    EXPECT_EQ(Slot::get(make), first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Slot::current(), first);

    Slot::destroy();  // released: the only reference was the slot's
    EXPECT_EQ(liveCounted, 0);
    EXPECT_EQ(Slot::current(), nullptr);
    Slot::destroy();  // nothing left: no second release

    Slot::get(make);
    EXPECT_EQ(made, 2);
    Slot::destroy();

    // A maker that fails leaves none, and the next call tries again.
    EXPECT_EQ(Slot::get([] { return static_cast<Counted*>(nullptr); }), nullptr);
    EXPECT_NE(Slot::get(make), nullptr);
    Slot::destroy();
}

TEST(SingletonTest, AnInstanceOwnedElsewhereIsForgottenOnlyByItself) {
    using Slot = engine::Singleton<Counted>;
    Counted* owned = Slot::get([] { return new Counted(); });
    Counted other;
    Slot::forget(&other);
    EXPECT_EQ(Slot::current(), owned);
    Slot::forget(owned);
    EXPECT_EQ(Slot::current(), nullptr);
    owned->release();
    EXPECT_EQ(liveCounted, 1);  // `other`
}

TEST(SingletonTest, AnInstanceWithoutReferenceCountIsDeleted) {
    using Slot = engine::Singleton<Plain>;
    Slot::getUntilExit([] { return new Plain(); });
    EXPECT_EQ(Plain::live, 1);
    Slot::destroy();
    EXPECT_EQ(Plain::live, 0);
    // After a destroy the exit guard is already in place; this one is freed at exit too.
    Slot::getUntilExit([] { return new Plain(); });
    EXPECT_EQ(Plain::live, 1);
}

TEST(SingletonDeathTest, FreedAtExitBeforeWhatItsMakingMade) {
    EXPECT_EXIT(
        {
            engine::Singleton<Outer>::getUntilExit([] { return new Outer(); });
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "outer freed, inner freed");
}

TEST(CreateWithTest, AFailedInitFreesTheObjectAndASuccessIsAutoreleased) {
    EXPECT_EQ(engine::createWith(new Counted(), &Counted::init, false), nullptr);
    EXPECT_EQ(liveCounted, 0);

    Counted* made = engine::createWith(new Counted(), &Counted::init, true);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance().contains(made));
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(liveCounted, 0);
}

}  // namespace

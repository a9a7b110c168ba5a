// An exception out of a window's action: the user is told, the program goes on.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include <QString>

#include "app/GuardedApplication.h"
#include "support/ui/FakeServices.h"

using namespace tolvek;
using namespace tolvek::test;

namespace {

// Each case pairs a throwing delivery with the exact Polish message expected for that kind of
// exception.
TEST(GuardedApplication, AnExceptionOutOfAnEventIsShownAndTheEventCountsAsUnhandled) {
    struct Case {
        std::function<bool()> deliver;
        QString message;
    };
    const Case cases[] = {
        {[]() -> bool { throw std::bad_alloc(); }, QStringLiteral("Polecenie przerwane: brak pamięci.")},
        {[]() -> bool { throw std::runtime_error("zepsute"); },
         QStringLiteral("Polecenie przerwane przez nieoczekiwany błąd (zepsute).")},
        {[]() -> bool { throw 7; }, QStringLiteral("Polecenie przerwane przez nieoczekiwany błąd.")},
    };
    // A fresh FakeServices for each case keeps message counts from adding up across cases.
    for (const Case& c : cases) {
        FakeServices fakes;
        // A thrown exception makes DeliverGuarded report the event as not handled.
        EXPECT_FALSE(DeliverGuarded(c.deliver));
        ASSERT_EQ(fakes.messages.count(), 1u);
        EXPECT_EQ(fakes.messages.last().text, c.message);
        // The message uses the error icon.
        EXPECT_EQ(fakes.messages.last().icon, MessageIcon::Error);
    }
}

TEST(GuardedApplication, AnEventThatThrowsNothingIsDeliveredAsItIs) {
    FakeServices fakes;
    // Without an exception, the delivery's own true or false result is passed through and nothing
    // is shown.
    EXPECT_TRUE(DeliverGuarded([] { return true; }));
    EXPECT_FALSE(DeliverGuarded([] { return false; }));
    EXPECT_EQ(fakes.messages.count(), 0u);
}

}  // namespace

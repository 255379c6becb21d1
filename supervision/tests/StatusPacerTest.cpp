/*
 * Drives the pacer with made-up millisecond times, so no test waits on a real clock.
 */
#include <gtest/gtest.h>

#include "supervision/StatusPacer.h"

namespace {

TEST(StatusPacer, ShowsALineASecondAndKeepsTheLatest) {
    StatusPacer pacer;
    EXPECT_TRUE(pacer.Offer("Pos: 1", 5000));
    EXPECT_FALSE(pacer.Offer("Pos: 2", 5100));
    EXPECT_FALSE(pacer.Offer("Pos: 3", 5999));
    EXPECT_EQ(pacer.TakeHeld(), "Pos: 3");
    EXPECT_EQ(pacer.TakeHeld(), "");
    // Taking the held line doesn't restart the pace: 999 ms after the line shown at 5000 is still
    // too soon.
    EXPECT_FALSE(pacer.Offer("Pos: 4", 5999));
    EXPECT_TRUE(pacer.Offer("Pos: 5", 6000));
    EXPECT_EQ(pacer.TakeHeld(), "");  // a line shown is not held as well
}

TEST(StatusPacer, TheFirstLineShowsWhateverTheClockSays) {
    for (unsigned now : {0u, 50u, 0xFFFFFFF0u}) {
        StatusPacer pacer;
        EXPECT_TRUE(pacer.Offer("Pos: 1", now)) << now;
    }
}

TEST(StatusPacer, TheClockWrappingAroundKeepsThePace) {
    StatusPacer pacer;
    EXPECT_TRUE(pacer.Offer("Pos: 1", 0xFFFFFFC0u));
    // Unsigned subtraction across the wrap gives 0x50, 80 ms; the next offer is 0x400, 1024 ms,
    // after the first.
    EXPECT_FALSE(pacer.Offer("Pos: 2", 0x10u));
    EXPECT_TRUE(pacer.Offer("Pos: 3", 0x3C0u));
}

}  // namespace

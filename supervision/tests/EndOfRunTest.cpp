#include <gtest/gtest.h>

#include <climits>

#include "supervision/EndOfRun.h"

namespace {

TEST(EndOfRun, FollowsTheSettingsAndDoesNothingAfterStop) {
    struct Case {
        bool stopped;
        int shutDown, whenDone, doneSound;
        bool sound, countdown, closeProgram;
        WhenDone choice;
    };
    const Case cases[] = {
        // The built-in settings: the sound alone.
        {false, 0, 0, 1, true, false, false, WhenDone::ShutDown},
        {false, 0, 0, 0, false, false, false, WhenDone::ShutDown},
        // The list says nothing while the box is off.
        {false, 0, 3, 1, true, false, false, WhenDone::ShutDown},
        {false, 0, 1, 0, false, false, false, WhenDone::ShutDown},
        // Each choice; all but closing the program count down.
        {false, 1, 0, 1, true, true, false, WhenDone::ShutDown},
        {false, 1, 1, 1, true, true, false, WhenDone::Sleep},
        {false, 1, 2, 0, false, true, false, WhenDone::Hibernate},
        {false, 1, 3, 1, true, false, true, WhenDone::CloseProgram},
        {false, 1, 3, 0, false, false, true, WhenDone::CloseProgram},
        // Any non-zero number switches, as the box's own key always has.
        {false, 2, 1, 7, true, true, false, WhenDone::Sleep},
        // A choice outside the list shuts down, as the box did on its own.
        {false, 1, 4, 1, true, true, false, WhenDone::ShutDown},
        {false, 1, -1, 1, true, true, false, WhenDone::ShutDown},
        {false, 1, INT_MIN, 1, true, true, false, WhenDone::ShutDown},
        // Stopped: nothing at all, whatever is set.
        {true, 1, 0, 1, false, false, false, WhenDone::ShutDown},
        {true, 1, 1, 1, false, false, false, WhenDone::ShutDown},
        {true, 1, 2, 1, false, false, false, WhenDone::ShutDown},
        {true, 1, 3, 1, false, false, false, WhenDone::ShutDown},
        {true, 0, 0, 1, false, false, false, WhenDone::ShutDown},
    };
    for (const Case& c : cases) {
        tagVexiUserSetting settings = kBuiltInUserSetting;
        settings.iNormShutDown = c.shutDown;
        settings.iNormWhenDone = c.whenDone;
        settings.iNormDoneSound = c.doneSound;
        const EndOfRun end = EndOfRunFor(c.stopped, settings);
        SCOPED_TRACE(testing::Message() << "stopped " << c.stopped << ", box " << c.shutDown << ", list "
                                        << c.whenDone << ", sound " << c.doneSound);
        EXPECT_EQ(end.sound, c.sound);
        EXPECT_EQ(end.countdown, c.countdown);
        EXPECT_EQ(end.closeProgram, c.closeProgram);
        EXPECT_EQ(end.whenDone, c.choice);
        EXPECT_FALSE(end.countdown && end.closeProgram);
    }
}

}  // namespace

/*
 * Checks the text that names the files being converted, one per lane. Started and Ended change the
 * lane's entry and return the new text, or nothing when Ended has nothing new to show, as for the
 * run's last file.
 */
#include <gtest/gtest.h>

#include "supervision/RunningFiles.h"

namespace {

TEST(RunningFiles, OneLaneShowsItsFileAndKeepsTheLast) {
    RunningFiles files;
    EXPECT_EQ(files.Started(0, "D:\\a.avi"), "D:\\a.avi");
    EXPECT_EQ(files.Started(0, "D:\\b.avi"), "D:\\b.avi");
    EXPECT_EQ(files.Ended(0), std::nullopt);
}

TEST(RunningFiles, SeveralLanesShowEveryFileBeingConvertedInLaneOrder) {
    RunningFiles files;
    EXPECT_EQ(files.Started(1, "D:\\b.avi"), "D:\\b.avi");
    EXPECT_EQ(files.Started(0, "D:\\a.avi"), "D:\\a.avi | D:\\b.avi");
    EXPECT_EQ(files.Started(2, "D:\\c.avi"), "D:\\a.avi | D:\\b.avi | D:\\c.avi");
    // Lane 1 takes its next file in place, between lanes 0 and 2.
    EXPECT_EQ(files.Started(1, "D:\\d.avi"), "D:\\a.avi | D:\\d.avi | D:\\c.avi");
    EXPECT_EQ(files.Ended(0), "D:\\d.avi | D:\\c.avi");
    EXPECT_EQ(files.Ended(0), std::nullopt) << "ended already";
    EXPECT_EQ(files.Ended(7), std::nullopt) << "a lane that never showed a file";
    EXPECT_EQ(files.Ended(2), "D:\\d.avi");
    EXPECT_EQ(files.Ended(1), std::nullopt) << "the run's last file stays";
}

}  // namespace

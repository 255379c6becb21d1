// The run's status under Wine: what the run's workers record is what any
// window of the program folder reads, and the window is told of a change
// that shows at once by one message until it has read the status again.
#include <windows.h>

#include <gtest/gtest.h>

#include "supervision/RunMessages.h"
#include "supervision/RunStatus.h"

namespace {

int PendingChangeMessages(HWND window) {
    int count = 0;
    MSG message;
    while (::PeekMessageA(&message, window, kRunChangedMessage, kRunChangedMessage, PM_REMOVE)) ++count;
    return count;
}

TEST(RunStatus, WhatTheRunRecordsEveryWindowOfTheFolderReads) {
    const std::shared_ptr<RunStatus> run = RunStatus::Create();
    const std::shared_ptr<RunStatus> other = RunStatus::Open();
    ASSERT_TRUE(other);
    run->RecordFileStarted(0, "D:\\a.avi");
    run->RecordFileStarted(1, "D:\\b.avi");
    run->RecordStatusLine("Pos:  1.0s     18f ( 3%)");
    run->RecordProgress({42, 120, 2, 5}, true);
    run->PublishJobName("Local\\job");

    const RunSnapshot seen = other->Read();
    EXPECT_EQ(seen.files, "D:\\a.avi | D:\\b.avi");
    EXPECT_EQ(seen.statusLine, "Pos:  1.0s     18f ( 3%)");
    EXPECT_EQ(seen.progress.percent, 42);
    EXPECT_EQ(seen.progress.secondsLeft, 120);
    EXPECT_EQ(seen.progress.fileNumber, 2);
    EXPECT_EQ(seen.progress.fileCount, 5);
    EXPECT_TRUE(seen.someFileFailed);
    EXPECT_FALSE(seen.stopped);
    EXPECT_EQ(other->JobName(), "Local\\job");

    run->RecordLaneEnded(0);
    EXPECT_EQ(other->Read().files, "D:\\b.avi");
    run->RecordLaneEnded(1);
    EXPECT_EQ(other->Read().files, "D:\\b.avi") << "the run's last file stays";

    other->MarkStopped();
    EXPECT_TRUE(run->WasStopped());
    EXPECT_TRUE(run->Read().stopped);
    // A new run of the folder starts empty.
    const std::shared_ptr<RunStatus> next = RunStatus::Create();
    EXPECT_EQ(other->Read().files, "");
    EXPECT_FALSE(other->WasStopped());
}

TEST(RunStatus, TextsLongerThanTheBlockHoldsAreCut) {
    const std::shared_ptr<RunStatus> run = RunStatus::Create();
    run->RecordStatusLine(std::string(2000, 'x'));
    EXPECT_EQ(run->Read().statusLine, std::string(519, 'x'));
}

TEST(RunStatus, AWindowIsToldOnceUntilItHasReadTheStatus) {
    HWND window = ::CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const std::shared_ptr<RunStatus> run = RunStatus::Create();
    run->RecordFileStarted(0, "D:\\a.avi");
    EXPECT_EQ(PendingChangeMessages(window), 0) << "no window to tell yet";
    run->TellOnChange(window);
    run->RecordFileStarted(0, "D:\\b.avi");
    run->RecordFileStarted(1, "D:\\c.avi");
    run->RecordStatusLine("Pos: 1");  // shows on the window's timer: not told
    EXPECT_EQ(PendingChangeMessages(window), 1);
    run->RecordFileStarted(0, "D:\\d.avi");
    EXPECT_EQ(PendingChangeMessages(window), 0) << "told already, not read since";
    EXPECT_EQ(run->Read().files, "D:\\d.avi | D:\\c.avi");
    run->RecordLaneEnded(1);
    EXPECT_EQ(PendingChangeMessages(window), 1);
    ::DestroyWindow(window);
}

}  // namespace

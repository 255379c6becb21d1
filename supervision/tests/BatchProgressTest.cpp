#include <gtest/gtest.h>

#include <vector>

#include "supervision/BatchProgress.h"

namespace {

// One event of a batch, or a look at where it stands.
struct Step {
    enum Op { Start, Pos, End, Pause, Resume, Expect } op;
    double time;
    std::size_t file = 0;
    double seconds = 0;  // Pos: the encoder's position
    // Expect: the percent, the time left within [leftLow, leftHigh] (-1: unknown), the files started.
    int percent = 0;
    int leftLow = 0;
    int leftHigh = 0;
    int fileNumber = 0;
};

Step StartAt(double t, std::size_t file) { return {Step::Start, t, file}; }
Step PosAt(double t, std::size_t file, double seconds) { return {Step::Pos, t, file, seconds}; }
Step EndAt(double t, std::size_t file) { return {Step::End, t, file}; }
Step PauseAt(double t) { return {Step::Pause, t}; }
Step ResumeAt(double t) { return {Step::Resume, t}; }
Step Look(double t, int percent, int leftLow, int leftHigh, int fileNumber) {
    return {Step::Expect, t, 0, 0, percent, leftLow, leftHigh, fileNumber};
}

// The encoder converting `file` at `speed` seconds of video per second from
// `from` to `to`, a status line every half second, the caption asking every second.
std::vector<Step> Encoding(std::size_t file, double from, double to, double speed, double startPos = 0) {
    std::vector<Step> steps;
    for (double t = from; t <= to + 1e-9; t += 0.5) {
        steps.push_back(PosAt(t, file, startPos + (t - from) * speed));
        if (static_cast<long>(t * 2) % 2 == 0) steps.push_back({Step::Expect, t, 0, 0, -1});
    }
    return steps;
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct ProgressCase {
    const char* name;
    std::vector<int> durations;
    std::vector<Step> steps;
};

class BatchProgressCases : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(BatchProgressCases, PercentTimeLeftAndFileNumber) {
    const ProgressCase& c = GetParam();
    BatchProgress progress(c.durations);
    int lastPercent = 0;
    for (const Step& step : c.steps) {
        switch (step.op) {
            case Step::Start: progress.FileStarted(step.file); break;
            case Step::Pos: progress.FilePosition(step.file, step.seconds); break;
            case Step::End: progress.FileEnded(step.file); break;
            case Step::Pause: progress.Pause(step.time); break;
            case Step::Resume: progress.Resume(step.time); break;
            case Step::Expect: {
                const BatchProgressReport report = progress.Report(step.time);
                SCOPED_TRACE(testing::Message() << "at " << step.time << " s");
                EXPECT_GE(report.percent, lastPercent) << "went backwards";
                EXPECT_LE(report.percent, 100);
                lastPercent = report.percent;
                EXPECT_EQ(report.fileCount, static_cast<int>(c.durations.size()));
                if (step.percent < 0) break;  // a sample only
                EXPECT_EQ(report.percent, step.percent);
                EXPECT_GE(report.secondsLeft, step.leftLow);
                EXPECT_LE(report.secondsLeft, step.leftHigh);
                EXPECT_EQ(report.fileNumber, step.fileNumber);
                break;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchProgressCases,
    ::testing::Values(
        // Two minutes of video at twice real time: a minute of work.
        ProgressCase{"KnownDurations",
                     {60, 60},
                     std::vector<Step>{Look(0, 0, -1, -1, 0), StartAt(0, 0)} + Encoding(0, 0, 10, 2) +
                         std::vector<Step>{Look(10, 16, 49, 51, 1)} + Encoding(0, 10.5, 30, 2, 21) +
                         std::vector<Step>{EndAt(30, 0), StartAt(30, 1), Look(30, 50, 29, 31, 2)} +
                         Encoding(1, 30.5, 59.5, 2, 1) +
                         std::vector<Step>{EndAt(60, 1), Look(60, 100, 0, 0, 2)}},
        // The unknown file weighs the average of the others (200 s): half of it is 100 s of 600.
        ProgressCase{"AnUnknownDurationWeighsTheAverageOfTheKnown",
                     {100, 0, 300},
                     std::vector<Step>{StartAt(0, 0), Look(0, 0, -1, -1, 1)} + Encoding(0, 0, 50, 2) +
                         std::vector<Step>{EndAt(50, 0), StartAt(50, 1)} +
                         Encoding(1, 50, 100, 2) + std::vector<Step>{Look(100, 33, 199, 201, 2)}},
        // Without any duration every file counts the same, and ends set the pace.
        ProgressCase{"NoDurationKnownCountsFiles",
                     {0, 0, 0, 0},
                     {StartAt(0, 0), Look(0, 0, -1, -1, 1), PosAt(5, 0, 400), Look(5, 0, -1, -1, 1), EndAt(10, 0),
                      StartAt(10, 1), Look(10, 25, 29, 31, 2), EndAt(20, 1), StartAt(20, 2), Look(20, 50, 19, 21, 3)}},
        // A file that fails at once is behind the batch, but does not make the rest look faster.
        ProgressCase{"AFileThatFailsAtOnce",
                     {60, 60, 60},
                     std::vector<Step>{StartAt(0, 0)} + Encoding(0, 0, 30, 2) +
                         std::vector<Step>{EndAt(30, 0), StartAt(30, 1), EndAt(30.2, 1), StartAt(30.2, 2),
                                           Look(31, 66, 29, 32, 3)}},
        // The encoder may go on past the probed end: the file stays below its
        // share and the batch below 100 % until the file has ended.
        ProgressCase{"AStatusLinePastTheEnd",
                     {10},
                     {StartAt(0, 0), PosAt(0, 0, 1), Look(0, 10, -1, -1, 1), PosAt(1, 0, 15), Look(1, 99, 0, 1, 1),
                      PosAt(2, 0, 5), Look(2, 99, 0, 1, 1), EndAt(3, 0), Look(3, 100, 0, 0, 1)}},
        // Three hours of video at twice real time, positions in the thousands of seconds.
        ProgressCase{"FilesThatRunForHours",
                     {7200, 3600},
                     std::vector<Step>{StartAt(0, 0)} + Encoding(0, 0, 1800, 2) +
                         std::vector<Step>{Look(1800, 33, 3599, 3601, 1)}},
        // A pause between two files (the next encoder starting) moves the time left a little.
        ProgressCase{"ThePauseBetweenFilesMovesTheTimeLeftSteadily",
                     {60, 60},
                     std::vector<Step>{StartAt(0, 0)} + Encoding(0, 0, 30, 2) +
                         std::vector<Step>{Look(30, 50, 29, 31, 1), EndAt(30, 0), Look(31, 50, 29, 33, 1),
                                           Look(32, 50, 29, 36, 1), StartAt(32, 1)} +
                         Encoding(1, 32.5, 40, 2, 1) + std::vector<Step>{Look(40, 63, 22, 28, 2)}},
        // Paused at 10 s for a minute: the time left stays at 50 s meanwhile,
        // though the lines written just before the pause are read during it,
        // and after the resume the minute does not count in the pace.
        ProgressCase{"APauseStopsTheClock",
                     {60, 60},
                     std::vector<Step>{StartAt(0, 0)} + Encoding(0, 0, 10, 2) +
                         std::vector<Step>{PauseAt(10), Look(10, 16, 50, 50, 1), PosAt(10.2, 0, 21),
                                           Look(11, 17, 50, 50, 1), Look(69, 17, 50, 50, 1), PauseAt(69.5),
                                           Look(70, 17, 50, 50, 1), ResumeAt(70), Look(70, 17, 47, 50, 1)} +
                         Encoding(0, 70.5, 90, 2, 21) + std::vector<Step>{Look(90, 50, 29, 31, 1)}},
        // Paused twice, once before the batch was first looked at.
        ProgressCase{"PausesBeforeTheFirstLookAndBetweenFiles",
                     {60, 60},
                     std::vector<Step>{PauseAt(0), ResumeAt(5), StartAt(5, 0)} + Encoding(0, 5, 35, 2) +
                         std::vector<Step>{EndAt(35, 0), PauseAt(35), Look(60, 50, 30, 30, 1), ResumeAt(100),
                                           StartAt(100, 1), PosAt(110, 1, 20), ResumeAt(110),
                                           Look(110, 66, 19, 21, 2)}},
        ProgressCase{"AnEmptyBatch", {}, {Look(0, 100, 0, 0, 0)}}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return info.param.name; });

TEST(StatusPosition, ReadsTheSecondsOfAStatusLine) {
    EXPECT_DOUBLE_EQ(ReadStatusPosition("Pos:  12.3s    307f ( 5%)  61.40fps Trem:   0min   1mb"), 12.3);
    EXPECT_DOUBLE_EQ(ReadStatusPosition("Pos:12345.6s 308640f (99%)"), 12345.6);
    EXPECT_DOUBLE_EQ(ReadStatusPosition("Pos:   0.0s      1f ( 0%)"), 0.0);
    EXPECT_LT(ReadStatusPosition("Pos: !path! 50%"), 0);
    EXPECT_LT(ReadStatusPosition("Pos: 12.3"), 0);
    EXPECT_LT(ReadStatusPosition("pos: 12.3s"), 0);
    EXPECT_LT(ReadStatusPosition(""), 0);
}

TEST(ProgressCaption, ShowsFilePercentAndWholeMinutesLeft) {
    const CaptionTexts texts{"%1 min left", "%1 h %2 min left", "Paused"};
    const std::string title = "Vexi Video Engine";
    EXPECT_EQ(FormatProgressCaption(title, {42, 100, 3, 16}, texts), "Vexi Video Engine - 3/16 - 42% - 2 min left");
    EXPECT_EQ(FormatProgressCaption(title, {42, 20, 3, 16}, texts), "Vexi Video Engine - 3/16 - 42% - 1 min left");
    EXPECT_EQ(FormatProgressCaption(title, {5, 3700, 1, 2}, texts), "Vexi Video Engine - 1/2 - 5% - 1 h 2 min left");
    EXPECT_EQ(FormatProgressCaption(title, {0, -1, 1, 2}, texts), "Vexi Video Engine - 1/2 - 0%");
    EXPECT_EQ(FormatProgressCaption(title, {100, 0, 2, 2}, texts), "Vexi Video Engine - 2/2 - 100%");
    // Paused: said first, where a short taskbar button still shows it.
    EXPECT_EQ(FormatProgressCaption(title, {42, 100, 3, 16}, texts, true),
              "Vexi Video Engine - Paused - 3/16 - 42% - 2 min left");
    EXPECT_EQ(FormatProgressCaption(title, {0, -1, 1, 2}, texts, true), "Vexi Video Engine - Paused - 1/2 - 0%");
    // A language's own order.
    EXPECT_EQ(FormatProgressCaption("V", {1, 7200, 1, 1}, {"%1", "剩余 %1 小时 %2 分钟", "已暂停"}), "V - 1/1 - 1% - 剩余 2 小时 0 分钟");
}

}  // namespace

namespace {

// A run that follows another of its batch counts the files the earlier runs
// ended as done (not in its pace), and rows added meanwhile as waiting ones.
TEST(BatchProgressOfABatch, EarlierAndWaitingFilesCountInTheWholeBatch) {
    BatchProgress progress({10, 10});
    progress.AddFiles({20}, true);
    BatchProgressReport report = progress.Report(0);
    EXPECT_EQ(report.fileCount, 3);
    EXPECT_EQ(report.fileNumber, 1);
    EXPECT_EQ(report.percent, 50);

    progress.FileStarted(0);
    progress.FilePosition(0, 5);
    report = progress.Report(5);
    EXPECT_EQ(report.percent, 62);
    EXPECT_EQ(report.secondsLeft, 15) << "the pace is this run's own: 5 s of video in 5 s";

    progress.AddFiles({0}, false);  // unknown: weighs the average of the known ones
    progress.FileEnded(0);
    progress.FileStarted(1);
    progress.FileEnded(1);
    report = progress.Report(20);
    EXPECT_EQ(report.fileCount, 4);
    EXPECT_EQ(report.fileNumber, 3);
    EXPECT_EQ(report.percent, 80) << "40 of 50, a waiting file left";
}

}  // namespace

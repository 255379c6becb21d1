// Which rows a run that follows another takes: a second try for each file
// failed after a clean exit, once a batch, and the rows added meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "supervision/FollowingRun.h"

namespace {

// Runs a table of finished batches through RowsThatFollow and compares the two row lists it
// returns, second tries and waiting rows, then checks the text that LogSecondTryLine writes. Row
// gives a verdict with an empty reason and does not set the fourth field of FileVerdict. The one
// case that needs that field spells its verdict out.
std::pair<long, FileVerdict> Row(long row, FileResult result, bool endedWell) {
    return {row, FileVerdict{result, endedWell, std::string()}};
}

TEST(FollowingRun, SecondTriesAreForCleanExitsThatFailedTheCheckOnceABatch) {
    struct Case {
        const char* what;
        // The pairs need not be in list order, and a row may be negative, beyond the list or there
        // twice: row 4 comes twice in one case and is still expected once.
        std::vector<std::pair<long, FileVerdict>> verdicts;
        // Rows that already had their second try in this batch: with row 1 here and rows 1 and 3
        // failed, only row 3 is expected.
        std::vector<std::size_t> triedAgain;
        // Rows from batchRows up to, but not including, listRows came during the run: 2 and 5 make
        // rows 2, 3 and 4 wait.
        std::size_t batchRows;
        std::size_t listRows;
        std::vector<std::size_t> secondTries;
        std::vector<std::size_t> waiting;
    } cases[] = {
        {"nothing follows a run that went well",
         {Row(0, FileResult::Converted, true), Row(1, FileResult::Skipped, false)}, {}, 2, 2, {}, {}},
        {"failed after exit code 0: tried again; after an encoder error: not",
         {Row(0, FileResult::Failed, true), Row(1, FileResult::Failed, false), Row(2, FileResult::Converted, true)},
         {}, 3, 3, {0}, {}},
        {"a file not converted (the run stopped first) is no failure of the check",
         {Row(0, FileResult::NotConverted, false), Row(1, FileResult::NotConverted, true)}, {}, 2, 2, {}, {}},
        {"a second try that failed again is not tried a third time",
         {Row(1, FileResult::Failed, true), Row(3, FileResult::Failed, true)}, {1}, 4, 4, {3}, {}},
        {"rows added during the run wait for the next one",
         {Row(0, FileResult::Converted, true), Row(1, FileResult::Converted, true)}, {}, 2, 5, {}, {2, 3, 4}},
        {"both at once, each row once, in list order",
         {Row(4, FileResult::Failed, true), Row(0, FileResult::Failed, true), Row(4, FileResult::Failed, true)},
         {}, 5, 6, {0, 4}, {5}},
        {"a full disk, a folder gone or a source changed: another reader cannot mend it",
         {{0, FileVerdict{FileResult::Failed, true, "the disk is full", true}}, Row(1, FileResult::Failed, true)},
         {}, 2, 2, {1}, {}},
        {"a chosen script's line of no listed row, or of a row beyond the list, is not tried again",
         {Row(-1, FileResult::Failed, true), Row(9, FileResult::Failed, true)}, {}, 2, 2, {}, {}},
    };
    for (const Case& c : cases) {
        const FollowingRows rows = RowsThatFollow(c.verdicts, c.triedAgain, c.batchRows, c.listRows);
        EXPECT_EQ(rows.secondTries, c.secondTries) << c.what;
        EXPECT_EQ(rows.waiting, c.waiting) << c.what;
        // One list with a row in it is enough for Any, so waiting rows without a second try count
        // too.
        EXPECT_EQ(rows.Any(), !c.secondTries.empty() || !c.waiting.empty()) << c.what;
    }
}

TEST(FollowingRun, TheLogSaysWhyASecondTryIsMade) {
    // Without a reason there is no colon: the sentence ends right after the exit code.
    EXPECT_EQ(LogSecondTryLine("D:\\v\\a.avi", ""),
              "Second try of D:\\v\\a.avi with the encoder's FFmpeg demuxer (-demuxer lavf -mc 1): its output failed "
              "the check although its encoder ended with exit code 0.\r\n");
    const std::string withReason = LogSecondTryLine("a.avi", "the picture stops at 0:03 of 0:04");
    const std::string ending = "exit code 0: the picture stops at 0:03 of 0:04.\r\n";
    // Only the ending is compared, as the whole sentence is checked above.
    EXPECT_EQ(withReason.substr(withReason.size() - ending.size()), ending);
}

}  // namespace

// The two rules about outputs that exist: when one counts as complete (so
// that "skip existing" may leave it), and when a file that did not finish
// may remove it (only what this run created or truncated; never a source or
// another file's output, by identity rather than by spelling).
#include <gtest/gtest.h>

#include "supervision/journal/OutputCompleteness.h"
#include "supervision/outputs/RemovalDecision.h"

namespace {

struct CompleteCase {
    const char* name;
    int sourceSeconds;
    int outputSeconds;
    OutputStamp output;
    bool endedWell;
    bool complete;
};

class CompletenessCases : public ::testing::TestWithParam<CompleteCase> {};

TEST_P(CompletenessCases, CompleteOnlyWhenItsDurationOrItsEncoderSaysSo) {
    const CompleteCase& c = GetParam();
    EXPECT_EQ(IsOutputComplete(c.sourceSeconds, c.outputSeconds, c.output, c.endedWell), c.complete);
}

const OutputStamp kThere{true, 300000, 1, std::nullopt};

INSTANTIATE_TEST_SUITE_P(
    Cases, CompletenessCases,
    ::testing::Values(CompleteCase{"DurationsAgree", 120, 119, kThere, false, true},
                      // Stopped at 79 %: a probe that reads one finds it short, whatever the journal says.
                      CompleteCase{"CutShort", 120, 95, kThere, true, false},
                      CompleteCase{"CutShortWithoutJournal", 120, 95, kThere, false, false},
                      // The start of an AVI without its index: no duration can be read.
                      CompleteCase{"NoDurationAndNoRecord", 120, 0, kThere, false, false},
                      CompleteCase{"NoDurationButFinishedWell", 120, 0, kThere, true, true},
                      // Without the media library no duration is known at all.
                      CompleteCase{"NothingProbedAndNoRecord", 0, 0, kThere, false, false},
                      CompleteCase{"NothingProbedButFinishedWell", 0, 0, kThere, true, true},
                      CompleteCase{"Empty", 0, 0, {true, 0, 1, std::nullopt}, true, false},
                      CompleteCase{"Missing", 120, 120, {false, 0, 0, std::nullopt}, true, false}),
    [](const ::testing::TestParamInfo<CompleteCase>& info) { return info.param.name; });

FileIdentity At(const std::string& path, std::optional<FileId> file, std::optional<FileId> folder) {
    FileIdentity identity = IdentifyByText(path);
    identity.file = file;
    identity.folder = folder;
    return identity;
}

struct RemovalCase {
    const char* name;
    OutputStamp before;
    OutputStamp now;
    FileIdentity output;
    RemovalDecision expected;
};

class RemovalCases : public ::testing::TestWithParam<RemovalCase> {
protected:
    void SetUp() override {
        sources_.Add(At("D:\\in\\clip.avi", FileId{1, 10}, FileId{1, 2}), 0);
        others_.Add(At("E:\\out\\[zt]other.avi", FileId{2, 20}, FileId{2, 3}), 1);
    }
    FileIdentityIndex sources_;
    FileIdentityIndex others_;
};

TEST_P(RemovalCases, RemovesOnlyWhatThisRunWrote) {
    const RemovalCase& c = GetParam();
    EXPECT_EQ(DecideOutputRemoval(c.before, c.now, c.output, sources_, others_), c.expected);
}

const OutputStamp kAbsent{};
const OutputStamp kOld{true, 5000, 100, std::nullopt};
const OutputStamp kNew{true, 1400000, 900, FileId{2, 30}};
const FileIdentity kOwnOutput = At("E:\\out\\[zt]clip.avi", FileId{2, 30}, FileId{2, 3});

INSTANTIATE_TEST_SUITE_P(
    Cases, RemovalCases,
    ::testing::Values(
        RemovalCase{"CreatedByTheRun", kAbsent, kNew, kOwnOutput, RemovalDecision::Remove},
        RemovalCase{"TruncatedAndRewritten", kOld, kNew, kOwnOutput, RemovalDecision::Remove},
        RemovalCase{"RewrittenToTheSameSize", kOld, {true, 5000, 900, FileId{2, 30}}, kOwnOutput,
                    RemovalDecision::Remove},
        // The encoder failed before it opened its output: an earlier run's file stays.
        RemovalCase{"UntouchedByTheRun", kOld, {true, 5000, 100, FileId{2, 30}}, kOwnOutput,
                    RemovalDecision::NotWrittenByRun},
        RemovalCase{"NothingThere", kOld, kAbsent, kOwnOutput, RemovalDecision::NothingThere},
        // Its name differs from the source's, but it is the source: a hard link, another drive letter.
        RemovalCase{"TheSourceByIdentity", kAbsent, kNew, At("F:\\alias\\clip.avi", FileId{1, 10}, std::nullopt),
                    RemovalDecision::IsSource},
        RemovalCase{"TheSourceBySpelling", kOld, kNew, At("d:\\IN\\clip.avi", std::nullopt, std::nullopt),
                    RemovalDecision::IsSource},
        RemovalCase{"TheSourceBySameFolderAndName", kOld, kNew, At("D:\\IN~1\\CLIP.AVI", std::nullopt, FileId{1, 2}),
                    RemovalDecision::IsSource},
        RemovalCase{"AnotherFilesOutput", kAbsent, kNew, At("E:\\OUT\\[ZT]OTHER.AVI", FileId{2, 20}, FileId{2, 3}),
                    RemovalDecision::IsOtherOutput}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return info.param.name; });

TEST(RemovalDecision, TheLogSaysWhatBecameOfTheOutput) {
    EXPECT_EQ(LogRemovalLine(RemovalDecision::Remove, true, "E:\\o.avi"), "    Removed the incomplete output E:\\o.avi\r\n");
    EXPECT_NE(LogRemovalLine(RemovalDecision::Remove, false, "E:\\o.avi").find("could not be removed"), std::string::npos);
    EXPECT_NE(LogRemovalLine(RemovalDecision::IsSource, false, "E:\\o.avi").find("source"), std::string::npos);
    EXPECT_EQ(LogRemovalLine(RemovalDecision::NothingThere, false, "E:\\o.avi"), "");
}

}  // namespace

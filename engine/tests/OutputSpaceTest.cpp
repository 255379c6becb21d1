/*
 * Checks the arithmetic that decides whether converted outputs fit on their drives. Each output's
 * size is estimated from its rates and length, or from its source; the sizes are then added up per
 * drive and compared with the free space, both for whole rows and for outputs partly written. A
 * callback supplies the free space, answered here from a map or a lambda, so no real drive is
 * asked.
 */
#include "engine/OutputSpace.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Picture rate, sound rate, frames per second, then two flags; the first makes the estimate the
// source's size.
const OutputSizeLine kDefaultLine{384, 128, 18, false, false};

TEST(OutputSpace, EstimateFollowsTheLineAndTheLength) {
    // The default line's measured outputs: 653802 bytes for 20 s of a simple
    // picture, 2191540 bytes for 30 s of noise. The estimate stays above both.
    const std::uint64_t twenty = *EstimateOutputBytes(kDefaultLine, 20.036, 0);
    EXPECT_GT(twenty, 653802u);
    EXPECT_LT(twenty, 1600000u);
    // The nominal rates alone would fail here: 512 kbit/s for 30.041 s, 76 bytes for each of about
    // 541 frames and the fixed 4126 come to some 1967800 bytes, so the estimate has to include a
    // margin.
    EXPECT_GT(*EstimateOutputBytes(kDefaultLine, 30.041, 0), 2191540u);
    // Twice the length, about twice the size.
    const std::uint64_t forty = *EstimateOutputBytes(kDefaultLine, 40.072, 0);
    // Doubling counts the fixed 4126 bytes twice while the longer estimate counts them once, so
    // the tolerance has to stay above that.
    EXPECT_NEAR(static_cast<double>(forty), 2.0 * twenty, 5000.0);
}

TEST(OutputSpace, EstimateCases) {
    struct Case {
        const char* name;
        OutputSizeLine line;
        double seconds;
        std::uint64_t sourceBytes;
        std::optional<std::uint64_t> bytes;
    };
    // A length of zero or less gives no estimate unless the picture is copied; then the result is
    // the source's size plus 4126, whatever the length.
    const Case cases[] = {
        {"length unknown", kDefaultLine, 0, 5000000, std::nullopt},
        {"length not a number", kDefaultLine, -1, 5000000, std::nullopt},
        {"picture copied: the source's size", {384, 128, 18, true, false}, 0, 5000000, 5004126},
        {"all copied, length known", {384, 128, 18, true, true}, 60, 7000000, 7004126},
        // 10 s: 10 * (0 + 16000) + 180 frames * 76 + 4126.
        {"sound only", {0, 128, 18, false, true}, 10, 1, 4126 + 160000 + 13680},
        {"no frame rate: 25 a second", {0, 0, 0, false, false}, 1, 0, 4126 + 25 * 76},
        {"negative rates count nothing", {-5, -5, 18, false, false}, 1, 0, 4126 + 18 * 76},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EstimateOutputBytes(c.line, c.seconds, c.sourceBytes), c.bytes) << c.name;
    }
}

TEST(OutputSpace, RowsThatFitInListOrder) {
    struct Case {
        const char* name;
        std::vector<SpaceRow> rows;
        std::map<std::string, std::uint64_t> free;
        std::vector<std::size_t> fit;
        bool tooLittle;
        int unknown;
    };
    // Rows are taken in list order, each if it fits in what the earlier ones left: of 260 bytes,
    // 200 is taken, 100 does not fit in the remaining 60, but 50 does. Too little room is judged
    // on the sum of the known sizes, 350 against 260.
    const Case cases[] = {
        {"all fit", {{0, "E", 100}, {1, "E", 200}}, {{"E", 300}}, {0, 1}, false, 0},
        {"the first ones fit", {{0, "E", 100}, {1, "E", 150}, {2, "E", 100}}, {{"E", 260}}, {0, 1}, true, 0},
        {"a later smaller one still goes in", {{0, "E", 200}, {1, "E", 100}, {2, "E", 50}}, {{"E", 260}}, {0, 2},
         true, 0},
        {"none fits", {{0, "E", 500}}, {{"E", 100}}, {}, true, 0},
        {"each drive on its own", {{0, "E", 100}, {1, "F", 100}, {2, "E", 100}}, {{"E", 150}, {"F", 1000}}, {0, 1},
         true, 0},
        {"an unknown size is never taken, and not counted",
         {{0, "E", std::nullopt}, {1, "E", 100}}, {{"E", 100}}, {1}, false, 1},
        {"the known part alone is too much", {{0, "E", std::nullopt}, {1, "E", 200}}, {{"E", 100}}, {}, true, 1},
        {"nothing to convert", {}, {}, {}, false, 0},
        {"exactly the free space fits", {{3, "E", 100}}, {{"E", 100}}, {3}, false, 0},
    };
    for (const Case& c : cases) {
        int asked = 0;
        const SpaceCheck check = CheckOutputSpace(c.rows, [&](const std::string& drive) {
            ++asked;
            return c.free.at(drive);
        });
        EXPECT_EQ(check.rowsThatFit, c.fit) << c.name;
        EXPECT_EQ(check.TooLittleRoom(), c.tooLittle) << c.name;
        EXPECT_EQ(check.UnknownRows(), c.unknown) << c.name;
        EXPECT_EQ(asked, static_cast<int>(c.free.size())) << c.name << ": each drive is asked once";
    }
}

TEST(OutputSpace, NeededAndFreeOfEachDrive) {
    const SpaceCheck check =
        CheckOutputSpace({{0, "E", 100}, {1, "F", 30}, {2, "E", 50}}, [](const std::string& drive) {
            return drive == "E" ? std::uint64_t{120} : std::uint64_t{500};
        });
    ASSERT_EQ(check.drives.size(), 2u);
    EXPECT_EQ(check.drives[0].drive, "E");
    EXPECT_EQ(check.drives[0].neededBytes, 150u);
    EXPECT_EQ(check.drives[0].freeBytes, 120u);
    EXPECT_EQ(check.drives[1].neededBytes, 30u);
}

TEST(OutputSpace, ShortfallWhileConverting) {
    constexpr std::uint64_t kSpare = kSpareRoomBytes;
    struct Case {
        const char* name;
        std::vector<OutputInProgress> outputs;
        std::map<std::string, std::uint64_t> free;
        std::optional<std::string> shortDrive;
        std::uint64_t needed;
    };
    // The needed bytes are those still to be written, without the spare: 1000 - 400 = 600 passes
    // with 600 + kSpare free and fails with one byte less. An output past its estimate counts as 0
    // and does not wrap round. The F case needs room on E, so kSpareRoomBytes must not exceed 2^30
    // - 10.
    const Case cases[] = {
        {"room for the rest and the spare", {{"E", 1000, 400, false}}, {{"E", 600 + kSpare}}, std::nullopt, 0},
        {"one byte short", {{"E", 1000, 400, false}}, {{"E", 599 + kSpare}}, "E", 600},
        {"two outputs on one drive add up", {{"E", 1000, 0, false}, {"E", 1000, 500, false}},
         {{"E", 1400 + kSpare}}, "E", 1500},
        {"grown past its estimate: only the spare", {{"E", 1000, 3000, false}}, {{"E", kSpare - 1}}, "E", 0},
        {"unknown size: only the spare", {{"E", std::nullopt, 10, false}}, {{"E", kSpare}}, std::nullopt, 0},
        {"the user went on: not judged", {{"E", 1000, 0, true}}, {{"E", 0}}, std::nullopt, 0},
        {"the other drive runs short", {{"E", 10, 0, false}, {"F", 1000, 0, false}}, {{"E", 1u << 30}, {"F", 100}},
         "F", 1000},
        {"nothing converting", {}, {}, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const std::optional<Shortfall> found =
            FindShortfall(c.outputs, [&](const std::string& drive) { return c.free.at(drive); });
        // Has to be an ASSERT: it ends the test on a mismatch, so shortDrive is not dereferenced
        // below while empty.
        ASSERT_EQ(found.has_value(), c.shortDrive.has_value()) << c.name;
        if (!found) continue;
        EXPECT_EQ(found->drive, *c.shortDrive) << c.name;
        EXPECT_EQ(found->neededBytes, c.needed) << c.name;
        EXPECT_EQ(found->freeBytes, c.free.at(*c.shortDrive)) << c.name;
    }
}

TEST(OutputSpace, ByteCounts) {
    EXPECT_EQ(FormatByteCount(0), "0.0 KB");
    EXPECT_EQ(FormatByteCount(1100 * 1024), "1.1 MB");
    EXPECT_EQ(FormatByteCount(512 * 1024), "512 KB");
    EXPECT_EQ(FormatByteCount(std::uint64_t{3} << 30), "3.0 GB");
    // 2^64 - 1 bytes over 2^40 rounds to 2^24 = 16777216, as there is no unit above TB to move to.
    EXPECT_EQ(FormatByteCount(~std::uint64_t{0}), "16777216 TB");
}

}  // namespace

// The kept file list: what is written reads back exactly, whatever its texts
// hold, and nothing else reads as a list: a torn, empty, foreign or garbage
// file, or rows that are not exactly what the writer makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/KeptText.h"
#include "media/KeptList.h"

namespace {

KeptListRow Row(const std::string& path) {
    KeptListRow row;
    row.path = path;
    row.size = 1234567890123ULL;
    row.writeTime = 133000000000000000ULL;
    row.videoCodec = "MPEG-4 Visual";
    row.audioCodec = "MPEG Audio";
    row.width = 640;
    row.height = 480;
    row.playTime = 3725;
    row.rotation = 90;
    row.pixelAspect = 1185;
    row.result = "\xE5\xB7\xB2\xE8\xBD\xAC\xE6\x8D\xA2";  // UTF-8 of the Chinese "converted"
    return row;
}

// Rows of the list format before the picture's shape was kept (nine fields).
std::string Body(const std::string& rows) { return WrapKeptText("list", 1, rows); }

TEST(KeptList, WhatIsWrittenReadsBack) {
    KeptListRow odd = Row("D:\\v\\100%\ttab\r\nnew line %41.avi");
    odd.videoCodec = std::string("a\0b", 3);
    odd.audioCodec.clear();
    odd.result.clear();
    odd.size = UINT64_MAX;
    odd.writeTime = 0;
    odd.width = odd.height = odd.playTime = odd.rotation = odd.pixelAspect = 0;
    const std::vector<std::vector<KeptListRow>> lists = {
        {},
        {Row("D:\\v\\a.avi")},
        {Row("D:\\v\\a.avi"), odd, Row("\xED\x95\x9C.mkv")},  // a Korean name in UTF-8
        std::vector<KeptListRow>(kKeptListRowLimit, Row("D:\\many.avi")),
    };
    for (const auto& rows : lists) {
        std::vector<KeptListRow> read{Row("stale")};
        ASSERT_TRUE(ParseKeptList(FormatKeptList(rows), read)) << rows.size();
        EXPECT_EQ(read, rows);
    }
}

TEST(KeptList, ATornFileIsNeverRead) {
    const std::string whole = FormatKeptList({Row("D:\\v\\a.avi"), Row("D:\\v\\b.avi")});
    for (std::size_t length = 0; length < whole.size(); ++length) {
        std::vector<KeptListRow> read{Row("stale")};
        EXPECT_FALSE(ParseKeptList(whole.substr(0, length), read)) << length;
        EXPECT_TRUE(read.empty());
    }
}

TEST(KeptList, ForeignAndGarbageFilesAreNotLists) {
    const std::string list = FormatKeptList({Row("D:\\v\\a.avi")});
    std::string flipped = list;
    flipped[flipped.size() - 5] ^= 1;
    const std::string files[] = {
        "",
        "\r\n",
        std::string(5000, '\0'),
        "D:\\v\\a.avi\r\n",                                 // a plain list of names
        "[ZANTOVEXIPLAYER]\r\nsMainOutPath=D:\\\r\n",          // a settings file
        WrapKeptText("journal", 1, "D:\\v\\a.avi\r\n"),      // another kind of kept file
        WrapKeptText("list", 3, "D:\\v\\a.avi\r\n"),         // a later version
        flipped,
        list + "x",
    };
    for (const std::string& file : files) {
        std::vector<KeptListRow> read{Row("stale")};
        EXPECT_FALSE(ParseKeptList(file, read)) << file.substr(0, 40);
        EXPECT_TRUE(read.empty());
    }
}

// A whole, well framed file whose rows are not what the writer makes is not
// read either: nothing in it is taken for a row.
TEST(KeptList, RowsThatDoNotReadExactlyMakeNoList) {
    const std::string good = "D:\\a.avi\t1\t2\tv\ta\t3\t4\t5\tr\r\n";
    std::vector<KeptListRow> read;
    ASSERT_TRUE(ParseKeptList(Body(good), read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].path, "D:\\a.avi");
    EXPECT_EQ(read[0].playTime, 5);

    const char* rows[] = {
        "D:\\a.avi\t1\t2\tv\ta\t3\t4\t5\r\n",              // a field short
        "D:\\a.avi\t1\t2\tv\ta\t3\t4\t5\tr\tx\r\n",        // a field more
        "\t1\t2\tv\ta\t3\t4\t5\tr\r\n",                    // no path
        "D:\\a.avi\t-1\t2\tv\ta\t3\t4\t5\tr\r\n",          // a sign
        "D:\\a.avi\t01\t2\tv\ta\t3\t4\t5\tr\r\n",          // a leading zero
        "D:\\a.avi\t18446744073709551616\t2\tv\ta\t3\t4\t5\tr\r\n",  // past 64 bits
        "D:\\a.avi\t1\t2\tv\ta\t2147483648\t4\t5\tr\r\n",  // past a width's range
        "D:\\a.avi\t1\t2\tv\ta\t3\t4\t\tr\r\n",            // an empty number
        "D:\\a.avi\t1 \t2\tv\ta\t3\t4\t5\tr\r\n",          // a blank in a number
        "D:\\a%2.avi\t1\t2\tv\ta\t3\t4\t5\tr\r\n",         // a cut escape
        "D:\\a%zz.avi\t1\t2\tv\ta\t3\t4\t5\tr\r\n",        // no escape
        "D:\\a%41.avi\t1\t2\tv\ta\t3\t4\t5\tr\r\n",        // an escape the writer never makes
        "D:\\a\rb.avi\t1\t2\tv\ta\t3\t4\t5\tr\r\n",        // a raw control character
        "D:\\a.avi\t1\t2\tv\ta\t3\t4\t5\tr",               // no row end
        "D:\\a.avi\t1\t2\tv\ta\t3\t4\t5\tr\n",             // a bare line feed
    };
    for (const char* row : rows) {
        read = {KeptListRow{}};
        EXPECT_FALSE(ParseKeptList(Body(good + row), read)) << row;
        EXPECT_TRUE(read.empty());
    }
}

// A list of the format before: its rows come back with their cells, marked as
// never probed for the shape; each version takes only its own rows.
TEST(KeptList, AListWithoutTheShapeStillReads) {
    std::vector<KeptListRow> read;
    ASSERT_TRUE(ParseKeptList(Body("D:\\a.avi\t1\t2\tv\ta\t720\t480\t5\tr\r\n"), read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].width, 720);
    EXPECT_EQ(read[0].playTime, 5);
    EXPECT_EQ(read[0].result, "r");
    EXPECT_EQ(read[0].rotation, 0);
    EXPECT_EQ(read[0].pixelAspect, 0);
    EXPECT_FALSE(read[0].shapeProbed);

    ASSERT_TRUE(ParseKeptList(FormatKeptList({Row("D:\\a.avi")}), read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(read[0].shapeProbed);
    EXPECT_EQ(read[0].rotation, 90);
    EXPECT_EQ(read[0].pixelAspect, 1185);

    const std::string withShape = "D:\\a.avi\t1\t2\tv\ta\t3\t4\t5\t90\t1185\tr\r\n";
    EXPECT_FALSE(ParseKeptList(Body(withShape), read)) << "a row of the new format in an old list";
    EXPECT_FALSE(ParseKeptList(WrapKeptText("list", 2, "D:\\a.avi\t1\t2\tv\ta\t3\t4\t5\tr\r\n"), read))
        << "a row of the old format in a new list";
    EXPECT_FALSE(ParseKeptList(WrapKeptText("list", 2, "D:\\a.avi\t1\t2\tv\ta\t3\t4\t5\t-90\t1185\tr\r\n"), read))
        << "a signed rotation";
    EXPECT_TRUE(read.empty());
}

TEST(KeptList, NoMoreRowsThanTheListHolds) {
    std::string rows;
    for (std::size_t i = 0; i <= kKeptListRowLimit; ++i) rows += "D:\\a.avi\t1\t2\tv\ta\t3\t4\t5\tr\r\n";
    std::vector<KeptListRow> read;
    EXPECT_FALSE(ParseKeptList(Body(rows), read));
}

}  // namespace

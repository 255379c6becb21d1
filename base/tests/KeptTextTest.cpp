// The framing of kept files: what is written reads back, and nothing else
// does: a file cut anywhere, a foreign file, another kind or version, a
// changed byte; and the fields and numbers of a body's lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/KeptText.h"

namespace {

TEST(KeptText, Crc32IsTheZipOne) {
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
}

TEST(KeptText, WhatIsWrittenReadsBack) {
    for (const std::string body : {std::string(), std::string("one\r\ntwo\r\n"), std::string("a\0b\xff", 4)}) {
        std::string read = "stale";
        EXPECT_TRUE(UnwrapKeptText("list", 1, WrapKeptText("list", 1, body), read));
        EXPECT_EQ(read, body);
    }
}

TEST(KeptText, AFileCutAnywhereIsNotRead) {
    const std::string whole = WrapKeptText("journal", 2, "row 1 started\r\nrow 1 ended 0\r\n");
    for (std::size_t length = 0; length < whole.size(); ++length) {
        std::string body = "stale";
        EXPECT_FALSE(UnwrapKeptText("journal", 2, whole.substr(0, length), body)) << length;
        EXPECT_TRUE(body.empty());
    }
}

TEST(KeptText, ForeignOrChangedFilesAreNotRead) {
    const std::string whole = WrapKeptText("list", 1, "Z:\\v\\clip.avi\r\n");
    std::string flipped = whole;
    flipped.back() ^= 0x20;
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"another kind", WrapKeptText("journal", 1, "Z:\\v\\clip.avi\r\n")},
        {"another version", WrapKeptText("list", 2, "Z:\\v\\clip.avi\r\n")},
        {"a byte of the body changed", flipped},
        {"bytes added", whole + "x"},
        {"an ini file", "[NORMAL]\r\niNormShutDown=0\r\n"},
        {"a heading without numbers", "VexiVideo list\r\n"},
        {"a heading with the wrong length", "VexiVideo list 1 99 00000000\r\nabc"},
        {"a heading padded differently", "VexiVideo list 1 0 0\r\n"},
        {"a very long first line", std::string(5000, 'V') + "\r\n"},
        {"binary", std::string("\0\0\0\0\r\n", 6)},
    };
    for (const Case& c : cases) {
        std::string body;
        EXPECT_FALSE(UnwrapKeptText("list", 1, c.bytes, body)) << c.what;
    }
}

// The lines of a body: tab-separated fields, and numbers read only as written
// (a field that merely starts like one, or runs past its bound, is no number).
TEST(KeptText, FieldsAndNumbersOfALine) {
    EXPECT_EQ(SplitKeptFields(""), (std::vector<std::string>{""}));
    EXPECT_EQ(SplitKeptFields("a\t\tZ:\\b c\t"), (std::vector<std::string>{"a", "", "Z:\\b c", ""}));

    constexpr std::uint64_t kMost = 0xFFFFFFFFFFFFFFFFull;
    const struct Case {
        const char* field;
        std::uint64_t largest;
        bool read;
        std::uint64_t value;
    } cases[] = {
        {"0", 0, true, 0},
        {"999", 999, true, 999},
        {"1000", 999, false, 0},
        {"18446744073709551615", kMost, true, kMost},
        {"18446744073709551616", kMost, false, 0},
        {"123456789012345678901", kMost, false, 0},
        {"", kMost, false, 0},
        {"007", kMost, false, 0},
        {"-1", kMost, false, 0},
        {"+1", kMost, false, 0},
        {" 1", kMost, false, 0},
        {"1 ", kMost, false, 0},
        {"12a", kMost, false, 0},
    };
    for (const Case& c : cases) {
        std::uint64_t value = 0;
        EXPECT_EQ(ReadKeptNumber(c.field, c.largest, value), c.read) << '"' << c.field << '"';
        if (c.read) EXPECT_EQ(value, c.value) << c.field;
    }
}

}  // namespace

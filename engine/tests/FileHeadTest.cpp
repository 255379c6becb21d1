/*
 * Checks ReadFileHead on real files in a temporary folder: it returns at most the requested number
 * of bytes, and an empty string when there is nothing to read. SetUp makes a fresh folder for each
 * test, Make records the files it writes there, and TearDown deletes them before the folder,
 * because rmdir removes only an empty one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/FileHead.h"

namespace {

class FileHeadTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vexi_file_head_XXXXXX";
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        for (const std::string& path : created_) {
            chmod(path.c_str(), 0644);
            std::remove(path.c_str());
        }
        rmdir(folder_.c_str());
    }

    std::string Make(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ + "/" + name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        // Not ASSERT_NE, which needs a function that returns void.
        EXPECT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        created_.push_back(path);
        return path;
    }

    std::string folder_;
    std::vector<std::string> created_;
};

TEST_F(FileHeadTest, ReadsUpToTheFirstBytes) {
    EXPECT_EQ(ReadFileHead(Make("utf8.srt", "\xEF\xBB\xBF" "1\r\n00:00"), 4), "\xEF\xBB\xBF" "1");
    EXPECT_EQ(ReadFileHead(Make("one.srt", "1"), 4), "1");
    EXPECT_EQ(ReadFileHead(Make("empty.srt", ""), 4), "");
    EXPECT_EQ(ReadFileHead(Make("nul.srt", std::string("\xFF\xFE\0\0", 4)), 4), std::string("\xFF\xFE\0\0", 4));
}

TEST_F(FileHeadTest, MissingFileOrFolderGivesNothing) {
    EXPECT_EQ(ReadFileHead(folder_ + "/missing.srt", 4), "");
    EXPECT_EQ(ReadFileHead(folder_, 4), "");
}

TEST_F(FileHeadTest, ReadOnlyFileIsRead) {
    const std::string path = Make("readonly.srt", "\xFF\xFE" "a");
    // A reader that asked for write access would fail on this file, unless run as root.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(ReadFileHead(path, 4), "\xFF\xFE" "a");
}

TEST_F(FileHeadTest, DoesNotCreateAFile) {
    const std::string path = folder_ + "/never.srt";
    ReadFileHead(path, 4);
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

}  // namespace

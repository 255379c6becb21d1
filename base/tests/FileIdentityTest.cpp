// Telling files apart by identity: the three ways two identities meet, and the
// index that finds rows again by any of them.
#include <gtest/gtest.h>

#include <string>

#include "base/AnsiText.h"
#include "base/FileIdentity.h"

namespace {

// Builds an identity from the text alone and then sets both ids, so a case decides what is known
// about the file; nullopt stands for an id that is not known.
FileIdentity Identity(const std::string& path, std::optional<FileId> file = std::nullopt,
                      std::optional<FileId> folder = std::nullopt) {
    FileIdentity identity = IdentifyByText(path);
    identity.file = file;
    identity.folder = folder;
    return identity;
}

class FileIdentityTest : public ::testing::Test {
protected:
    // Fixes the code page, so one left behind by another test cannot affect how names are
    // compared.
    void SetUp() override { SetAnsiCodePage(1252); }
};

// Paths are compared as written: "\.\" is not resolved, so two spellings of one path differ as
// long as no ids are known.
TEST_F(FileIdentityTest, ByTextIgnoresLetterCaseOnly) {
    EXPECT_TRUE(SameFile(IdentifyByText("Z:\\v\\Clip.avi"), IdentifyByText("z:\\V\\clip.AVI")));
    EXPECT_FALSE(SameFile(IdentifyByText("Z:\\v\\clip.avi"), IdentifyByText("Z:\\v\\.\\clip.avi")));
    EXPECT_EQ(IdentifyByText("Z:\\v\\Clip.avi").name, "CLIP.AVI");
    EXPECT_EQ(IdentifyByText("clip.avi").name, "CLIP.AVI");
}

// Equal path texts, equal file ids, or equal folder ids together with equal names each suffice.
// The last way serves a file that does not exist yet and so has no id of its own; folder or name
// alone is not enough.
TEST_F(FileIdentityTest, TheThreeWaysToBeTheSameFile) {
    // The first number is 7 throughout, so these ids differ only in the second.
    const FileId fileA{7, 100}, fileB{7, 101}, folderV{7, 5}, folderW{7, 6};
    struct Case {
        const char* what;
        FileIdentity a, b;
        bool same;
    } cases[] = {
        {"one full path", Identity("Z:\\V\\A.AVI"), Identity("Z:\\V\\A.AVI"), true},
        {"one file under two names (hard link, short name, subst drive)", Identity("Z:\\V\\A.AVI", fileA),
         Identity("Y:\\B.AVI", fileA), true},
        {"two files", Identity("Z:\\V\\A.AVI", fileA), Identity("Z:\\V\\B.AVI", fileB), false},
        {"a new file's name in one folder reached two ways", Identity("Z:\\V\\NEW.AVI", {}, folderV),
         Identity("Y:\\NEW.AVI", {}, folderV), true},
        {"the same name in two folders", Identity("Z:\\V\\NEW.AVI", {}, folderV), Identity("Z:\\W\\NEW.AVI", {}, folderW),
         false},
        {"another name in one folder", Identity("Z:\\V\\NEW.AVI", {}, folderV), Identity("Y:\\OLD.AVI", {}, folderV),
         false},
        {"nothing known beyond two texts", Identity("Z:\\V\\A.AVI"), Identity("Y:\\A.AVI"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameFile(c.a, c.b), c.same) << c.what;
        // The answer must not depend on which identity comes first.
        EXPECT_EQ(SameFile(c.b, c.a), c.same) << c.what;
        // A new index for each case keeps rows of earlier cases from matching. Find has to agree
        // with SameFile, giving the added row 3 or -1.
        FileIdentityIndex index;
        index.Add(c.a, 3);
        EXPECT_EQ(index.Find(c.b), c.same ? 3 : -1) << c.what;
    }
}

// Both rows carry the file id {1, 2}, so a lookup by that id gives the earlier row 0. Row 1 is
// still entered under its own path and is found by it when no id is known. The id {1, 3} with a
// new path matches neither.
TEST_F(FileIdentityTest, IndexKeepsTheFirstRowOfAnIdentity) {
    FileIdentityIndex index;
    index.Add(Identity("Z:\\V\\A.AVI", FileId{1, 2}), 0);
    index.Add(Identity("Y:\\A.AVI", FileId{1, 2}), 1);
    EXPECT_EQ(index.Find(Identity("X:\\A.AVI", FileId{1, 2})), 0);
    EXPECT_EQ(index.Find(Identity("Y:\\A.AVI")), 1);
    EXPECT_EQ(index.Find(Identity("Z:\\V\\B.AVI", FileId{1, 3})), -1);
}

}  // namespace

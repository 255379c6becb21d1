// The script text and the subtitle reader on Windows: the reader against real
// file sharing, and written scripts run by the real command interpreter with
// a stand-in encoder that records the command line it was given.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/AnsiText.h"
#include "base/Handles.h"
#include "base/FileIdentity.h"
#include "base/PathParts.h"
#include "engine/ConvertScript.h"
#include "engine/FileHead.h"
#include "engine/ScriptFile.h"
#include "settings/VexiSettings.h"

namespace {

std::string TestFolder() {
    char temp[MAX_PATH] = "";
    ::GetTempPathA(sizeof temp, temp);
    return std::string(temp) + "vexi_engine_" + std::to_string(::GetCurrentProcessId());
}

std::string OwnFolder() {
    char path[MAX_PATH] = "";
    const DWORD length = ::GetModuleFileNameA(nullptr, path, sizeof path);
    const std::string own(path, length);
    return ContainingFolder(own);
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    const UniqueHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file) << path;
    DWORD written = 0;
    ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::string ReadWholeFile(const std::string& path) {
    const UniqueHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::string();
    std::string bytes(1 << 16, '\0');
    DWORD read = 0;
    ::ReadFile(file.get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
    bytes.resize(read);
    return bytes;
}

class ConvertScriptWineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSettingsToBuiltIn();
        SetAnsiCodePage(::GetACP());
        folder_ = TestFolder();
        ::CreateDirectoryA(folder_.c_str(), nullptr);
    }
    void TearDown() override {
        // Only what this test made: files first, then the folders, deepest first.
        for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
            ::SetFileAttributesA(it->c_str(), FILE_ATTRIBUTE_NORMAL);
            ::DeleteFileA(it->c_str());
        }
        for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) ::RemoveDirectoryA(it->c_str());
        ::RemoveDirectoryA(folder_.c_str());
        ::SetEnvironmentVariableA("VEXI_WRITE_OUTPUT", nullptr);
        ResetSettingsToBuiltIn();
    }

    std::string MakeFile(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ + "\\" + name;
        WriteWholeFile(path, bytes);
        files_.push_back(path);
        return path;
    }
    std::string MakeFolder(const std::string& name) {
        const std::string path = folder_ + "\\" + name;
        ::CreateDirectoryA(path.c_str(), nullptr);
        folders_.push_back(path);
        return path;
    }

    // Runs the script as the runner does and gives back what the stand-in encoder recorded.
    std::string RunScript(const std::string& script) {
        const std::string scriptPath = MakeFile("VexiConvert.bat", script);
        const std::string logPath = folder_ + "\\args.log";
        files_.push_back(logPath);
        ::SetEnvironmentVariableA("VEXI_ARGS_LOG", logPath.c_str());
        std::string commandLine = "cmd.exe /V:OFF /D /C \"" + scriptPath + "\"";
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (!::CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                              folder_.c_str(), &startup, &process)) {
            return "(cmd.exe did not start)";
        }
        const UniqueHandle processHandle(process.hProcess);
        const UniqueHandle threadHandle(process.hThread);
        if (::WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
            ::TerminateProcess(process.hProcess, 1);  // our own child only
            return "(cmd.exe did not end)";
        }
        return ReadWholeFile(logPath);
    }

    // A program folder whose mencoder.exe writes its output file as the real
    // encoder does, emptying what was there.
    std::string EncoderThatWritesOutputs() {
        const std::string programFolder = MakeFolder("program");
        EXPECT_TRUE(::CopyFileA((OwnFolder() + "\\vexi_args_recorder.exe").c_str(),
                                (programFolder + "\\mencoder.exe").c_str(), FALSE));
        files_.push_back(programFolder + "\\mencoder.exe");
        ::SetEnvironmentVariableA("VEXI_WRITE_OUTPUT", "1");
        return programFolder;
    }

    // Runs the script for `entries` with the output folder as typed, the files
    // told apart as the program tells them; returns the script.
    std::string Convert(const std::vector<_tagVexiFileList>& entries, const std::string& outputFolder,
                        const std::string& programFolder) {
        const std::string script =
            BuildConvertScriptText(entries, outputFolder, "", programFolder, ReadFileHead, IdentifyFile);
        RunScript(script);
        return script;
    }

    std::string folder_;
    std::vector<std::string> files_;
    std::vector<std::string> folders_;
};

_tagVexiFileList Entry(const std::string& path) {
    _tagVexiFileList entry;
    entry.sListFilePath = path;
    entry.sListFileName = FileNameOf(path);
    return entry;
}

std::string WithSlashes(std::string path) {
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

TEST(ConvertScriptWineRun, RunsUnderTheCodePageAskedFor) {
    char expected[16] = "";
    if (::GetEnvironmentVariableA("VEXI_EXPECTED_CODEPAGE", expected, sizeof expected) == 0) GTEST_SKIP();
    EXPECT_EQ(std::to_string(::GetACP()), expected);
}

TEST_F(ConvertScriptWineTest, SubtitleReaderOpensReadOnlyAndSharedFiles) {
    const std::string readOnly = MakeFile("ro.srt", "\xEF\xBB\xBF" "1");
    ASSERT_TRUE(::SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(ReadFileHead(readOnly, 4), "\xEF\xBB\xBF" "1");

    const std::string shared = MakeFile("shared.srt", "\xFF\xFE" "ab");
    {
        // Another program writing the file and allowing others in.
        const UniqueHandle writer(::CreateFileA(shared.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(writer);
        EXPECT_EQ(ReadFileHead(shared, 4), "\xFF\xFE" "ab");
    }
    {
        // Another program holding it without sharing: counts as no bytes.
        const UniqueHandle holder(::CreateFileA(shared.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(holder);
        EXPECT_EQ(ReadFileHead(shared, 4), "");
    }
    EXPECT_EQ(ReadFileHead(folder_ + "\\missing.srt", 4), "");
    EXPECT_EQ(ReadFileHead(folder_, 4), "");
}

TEST_F(ConvertScriptWineTest, ScriptFileIsReplacedOrLeftAsItWas) {
    const std::string path = MakeFile("VexiConvert.bat", "an older and longer script");
    EXPECT_TRUE(WriteScriptFile(path, "chcp 936\r\nset"));
    EXPECT_EQ(ReadWholeFile(path), "chcp 936\r\nset");
    {
        // Open in an editor that lets others read and write: still replaced.
        const UniqueHandle editor(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(editor);
        EXPECT_TRUE(WriteScriptFile(path, "new"));
    }
    {
        // Held without sharing: not written, and the old script stays.
        const UniqueHandle holder(::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(holder);
        EXPECT_FALSE(WriteScriptFile(path, "lost"));
    }
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_FALSE(WriteScriptFile(folder_ + "\\no such folder\\VexiConvert.bat", "x"));
}

TEST_F(ConvertScriptWineTest, InterpreterPassesEveryPathAsWritten) {
    // Characters a Windows file name may hold that mean something to the interpreter.
    const std::string special = "a &^!()%;,='b %path% !path!";
    const std::string programFolder = MakeFolder("prog " + special);
    ASSERT_TRUE(::CopyFileA((OwnFolder() + "\\vexi_args_recorder.exe").c_str(),
                            (programFolder + "\\mencoder.exe").c_str(), FALSE));
    files_.push_back(programFolder + "\\mencoder.exe");
    const std::string videoFolder = MakeFolder("v " + special);

    _tagVexiFileList entry;
    entry.sListFilePath = videoFolder + "\\clip " + special + ".mpg";
    entry.sListFileName = "clip " + special + ".mpg";
    entry.sListSubExt = ".srt";
    entry.iListHasSub = 1;
    entry.iListWidth = 640;
    entry.iListHeight = 480;
    _tagVexiFileList network = entry;
    network.sListFilePath = "\\\\srv\\v\\n.mpg";
    network.sListFileName = "n.mpg";

    std::vector<_tagVexiFileList> entries = {entry, network};
    // Under a double-byte code page: a character whose second byte is 0x5C, right before a backslash.
    const std::string doubleByteFolder = "D:\\v\xB1\x5C";
    if (::GetACP() == 936) {
        _tagVexiFileList chinese = network;
        chinese.sListFilePath = doubleByteFolder + "\\c.mpg";
        chinese.sListFileName = "c.mpg";
        entries.push_back(chinese);
    }
    const std::string script = BuildConvertScriptText(entries, "", "%m&", programFolder);
    const std::string recorded = RunScript(script);

    const std::string expectedFirst = "-noodml \"" + entry.sListFilePath + "\" -o \"" + videoFolder + "\\%m&clip " +
                                      special + ".avi\" -ofps 18.000";
    EXPECT_NE(recorded.find(expectedFirst), std::string::npos) << recorded << "\nscript:\n" << script;
    EXPECT_NE(recorded.find("-sub \"" + videoFolder + "\\clip " + special + ".srt\""), std::string::npos)
        << recorded;
    EXPECT_NE(recorded.find("-noodml \"\\\\\\\\srv\\v\\n.mpg\" -o \"\\\\\\\\srv\\v\\%m&n.avi\""), std::string::npos)
        << recorded;
    if (::GetACP() == 936) {
        EXPECT_NE(recorded.find("-noodml \"" + doubleByteFolder + "\\c.mpg\" -o \"" + doubleByteFolder + "\\%m&c.avi\""),
                  std::string::npos)
            << recorded;
    }
    // The search path got the codecs folder of the program folder, special characters and all.
    EXPECT_NE(recorded.find(";" + programFolder + "\\codecs\\\n"), std::string::npos) << recorded;
}

// However the output folder is typed, the source in it keeps its bytes after a
// real run whose encoder empties its output file: an output that would be its
// own source is written under the built-in mark beside it.
TEST_F(ConvertScriptWineTest, NoSpellingOfTheOutputFolderOverwritesTheSource) {
    const std::string programFolder = EncoderThatWritesOutputs();
    const std::string v = MakeFolder("v");
    MakeFolder("v\\sub");
    const std::string longFolder = MakeFolder("a folder with a rather long name");
    const std::string w = MakeFolder("w");
    char shortFolder[MAX_PATH] = "";
    ASSERT_NE(::GetShortPathNameA(longFolder.c_str(), shortFolder, MAX_PATH), 0u);
    ASSERT_NE(std::string(shortFolder), longFolder);
    // A second drive letter for a folder, as subst makes one (the test's wrapper makes it).
    char drive[8] = "", driveFolder[MAX_PATH] = "";
    ASSERT_NE(::GetEnvironmentVariableA("VEXI_SECOND_DRIVE", drive, sizeof drive), 0u) << "run by with-second-drive.sh";
    ASSERT_NE(::GetEnvironmentVariableA("VEXI_SECOND_DRIVE_FOLDER", driveFolder, sizeof driveFolder), 0u);

    struct Case {
        const char* spelling;
        std::string sourceFolder;
        std::string outputFolder;
    } cases[] = {
        {"a dot", v, v + "\\.\\"},
        {"slashes", v, WithSlashes(v)},
        {"a folder and back", v, v + "\\sub\\.."},
        {"a doubled backslash", v, v + "\\\\"},
        {"a trailing dot", v, v + "."},
        {"other letter case", v, ToUpperAnsi(v)},
        {"a second drive letter", driveFolder, std::string(drive) + "\\"},
        {"the short name", longFolder, shortFolder},
    };
    for (const Case& c : cases) {
        const std::string source = c.sourceFolder + "\\clip.avi";
        WriteWholeFile(source, "the user's own video");
        const std::string script = Convert({Entry(source)}, c.outputFolder, programFolder);
        EXPECT_EQ(ReadWholeFile(source), "the user's own video") << c.spelling << "\n" << script;
        EXPECT_EQ(ReadWholeFile(c.sourceFolder + "\\[zt]clip.avi"), source) << c.spelling << "\n" << script;
        ::DeleteFileA(source.c_str());
        ::DeleteFileA((c.sourceFolder + "\\[zt]clip.avi").c_str());
    }

    // One file under two names: the output is the source by its other name.
    const std::string source = v + "\\clip.avi";
    WriteWholeFile(source, "the user's own video");
    files_.push_back(source);
    ASSERT_TRUE(::CreateHardLinkA((w + "\\clip.avi").c_str(), source.c_str(), nullptr));
    files_.push_back(w + "\\clip.avi");
    files_.push_back(w + "\\[zt]clip.avi");
    const std::string script = Convert({Entry(source)}, w, programFolder);
    EXPECT_EQ(ReadWholeFile(source), "the user's own video") << script;
    EXPECT_EQ(ReadWholeFile(w + "\\[zt]clip.avi"), source) << script;
}

// No row writes over another row's source or output, however they are spelt.
TEST_F(ConvertScriptWineTest, NoRowOverwritesAnotherRowsSourceOrOutput) {
    const std::string programFolder = EncoderThatWritesOutputs();
    const std::string v = MakeFolder("v");
    const std::string w = MakeFolder("w");
    const std::string out = MakeFolder("out");
    const std::string listedInV = MakeFile("v\\clip.avi", "the user's own video");
    const std::string listedInW = MakeFile("w\\clip.mpg", "another video");
    files_.push_back(v + "\\[zt]clip.avi");

    // The output of w\clip.mpg in v, typed as v\.\, is the source listed in v.
    std::string script = Convert({Entry(listedInW), Entry(listedInV)}, v + "\\.\\", programFolder);
    EXPECT_NE(script.find("REM Row 1 skipped: its output file would overwrite the source of row 2."), std::string::npos)
        << script;
    EXPECT_EQ(ReadWholeFile(listedInV), "the user's own video") << script;
    EXPECT_EQ(ReadWholeFile(v + "\\[zt]clip.avi"), listedInV) << script;

    // Two rows, one output: the first row's stays.
    const std::string upper = MakeFile("w\\CLIP.avi", "a third video");
    files_.push_back(out + "\\clip.avi");
    script = Convert({Entry(listedInV), Entry(upper)}, WithSlashes(out) + "/", programFolder);
    EXPECT_NE(script.find("REM Row 2 skipped: its output file would overwrite the output of row 1."), std::string::npos)
        << script;
    EXPECT_EQ(ReadWholeFile(out + "\\clip.avi"), listedInV) << script;
}

}  // namespace

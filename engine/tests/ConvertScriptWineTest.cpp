// The script text and the subtitle reader on Windows: the reader against real
// file sharing, and written scripts run by the real command interpreter with
// a stand-in encoder that records the command line it was given.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/AnsiText.h"
#include "base/Handles.h"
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
    return own.substr(0, FindLastChar(own, '\\'));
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

    std::string folder_;
    std::vector<std::string> files_;
    std::vector<std::string> folders_;
};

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

}  // namespace

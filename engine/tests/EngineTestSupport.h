// Shared set-up of the engine tests: built-in settings, a known code page and
// subtitle files that exist only in memory.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/AnsiText.h"
#include "engine/FileHead.h"
#include "media/VexiFileList.h"
#include "settings/VexiSettings.h"

// Subtitle files by path; every read is recorded.
struct FakeFiles {
    std::map<std::string, std::string> contents;
    std::vector<std::string> readPaths;

    FileHeadReader Reader() {
        return [this](const std::string& path, std::size_t count) {
            readPaths.push_back(path);
            const auto found = contents.find(path);
            return found == contents.end() ? std::string() : found->second.substr(0, count);
        };
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSettingsToBuiltIn();
        SetAnsiCodePage(1252);
        g_tagVexiUserSetting.iSubCodePage = 3;  // 936
    }
    void TearDown() override {
        ResetSettingsToBuiltIn();
        SetAnsiCodePage(1252);
    }

    // The entry of the worked example: D:\v\clip.avi, 640 x 480, with clip.srt beside it.
    static _tagVexiFileList ClipEntry() {
        _tagVexiFileList entry;
        entry.sListFilePath = "D:\\v\\clip.avi";
        entry.sListFileName = "clip.avi";
        entry.sListSubExt = ".srt";
        entry.iListWidth = 640;
        entry.iListHeight = 480;
        entry.iListHasSub = 1;
        return entry;
    }

    static _tagVexiFileList EntryFor(const std::string& path, const std::string& name, int w = 640, int h = 480) {
        _tagVexiFileList entry;
        entry.sListFilePath = path;
        entry.sListFileName = name;
        entry.iListWidth = w;
        entry.iListHeight = h;
        return entry;
    }

    FakeFiles files_;
};

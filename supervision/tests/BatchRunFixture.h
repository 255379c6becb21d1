// The batch run tests' fixture under Wine: scripts of the fake encoder's lines
// started with a batch in one lane or several, and the log, the journal and
// the run's workers to look at.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ConvertScript.h"
#include "engine/LaneScriptFiles.h"
#include "settings/VexiSettings.h"
#include "supervision/BatchMonitor.h"
#include "supervision/BatchPlan.h"
#include "supervision/EncoderRun.h"
#include "supervision/EncoderRunState.h"
#include "supervision/journal/RunJournalWriter.h"
#include "supervision/tests/RunTestSupport.h"
#include "supervision/tests/ScriptJob.h"

// The batch tests' fixture: scripts of the fake encoder's lines, started as
// Start starts them in `Window` (a plain window that holds the run, or the
// main window that shows it), and what the run leaves to look at.
template <class Window>
class BatchRunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g_tagVexiUserSetting = kBuiltInUserSetting;
        g_tagVexiUserSetting.iNormShutDown = 0;
        encoder_ = folder_.AddFakeEncoder("mencoder.exe");
    }
    void TearDown() override {
        if (window_.Run().IsHeld()) window_.Run().Stop();
        window_.Run().ReleaseEndedRun();
    }

    std::string Input(const std::string& name) const { return "D:\\in\\" + name + ".avi"; }
    std::string Output(const std::string& name) const { return folder_.path() + "\\" + name + ".avi"; }

    // One encoder line: the fake encoder on `name` for `milliseconds`, failing with `exitCode` unless 0.
    std::string Line(const std::string& name, int milliseconds, int exitCode = 0) const {
        return "\"" + encoder_ + "\" -noodml \"" + Input(name) + "\" -o \"" + Output(name) + "\"" +
               (exitCode != 0 ? " -exit " + std::to_string(exitCode) : std::string()) + " " +
               std::to_string(milliseconds);
    }

    // Starts the script of `lines`, one row a line, with a batch, as Start
    // does: in `lanes` lanes, the files weighing `seconds` each (by name),
    // with a journal at `journal` when one is named, and reached through short
    // names from the `realPaths` given.
    std::shared_ptr<BatchMonitor> Start(const std::vector<std::string>& names, const std::vector<std::string>& lines,
                                        std::size_t lanes = 1, const std::vector<int>& seconds = {},
                                        const std::string& journal = "", const std::vector<std::wstring>& realPaths = {}) {
        ConvertScript rows;
        rows.setUpLines = {"chcp 936", "set \"path=%path%\""};
        for (const std::string& line : lines) rows.rows.emplace_back().line = line;
        const std::string text = rows.Text();
        script_ = folder_.WriteScript("VexiConvert.bat", text);
        std::vector<_tagVexiFileList> entries;
        for (std::size_t i = 0; i < names.size(); ++i) {
            _tagVexiFileList entry;
            entry.sListFilePath = Input(names[i]);
            if (i < seconds.size()) entry.iListPlayTime = seconds[i];
            if (i < realPaths.size()) entry.wsListRealPath = realPaths[i];
            entries.push_back(entry);
        }
        // Each line names its row's input, so the rows are found as Start has them.
        BatchPlan plan = PlanChosenScript(script_, text, entries);
        AssignLanes(plan, lanes);
        std::string failed;
        if (plan.lanes.size() > 1) {
            EXPECT_TRUE(WriteLaneScripts(script_, LaneScriptTexts(plan, rows), failed)) << failed;
        }
        const std::vector<std::string> scripts = plan.laneScripts;
        std::unique_ptr<RunJournalWriter> writer;
        if (!journal.empty()) {
            std::vector<std::string> list;
            for (const _tagVexiFileList& entry : entries) list.push_back(entry.sListFilePath);
            writer = std::make_unique<RunJournalWriter>(journal, list, std::vector<JournalFile>());
        }
        auto batch = std::make_shared<BatchMonitor>(std::move(plan), std::move(writer));
        EXPECT_EQ(window_.Start(scripts, batch), RunStart::Started);
        return batch;
    }

    // Every process and worker of the run has ended.
    bool RunOver() { return ::RunOver(window_.Run()); }

    // What of the run has not ended yet, for a failure message.
    std::string Unfinished() const {
        const auto& run = window_.Run().State();
        if (!run) return "no run";
        std::string left = "processes in the job:";
        for (DWORD id : ProcessesInJob(run->job.get())) left += " " + std::to_string(id) + " " + ProcessName(id);
        left += IsProcessRunning(*run) ? "; an interpreter runs" : "";
        left += ThreadEnded(run->exitWatcherThread) ? "" : "; the exit watcher";
        left += ThreadEnded(run->processWatchThread) ? "" : "; the process watch";
        for (const RunLane& lane : run->lanes) {
            left += ThreadEnded(lane.outputReaderThread) ? "" : "; an output reader";
            left += ThreadEnded(lane.errorDrainThread) ? "" : "; an error reader";
        }
        return left;
    }

    static bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    std::string Read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string Log() const { return Read(script_.substr(0, script_.size() - 4) + ".log"); }
    // The log's section of file `number`.
    std::string Section(int number) const {
        const std::string log = Log();
        const std::size_t start = log.find("=== File " + std::to_string(number) + " of");  // " (lane n)" may follow
        if (start == std::string::npos) return "";
        std::size_t end = log.find("=== File ", start + 1);
        if (end == std::string::npos) end = log.find("Results:", start);
        return log.substr(start, end - start);
    }

    Window window_;
    TestFolder folder_{"vexi batch"};
    std::string encoder_;
    std::string script_;
};

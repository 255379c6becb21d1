/*
 * Turns a script, whether written from the file list or chosen freely, into the files it will
 * convert, and spreads them over interpreters working side by side. A plan starts as one lane
 * running the script itself; AssignLanes may replace that by several, for which LaneScriptTexts
 * then gives the contents. Lanes hold indexes into plan.files, so a change to that vector makes
 * them stale: rows have to be left out before the files are spread, as leaving them out returns
 * the plan to one lane.
 */
#include "supervision/BatchPlan.h"

#include <algorithm>
#include <numeric>

#include "base/AnsiText.h"
#include "base/PathParts.h"
#include "engine/LaneScripts.h"
#include "engine/ScriptLines.h"
#include "settings/VexiSettings.h"

namespace {

// The files of an encoder line: as Start wrote them, or as read from a chosen script.
template <class Line>
PlannedFile FileOf(const Line& line, long row, const std::vector<_tagVexiFileList>& entries) {
    PlannedFile file;
    file.row = row;
    file.echoedInput = line.echoedInput;
    file.input = line.input;
    file.output = line.output;
    // A row of -1, or one past the end of the list, leaves the probe's fields at their defaults.
    // The sign is tested first, because the cast would turn -1 into a huge index.
    if (row >= 0 && static_cast<std::size_t>(row) < entries.size()) {
        file.sourceSeconds = entries[static_cast<std::size_t>(row)].iListPlayTime;
        file.realPath = entries[static_cast<std::size_t>(row)].wsListRealPath;
        file.sourceHasSound = !entries[static_cast<std::size_t>(row)].sListAudioCodec.empty();
        file.sourceHasVideo = !entries[static_cast<std::size_t>(row)].sListVideoCodec.empty();
    }
    return file;
}

// What the settings make Start's lines ask of every output: the player's
// frame (turned by its rotation), unless the picture is copied or only its
// index rebuilt; the bitrates of what is encoded.
OutputExpectation SettingsExpectation() {
    const tagVexiUserSetting& s = g_tagVexiUserSetting;
    const tagVexiUserSetting& d = kBuiltInUserSetting;
    OutputExpectation expected;
    if (s.iNormRebuildIndex != 0) return expected;
    if (s.iNormCopyVideo == 0) {
        // The size is taken as a pair: with a width of 640 and a height of 0, both sides come from
        // the built-in settings, so the two sources are never mixed.
        const bool sized = s.iVideoWidth > 0 && s.iVideoHigh > 0;
        expected.width = sized ? s.iVideoWidth : d.iVideoWidth;
        expected.height = sized ? s.iVideoHigh : d.iVideoHigh;
        // A frame of 480 by 272 is expected as 272 by 480 here.
        if (s.iVideoRotate == 1 || s.iVideoRotate == 2) std::swap(expected.width, expected.height);
        expected.videoKbps = s.iVideoBitrate;
    }
    if (s.iNormCopyAudio == 0) {
        expected.audioKbps = ValueAt(g_iAudioBitrateList, g_iAudioBitrateListCount, s.iAudioBitrate, d.iAudioBitrate);
    }
    return expected;
}

// The first match wins: when the list holds a file twice, a line naming it gets the earlier row.
long RowOfInput(const std::string& input, const std::vector<_tagVexiFileList>& entries) {
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (EqualsIgnoreCaseAnsi(entries[row].sListFilePath, input)) return static_cast<long>(row);
    }
    return -1;
}

// Every file in one lane, in script order, running the script itself.
void OneLane(BatchPlan& plan) {
    // Replaces any earlier spread. Without files there is still one lane, an empty one, to go with
    // the one script.
    plan.lanes.assign(1, std::vector<std::size_t>(plan.files.size()));
    std::iota(plan.lanes[0].begin(), plan.lanes[0].end(), std::size_t{0});
    plan.laneScripts.assign(1, plan.scriptPath);
}

// What each file weighs in the spreading.
std::vector<double> Weights(const std::vector<PlannedFile>& files) {
    double knownTotal = 0;
    int known = 0;
    for (const PlannedFile& file : files) {
        if (file.sourceSeconds > 0) {
            knownTotal += file.sourceSeconds;
            ++known;
        }
    }
    std::vector<double> weights;
    for (const PlannedFile& file : files) {
        // Durations of 60, 0 and 120 weigh 60, 90 and 120. No weight is zero, which AssignLanes
        // relies on to give every lane a file.
        weights.push_back(known == 0 ? 1.0 : file.sourceSeconds > 0 ? file.sourceSeconds : knownTotal / known);
    }
    return weights;
}

}  // namespace

BatchPlan PlanListedRows(const std::string& scriptPath, const ConvertScript& script,
                         const std::vector<_tagVexiFileList>& entries) {
    BatchPlan plan;
    plan.scriptPath = scriptPath;
    plan.logPath = LogPathFor(scriptPath);
    for (std::size_t row = 0; row < script.rows.size(); ++row) {
        const ScriptRow& written = script.rows[row];
        if (written.Converts()) {
            plan.files.push_back(FileOf(written, static_cast<long>(row), entries));
            plan.files.back().expected = SettingsExpectation();
            plan.files.back().secondTry = written.secondTry;
        } else {
            plan.skippedRows.push_back(static_cast<long>(row));
        }
    }
    OneLane(plan);
    return plan;
}

void LeaveOutRowsNotConverted(BatchPlan& plan, const ConvertScript& script) {
    std::vector<PlannedFile> converted;
    for (PlannedFile& file : plan.files) {
        const std::size_t row = static_cast<std::size_t>(file.row);
        // A file with no row of its own (-1) cannot be looked up in the script and stays in the
        // plan.
        if (file.row >= 0 && row < script.rows.size() && !script.rows[row].Converts()) {
            plan.skippedRows.push_back(file.row);
        } else {
            converted.push_back(std::move(file));
        }
    }
    plan.files = std::move(converted);
    // The rows just added stand behind those skipped earlier; sorting brings them back into list
    // order.
    std::sort(plan.skippedRows.begin(), plan.skippedRows.end());
    // The files behind a removed one have moved up, so the old indexes no longer fit.
    OneLane(plan);
}

BatchPlan PlanChosenScript(const std::string& scriptPath, const std::string& script,
                           const std::vector<_tagVexiFileList>& entries) {
    BatchPlan plan;
    plan.scriptPath = scriptPath;
    plan.logPath = LogPathFor(scriptPath);
    const std::vector<ScriptLine> lines = ReadScriptLines(script);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == ScriptLine::Kind::Encoder) {
            plan.files.push_back(FileOf(lines[i], RowOfInput(lines[i].input, entries), entries));
        }
    }
    OneLane(plan);
    return plan;
}

void AssignLanes(BatchPlan& plan, std::size_t laneCount) {
    // Without files this gives 0, and the single lane stays.
    laneCount = std::min({laneCount, plan.files.size(), kMostLanes});
    if (laneCount <= 1) return;
    const std::vector<double> weights = Weights(plan.files);
    std::vector<std::size_t> longestFirst(plan.files.size());
    std::iota(longestFirst.begin(), longestFirst.end(), std::size_t{0});
    std::stable_sort(longestFirst.begin(), longestFirst.end(),
                     [&](std::size_t a, std::size_t b) { return weights[a] > weights[b]; });
    plan.lanes.assign(laneCount, {});
    std::vector<double> totals(laneCount, 0.0);
    for (std::size_t file : longestFirst) {
        // On a tie the first lane is taken. Weights 60, 50, 30 and 20 over two lanes: 60 goes to
        // the first, 50 and then 30 to the second (80), and 20 to the first (80).
        const auto least = std::min_element(totals.begin(), totals.end());
        const std::size_t lane = static_cast<std::size_t>(least - totals.begin());
        plan.lanes[lane].push_back(file);
        totals[lane] += weights[file];
    }
    plan.laneScripts.clear();
    for (std::size_t lane = 0; lane < laneCount; ++lane) {
        plan.laneScripts.push_back(LaneScriptPath(plan.scriptPath, lane + 1));
    }
}

std::vector<std::string> LaneScriptTexts(const BatchPlan& plan, const ConvertScript& script) {
    std::vector<std::string> texts;
    for (const std::vector<std::size_t>& lane : plan.lanes) {
        std::vector<std::size_t> rows;
        // Needs a row of 0 or more for each file, as PlanListedRows gives; the -1 possible in a
        // chosen script's plan would become a huge row number.
        for (std::size_t file : lane) rows.push_back(static_cast<std::size_t>(plan.files[file].row));
        texts.push_back(LaneScriptText(script, rows));
    }
    return texts;
}

std::string LogPathFor(const std::string& scriptPath) {
    return WithoutExtension(scriptPath) + ".log";
}

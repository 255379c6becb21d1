#include "supervision/BatchPlan.h"

#include "base/AnsiText.h"
#include "engine/ScriptLines.h"

namespace {

PlannedFile FileOf(const ScriptLine& line, long row, const std::vector<_tagVexiFileList>& entries) {
    PlannedFile file;
    file.row = row;
    file.echoedInput = line.echoedInput;
    file.input = line.input;
    file.output = line.output;
    if (row >= 0 && static_cast<std::size_t>(row) < entries.size()) {
        file.sourceSeconds = entries[static_cast<std::size_t>(row)].iListPlayTime;
    }
    return file;
}

long RowOfInput(const std::string& input, const std::vector<_tagVexiFileList>& entries) {
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (EqualsIgnoreCaseAnsi(entries[row].sListFilePath, input)) return static_cast<long>(row);
    }
    return -1;
}

}  // namespace

BatchPlan PlanListedRows(const std::string& scriptPath, const std::string& script,
                         const std::vector<_tagVexiFileList>& entries) {
    BatchPlan plan;
    plan.scriptPath = scriptPath;
    plan.logPath = LogPathFor(scriptPath);
    const std::vector<ScriptLine> lines = ReadScriptLines(script);
    const std::size_t firstRowLine = lines.size() >= entries.size() ? lines.size() - entries.size() : 0;
    for (std::size_t i = firstRowLine; i < lines.size(); ++i) {
        const long row = static_cast<long>(i - firstRowLine);
        if (lines[i].kind == ScriptLine::Kind::Encoder) plan.files.push_back(FileOf(lines[i], row, entries));
        if (lines[i].kind == ScriptLine::Kind::Remark) plan.skippedRows.push_back(row);
    }
    return plan;
}

BatchPlan PlanChosenScript(const std::string& scriptPath, const std::string& script,
                           const std::vector<_tagVexiFileList>& entries) {
    BatchPlan plan;
    plan.scriptPath = scriptPath;
    plan.logPath = LogPathFor(scriptPath);
    for (const ScriptLine& line : ReadScriptLines(script)) {
        if (line.kind == ScriptLine::Kind::Encoder) plan.files.push_back(FileOf(line, RowOfInput(line.input, entries), entries));
    }
    return plan;
}

std::string LogPathFor(const std::string& scriptPath) {
    const std::size_t folderEnd = FindLastChar(scriptPath, '\\');
    const std::size_t dot = FindLastChar(scriptPath, '.');
    const bool hasExtension = dot != std::string::npos && (folderEnd == std::string::npos || dot > folderEnd);
    return (hasExtension ? scriptPath.substr(0, dot) : scriptPath) + ".log";
}

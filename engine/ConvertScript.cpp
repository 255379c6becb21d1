#include "engine/ConvertScript.h"

#include <algorithm>

#include "base/AnsiText.h"
#include "engine/CommandTemplates.h"
#include "engine/EncoderCommand.h"
#include "engine/EncoderInterface.h"

namespace {

constexpr const char* kLineBreak = "\r\n";

// The interpreter reads each script line in the console's code page, so the
// script names the code page its own bytes (paths included) are written in.
std::string CodePageLine() { return "chcp " + FormatInt(static_cast<int>(AnsiCodePage())); }

// The codecs folder is added to the search path. The assignment stands in
// double quotes so that no character of the program folder or of the existing
// search path (an "&" for one) is taken as a command; percent signs of the
// folder are doubled, those of %path% stay single so it is expanded.
std::string SearchPathLine(const std::string& programFolder) {
    std::string folder = programFolder + "\\" + kCodecsFolderName + "\\";
    ReplaceAll(folder, "%", "%%");
    return "set \"path=%path%;" + folder + "\"";
}

std::string EncoderLinePrefix(const std::string& programFolder) {
    return "\"" + programFolder + "\\" + kEncoderFileName + "\" ";
}

// A line break inside one of the user's option texts would start a new script
// line; it stands as a blank instead.
void KeepOnOneLine(std::string& line) {
    for (char& c : line) {
        if (c == '\r' || c == '\n') c = ' ';
    }
}

// An entry whose output would overwrite another file of the list is not
// converted; the script says so in its place.
std::string SkippedRowLine(const SkippedRow& skipped) {
    const char* what = skipped.clash == SkippedRow::Clash::Source ? "the source" : "the output";
    return "REM Row " + std::to_string(skipped.row + 1) + " skipped: its output file would overwrite " + what +
           " of row " + std::to_string(skipped.clashRow + 1) + ".";
}

// A converting row of `rows` left out: `why` marks it and follows "REM Row <n> " on its line.
void LeaveOut(ConvertScript& script, const std::vector<std::size_t>& rows, bool ScriptRow::*why,
              const char* whyText) {
    for (std::size_t row : rows) {
        if (row >= script.rows.size() || !script.rows[row].Converts()) continue;
        script.rows[row].*why = true;
        script.rows[row].line = "REM Row " + std::to_string(row + 1) + " " + whyText;
    }
}

// A file name as the interpreter echoes the script line that names it: with
// the backslash rewrite of the line, and its percent signs single again.
std::string AsEchoed(std::string text) {
    ReplaceAll(text, "\\\\", "\\\\\\\\");
    return text;
}

}  // namespace

std::string CompleteOutputFolder(std::string folder) {
    if (!folder.empty() && !EndsWithChar(folder, '\\')) folder += '\\';
    return folder;
}

void RewriteForScript(std::string& line) {
    ReplaceAll(line, "\\\\", "\\\\\\\\");
    ReplaceAll(line, "%", "%%");
}

std::vector<std::string> ConvertScript::Lines() const {
    std::vector<std::string> lines = setUpLines;
    for (const ScriptRow& row : rows) lines.push_back(row.line);
    return lines;
}

std::string ConvertScript::Text() const {
    std::string text;
    const std::vector<std::string> lines = Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += kLineBreak;
        text += lines[i];
    }
    return text;
}

ConvertScript BuildConvertScript(const std::vector<_tagVexiFileList>& entries, const std::string& outputFolder,
                                 const std::string& mark, const std::string& programFolder,
                                 const FileHeadReader& readFileHead, const FileIdentifier& identify) {
    const std::string folder = CompleteOutputFolder(outputFolder);
    std::vector<FileIdentity> sourceIdentities;
    FileIdentityIndex sources;
    for (std::size_t row = 0; row < entries.size(); ++row) {
        sourceIdentities.push_back(identify(entries[row].sListFilePath));
        sources.Add(sourceIdentities.back(), static_cast<long>(row));
    }
    FileIdentityIndex outputs;
    ConvertScript script;
    script.setUpLines = {CodePageLine(), SearchPathLine(programFolder)};
    for (std::size_t row = 0; row < entries.size(); ++row) {
        ScriptRow scriptRow;
        // Its own video by identity, however the folder was spelt.
        const std::string outputPath = EncoderOutputPath(entries[row], folder, mark, [&](const std::string& path) {
            return SameFile(identify(path), sourceIdentities[row]);
        });
        const FileIdentity output = identify(outputPath);
        const long sourceRow = sources.Find(output);
        const long outputRow = outputs.Find(output);
        if (sourceRow >= 0 || outputRow >= 0) {
            scriptRow.clash = sourceRow >= 0
                                  ? SkippedRow{row, static_cast<std::size_t>(sourceRow), SkippedRow::Clash::Source}
                                  : SkippedRow{row, static_cast<std::size_t>(outputRow), SkippedRow::Clash::Output};
            scriptRow.line = SkippedRowLine(*scriptRow.clash);
            script.rows.push_back(std::move(scriptRow));
            continue;
        }
        outputs.Add(output, static_cast<long>(row));
        scriptRow.input = TextForQuotes(entries[row].sListFilePath);
        scriptRow.output = TextForQuotes(outputPath);
        scriptRow.echoedInput = AsEchoed(scriptRow.input);
        scriptRow.line = EncoderLinePrefix(programFolder);
        AppendEncoderArguments(scriptRow.line, entries[row], outputPath, readFileHead);
        KeepOnOneLine(scriptRow.line);
        RewriteForScript(scriptRow.line);
        script.rows.push_back(std::move(scriptRow));
    }
    return script;
}

std::string BuildConvertScriptText(const std::vector<_tagVexiFileList>& entries, const std::string& outputFolder,
                                   const std::string& mark, const std::string& programFolder,
                                   const FileHeadReader& readFileHead, const FileIdentifier& identify,
                                   std::vector<SkippedRow>* skipped) {
    const ConvertScript script = BuildConvertScript(entries, outputFolder, mark, programFolder, readFileHead, identify);
    if (skipped != nullptr) *skipped = ClashingRows(script);
    return script.Text();
}

std::vector<SkippedRow> ClashingRows(const ConvertScript& script) {
    std::vector<SkippedRow> clashing;
    for (const ScriptRow& row : script.rows) {
        if (row.clash) clashing.push_back(*row.clash);
    }
    return clashing;
}

void KeepExistingOutputs(ConvertScript& script, const std::vector<std::size_t>& rows) {
    LeaveOut(script, rows, &ScriptRow::outputKept, "skipped: its output file exists and is kept.");
}

void LeaveOutEndedRows(ConvertScript& script, const std::vector<std::size_t>& rows) {
    LeaveOut(script, rows, &ScriptRow::endedBefore, "ended in the interrupted run.");
}

void LeaveOutRowsWithoutRoom(ConvertScript& script, const std::vector<std::size_t>& rowsThatFit) {
    std::vector<std::size_t> others;
    for (std::size_t row = 0; row < script.rows.size(); ++row) {
        if (std::find(rowsThatFit.begin(), rowsThatFit.end(), row) == rowsThatFit.end()) others.push_back(row);
    }
    LeaveOut(script, others, &ScriptRow::noRoom, "left out: its output does not fit on the output drive.");
}

void LeaveOutRowsOfEarlierRuns(ConvertScript& script, const std::vector<std::size_t>& rows) {
    LeaveOut(script, rows, &ScriptRow::endedEarlier, "ended in an earlier run of this batch.");
}

std::string SecondTryLine(const std::string& line) { return line + " -demuxer lavf -mc 1"; }

void MakeSecondTries(ConvertScript& script, const std::vector<std::size_t>& rows) {
    for (std::size_t row : rows) {
        if (row >= script.rows.size() || !script.rows[row].Converts() || script.rows[row].secondTry) continue;
        script.rows[row].secondTry = true;
        script.rows[row].line = SecondTryLine(script.rows[row].line);
    }
}

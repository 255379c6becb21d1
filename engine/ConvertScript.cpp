#include "engine/ConvertScript.h"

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

}  // namespace

std::string CompleteOutputFolder(std::string folder) {
    if (!folder.empty() && !EndsWithChar(folder, '\\')) folder += '\\';
    return folder;
}

void RewriteForScript(std::string& line) {
    ReplaceAll(line, "\\\\", "\\\\\\\\");
    ReplaceAll(line, "%", "%%");
}

std::string BuildConvertScriptText(const std::vector<_tagVexiFileList>& entries, const std::string& outputFolder,
                                   const std::string& mark, const std::string& programFolder,
                                   const FileHeadReader& readFileHead, const FileIdentifier& identify,
                                   std::vector<SkippedRow>* skipped) {
    const std::string folder = CompleteOutputFolder(outputFolder);
    std::vector<FileIdentity> sourceIdentities;
    FileIdentityIndex sources;
    for (std::size_t row = 0; row < entries.size(); ++row) {
        sourceIdentities.push_back(identify(entries[row].sListFilePath));
        sources.Add(sourceIdentities.back(), static_cast<long>(row));
    }
    FileIdentityIndex outputs;
    std::string script = CodePageLine() + kLineBreak + SearchPathLine(programFolder);
    for (std::size_t row = 0; row < entries.size(); ++row) {
        script += kLineBreak;
        // An output that is its own video, however the folder was spelt, gets the built-in mark in front.
        std::string rowMark = mark;
        FileIdentity output = identify(EncoderOutputPath(entries[row], folder, rowMark));
        if (SameFile(output, sourceIdentities[row])) {
            rowMark += kSelfOverwriteMark;
            output = identify(EncoderOutputPath(entries[row], folder, rowMark));
        }
        const long sourceRow = sources.Find(output);
        const long outputRow = outputs.Find(output);
        if (sourceRow >= 0 || outputRow >= 0) {
            const SkippedRow skip = sourceRow >= 0
                                        ? SkippedRow{row, static_cast<std::size_t>(sourceRow), SkippedRow::Clash::Source}
                                        : SkippedRow{row, static_cast<std::size_t>(outputRow), SkippedRow::Clash::Output};
            script += SkippedRowLine(skip);
            if (skipped != nullptr) skipped->push_back(skip);
            continue;
        }
        outputs.Add(output, static_cast<long>(row));
        std::string line = EncoderLinePrefix(programFolder);
        BuildEncoderCommand(line, entries[row], folder, rowMark, readFileHead);
        KeepOnOneLine(line);
        RewriteForScript(line);
        script += line;
    }
    return script;
}

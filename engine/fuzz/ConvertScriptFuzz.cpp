// Random list entries, settings indexes and paths through the command builder
// and the script text. Checks what must hold for any input: one line per row,
// no quote ever left open, every percent sign doubled, no command separator
// outside quotes, and the same text from the same inputs.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/AnsiText.h"
#include "engine/ConvertScript.h"
#include "engine/EncoderCommand.h"
#include "engine/ScriptLines.h"
#include "settings/VexiSettings.h"

namespace {

// Texts of the user's own option fields are passed on as they stand; the fuzz
// keeps them free of the characters that would let them act on the script,
// and of path placeholders, whose value stands unquoted where the user put it.
std::string PlainOptionText(FuzzedDataProvider& data) {
    std::string text = data.ConsumeRandomLengthString(80);
    for (char& c : text) {
        if (c == '\0' || std::strchr("\"&|<>^%\r\n", c) != nullptr) c = 'x';
    }
    for (std::size_t at = text.find("$PATH_"); at != std::string::npos; at = text.find("$PATH_", at)) text[at] = 'x';
    return text;
}

void CopyField(char (&field)[kTextCapacity], const std::string& text) {
    std::strncpy(field, text.c_str(), kTextCapacity - 1);
    field[kTextCapacity - 1] = '\0';
}

void RandomSettings(FuzzedDataProvider& data) {
    ResetSettingsToBuiltIn();
    tagVexiUserSetting& s = g_tagVexiUserSetting;
    int* const numbers[] = {
        &s.iVideoBitrate,  &s.iVideoFrame,      &s.iVideoExpand,      &s.iVideoWidth,    &s.iVideoHigh,
        &s.iVideoFullScreen, &s.iVideoFilter,   &s.iVideoRotate,      &s.iAudioBitrate,  &s.iAudioSample,
        &s.iAudioEncGrade, &s.iAudioVolume,     &s.iAudioNormVol,     &s.iAudioOutMode,  &s.iAudioVBR,
        &s.iAudioFilter,   &s.iSubPos,          &s.iSubFontSize,      &s.iSubCodePage,   &s.iSubBlur,
        &s.iSubOutlineWidth, &s.iNormCopyVideo, &s.iNormCopyAudio,    &s.iNormMixSub,    &s.iNormRebuildIndex,
    };
    for (int* field : numbers) {
        *field = data.ConsumeBool() ? data.ConsumeIntegralInRange(-3, 20) : data.ConsumeIntegral<int>();
    }
    CopyField(s.sSubFontFile, data.ConsumeRandomLengthString(300));
    CopyField(s.sNormAdditional, PlainOptionText(data));
    g_tagVexiExtParam.sVideoFilter = PlainOptionText(data);
    g_iSubCodePageList[g_iSubCodePageListCount] = data.ConsumeIntegral<int>();
}

_tagVexiFileList RandomEntry(FuzzedDataProvider& data) {
    _tagVexiFileList entry;
    entry.sListFilePath = data.ConsumeRandomLengthString(300);
    entry.sListFileName = data.ConsumeBool() ? data.ConsumeRandomLengthString(100) : entry.sListFilePath;
    entry.sListSubExt = data.ConsumeRandomLengthString(8);
    entry.iListWidth = data.ConsumeIntegralInRange(-2, 2000);
    entry.iListHeight = data.ConsumeIntegralInRange(-2, 2000);
    entry.iListHasSub = data.ConsumeIntegralInRange(0, 2);
    return entry;
}

// Walks one script line by characters as the interpreter reads it.
void CheckEncoderLine(const std::string& line) {
    bool quoted = false;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t length = CharLength(line, pos);
        const char c = line[pos];
        if (length == 1) {
            if (c == '"') quoted = !quoted;
            if (!quoted && std::strchr("&|<>^", c) != nullptr) __builtin_trap();
            if (c == '%') {
                std::size_t run = 0;
                while (pos + run < line.size() && line[pos + run] == '%') ++run;
                if (run % 2 != 0) __builtin_trap();
                pos += run;
                continue;
            }
        }
        pos += length;
    }
    if (quoted) __builtin_trap();
}

void CheckScript(const std::string& script, std::size_t rows) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t br = script.find("\r\n"); br != std::string::npos; br = script.find("\r\n", start)) {
        lines.push_back(script.substr(start, br - start));
        start = br + 2;
    }
    lines.push_back(script.substr(start));
    if (lines.size() != rows + 2) __builtin_trap();
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i].compare(0, 4, "REM ") != 0) CheckEncoderLine(lines[i]);
    }
}

// Read back, each row is an encoder line or a REM line, and a row that
// converts names the files its line names; with every row's output kept,
// each is a REM line and the script keeps its number of lines.
void CheckReadBack(ConvertScript script, std::size_t rows) {
    const std::vector<ScriptLine> lines = ReadScriptLines(script.Text());
    if (lines.size() != rows + 2 || script.rows.size() != rows) __builtin_trap();
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i].kind == ScriptLine::Kind::Other) __builtin_trap();
        const ScriptRow& row = script.rows[i - 2];
        if (row.Converts() != (lines[i].kind == ScriptLine::Kind::Encoder)) __builtin_trap();
        if (row.Converts() && (row.input != lines[i].input || row.echoedInput != lines[i].echoedInput ||
                               row.output != lines[i].output)) {
            __builtin_trap();
        }
    }
    std::vector<std::size_t> all(rows);
    for (std::size_t row = 0; row < rows; ++row) all[row] = row;
    KeepExistingOutputs(script, all);
    const std::vector<ScriptLine> skipped = ReadScriptLines(script.Text());
    if (skipped.size() != lines.size()) __builtin_trap();
    for (std::size_t i = 2; i < skipped.size(); ++i) {
        if (skipped[i].kind != ScriptLine::Kind::Remark) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    const unsigned codePages[] = {1252, 936, 932, 949};
    SetAnsiCodePage(data.PickValueInArray(codePages));
    RandomSettings(data);

    std::vector<_tagVexiFileList> entries(data.ConsumeIntegralInRange(0, 4));
    for (auto& entry : entries) entry = RandomEntry(data);
    const std::string folder = data.ConsumeRandomLengthString(100);
    const std::string mark = data.ConsumeRandomLengthString(40);
    std::string programFolder = data.ConsumeRandomLengthString(100);
    for (char& c : programFolder) {
        if (c == '\r' || c == '\n' || c == '"') c = '_';
    }
    const std::string head = data.ConsumeRandomLengthString(6);
    const FileHeadReader reader = [&head](const std::string&, std::size_t count) { return head.substr(0, count); };

    std::string line;
    if (!entries.empty()) BuildEncoderCommand(line, entries[0], folder, mark, reader);

    const std::string script = BuildConvertScriptText(entries, folder, mark, programFolder, reader);
    CheckScript(script, entries.size());
    if (BuildConvertScriptText(entries, folder, mark, programFolder, reader) != script) __builtin_trap();
    CheckReadBack(BuildConvertScript(entries, folder, mark, programFolder, reader), entries.size());
    return 0;
}

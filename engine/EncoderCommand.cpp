/*
 * Builds the encoder's argument text for one list entry from the global user settings.
 * AppendEncoderArguments gathers option templates in a local string with most placeholders still
 * open, then works out the values, fills them in one pass and adds the user's additional options
 * last. Text added before that pass can have placeholder names replaced; text added after it
 * cannot. Both BuildEncoderCommand overloads lead there, with the output path from
 * EncoderOutputPath. Paths pass through TextForQuotes on the way into the line, while numbers and
 * the code page option go in directly.
 */
#include "engine/EncoderCommand.h"

#include <utility>
#include <vector>

#include "base/AnsiText.h"
#include "base/PathParts.h"
#include "engine/CommandTemplates.h"
#include "engine/FrameGeometry.h"
#include "settings/VexiSettings.h"

// A double quote would end the quoting and a line break would end the line;
// no file name holds either, so both (and the other control bytes) are left
// out. So is a lead byte without a valid second byte, which could otherwise
// swallow the closing quote into one character.
std::string TextForQuotes(const std::string& text) {
    // A double quote is 0x22, below this bound. A lead byte right before one is therefore dropped
    // alone, and the next round examines the quote by itself.
    constexpr unsigned char kLowestTrailByte = 0x40;
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        if (IsLeadByte(AnsiCodePage(), c)) {
            if (pos + 1 < text.size() && static_cast<unsigned char>(text[pos + 1]) >= kLowestTrailByte) {
                result.append(text, pos, 2);
                ++pos;
            }
        } else if (c != '"' && c >= 0x20) {
            result += static_cast<char>(c);
        }
    }
    return result;
}

namespace {

using PlaceholderValues = std::vector<std::pair<const char*, std::string>>;

// A text field of the settings records, up to its terminator or its capacity.
std::string FieldText(const char (&field)[kTextCapacity]) {
    std::size_t length = 0;
    while (length < kTextCapacity && field[length] != '\0') ++length;
    return std::string(field, length);
}

// Every placeholder is replaced in one pass from left to right, so text that a
// value brings in (a folder named like a placeholder) is never filled again.
void FillPlaceholders(std::string& commandLine, const PlaceholderValues& values) {
    std::string result;
    result.reserve(commandLine.size());
    std::size_t pos = 0;
    while (pos < commandLine.size()) {
        const PlaceholderValues::value_type* match = nullptr;
        if (commandLine[pos] == '$') {
            // The first name in list order that matches wins, so a name that begins another must
            // come after it: with $a listed before $ab, the text $ab would become the value of $a
            // followed by b.
            for (const auto& value : values) {
                if (commandLine.compare(pos, std::char_traits<char>::length(value.first), value.first) == 0) {
                    match = &value;
                    break;
                }
            }
        }
        if (match != nullptr) {
            result += match->second;
            pos += std::char_traits<char>::length(match->first);
        } else {
            // A dollar sign that starts no listed name is copied like other text and stays in the
            // line.
            const std::size_t length = CharLength(commandLine, pos);
            result.append(commandLine, pos, length);
            pos += length;
        }
    }
    commandLine.swap(result);
}

// Drawing a subtitle needs the picture encoded anew, so copying the video or rebuilding the index
// rules it out even with the mix setting on. The filter choice and the subtitle option both ask
// here, which keeps them in agreement.
bool MixesSubtitle(const _tagVexiFileList& entry) {
    const tagVexiUserSetting& s = g_tagVexiUserSetting;
    return entry.iListHasSub == 1 && s.iNormMixSub != 0 && s.iNormCopyVideo == 0 && s.iNormRebuildIndex == 0;
}

// The filter templates whose placeholders the frame geometry fills.
void AppendFilterTemplates(std::string& commandLine, const _tagVexiFileList& entry) {
    const tagVexiUserSetting& s = g_tagVexiUserSetting;
    const bool sizeUnknown = entry.iListWidth == 0 || entry.iListHeight == 0;
    // One zero dimension is enough to count as unknown: 0 by 480 takes the scale and expand pair
    // even with both settings off.
    if (sizeUnknown || s.iVideoExpand != 0 || s.iVideoFullScreen != 0) {
        AppendTemplate(commandLine, g_sCmdScale);
        AppendTemplate(commandLine, g_sCmdExpand);
    } else {
        AppendTemplate(commandLine, g_sCmdExpand);
        AppendTemplate(commandLine, g_sCmdCrop);
    }
    if (s.iVideoRotate == 1 || s.iVideoRotate == 2) AppendTemplate(commandLine, g_sCmdRotate);
}

void AppendVideoPart(std::string& commandLine, const _tagVexiFileList& entry) {
    const tagVexiUserSetting& s = g_tagVexiUserSetting;
    // A copied video stream gets no frame rate, filter or codec options, hence the early return.
    if (s.iNormCopyVideo != 0) {
        AppendTemplate(commandLine, g_sCmdVideoCopy);
        return;
    }
    AppendTemplate(commandLine, g_sCmdFps);
    const SourceShape source{entry.iListWidth, entry.iListHeight, entry.iListRotation, entry.iListPixelAspect};
    if (NeedsShaping(source) || (MixesSubtitle(entry) && DrawsSubtitleOverBorder(source))) {
        AppendShapedFilters(commandLine, source);
    } else {
        AppendFilterTemplates(commandLine, entry);
        // Works on the templates just appended, so it has to follow them; the value list used
        // later holds no frame sizes.
        ApplyFrameGeometry(commandLine, entry.iListWidth, entry.iListHeight);
    }

    // A null template selects the extended entry. That text joins the line before the fill, so a
    // placeholder name in it is still replaced.
    if (const char* codec = VideoCodecTemplate(s.iVideoFilter)) {
        AppendTemplate(commandLine, codec);
    } else {
        // The extended codec entry is the user's own option text, taken as it stands.
        AppendText(commandLine, g_tagVexiExtParam.sVideoFilter);
    }
}

void AppendAudioPart(std::string& commandLine) {
    const tagVexiUserSetting& s = g_tagVexiUserSetting;
    if (s.iNormCopyAudio != 0) {
        AppendTemplate(commandLine, g_sCmdAudioCopy);
        return;
    }
    AppendTemplate(commandLine, g_sCmdSampleRate);
    // Every filter value other than 1 takes the MP3 template.
    AppendTemplate(commandLine, s.iAudioFilter == 1 ? g_sCmdAudioAc3 : g_sCmdAudioMp3);
}

// Subtitle size, audio bitrate and sample rate are stored as positions in lists, so ValueAt turns
// them into the numbers the options need, given the built-in position as well. The other settings
// are formatted from their own values.
PlaceholderValues NumberValues() {
    const tagVexiUserSetting& s = g_tagVexiUserSetting;
    const tagVexiUserSetting& d = kBuiltInUserSetting;
    return {
        {placeholder::kVidBitrate, FormatInt(s.iVideoBitrate)},
        {placeholder::kVidFps, FormatFrameRate(s.iVideoFrame)},
        {placeholder::kSubPos, FormatInt(s.iSubPos)},
        {placeholder::kSubBlur, FormatInt(s.iSubBlur)},
        {placeholder::kSubOutline, FormatInt(s.iSubOutlineWidth)},
        {placeholder::kSubSize,
         FormatInt(ValueAt(g_iSubFontSizeList, g_iSubFontSizeListCount, s.iSubFontSize, d.iSubFontSize))},
        {placeholder::kAudBitrate,
         FormatInt(ValueAt(g_iAudioBitrateList, g_iAudioBitrateListCount, s.iAudioBitrate, d.iAudioBitrate))},
        {placeholder::kAudVol, FormatInt(s.iAudioVolume)},
        {placeholder::kAudAlgorithm, FormatInt(s.iAudioEncGrade)},
        {placeholder::kAudMode, FormatInt(s.iAudioOutMode)},
        {placeholder::kAudVbr, FormatInt(s.iAudioVBR)},
        {placeholder::kAudSrate,
         FormatInt(ValueAt(g_iAudioSampleList, g_iAudioSampleListCount, s.iAudioSample, d.iAudioSample))},
    };
}

}  // namespace

// The setting is a position in the list, not a code page number. An entry of 936 comes back
// unchanged.
int SubtitleCodePage() {
    const int codePage = ValueAt(g_iSubCodePageList, g_iSubCodePageListCount, g_tagVexiUserSetting.iSubCodePage,
                                 kBuiltInUserSetting.iSubCodePage);
    // Code page 0 means the system's own one, as it does for the system's text functions.
    return codePage > 0 ? codePage : static_cast<int>(AnsiCodePage());
}

// A byte order mark outranks the setting: EF BB BF means UTF-8, FF FE little-endian UTF-16. An
// empty or shorter head matches neither and gets the chosen code page.
std::string SubtitleCodePageOption(const std::string& head) {
    if (head.compare(0, 3, "\xEF\xBB\xBF") == 0) return "-utf8";
    if (head.compare(0, 2, "\xFF\xFE") == 0) return "-unicode";
    return "-subcp cp" + FormatInt(SubtitleCodePage());
}

// With no folder and no mark, C:\v\a.avi would give itself, so the result is C:\v\[zt]a.avi;
// C:\v\a.mkv gives C:\v\a.avi. The parts are joined without a separator, so a given folder must
// already end in a backslash.
std::string EncoderOutputPath(const _tagVexiFileList& entry, const std::string& outputFolder, const std::string& mark,
                              const NamesSource& namesSource) {
    const std::string folder = outputFolder.empty() ? FolderOf(entry.sListFilePath) : outputFolder;
    const std::string baseName = WithoutExtension(entry.sListFileName);
    // Cleaned before the comparison, so that the path compared carries the mark as the line will
    // have it.
    const std::string cleanMark = TextForQuotes(mark);
    const std::string output = folder + cleanMark + baseName + ".avi";
    const bool ownSource = namesSource ? namesSource(output) : EqualsIgnoreCaseAnsi(output, entry.sListFilePath);
    return ownSource ? folder + cleanMark + kSelfOverwriteMark + baseName + ".avi" : output;
}

// The extension field must bring its own dot: C:\v\a.avi with .srt gives C:\v\a.srt.
std::string SubtitlePath(const _tagVexiFileList& entry) {
    if (!entry.sListSubPath.empty()) return entry.sListSubPath;
    return WithoutExtension(entry.sListFilePath) + entry.sListSubExt;
}

void BuildEncoderCommand(std::string& commandLine, _tagVexiFileList entry, std::string outputFolder,
                         std::string mark) {
    BuildEncoderCommand(commandLine, std::move(entry), std::move(outputFolder), std::move(mark), ReadFileHead);
}

void BuildEncoderCommand(std::string& commandLine, _tagVexiFileList entry, std::string outputFolder,
                         std::string mark, const FileHeadReader& readFileHead) {
    // No NamesSource is passed, so the output is told from the source by text alone.
    AppendEncoderArguments(commandLine, entry, EncoderOutputPath(entry, outputFolder, mark), readFileHead);
}

void AppendEncoderArguments(std::string& commandLine, const _tagVexiFileList& entry, const std::string& outputPath,
                            const FileHeadReader& readFileHead) {
    // The arguments are built apart and appended at the end, so nothing here
    // touches the caller's part of the line (the encoder's own path).
    const tagVexiUserSetting& s = g_tagVexiUserSetting;
    std::string arguments;
    if (s.iNormRebuildIndex != 0) {
        AppendText(arguments, g_sCmdHeadCopyAll);
    } else {
        AppendText(arguments, g_sCmdHead);
        AppendVideoPart(arguments, entry);
        AppendAudioPart(arguments);
        if (MixesSubtitle(entry)) AppendTemplate(arguments, g_sCmdSubtitle);
    }

    const std::string subtitlePath = SubtitlePath(entry);
    // The subtitle file is opened only when its option is part of the line.
    std::string codePageOption;
    // This looks for the open placeholder, so it must run before the fill.
    if (FindText(arguments, placeholder::kPathCodePage) != std::string::npos) {
        codePageOption = SubtitleCodePageOption(readFileHead(subtitlePath, 4));
    }

    // The font is read from the settings at this point, which is how the replacement stored by
    // FontForScript gets into the line.
    PlaceholderValues values = {
        {placeholder::kPathVideo, TextForQuotes(entry.sListFilePath)},
        {placeholder::kPathCodePage, codePageOption},
        {placeholder::kPathSub, TextForQuotes(subtitlePath)},
        {placeholder::kPathOut, TextForQuotes(outputPath)},
        {placeholder::kPathFont, TextForQuotes(FieldText(s.sSubFontFile))},
    };
    for (auto& number : NumberValues()) values.push_back(std::move(number));
    FillPlaceholders(arguments, values);

    if (s.iAudioNormVol != 0 && s.iAudioFilter == 0) AppendTemplate(arguments, g_sCmdVolNorm);
    // The blank keeps the user's text apart from the last option; it is added even when that text
    // is empty.
    AppendText(arguments, " ");
    AppendText(arguments, FieldText(s.sNormAdditional));
    commandLine += arguments;
}

// The shipped English language file against the resource ids: every control
// that shows a text in the relabelled dialogs, their captions and the strings
// have an English text, and nothing else does.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "base/LanguageFile.h"

namespace {

// Names of resource.h for what must be relabelled. Edit boxes and drop-down lists
// are left out on purpose: a text for them would replace their contents. So are
// the countdown's number and text, which the dialog writes itself (the text
// from the IDS_COUNTDOWN_ strings).
const char* const kTextNames[] = {
    // Main window
    "IDD_VEXIVIDEO_DIALOG", "IDC_CLOSE", "IDC_SETTING", "IDC_HELP_BUTTON", "IDC_ABOUT", "IDC_ADD", "IDC_DELETE",
    "IDC_CLEAR", "IDC_GENERATE", "IDC_BROWSE", "IDC_START", "IDC_STOP", "IDC_PAUSE", "IDC_FILEINFO_LABEL",
    "IDC_ENCODEINFO_LABEL", "IDC_OUTPATH_LABEL", "IDC_SAVEFLAG_LABEL", "IDOK", "IDCANCEL", "IDC_FILELIST_GROUP",
    "IDC_ENCODE_GROUP", "IDC_OUTPUT_GROUP", "IDC_RUNSCRIPT", "IDC_SAVESETTING", "IDC_STOP_AFTER_FILE",
    "IDC_ADD_FOLDER", "IDC_ADD_SUBFOLDERS",
    // Strings
    "IDS_ABOUTBOX", "IDS_CANCEL", "IDS_COLUMN_FILENAME", "IDS_COLUMN_WIDTH", "IDS_COLUMN_HEIGHT",
    "IDS_COLUMN_VIDEOCODEC", "IDS_COLUMN_AUDIOCODEC", "IDS_COLUMN_PLAYTIME", "IDS_FILTER_VIDEO", "IDS_FILTER_BATCH",
    "IDS_EDIT", "IDS_COLUMN_RESULT", "IDS_RESULT_CONVERTED", "IDS_RESULT_FAILED", "IDS_RESULT_SKIPPED",
    "IDS_RESULT_NOT_CONVERTED", "IDS_RESULT_WAITING", "IDS_TIME_LEFT_MINUTES", "IDS_TIME_LEFT_HOURS", "IDS_MSG_NO_ENCODER",
    "IDS_MSG_SCRIPT_NOT_WRITTEN", "IDS_SUMMARY_COUNTS", "IDS_SUMMARY_NOT_CONVERTED", "IDS_SUMMARY_FAILED_FILES",
    "IDS_SUMMARY_LOG", "IDS_SUMMARY_NO_LOG", "IDS_RUN_GOING", "IDS_ROWS_SKIPPED", "IDS_ADD_PATHS_TOO_LONG",
    "IDS_ADD_LIST_FULL", "IDS_SCRIPT_NAME_PERCENT", "IDS_FILES_AT_ONCE_PER_CORE", "IDS_ADD_FOLDER_TITLE",
    "IDS_ADD_NOT_FILES", "IDS_ADD_FOLDERS_UNREADABLE", "IDS_ADD_DURING_RUN", "IDS_LISTING_COUNT",
    "IDS_RESUME_QUESTION",
    "IDS_WHEN_DONE_SHUT_DOWN", "IDS_WHEN_DONE_SLEEP", "IDS_WHEN_DONE_HIBERNATE", "IDS_WHEN_DONE_CLOSE",
    "IDS_COUNTDOWN_SHUT_DOWN", "IDS_COUNTDOWN_SLEEP", "IDS_COUNTDOWN_HIBERNATE",
    "IDS_PAUSE", "IDS_RESUME", "IDS_CAPTION_PAUSED",
    "IDS_ADD_NO_SHORT_NAME",
    "IDS_SPACE_QUESTION", "IDS_SPACE_DRIVE", "IDS_SPACE_UNKNOWN", "IDS_CAPTION_DISK_FULL", "IDS_DISK_FULL_PAUSED",
    "IDS_LIST_NOT_SAVED", "IDS_JOURNAL_NOT_SAVED",
    "IDS_ADD_NO_SHORT_NAME", "IDS_VID_AS_TYPED", "IDS_JOINT_STEREO", "IDS_ADD_VIDEOS_FIRST",
    "IDS_OUTPUT_FOLDER_MISSING", "IDS_OUTPUT_FOLDER_NOT_CREATED", "IDS_OUTPUT_FOLDER_NOT_WRITABLE",
    "IDS_SUMMARY_OUTPUTS", "IDS_SUMMARY_OUTPUTS_BESIDE", "IDS_CLOSE_DURING_RUN", "IDS_CLOSE_YES_STOPS",
    "IDS_CLOSE_NO_LETS_FINISH", "IDS_CLOSE_CANCEL_STAYS", "IDS_COUNTDOWN_CAPTION_SHUT_DOWN",
    "IDS_COUNTDOWN_CAPTION_SLEEP", "IDS_COUNTDOWN_CAPTION_HIBERNATE", "IDS_RESULT_PROGRESS",
    "IDS_WATCH_FOLDER_TITLE", "IDS_WATCH_OUTPUT_INSIDE", "IDS_WATCH_STATE_WATCHING", "IDS_WATCH_STATE_UNREACHABLE",
    "IDS_WATCH_STATE_OUTPUT_INSIDE",
    "IDS_FAULT_NOT_READABLE", "IDS_FAULT_PICTURE_SHORT", "IDS_FAULT_PICTURE_LONG", "IDS_FAULT_PICTURE_STILL",
    "IDS_FAULT_SOUND_SHORT", "IDS_FAULT_SOUND_APART", "IDS_FAULT_WRONG_FRAME", "IDS_FAULT_TOO_SMALL",
    "IDS_FAULT_DISK_FULL", "IDS_FAULT_FOLDER_GONE", "IDS_FAULT_SOURCE_CHANGED", "IDS_FAULT_ENCODER_ENDED",
    "IDS_RESULT_FAILED_BECAUSE", "IDS_SUMMARY_FAILED_FILE", "IDS_SUMMARY_UNCHECKED",
    "IDS_ADD_NO_SHORT_NAME", "IDS_SUMMARY_NO_RECYCLE_BIN", "IDS_SUMMARY_NOT_RECYCLED",
    // Advanced settings
    "IDD_SETTING_DIALOG", "IDC_VIDEO_GROUP", "IDC_AUDIO_GROUP", "IDC_SUBTITLE_GROUP", "IDC_NORMAL_GROUP",
    "IDC_VIDEO_BITRATE_LABEL", "IDC_VIDEO_FRAME_LABEL", "IDC_VIDEO_WIDTH_LABEL", "IDC_VIDEO_HIGH_LABEL",
    "IDC_VIDEO_FILTER_LABEL", "IDC_VIDEO_VID_LABEL", "IDC_VIDEO_EXPAND", "IDC_VIDEO_FULLSCREEN",
    "IDC_AUDIO_BITRATE_LABEL", "IDC_AUDIO_SAMPLE_LABEL", "IDC_AUDIO_VOLUME_LABEL", "IDC_AUDIO_ENCGRADE_LABEL",
    "IDC_AUDIO_OUTMODE_LABEL", "IDC_AUDIO_VBR_LABEL", "IDC_SUB_POS_LABEL", "IDC_SUB_BLUR_LABEL",
    "IDC_SUB_OUTLINE_LABEL", "IDC_SUB_FONTSIZE_LABEL", "IDC_SUB_FONTFILE_LABEL", "IDC_SUB_FONT_BROWSE",
    "IDC_NORM_COPYVIDEO", "IDC_NORM_COPYAUDIO", "IDC_NORM_MIXSUB", "IDC_NORM_REBUILDINDEX", "IDC_NORM_SHUTDOWN",
    "IDC_NORM_ADDITIONAL_LABEL", "IDC_HINT_GROUP", "IDC_HINT_TEXT", "IDC_SETTING_CONFIRM", "IDC_SETTING_CANCEL",
    "IDC_SETTING_RESTORE", "IDC_AUDIO_NORMVOL", "IDC_SUB_CODEPAGE_LABEL", "IDC_NORM_PRIORITY_LABEL",
    "IDC_VIDEO_ROTATE_LABEL", "IDC_AUDIO_FILTER_LABEL", "IDC_NORM_NODISPVIDEOINFO", "IDC_NORM_FILES_AT_ONCE_LABEL",
    "IDC_NORM_DONE_SOUND", "IDC_PLAYER_MODE_NOTE",
    "IDC_NORM_DONE_SOUND",
    "IDC_WATCH_GROUP", "IDC_WATCH_FOLDER_LABEL", "IDC_WATCH_BROWSE", "IDC_WATCH_SUBFOLDERS",
    "IDC_NORM_DONE_SOUND", "IDC_NORM_KEEP_DATES", "IDC_NORM_RECYCLE_SOURCE",
    // Shut-down countdown
    "IDD_SHUTDOWN_DIALOG", "IDC_SHUTDOWN_CANCEL",
    // Outputs that exist already
    "IDD_EXISTING_OUTPUTS", "IDC_EXISTING_TEXT", "IDC_OVERWRITE_ALL", "IDC_SKIP_EXISTING", "IDC_INCOMPLETE_TEXT",
    // A folder's listing (the folder and the count are written by the dialog itself)
    "IDD_LISTING_PROGRESS",
};

// A path that cannot be opened gives an empty string rather than an error, so callers see a
// missing file as one without content. Binary mode keeps each "\r\n" as it stands in the file, and
// the code that splits lines has to cope with the "\r".
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// name -> decimal number, from the numeric #define lines of resource.h.
std::map<std::string, std::string> ResourceIds() {
    // kTextNames holds these two names as well, and Windows' own headers define them. Without the
    // seeds their lookup would depend on resource.h defining them.
    std::map<std::string, std::string> ids{{"IDOK", "1"}, {"IDCANCEL", "2"}};  // the system's own
    std::istringstream in(ReadFile(VEXI_SOURCE_DIR "/resources/resource.h"));
    // The pattern must match the whole line. Its trailing \s* also takes the "\r" that getline
    // leaves on a line ending in "\r\n". Defines with a string, an expression or a comment after
    // the number do not match and are skipped.
    const std::regex define(R"(#define\s+(\w+)\s+(0x[0-9A-Fa-f]+|\d+)\s*)");
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (std::regex_match(line, match, define)) {
            // Base 0 lets the prefix decide: "0x80" is read as 128 and stored as "128", while a
            // leading zero would mean octal. One decimal spelling is needed because the language
            // texts are looked up by this string. If a name is defined twice, the later line wins.
            ids[match[1]] = std::to_string(std::stoul(match[2], nullptr, 0));
        }
    }
    return ids;
}

LanguageTextMap EnglishTexts() {
    LanguageTextMap texts;
    // The texts go through the library's own reader, not a parser of the test. The keys are
    // resource numbers in decimal, the same form as the values of ResourceIds().
    ReadLanguageTexts(ReadFile(VEXI_SOURCE_DIR "/dist/English.txt"), texts);
    return texts;
}

// Checks both directions: first each listed name must have a text, then each text must belong to a
// listed name. A name listed more than once does no harm, since the numbers are gathered in a set.
TEST(EnglishFile, CoversEveryTextOfTheRelabelledDialogsAndTheStrings) {
    const std::map<std::string, std::string> ids = ResourceIds();
    // If resource.h could not be read, only the two seeded ids would be there. Stopping here shows
    // that cause instead of a puzzling failure at the first name.
    ASSERT_GT(ids.size(), 100u);
    const LanguageTextMap english = EnglishTexts();

    std::set<std::string> wanted;
    for (const char* name : kTextNames) {
        SCOPED_TRACE(name);
        // An ASSERT leaves the test at once, so the at() below cannot throw for an unknown name.
        ASSERT_EQ(ids.count(name), 1u) << "not in resource.h";
        const std::string& key = ids.at(name);
        wanted.insert(key);
        const auto text = english.find(key);
        // Has to be an ASSERT: the lines below dereference the iterator, which must not be end().
        ASSERT_NE(text, english.end()) << "no English text";
        EXPECT_FALSE(text->second.empty());
        // The unsigned type matters: where plain char is signed, a byte 0xE9 would be -23 and pass
        // as less than 0x80.
        for (unsigned char c : text->second) EXPECT_LT(c, 0x80) << "plain English in every code page";
    }
    // Reached only when no ASSERT above has ended the test, so the set is complete here and a key
    // outside it is a real extra, such as a text for an edit box.
    for (const auto& [key, text] : english) {
        EXPECT_EQ(wanted.count(key), 1u) << "text for " << key << " relabels what should keep its contents: "
                                         << text;
    }
}

// Looks at the raw lines, because the map the other test uses cannot show a line that gave no
// entry.
TEST(EnglishFile, EveryLineIsACommentABlankOrALineThatCounts) {
    const std::string content = ReadFile(VEXI_SOURCE_DIR "/dist/English.txt");
    std::size_t pos = 0;
    std::string line;
    // Each call moves pos on and refills line, so pos must carry over between rounds. The line
    // keeps its ending, which is why blank lines are compared with "\n" and "\r\n" below.
    while (ReadLanguageLine(content, pos, line)) {
        // Only "//" at the very start makes a comment. An indented one, or a line of nothing but
        // spaces, goes on to the parser and has to count there.
        if (line == "\n" || line == "\r\n" || line.rfind("//", 0) == 0) continue;
        // EXPECT rather than ASSERT, so one run reports every line that does not parse.
        EXPECT_TRUE(ParseLanguageLine(line).has_value()) << line;
    }
}

}  // namespace

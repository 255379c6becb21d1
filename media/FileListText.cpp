/*
 * Turns list data into display text, and derives both the open-file filter and the known
 * extensions from one pattern string, so the dialog and the folder walk agree on what counts as a
 * video. The text functions keep no state; the extension list is built on first use and then
 * shared by its callers.
 */
#include "media/FileListText.h"

#include <cctype>
#include <cstdio>

namespace {

// Each pattern must start with exactly one star and be parted by a single semicolon, because
// VideoFileExtensions cuts the string by those positions.
constexpr char kVideoFilePatterns[] =
    "*.mpeg;*.mpg;*.dat;*.mpe;*.mpv2;*.mp2v;*.m1v;*.m2v;*.mp4;*.k3g;*.mod;"
    "*.vob;*.trp;*.tp;*.ts;"
    "*.avi;*.divx;"
    "*.asx;*.wmx;*.wvx;*.asf;*.wm;*.wmv;*.wmd;"
    "*.rm;*.rmvb;*.ram;"
    "*.mov;"
    "*.ivf;*.ogm;*.mkv;*.vp6;*.xvd";

std::string FormatCount(int value) { return value == 0 ? std::string() : std::to_string(value); }

}  // namespace

std::string FormatPlayTime(int seconds) {
    if (seconds <= 0) return std::string();
    char text[32];
    // For example 3725 gives 3725 / 3600 = 1, 125 / 60 = 2 and 3725 % 60 = 5, so "01:02:05". Hours
    // may take more than two digits.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

std::string FileListCellText(const _tagVexiFileList& entry, int column) {
    switch (column) {
        case 0: return entry.sListFileName;
        case 1: return FormatCount(entry.iListWidth);
        case 2: return FormatCount(entry.iListHeight);
        case 3: return entry.sListVideoCodec;
        case 4: return entry.sListAudioCodec;
        case 5: return FormatPlayTime(entry.iListPlayTime);
        default: return std::string();
    }
}

std::string BuildVideoFileFilter(const std::string& label) {
    // Built directly with NULs rather than from "name|patterns||": a bar in the
    // label, or a double-byte character whose second byte is a bar, stays text.
    std::string filter = label + " ";
    // The NUL is added as a char; as a string literal it would count as empty text and add
    // nothing.
    filter += '\0';
    filter += kVideoFilePatterns;
    filter += '\0';
    filter += '\0';
    return filter;
}

const std::vector<std::string>& VideoFileExtensions() {
    // A function-local static is initialized once even when threads race to it, which matters
    // because the folder walk gets here from a worker thread.
    static const std::vector<std::string> extensions = [] {
        std::vector<std::string> list;
        const std::string patterns = kVideoFilePatterns;
        for (std::size_t start = 0; start < patterns.size();) {
            std::size_t end = patterns.find(';', start);
            // The last pattern has no semicolon behind it, so it runs to the end of the string and
            // the next start ends the loop.
            if (end == std::string::npos) end = patterns.size();
            std::string extension = patterns.substr(start + 1, end - start - 1);  // "*.avi" less the star
            for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            list.push_back(extension);
            start = end + 1;
        }
        return list;
    }();
    return extensions;
}

// The font file the script's subtitles are drawn with.
#pragma once

#include <string>

// `fontFile` when it exists; otherwise an installed font of the system's
// fonts folder (CommonFontFiles of the ANSI code page, then any TrueType
// font there); empty when there is none either.
std::string SubtitleFontFile(const std::string& fontFile);

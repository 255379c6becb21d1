/*
 * Lists font files to try for a code page and recognises TrueType names by extension.
 */
#include "engine/FontFallback.h"

#include "base/AnsiText.h"

std::vector<std::string> CommonFontFiles(unsigned codePage) {
    switch (codePage) {
        case 936: return {"simsun.ttc", "msyh.ttc", "simhei.ttf", "msyh.ttf"};
        case 950: return {"mingliu.ttc", "msjh.ttc", "msjh.ttf"};
        case 932: return {"msgothic.ttc", "msmincho.ttc", "meiryo.ttc", "YuGothM.ttc"};
        case 949: return {"gulim.ttc", "malgun.ttf", "batang.ttc"};
        default: break;
    }
    // Code pages other than the four East Asian ones above share this list.
    return {"arial.ttf", "tahoma.ttf", "verdana.ttf", "segoeui.ttf", "times.ttf"};
}

bool IsTrueTypeFileName(const std::string& name) {
    // Keeps the subtraction below from wrapping around on short names.
    if (name.size() < 4) return false;
    const std::string extension = ToUpperAnsi(name.substr(name.size() - 4));
    return extension == ".TTF" || extension == ".TTC";
}

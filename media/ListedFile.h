// A file as the list takes it, from the real (UTF-16) path that the shell, the
// command line or the kept list names: the ANSI path that reaches it (its
// short names where the code page cannot hold its own), the name its output
// takes, and the subtitle beside it.
#pragma once

#include <string>

#include "base/AnsiPath.h"
#include "media/VexiFileList.h"

// The path of the list for `realPath`: the one place where a name that the
// shell, the command line or the kept list gives becomes a path of the list.
// A refusal says why there is none.
AnsiPathRefusal ToListPath(const std::wstring& realPath, std::string& listPath);

// A new entry for the file at `realPath`, reached by `listPath`: its output
// name is its real name with each character the code page cannot hold as
// '_', and its subtitle is the first of ".smi", ".sub", ".ssa" and ".srt"
// beside it with the same real base name. The cells come from the probe or the kept list.
_tagVexiFileList NewListEntry(const std::wstring& realPath, const std::string& listPath);

// The file's real path and name, as the user knows them.
std::wstring RealPathOf(const _tagVexiFileList& entry);
std::wstring RealNameOf(const _tagVexiFileList& entry);

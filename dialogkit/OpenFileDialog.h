// The system's open-file dialog, set up one way for every command that asks
// for a file: in UTF-16, so names come back exactly, owned by the window that
// asks, the read-only box hidden.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

struct OpenFileRequest {
    HWND owner = nullptr;
    // Display names and patterns in pairs, each ending in a NUL, the list
    // ending in a second NUL; FilterFromBars makes it from the "a|b||" form.
    std::string filter;
    std::string initialName;       // the file name box's text when the dialog opens
    std::string defaultExtension;  // added to a name typed without one; may be empty
    bool multiple = false;         // several files may be chosen
    std::size_t capacity = MAX_PATH;  // characters for the whole choice
};

// The chosen files as full paths, in the order the dialog returns them; none
// when the dialog was cancelled or the choice did not fit.
std::vector<std::wstring> ChooseFilesToOpen(const OpenFileRequest& request);

// "name|patterns|...||" with the bars turned into the NULs the dialog reads.
std::string FilterFromBars(std::string filter);

// A dialog's controls as text, to compare with a file kept beside the tests:
// one line per control in tab order with its id (named as in resource.h), its
// window class, the styles that make its kind, its place and size in dialog
// units ("-" where the window does not keep the template's), "disabled" and
// "hidden" where so, and optionally its label. The first line gives the size
// of the dialog's client area.
#pragma once

#include <windows.h>

#include <string>

// Labels (texts of buttons, group boxes and static texts) shown in UTF-8, or
// left out where the code page cannot hold the template's texts.
enum class Labels { LeftOut, Shown };

std::string DumpControls(HWND dialog, Labels labels);

// Fails the test when the dump of `dialog` differs from the file `expected`,
// named by its path under the source tree; the dump is then also written
// beside the test program as <file name>.actual, to take over when the change is meant.
void ExpectControlsAsIn(HWND dialog, const std::string& expected, Labels labels);

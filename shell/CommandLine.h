// The program's command line: the files and folders that Explorer's "Send
// to", "Open with" or a drop on the program's icon give it, and the block in
// which a second copy of the program hands them to a window already open. No
// Win32 here.
#pragma once

#include <string>
#include <vector>

// The arguments after the program's name, split as the C runtime splits a
// Windows command line: blanks and tabs separate, double quotes group (two
// inside a group stand for one), and backslashes escape a quote only in front
// of one (2n backslashes and a quote give n and group, 2n+1 give n and a quote).
std::vector<std::wstring> SplitCommandLine(const std::wstring& line);

// An option ("-x", "/x") rather than a path: never a file to list.
bool IsOptionArgument(const std::wstring& argument);

// The arguments one after the other, each ending in a NUL.
std::wstring JoinArgumentBlock(const std::vector<std::wstring>& arguments);
// The arguments of a block JoinArgumentBlock made; false for anything else
// (no final NUL, an empty argument, one longer than a path can be).
bool SplitArgumentBlock(const std::wstring& block, std::vector<std::wstring>& arguments);

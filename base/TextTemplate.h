// Texts with numbered blanks ("%1 converted, %2 failed"), so that a language
// file can put the numbers and names where its own word order wants them.
#pragma once

#include <string>
#include <vector>

// `pattern` with every "%1" to "%9" replaced by the value of that number (empty
// when there is none). One pass, stepping by characters of the ANSI code page:
// a value that itself holds "%2" stays as it is, and the second byte of a
// double-byte character is never taken for a percent sign.
std::string FillTextTemplate(const std::string& pattern, const std::vector<std::string>& values);

// The same in UTF-16, for texts that name files the code page cannot hold.
std::wstring FillTextTemplate(const std::wstring& pattern, const std::vector<std::wstring>& values);

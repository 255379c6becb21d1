// The framing of a file the program keeps for itself (the file list, the run
// journal): a heading line naming what the file holds, its format version,
// the length of the body and its CRC-32. A torn file (cut anywhere), a foreign
// file or a file of another kind is never taken for one. No Win32 here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// CRC-32 (IEEE 802.3, as zip uses it) of `bytes`.
std::uint32_t Crc32(const std::string& bytes);

// "VexiVideo <kind> <version> <length> <crc>\r\n" followed by `body`.
// `kind` is one word without blanks.
std::string WrapKeptText(const std::string& kind, int version, const std::string& body);

// The body of `bytes` when they are a whole file of `kind` and `version`, as
// WrapKeptText made it; false otherwise (body left empty).
bool UnwrapKeptText(const std::string& kind, int version, const std::string& bytes, std::string& body);

// What separates the fields of a line of a body.
constexpr char kKeptFieldEnd = '\t';

// The fields of one line of a body; a line without kKeptFieldEnd is one field.
std::vector<std::string> SplitKeptFields(const std::string& line);

// A number of a field: decimal digits only, no sign, no leading zero but for
// 0 itself, at most `largest`. False (and `value` not to be used) otherwise.
bool ReadKeptNumber(const std::string& field, std::uint64_t largest, std::uint64_t& value);

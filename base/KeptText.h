// The framing of a file the program keeps for itself (the file list, the run
// journal): a heading line naming what the file holds, its format version,
// the length of the body and its CRC-32. A torn file (cut anywhere), a foreign
// file or a file of another kind is never taken for one. No Win32 here.
#pragma once

#include <cstdint>
#include <string>

// CRC-32 (IEEE 802.3, as zip uses it) of `bytes`.
std::uint32_t Crc32(const std::string& bytes);

// "VexiVideo <kind> <version> <length> <crc>\r\n" followed by `body`.
// `kind` is one word without blanks.
std::string WrapKeptText(const std::string& kind, int version, const std::string& body);

// The body of `bytes` when they are a whole file of `kind` and `version`, as
// WrapKeptText made it; false otherwise (body left empty).
bool UnwrapKeptText(const std::string& kind, int version, const std::string& bytes, std::string& body);

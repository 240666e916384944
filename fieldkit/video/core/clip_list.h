// The clip list of a scanned folder: which names are clips, their order, look-up by name and the
// shortened names handed to scripts.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace mod_kirovideo::core {

// True when the text from the name's last "." on, lower-cased, is a clip extension.
bool IsClipName(std::string_view name);

// Byte-wise ascending order.
void SortClipNames(std::vector<std::string>& names);

// Index of the first entry of the same length that equals `name` after lower-casing each byte;
// -1 for an empty name or no match.
int FindClipIndex(const std::vector<std::string>& names, std::string_view name);

// Writes `name` into dst[0 .. dstSize) as KIROVideo_GetName does: whole when it fits, otherwise
// shortened to exactly dstSize - 1 bytes, keeping an extension of up to 5 bytes behind "..".
// dstSize must be at least 2.
void WriteShortenedName(std::string_view name, char* dst, int dstSize);

// KIROVideo_GetName on a writable dst of dstSize >= 2 bytes: dst becomes "" first; false for an
// index outside the list, else the entry is written as above.
bool CopyClipName(const std::vector<std::string>& names, int index, char* dst, int dstSize);

}  // namespace mod_kirovideo::core

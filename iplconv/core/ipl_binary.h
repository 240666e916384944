// The binary IPL byte image: reading it (decompile input) and writing it (compile output).
#pragma once

#include <cstddef>
#include <vector>

#include "ipl_error.h"
#include "ipl_types.h"

namespace iplconv {

inline constexpr char kNotBinaryIplMessage[] = "This isn't a correct binary ipl";

// Checks the magic and that the data holds the header and the counted records; fills `header`
// and the record counts (negative counts give none).
bool ReadBinaryHeader(const unsigned char* data, std::size_t size, IplBinaryHeader& header,
                      std::size_t& instCount, std::size_t& carCount, IplError& error);

// One record from its bytes.
IplInstRecord ReadInstanceRecord(const unsigned char* at);
IplCarRecord ReadCarRecord(const unsigned char* at);

// One record into `kInstRecordSize` or `kCarRecordSize` bytes.
void WriteInstanceRecord(unsigned char* at, const IplInstRecord& record);
void WriteCarRecord(unsigned char* at, const IplCarRecord& record);

// The header into `kHeaderSize` bytes.
void WriteBinaryHeader(unsigned char* at, const IplBinaryHeader& header);

// Reads the header and, directly behind it, max(noii, 0) instance records and max(nopc, 0) car
// records; the header's offsets are kept but not used. Fails without touching `out` when the
// data does not start with "bnry" or is shorter than the header and the counted records.
bool ReadBinaryIpl(const unsigned char* data, std::size_t size, IplBinary& out, IplError& error);

// Header, instance records and car records, in that order, nothing between them.
std::vector<unsigned char> WriteBinaryIpl(const IplBinary& ipl);

}  // namespace iplconv

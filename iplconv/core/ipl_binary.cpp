/*
 * Converts between the binary IPL byte image and its structs, byte by byte in little-endian order,
 * so the result does not depend on the host's byte order or struct padding. ReadBinaryHeader is
 * the gate for reading: it compares the data size with the header's record counts, and the record
 * readers, which check no bounds, rely on that. Records follow the header without gaps, instances
 * first and cars second. The order of the reads and writes in each record function is the file
 * layout, so a reader and its writer must change together.
 */
#include "ipl_binary.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace iplconv {
namespace {

// Reads four bytes per call and moves on. It knows no end, so the caller must have checked that
// enough bytes follow.
class LittleEndianReader {
public:
    explicit LittleEndianReader(const unsigned char* data) : data_(data) {}

    std::int32_t Int() {
        // Each byte is widened to unsigned before its shift, since a byte of 128 or more shifted
        // by 24 would run into the sign bit of an int. Bytes FE FF FF FF give 0xFFFFFFFE, which is
        // -2.
        const std::uint32_t bits = static_cast<std::uint32_t>(data_[0]) |
                                   static_cast<std::uint32_t>(data_[1]) << 8 |
                                   static_cast<std::uint32_t>(data_[2]) << 16 |
                                   static_cast<std::uint32_t>(data_[3]) << 24;
        data_ += 4;
        return static_cast<std::int32_t>(bits);
    }
    // Keeps the bits and converts no value: 0x3F800000 becomes 1.0.
    float Float() { return std::bit_cast<float>(Int()); }

private:
    const unsigned char* data_;
};

// Writes into storage sized beforehand.
class LittleEndianWriter {
public:
    explicit LittleEndianWriter(unsigned char* out) : out_(out) {}

    void Int(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        out_[0] = static_cast<unsigned char>(bits);
        out_[1] = static_cast<unsigned char>(bits >> 8);
        out_[2] = static_cast<unsigned char>(bits >> 16);
        out_[3] = static_cast<unsigned char>(bits >> 24);
        out_ += 4;
    }
    void Float(float value) { Int(std::bit_cast<std::int32_t>(value)); }

private:
    unsigned char* out_;
};

}  // namespace

// Takes ten values of four bytes, 40 bytes in all, in file order.
IplInstRecord ReadInstanceRecord(const unsigned char* at) {
    LittleEndianReader in(at);
    IplInstRecord r;
    r.posX = in.Float();
    r.posY = in.Float();
    r.posZ = in.Float();
    r.rotX = in.Float();
    r.rotY = in.Float();
    r.rotZ = in.Float();
    r.rotW = in.Float();
    r.modelId = in.Int();
    r.interior = in.Int();
    r.lod = in.Int();
    return r;
}

IplCarRecord ReadCarRecord(const unsigned char* at) {
    LittleEndianReader in(at);
    IplCarRecord r;
    r.posX = in.Float();
    r.posY = in.Float();
    r.posZ = in.Float();
    r.angle = in.Float();
    for (std::int32_t& value : r.values) value = in.Int();
    return r;
}

void WriteInstanceRecord(unsigned char* at, const IplInstRecord& r) {
    LittleEndianWriter out(at);
    // The list order must match the order in which ReadInstanceRecord takes the floats.
    for (float f : {r.posX, r.posY, r.posZ, r.rotX, r.rotY, r.rotZ, r.rotW}) out.Float(f);
    out.Int(r.modelId);
    out.Int(r.interior);
    out.Int(r.lod);
}

void WriteCarRecord(unsigned char* at, const IplCarRecord& r) {
    LittleEndianWriter out(at);
    for (float f : {r.posX, r.posY, r.posZ, r.angle}) out.Float(f);
    for (std::int32_t value : r.values) out.Int(value);
}

void WriteBinaryHeader(unsigned char* at, const IplBinaryHeader& header) {
    std::memcpy(at, kBinaryMagic, sizeof(kBinaryMagic));
    LittleEndianWriter out(at + sizeof(kBinaryMagic));
    // The table kHeaderFields sets the order of the fields behind the magic; ReadBinaryHeader
    // walks the same table, which keeps both directions in step.
    for (const IplHeaderField& field : kHeaderFields) out.Int(header.*field.member);
}

bool ReadBinaryHeader(const unsigned char* data, std::size_t size, IplBinaryHeader& header,
                      std::size_t& instCount, std::size_t& carCount, IplError& error) {
    // The size test guards the comparison, and the magic is tested before the header size so that
    // a short file of another kind is reported as not being a binary IPL.
    if (size < sizeof(kBinaryMagic) || std::memcmp(data, kBinaryMagic, sizeof(kBinaryMagic)) != 0) {
        error = {0, kNotBinaryIplMessage};
        return false;
    }
    if (size < kHeaderSize) {
        error = {0, "The file ends inside its " + std::to_string(kHeaderSize) + "-byte header (" +
                        std::to_string(size) + " bytes)"};
        return false;
    }
    LittleEndianReader in(data + sizeof(kBinaryMagic));
    IplBinaryHeader read;
    for (const IplHeaderField& field : kHeaderFields) read.*field.member = in.Int();

    // 64-bit sums: the counts come from the file and may be anything.
    const std::uint64_t insts = static_cast<std::uint64_t>(std::max(read.noii, 0));
    const std::uint64_t cars = static_cast<std::uint64_t>(std::max(read.nopc, 0));
    // Two counts of 2147483647 need about 189 billion bytes, which would wrap in 32 bits and let a
    // short file pass.
    const std::uint64_t needed = kHeaderSize + insts * kInstRecordSize + cars * kCarRecordSize;
    if (static_cast<std::uint64_t>(size) < needed) {
        error = {0, "The file is shorter than its header says: " + std::to_string(insts) +
                        " instance and " + std::to_string(cars) + " car records need " +
                        std::to_string(needed) + " bytes, the file has " + std::to_string(size)};
        return false;
    }
    // The outputs are set only here, after every check, so a failure leaves them as they were.
    header = read;
    instCount = static_cast<std::size_t>(insts);
    carCount = static_cast<std::size_t>(cars);
    return true;
}

bool ReadBinaryIpl(const unsigned char* data, std::size_t size, IplBinary& out, IplError& error) {
    IplBinary result;
    std::size_t instCount = 0;
    std::size_t carCount = 0;
    if (!ReadBinaryHeader(data, size, result.header, instCount, carCount, error)) return false;
    // The counts are already proven to fit the data, so a forged header cannot force a reservation
    // out of proportion to the file.
    result.instances.reserve(instCount);
    result.cars.reserve(carCount);
    const unsigned char* at = data + kHeaderSize;
    for (std::size_t i = 0; i < instCount; ++i, at += kInstRecordSize) {
        result.instances.push_back(ReadInstanceRecord(at));
    }
    for (std::size_t i = 0; i < carCount; ++i, at += kCarRecordSize) {
        result.cars.push_back(ReadCarRecord(at));
    }
    out = std::move(result);
    return true;
}

std::vector<unsigned char> WriteBinaryIpl(const IplBinary& ipl) {
    std::vector<unsigned char> bytes(kHeaderSize + ipl.instances.size() * kInstRecordSize +
                                     ipl.cars.size() * kCarRecordSize);
    // The header is written as it stands. Its counts are not derived from the two vectors, so the
    // caller must keep them equal to the vector sizes.
    WriteBinaryHeader(bytes.data(), ipl.header);
    unsigned char* at = bytes.data() + kHeaderSize;
    for (const IplInstRecord& r : ipl.instances) {
        WriteInstanceRecord(at, r);
        at += kInstRecordSize;
    }
    for (const IplCarRecord& r : ipl.cars) {
        WriteCarRecord(at, r);
        at += kCarRecordSize;
    }
    return bytes;
}

}  // namespace iplconv

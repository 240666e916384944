#include "ipl_binary.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace iplconv {
namespace {

class LittleEndianReader {
public:
    explicit LittleEndianReader(const unsigned char* data) : data_(data) {}

    std::int32_t Int() {
        const std::uint32_t bits = static_cast<std::uint32_t>(data_[0]) |
                                   static_cast<std::uint32_t>(data_[1]) << 8 |
                                   static_cast<std::uint32_t>(data_[2]) << 16 |
                                   static_cast<std::uint32_t>(data_[3]) << 24;
        data_ += 4;
        return static_cast<std::int32_t>(bits);
    }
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

IplInstRecord ReadInstance(LittleEndianReader& in) {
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

IplCarRecord ReadCar(LittleEndianReader& in) {
    IplCarRecord r;
    r.posX = in.Float();
    r.posY = in.Float();
    r.posZ = in.Float();
    r.angle = in.Float();
    for (std::int32_t& value : r.values) value = in.Int();
    return r;
}

void WriteInstance(LittleEndianWriter& out, const IplInstRecord& r) {
    for (float f : {r.posX, r.posY, r.posZ, r.rotX, r.rotY, r.rotZ, r.rotW}) out.Float(f);
    out.Int(r.modelId);
    out.Int(r.interior);
    out.Int(r.lod);
}

void WriteCar(LittleEndianWriter& out, const IplCarRecord& r) {
    for (float f : {r.posX, r.posY, r.posZ, r.angle}) out.Float(f);
    for (std::int32_t value : r.values) out.Int(value);
}

}  // namespace

bool ReadBinaryIpl(const unsigned char* data, std::size_t size, IplBinary& out, IplError& error) {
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
    IplBinaryHeader header;
    for (const IplHeaderField& field : kHeaderFields) header.*field.member = in.Int();

    // 64-bit sums: the counts come from the file and may be anything.
    const std::uint64_t instCount = static_cast<std::uint64_t>(std::max(header.noii, 0));
    const std::uint64_t carCount = static_cast<std::uint64_t>(std::max(header.nopc, 0));
    const std::uint64_t needed = kHeaderSize + instCount * kInstRecordSize + carCount * kCarRecordSize;
    if (static_cast<std::uint64_t>(size) < needed) {
        error = {0, "The file is shorter than its header says: " + std::to_string(instCount) +
                        " instance and " + std::to_string(carCount) + " car records need " +
                        std::to_string(needed) + " bytes, the file has " + std::to_string(size)};
        return false;
    }

    IplBinary result;
    result.header = header;
    result.instances.reserve(static_cast<std::size_t>(instCount));
    result.cars.reserve(static_cast<std::size_t>(carCount));
    LittleEndianReader records(data + kHeaderSize);
    for (std::uint64_t i = 0; i < instCount; ++i) result.instances.push_back(ReadInstance(records));
    for (std::uint64_t i = 0; i < carCount; ++i) result.cars.push_back(ReadCar(records));
    out = std::move(result);
    return true;
}

std::vector<unsigned char> WriteBinaryIpl(const IplBinary& ipl) {
    std::vector<unsigned char> bytes(kHeaderSize + ipl.instances.size() * kInstRecordSize +
                                     ipl.cars.size() * kCarRecordSize);
    std::memcpy(bytes.data(), kBinaryMagic, sizeof(kBinaryMagic));
    LittleEndianWriter out(bytes.data() + sizeof(kBinaryMagic));
    for (const IplHeaderField& field : kHeaderFields) out.Int(ipl.header.*field.member);
    for (const IplInstRecord& r : ipl.instances) WriteInstance(out, r);
    for (const IplCarRecord& r : ipl.cars) WriteCar(out, r);
    return bytes;
}

}  // namespace iplconv

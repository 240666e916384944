// A patch list: host changes kept as data (site, kind, bytes or target) and applied by one
// routine. Targets are indices into a table of addresses the plug-in fills at run time, so a list
// can be a constant table while its stubs and values live wherever the plug-in was loaded.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace fk {

using HostAddr = std::uintptr_t;

enum class PatchKind : std::uint8_t {
    Bytes,    // `size` literal bytes
    Rel32,    // the rel32 field at `site` made to reach `target`: target - (site + 4)
    Jump,     // E9 rel32 at `site` to `target`
    Address,  // the 32-bit address of `target` at `site` (an instruction operand or a data word)
};

constexpr std::size_t kPatchMaxBytes = 8;

struct PatchRow {
    HostAddr site = 0;
    PatchKind kind = PatchKind::Bytes;
    std::uint8_t size = 0;  // Bytes only
    std::uint8_t bytes[kPatchMaxBytes] = {};
    std::uint16_t target = 0;  // index into the target table (Rel32, Jump, Address)
};

constexpr PatchRow BytesRow(HostAddr site, std::initializer_list<std::uint8_t> bytes) {
    PatchRow row;
    row.site = site;
    row.kind = PatchKind::Bytes;
    for (std::uint8_t b : bytes) {
        if (row.size < kPatchMaxBytes) row.bytes[row.size++] = b;
    }
    return row;
}

constexpr PatchRow FillRow(HostAddr site, std::uint8_t value, std::uint8_t length) {
    PatchRow row;
    row.site = site;
    row.kind = PatchKind::Bytes;
    row.size = length <= kPatchMaxBytes ? length : kPatchMaxBytes;
    for (std::uint8_t i = 0; i < row.size; ++i) row.bytes[i] = value;
    return row;
}

constexpr PatchRow Le32Row(HostAddr site, std::uint32_t value) {
    return BytesRow(site, {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                           static_cast<std::uint8_t>(value >> 16),
                           static_cast<std::uint8_t>(value >> 24)});
}

constexpr PatchRow TargetRow(HostAddr site, PatchKind kind, std::uint16_t target) {
    PatchRow row;
    row.site = site;
    row.kind = kind;
    row.target = target;
    return row;
}

// Number of host bytes the row writes.
std::size_t PatchSpan(const PatchRow& row);

// The bytes the row writes, given the target table (`targetCount` entries). Returns the span, or
// 0 when the row names a target outside the table or one the plug-in could not provide (address
// 0), or is an empty byte row.
std::size_t EncodePatchRow(const PatchRow& row, const HostAddr* targets, std::size_t targetCount,
                           std::uint8_t out[kPatchMaxBytes]);

// Writes `size` bytes at `dst`; false when the write was refused (nothing written).
using PatchWriter = bool (*)(HostAddr dst, const void* bytes, std::size_t size);

// Applies every row in order through `write`; a row that cannot be encoded or whose write is
// refused is skipped. Returns the number of rows written.
int ApplyPatchRows(const PatchRow* rows, std::size_t count, const HostAddr* targets,
                   std::size_t targetCount, PatchWriter write);

// The same, each row written under a protection change to PAGE_EXECUTE_READWRITE and back
// (fk::WriteCode); a row whose protection change fails is skipped.
int ApplyPatchList(const PatchRow* rows, std::size_t count, const HostAddr* targets,
                   std::size_t targetCount);

}  // namespace fk

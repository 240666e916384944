// Vehicle kind: class, subclass and model.
#pragma once
#include "entity.h"

namespace host::vehicle {

constexpr std::uint32_t kClass = 0x590;     // uint32
constexpr std::uint32_t kSubclass = 0x594;  // uint32

inline std::uint32_t Class(const void* vehicle) { return Field<std::uint32_t>(vehicle, kClass); }
inline std::uint32_t Subclass(const void* vehicle) { return Field<std::uint32_t>(vehicle, kSubclass); }
inline std::uint16_t Model(const void* vehicle) { return Field<std::uint16_t>(vehicle, entity::kModel); }

}  // namespace host::vehicle

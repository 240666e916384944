// Collision models of model-information records, in the host's record layout.
#pragma once
#include "memory.h"
#include <cstddef>

#include "types.h"

namespace host::collision {

// Entries of the model-information table (each holds a pointer to a record).
constexpr Addr kSecurityCameraModelInfo = 0xA9E278;  // model 3180
constexpr Addr kTerminalDeskModelInfo = 0xA9E27C;    // model 3181

constexpr std::uint32_t kModelInfoColModel = 0x14;  // pointer to the model's collision model

// thiscall on a model-information record: (collision model, 0) attaches the model.
constexpr Addr kSetColModel = 0x4C4BC0;
using SetColModelFn = void(HOST_THISCALL*)(void* modelInfo, void* colModel, int flag);

struct ColBox {
    RwV3d min, max;
    std::uint8_t surface;
    std::uint8_t pad[3];
};
static_assert(sizeof(ColBox) == 28, "collision box record is 28 bytes");

// Collision data: box count at +0x02, box array at +0x0C. The record is kept zeroed past the
// named fields so that every other count reads as empty.
struct ColData {
    std::uint16_t pad0;
    std::uint16_t boxCount;
    std::uint8_t pad4[8];
    ColBox* boxes;
    std::uint8_t rest[0x20];
};
static_assert(offsetof(ColData, boxCount) == 0x02 && offsetof(ColData, boxes) == 0x0C, "collision data layout");

struct ColModel {
    RwV3d boxMin, boxMax;
    RwV3d sphereCentre;
    float sphereRadius;
    std::uint8_t byte28;  // 0
    std::uint8_t byte29;  // 4
    std::uint8_t pad[2];
    ColData* data;
};
static_assert(offsetof(ColModel, byte28) == 0x28 && offsetof(ColModel, data) == 0x2C, "collision model layout");

inline void** ModelInfoEntry(Addr entry) { return reinterpret_cast<void**>(entry); }
inline void*& ColModelOf(void* modelInfo) { return Field<void*>(modelInfo, kModelInfoColModel); }
inline void SetColModel(void* modelInfo, ColModel* model) { Routine<SetColModelFn>(kSetColModel)(modelInfo, model, 0); }

}  // namespace host::collision

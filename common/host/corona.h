// Light coronas registered for one frame.
#pragma once
#include "memory.h"
#include "types.h"

namespace host::corona {

constexpr Addr kRegisterCorona = 0x6FC580;

// (id, 0, r, g, b, alpha, point*, radius, then thirteen values whose use the caller fixes)
using RegisterCoronaFn = void(__cdecl*)(std::uint32_t id, void* zero, std::uint8_t r, std::uint8_t g,
                                        std::uint8_t b, std::uint8_t alpha, const RwV3d* point,
                                        float radius, float a9, int a10, int a11, int a12, int a13,
                                        int a14, float a15, int a16, float a17, int a18, float a19,
                                        int a20, int a21);

inline RegisterCoronaFn RegisterCorona() { return Routine<RegisterCoronaFn>(kRegisterCorona); }

}  // namespace host::corona

namespace host::corona {
// The registration routine the weapon light's lamp glow uses.
constexpr Addr kRegisterLampCorona = 0x6FC180;
}  // namespace host::corona

// The script engine's handles of peds and vehicles.
#pragma once
#include "memory.h"

namespace host::scripthandles {

constexpr Addr kPedFromHandle = 0x54FF90;
constexpr Addr kVehicleFromHandle = 0x54FFF0;

using FromHandleFn = void*(__cdecl*)(int handle);

// Null when the handle does not name a live object.
inline void* PedFromHandle(int handle) { return Routine<FromHandleFn>(kPedFromHandle)(handle); }
inline void* VehicleFromHandle(int handle) { return Routine<FromHandleFn>(kVehicleFromHandle)(handle); }

}  // namespace host::scripthandles

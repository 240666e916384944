// Typed access to host data at fixed addresses.
#pragma once
#include <cstdint>

namespace host {

using Addr = std::uintptr_t;

template <class T>
inline T& At(Addr address) {
    return *reinterpret_cast<T*>(address);
}

template <class T>
inline T Read(Addr address) {
    return *reinterpret_cast<const T*>(address);
}

template <class T>
inline T& Field(const void* object, std::uint32_t offset) {
    return *reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(object) + offset);
}

// Host routine at a fixed address as a typed function pointer.
template <class Fn>
inline Fn Routine(Addr address) {
    return reinterpret_cast<Fn>(address);
}

}  // namespace host

#define HOST_THISCALL __attribute__((thiscall))

// tickfree.asi: lifts the frame-rate limit by making the host's limiter return at once. The write
// happens on a worker thread, concurrently with the game's start-up.
#include <windows.h>

#include <process.h>

#include <cstdint>

#include "common/host/framelimit.h"
#include "common/patch.h"
#include "common/startlog.h"

namespace {

// "ret 4": returns to the caller and removes the limiter's one stack argument.
void __cdecl MakeFrameLimiterReturn(void*) {
    namespace f = host::framelimit;
    const std::uint8_t returnAtOnce[3] = {0xC2, static_cast<std::uint8_t>(f::kFrameLimiterArgumentBytes & 0xFF),
                                          static_cast<std::uint8_t>(f::kFrameLimiterArgumentBytes >> 8)};
    fk::WriteCode(f::kFrameLimiter, returnAtOnce, sizeof returnAtOnce);
    fk::startlog::EndStartup();
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        fk::startlog::Begin("tickfree");
        fk::startlog::HostUs10();
        _beginthread(&MakeFrameLimiterReturn, 0, nullptr);
    }
    return TRUE;
}

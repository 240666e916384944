// Probes of host memory inside host_view: through the cache of the running hook when there is
// one, else straight to the system.
#pragma once
#include <cstdint>

namespace mod_rored {

bool Readable(const void* p, std::uint32_t size);
bool Writable(void* p, std::uint32_t size);

}  // namespace mod_rored

// Code writes inside the patching layer that report nothing to the start-up log: the parts of a
// redirection, restores on removal, and writes whose outcome the caller reports itself.
#pragma once
#include "../patch.h"

namespace fk::detail {

constexpr char kProtectionRefused[] = "the page protection could not be changed";

bool WriteCodeUnreported(HostAddr dst, const void* bytes, std::size_t size);
bool WriteJumpUnreported(HostAddr site, const void* target, std::size_t totalLen);

}  // namespace fk::detail

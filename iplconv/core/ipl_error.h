// Why a conversion failed, and on which text line (1-based; 0 when no line applies).
#pragma once

#include <cstddef>
#include <string>

namespace iplconv {

struct IplError {
    std::size_t line = 0;
    std::string message;
};

}  // namespace iplconv

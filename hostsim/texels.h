// The host's texel read routine (host::texels::kTexelRead) as recorded by its fake; the read-back
// step's raster lock and texel read calls are laid out as real E8 calls.
#pragma once
#include <vector>

namespace hostsim {

struct TexelReadCall {
    void* first;
    void* destination;
    int third;
};

struct TexelRecord {
    std::vector<TexelReadCall> reads;
    int result = 0x7E1;  // what the fake returns
};

TexelRecord& TexelRec();

}  // namespace hostsim

// The host's texel read routine (0x7EC9D0) as recorded by its fake; the two calls of the
// read-back step (0x4CDCA4 raster lock, 0x4CDCD9 texel read) are laid out as real E8 calls.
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

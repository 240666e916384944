// The shader pair's bytecode (encoded at compile time, core/sky_shaders.h) and its creation and
// deletion through the host's device layer.
#include "core/sky_shaders.h"
#include "exports.h"
#include "common/export.h"
#include "host_bindings.h"

namespace {

template <std::size_t N>
struct Bytecode {
    std::uint32_t tokens[N];
};

// Copies the std::array into a plain array member, whose name then decays to the token pointer
// that the create routines take. Being constexpr, the copy can be made at compile time.
template <std::size_t N>
constexpr Bytecode<N> ToBytecode(const std::array<std::uint32_t, N>& a) {
    Bytecode<N> b{};
    for (std::size_t i = 0; i < N; ++i) b.tokens[i] = a[i];
    return b;
}

}  // namespace

FK_EXPORT const Bytecode<skyshade::kSkyVertexShaderTokens> g_aVSSkyShadeAsm = ToBytecode(skyshade::kSkyVertexShader);
FK_EXPORT const Bytecode<skyshade::kSkyPixelShaderTokens> g_aPSSkyShadeAsm = ToBytecode(skyshade::kSkyPixelShader);

extern "C" {

// Both handles stay null until CreateShaders succeeds. skyshade_RenderSkyPolys copies them into
// the custom-shader variables, and a null vertex shader there makes skyshade_SelectShaders take
// the host's default step.
void* skyshade_VSSkyShade = nullptr;
void* skyshade_PSSkyShade = nullptr;

void __cdecl CreateShaders() {
    using skyshade::g_bound;
    // The two creations are independent: a missing routine leaves only its own handle untouched.
    if (g_bound.createVertexShader) g_bound.createVertexShader(g_aVSSkyShadeAsm.tokens, &skyshade_VSSkyShade);
    if (g_bound.createPixelShader) g_bound.createPixelShader(g_aPSSkyShadeAsm.tokens, &skyshade_PSSkyShade);
}

void __cdecl DeleteShaders() {
    using skyshade::g_bound;
    if (g_bound.deleteVertexShader) g_bound.deleteVertexShader(skyshade_VSSkyShade);
    if (g_bound.deletePixelShader) g_bound.deletePixelShader(skyshade_PSSkyShade);
}

}  // extern "C"

// The platform's shader assembler (D3DXAssembleShader) turns the assembly kept beside each
// program into the same instruction tokens as the compile-time encoder. A plain program rather
// than a host-simulator test: the assembler is used in a process of its own.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <vector>

#include "core/sky_shaders.h"

namespace {

// Everything but comments (the constant table is ours alone; the assembler writes none).
std::vector<std::uint32_t> Instructions(const std::uint32_t* tokens, std::size_t size) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < size; ++i) {
        if ((tokens[i] & 0xFFFF) == 0xFFFE) {
            i += tokens[i] >> 16;
            continue;
        }
        out.push_back(tokens[i]);
    }
    return out;
}

struct AssembledBuffer {
    virtual HRESULT __stdcall QueryInterface(const IID&, void**) = 0;
    virtual ULONG __stdcall AddRef() = 0;
    virtual ULONG __stdcall Release() = 0;
    virtual void* __stdcall GetBufferPointer() = 0;
    virtual DWORD __stdcall GetBufferSize() = 0;
};
using AssembleFn = HRESULT(WINAPI*)(const char* source, UINT length, const void* defines, void* include, DWORD flags,
                                    AssembledBuffer** shader, AssembledBuffer** errors);

AssembleFn Assembler() {
    for (const char* dll : {"d3dx9_43.dll", "d3dx9_36.dll"}) {
        if (HMODULE module = LoadLibraryA(dll)) {
            if (auto fn = reinterpret_cast<AssembleFn>(reinterpret_cast<void*>(GetProcAddress(module, "D3DXAssembleShader")))) {
                return fn;
            }
        }
    }
    return nullptr;
}

// Wine's assembler may keep SSE values on the stack: enter it with the stack 16-byte aligned, as
// our callers only keep 4 bytes of alignment.
__attribute__((force_align_arg_pointer)) std::vector<std::uint32_t> Assemble(AssembleFn assemble, const char* text) {
    AssembledBuffer* shader = nullptr;
    AssembledBuffer* errors = nullptr;
    const HRESULT hr = assemble(text, static_cast<UINT>(std::strlen(text)), nullptr, nullptr, 0, &shader, &errors);
    std::vector<std::uint32_t> tokens;
    if (SUCCEEDED(hr) && shader) {
        tokens = Instructions(static_cast<const std::uint32_t*>(shader->GetBufferPointer()), shader->GetBufferSize() / 4);
    } else {
        ADD_FAILURE() << "assembly failed" << (errors ? static_cast<const char*>(errors->GetBufferPointer()) : "");
    }
    if (shader) shader->Release();
    if (errors) errors->Release();
    return tokens;
}

TEST(SkyShaderAssembly, VertexShaderTokensMatch) {
    AssembleFn assemble = Assembler();
    ASSERT_NE(assemble, nullptr) << "no D3DXAssembleShader";
    EXPECT_EQ(Assemble(assemble, skyshade::kSkyVertexShaderText),
              Instructions(skyshade::kSkyVertexShader.data(), skyshade::kSkyVertexShader.size()));
}

TEST(SkyShaderAssembly, PixelShaderTokensMatch) {
    AssembleFn assemble = Assembler();
    ASSERT_NE(assemble, nullptr) << "no D3DXAssembleShader";
    EXPECT_EQ(Assemble(assemble, skyshade::kSkyPixelShaderText),
              Instructions(skyshade::kSkyPixelShader.data(), skyshade::kSkyPixelShader.size()));
}

}  // namespace

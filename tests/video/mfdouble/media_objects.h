// The objects the media double hands out: attribute stores, media types, memory buffers and
// samples holding one buffer each.
#pragma once
#include <windows.h>
#include <mfapi.h>
#include <mfobjects.h>

#include <cstdint>
#include <vector>

#include "attribute_store.h"

namespace mfdouble {

// The plain store: IMFAttributes is both its interface and its own IID, so nothing needs adding.
class Attributes : public AttributeStore<IMFAttributes> {
public:
    Attributes() : AttributeStore(IID_IMFAttributes) {}
};

// A media type is described wholly by its attributes; the methods added here read them or give a
// fixed answer.
class MediaType : public AttributeStore<IMFMediaType> {
public:
    MediaType() : AttributeStore(IID_IMFMediaType) {}

    // Fails with MF_E_ATTRIBUTENOTFOUND as long as no major type has been set.
    HRESULT STDMETHODCALLTYPE GetMajorType(GUID* major) override { return GetGUID(MF_MT_MAJOR_TYPE, major); }
    // The formats the reader describes, RGB32, NV12 and PCM, are all uncompressed.
    HRESULT STDMETHODCALLTYPE IsCompressedFormat(WINBOOL* compressed) override {
        *compressed = FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsEqual(IMFMediaType*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRepresentation(GUID, LPVOID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FreeRepresentation(GUID, LPVOID) override { return E_NOTIMPL; }
};

// Holds a block of bytes whose size is fixed at construction, so its current and maximum length
// are the same and its data pointer stays valid for as long as the buffer lives.
class MemoryBuffer : public IMFMediaBuffer, protected Counted {
public:
    explicit MemoryBuffer(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return AddRefCount(); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseCount(); }

    HRESULT STDMETHODCALLTYPE Lock(BYTE** data, DWORD* maxLength, DWORD* currentLength) override;
    HRESULT STDMETHODCALLTYPE Unlock() override;
    HRESULT STDMETHODCALLTYPE GetCurrentLength(DWORD* length) override;
    // Refused, since the length is always the size of the vector.
    HRESULT STDMETHODCALLTYPE SetCurrentLength(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMaxLength(DWORD* length) override { return GetCurrentLength(length); }

private:
    std::vector<std::uint8_t> bytes_;
    // Locks taken and not yet undone by Unlock.
    LONG locks_ = 0;
};

// A timed sample with exactly one buffer, both fixed at construction. It inherits the attribute
// table because IMFSample derives from IMFAttributes.
class Sample : public AttributeStore<IMFSample> {
public:
    // Time and duration are in units of 100 ns. The bytes move into a new MemoryBuffer, which
    // counts as a live object of its own, so an unreleased sample shows up as two.
    Sample(LONGLONG time, LONGLONG duration, std::vector<std::uint8_t> bytes);
    // Overrides Counted's virtual destructor, so the delete in ReleaseCount reaches it and the
    // buffer is released as well.
    ~Sample() override;

    HRESULT STDMETHODCALLTYPE GetSampleTime(LONGLONG* time) override;
    HRESULT STDMETHODCALLTYPE GetSampleDuration(LONGLONG* duration) override;
    HRESULT STDMETHODCALLTYPE GetBufferCount(DWORD* count) override;
    HRESULT STDMETHODCALLTYPE GetBufferByIndex(DWORD index, IMFMediaBuffer** buffer) override;
    HRESULT STDMETHODCALLTYPE ConvertToContiguousBuffer(IMFMediaBuffer** buffer) override;
    HRESULT STDMETHODCALLTYPE GetTotalLength(DWORD* length) override;

    // Flags and changes to the time or the buffer list are refused, which keeps a sample as the
    // reader made it.
    HRESULT STDMETHODCALLTYPE GetSampleFlags(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetSampleFlags(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetSampleTime(LONGLONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetSampleDuration(LONGLONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddBuffer(IMFMediaBuffer*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveBufferByIndex(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveAllBuffers() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CopyToBuffer(IMFMediaBuffer*) override { return E_NOTIMPL; }

private:
    LONGLONG time_, duration_;
    // An owned reference, set once in the constructor and never null.
    MemoryBuffer* buffer_;
};

}  // namespace mfdouble

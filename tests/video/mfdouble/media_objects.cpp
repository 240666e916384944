/*
 * Implements the memory buffer and the sample around it. A sample creates its buffer and keeps one
 * reference; callers get further references to that same buffer, so the bytes are not copied on
 * the way out.
 */
#include "media_objects.h"

namespace mfdouble {

// The one definition of the counter that Counted's constructor and destructor move.
volatile LONG g_liveObjects = 0;

HRESULT MemoryBuffer::QueryInterface(REFIID riid, void** out) {
    if (!out) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IMFMediaBuffer) {
        *out = static_cast<IMFMediaBuffer*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

// Hands out the buffer's own bytes, so writes through the pointer change them. Locks may nest, and
// each needs its own Unlock.
HRESULT MemoryBuffer::Lock(BYTE** data, DWORD* maxLength, DWORD* currentLength) {
    if (!data) return E_POINTER;
    ++locks_;
    *data = bytes_.data();
    if (maxLength) *maxLength = static_cast<DWORD>(bytes_.size());
    if (currentLength) *currentLength = static_cast<DWORD>(bytes_.size());
    return S_OK;
}

HRESULT MemoryBuffer::Unlock() {
    // An Unlock without a matching Lock is reported, and the count can't drop below zero.
    if (locks_ == 0) return MF_E_INVALIDREQUEST;
    --locks_;
    return S_OK;
}

HRESULT MemoryBuffer::GetCurrentLength(DWORD* length) {
    *length = static_cast<DWORD>(bytes_.size());
    return S_OK;
}

Sample::Sample(LONGLONG time, LONGLONG duration, std::vector<std::uint8_t> bytes)
    : AttributeStore(IID_IMFSample), time_(time), duration_(duration), buffer_(new MemoryBuffer(std::move(bytes))) {}

// Gives up only the sample's own reference: a buffer the caller still holds outlives the sample.
Sample::~Sample() { buffer_->Release(); }

HRESULT Sample::GetSampleTime(LONGLONG* time) {
    *time = time_;
    return S_OK;
}

HRESULT Sample::GetSampleDuration(LONGLONG* duration) {
    *duration = duration_;
    return S_OK;
}

HRESULT Sample::GetBufferCount(DWORD* count) {
    *count = 1;
    return S_OK;
}

HRESULT Sample::GetBufferByIndex(DWORD index, IMFMediaBuffer** buffer) {
    if (index != 0) return E_INVALIDARG;
    return ConvertToContiguousBuffer(buffer);
}

HRESULT Sample::ConvertToContiguousBuffer(IMFMediaBuffer** buffer) {
    if (!buffer) return E_POINTER;
    buffer_->AddRef();
    *buffer = buffer_;
    return S_OK;
}

HRESULT Sample::GetTotalLength(DWORD* length) { return buffer_->GetCurrentLength(length); }

}  // namespace mfdouble

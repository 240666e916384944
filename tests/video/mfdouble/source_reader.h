// A source reader serving a described clip (clip_recipe.h): one picture stream in the subtype the
// described decoder offers, an optional 16-bit PCM stream in 100 ms samples, end of stream after
// the last sample, and the failures the description asks for.
#pragma once
#include <windows.h>
#include <mfidl.h>
#include <mfreadwrite.h>

#include "clip_recipe.h"
#include "counted.h"

namespace mfdouble {

class SourceReader : public IMFSourceReader, protected Counted {
public:
    explicit SourceReader(const ClipRecipe& recipe) : recipe_(recipe) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return AddRefCount(); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseCount(); }

    HRESULT STDMETHODCALLTYPE GetStreamSelection(DWORD index, WINBOOL* selected) override;
    HRESULT STDMETHODCALLTYPE SetStreamSelection(DWORD index, WINBOOL selected) override;
    HRESULT STDMETHODCALLTYPE GetNativeMediaType(DWORD index, DWORD typeIndex, IMFMediaType** type) override;
    HRESULT STDMETHODCALLTYPE GetCurrentMediaType(DWORD index, IMFMediaType** type) override;
    HRESULT STDMETHODCALLTYPE SetCurrentMediaType(DWORD index, DWORD* reserved, IMFMediaType* type) override;
    HRESULT STDMETHODCALLTYPE ReadSample(DWORD index, DWORD flags, DWORD* actualIndex, DWORD* sampleFlags,
                                         LONGLONG* timestamp, IMFSample** sample) override;

    HRESULT STDMETHODCALLTYPE SetCurrentPosition(REFGUID, REFPROPVARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Flush(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetServiceForStream(DWORD, REFGUID, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPresentationAttribute(DWORD, REFGUID, PROPVARIANT*) override { return E_NOTIMPL; }

private:
    enum Stream { kVideo, kAudio, kNone };
    Stream StreamOf(DWORD index) const;
    HRESULT ReadPicture(DWORD* sampleFlags, LONGLONG* timestamp, IMFSample** sample);
    HRESULT ReadSound(DWORD* sampleFlags, LONGLONG* timestamp, IMFSample** sample);

    const ClipRecipe recipe_;
    bool selected_[2] = {true, true};
    int nextPicture_ = 0;
    int nextSound_ = 0;
};

}  // namespace mfdouble

// The media double's mfreadwrite.dll: the source reader comes from the double's mfplat.dll, which
// keeps the counts.
#include <windows.h>
#include <mfidl.h>
#include <mfreadwrite.h>

extern "C" {

HRESULT MfDoubleCreateSourceReader(const WCHAR* url, IMFAttributes* attributes, IMFSourceReader** reader);

__declspec(dllexport) HRESULT WINAPI MFCreateSourceReaderFromURL(const WCHAR* url, IMFAttributes* attributes,
                                                                  IMFSourceReader** reader) {
    return MfDoubleCreateSourceReader(url, attributes, reader);
}

}  // extern "C"

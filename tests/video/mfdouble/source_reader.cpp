/*
 * Plays a recipe as a source reader with a video stream and, if the recipe has a sample rate, an
 * audio stream. Calls map their stream index through StreamOf first; the type methods then
 * describe or check the one format each stream offers, and ReadSample generates the next picture
 * or piece of sound. Each stream has its own position, which moves forward by one per sample
 * delivered, so the two can be read in any order. Failures named in the recipe are produced at the
 * step they belong to.
 */
#include "source_reader.h"

#include <mfapi.h>
#include <mferror.h>

#include "generated_media.h"
#include "media_objects.h"

namespace mfdouble {

namespace {

constexpr LONGLONG kUnitsPerSecond = 10000000;  // timestamps in 100 ns
constexpr int kSoundSamplesPerSecond = 10;      // one sound sample holds 100 ms

}  // namespace

HRESULT SourceReader::QueryInterface(REFIID riid, void** out) {
    if (!out) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IMFSourceReader) {
        *out = static_cast<IMFSourceReader*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

// Accepts the symbolic "first stream" values as well as the plain numbers, 0 for video and 1 for
// audio. Without a sound track the audio indexes give kNone, as does any other value,
// MF_SOURCE_READER_ALL_STREAMS included.
SourceReader::Stream SourceReader::StreamOf(DWORD index) const {
    if (index == static_cast<DWORD>(MF_SOURCE_READER_FIRST_VIDEO_STREAM) || index == 0) return kVideo;
    if (recipe_.audioRate > 0 && (index == static_cast<DWORD>(MF_SOURCE_READER_FIRST_AUDIO_STREAM) || index == 1)) {
        return kAudio;
    }
    return kNone;
}

HRESULT SourceReader::GetStreamSelection(DWORD index, WINBOOL* selected) {
    const Stream stream = StreamOf(index);
    if (stream == kNone) return MF_E_INVALIDSTREAMNUMBER;
    *selected = selected_[stream];
    return S_OK;
}

HRESULT SourceReader::SetStreamSelection(DWORD index, WINBOOL selected) {
    const Stream stream = StreamOf(index);
    if (stream == kNone) return MF_E_INVALIDSTREAMNUMBER;
    selected_[stream] = selected != FALSE;
    return S_OK;
}

HRESULT SourceReader::GetNativeMediaType(DWORD index, DWORD typeIndex, IMFMediaType** type) {
    // Each stream has a single native type, so a caller listing the types stops at index 1.
    if (typeIndex != 0) return MF_E_NO_MORE_TYPES;
    return GetCurrentMediaType(index, type);
}

// Builds a new object from the recipe on each call: the caller owns its reference, and changes
// made to it don't reach the reader. A type passed to SetCurrentMediaType has no influence on the
// result.
HRESULT SourceReader::GetCurrentMediaType(DWORD index, IMFMediaType** type) {
    if (!type) return E_POINTER;
    const Stream stream = StreamOf(index);
    if (stream == kNone) return MF_E_INVALIDSTREAMNUMBER;
    auto* t = new MediaType;
    if (stream == kVideo) {
        t->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video);
        t->SetGUID(MF_MT_SUBTYPE, recipe_.rgb32 ? MFVideoFormat_RGB32 : MFVideoFormat_NV12);
        if (recipe_.fail != Failure::kFrameSize) {
            // The width goes in the high 32 bits and the height in the low ones: 128x96 becomes
            // 0x0000008000000060.
            t->SetUINT64(MF_MT_FRAME_SIZE, (static_cast<UINT64>(recipe_.width) << 32) | static_cast<UINT32>(recipe_.height));
        }
        // The attribute is unsigned, so a negative stride travels as its two's complement: -512 is
        // stored as 0xFFFFFE00 and must be cast back to a signed value.
        if (recipe_.hasStride) t->SetUINT32(MF_MT_DEFAULT_STRIDE, static_cast<UINT32>(recipe_.stride));
    } else {
        t->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio);
        t->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_PCM);
        t->SetUINT32(MF_MT_AUDIO_NUM_CHANNELS, static_cast<UINT32>(recipe_.channels));
        t->SetUINT32(MF_MT_AUDIO_SAMPLES_PER_SECOND, static_cast<UINT32>(recipe_.audioRate));
        t->SetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, 16);
    }
    *type = t;
    return S_OK;
}

// Only checks the request and stores nothing, as an accepted type is the one already offered.
HRESULT SourceReader::SetCurrentMediaType(DWORD index, DWORD*, IMFMediaType* type) {
    const Stream stream = StreamOf(index);
    if (stream == kNone) return MF_E_INVALIDSTREAMNUMBER;
    if (!type) return E_POINTER;
    // The results of the reads are ignored on purpose: a missing attribute leaves GUID_NULL, which
    // matches nothing and leads to refusal.
    GUID major = GUID_NULL, subtype = GUID_NULL;
    type->GetGUID(MF_MT_MAJOR_TYPE, &major);
    type->GetGUID(MF_MT_SUBTYPE, &subtype);
    if (stream == kVideo) {
        const GUID& offered = recipe_.rgb32 ? MFVideoFormat_RGB32 : MFVideoFormat_NV12;
        const bool accepted = recipe_.fail != Failure::kVideoType && major == MFMediaType_Video && subtype == offered;
        return accepted ? S_OK : MF_E_TOPO_CODEC_NOT_FOUND;
    }
    // A PCM type that doesn't state its bit depth passes as 16-bit. Rate and channel count are not
    // compared.
    UINT32 bits = 16;
    type->GetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, &bits);
    return major == MFMediaType_Audio && subtype == MFAudioFormat_PCM && bits == 16 ? S_OK : MF_E_TOPO_CODEC_NOT_FOUND;
}

// Sample and flags are cleared before the stream is checked, so a failed read leaves no stale
// pointer. At the end of a stream the call still returns S_OK, with the end flag, a null sample
// and an unchanged timestamp, so callers must look at more than the result.
HRESULT SourceReader::ReadSample(DWORD index, DWORD, DWORD* actualIndex, DWORD* sampleFlags, LONGLONG* timestamp,
                                 IMFSample** sample) {
    if (!sample || !sampleFlags || !timestamp) return E_POINTER;
    *sample = nullptr;
    *sampleFlags = 0;
    const Stream stream = StreamOf(index);
    if (stream == kNone) return MF_E_INVALIDSTREAMNUMBER;
    if (!selected_[stream]) return MF_E_INVALIDREQUEST;
    if (actualIndex) *actualIndex = stream == kVideo ? 0 : 1;
    return stream == kVideo ? ReadPicture(sampleFlags, timestamp, sample) : ReadSound(sampleFlags, timestamp, sample);
}

HRESULT SourceReader::ReadPicture(DWORD* sampleFlags, LONGLONG* timestamp, IMFSample** sample) {
    // Tested before the end of the stream: failat=5 lets the pictures before number 5 through, and
    // failat equal to frames gives an error in place of the end. The position doesn't advance, so
    // later reads fail too. Sound is not affected.
    if (recipe_.fail == Failure::kRead && nextPicture_ >= recipe_.failAt) return E_FAIL;
    if (nextPicture_ >= recipe_.frames) {
        *sampleFlags = MF_SOURCE_READERF_ENDOFSTREAM;
        return S_OK;
    }
    // Milliseconds become 100 ns units. The time is worked out from the picture number rather than
    // by adding durations, so rounding doesn't build up: at 30 fps picture 3 is at 1000000, while
    // three durations of 333333 make 999999.
    const LONGLONG start = static_cast<LONGLONG>(recipe_.startMs) * 10000;
    *timestamp = start + nextPicture_ * kUnitsPerSecond / recipe_.fps;
    *sample = new Sample(*timestamp, kUnitsPerSecond / recipe_.fps, MakePicture(recipe_, nextPicture_));
    ++nextPicture_;
    return S_OK;
}

// For 20 frames at 10 fps the count is (200 + 9) / 10 = 20 samples, or 2 seconds. For 1 frame at 3
// fps it is (10 + 2) / 3 = 4, so the sound lasts 400 ms against a picture of 333 ms.
HRESULT SourceReader::ReadSound(DWORD* sampleFlags, LONGLONG* timestamp, IMFSample** sample) {
    // As long as the pictures, rounded up to whole samples.
    const int samples = (recipe_.frames * kSoundSamplesPerSecond + recipe_.fps - 1) / recipe_.fps;
    if (nextSound_ >= samples) {
        *sampleFlags = MF_SOURCE_READERF_ENDOFSTREAM;
        return S_OK;
    }
    // Sound starts at the same offset as the pictures. At 22050 Hz each sample holds 2205 frames,
    // and the sawtooth begins anew in each.
    const LONGLONG start = static_cast<LONGLONG>(recipe_.startMs) * 10000;
    *timestamp = start + nextSound_ * kUnitsPerSecond / kSoundSamplesPerSecond;
    *sample = new Sample(*timestamp, kUnitsPerSecond / kSoundSamplesPerSecond,
                         MakeSound(recipe_, recipe_.audioRate / kSoundSamplesPerSecond));
    ++nextSound_;
    return S_OK;
}

}  // namespace mfdouble

// The decode thread: Media Foundation's source reader, pacing to the presentation times, the
// fade, the sound ring and the hand-over of each picture into the shared frame buffer.
#include <windows.h>
#include <mfapi.h>
#include <mferror.h>
#include <mfidl.h>
#include <mfreadwrite.h>

#include <cmath>
#include <vector>

#include "video/core/frame_copy.h"
#include "video/core/pacing.h"
#include "video/core/presentation.h"
#include "video/core/yuv.h"
#include "video/host_view.h"
#include "video/host_view/audio_ring.h"
#include "video/host_view/decode_thread.h"
#include "video/host_view/media_foundation.h"
#include "video/state.h"

namespace mod_kirovideo {

namespace {

constexpr DWORD kVideoStream = static_cast<DWORD>(MF_SOURCE_READER_FIRST_VIDEO_STREAM);
constexpr DWORD kAudioStream = static_cast<DWORD>(MF_SOURCE_READER_FIRST_AUDIO_STREAM);

template <class T>
void SafeRelease(T*& p) {
    // Nulling the pointer lets the same variable be released again without effect.
    if (p) p->Release();
    p = nullptr;
}

// What the decoder delivers: RGB32 when it agrees, else the first YUV layout it accepts.
struct PictureFormat {
    bool rgb32 = true;
    core::YuvLayout layout = core::YuvLayout::kNv12;
    int width = 0, height = 0;
    // Bytes from one row to the next; Media Foundation gives a negative value for a bottom-up
    // picture.
    std::int64_t stride = 0;
};

struct YuvChoice {
    const GUID* subtype;
    core::YuvLayout layout;
    int bytesPerPixel;  // of the first plane, for the default stride
};
// Tried from first to last. I420 and IYUV name the same layout, but a decoder may accept only one
// of the two.
const YuvChoice kYuvChoices[] = {
    {&MFVideoFormat_NV12, core::YuvLayout::kNv12, 1}, {&MFVideoFormat_I420, core::YuvLayout::kI420, 1},
    {&MFVideoFormat_IYUV, core::YuvLayout::kI420, 1}, {&MFVideoFormat_YV12, core::YuvLayout::kYv12, 1},
    {&MFVideoFormat_YUY2, core::YuvLayout::kYuy2, 2},
};

// Only the major type and subtype are set; the reader completes the rest from the stream, and
// ChooseVideoFormat reads the result back.
bool RequestVideoSubtype(IMFSourceReader* reader, const GUID& subtype) {
    IMFMediaType* type = nullptr;
    bool ok = SUCCEEDED(Mf().createMediaType(&type)) && SUCCEEDED(type->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video)) &&
              SUCCEEDED(type->SetGUID(MF_MT_SUBTYPE, subtype)) &&
              SUCCEEDED(reader->SetCurrentMediaType(kVideoStream, nullptr, type));
    SafeRelease(type);
    return ok;
}

// Asks for RGB32 first, which needs no conversion here, then for the YUV subtypes. False when no
// subtype is accepted or the picture size is missing or refused.
bool ChooseVideoFormat(IMFSourceReader* reader, PictureFormat& out) {
    int bytesPerPixel = 4;
    if (!RequestVideoSubtype(reader, MFVideoFormat_RGB32)) {
        const YuvChoice* chosen = nullptr;
        for (const YuvChoice& choice : kYuvChoices) {
            if (RequestVideoSubtype(reader, *choice.subtype)) {
                chosen = &choice;
                break;
            }
        }
        if (!chosen) return false;
        out.rgb32 = false;
        out.layout = chosen->layout;
        bytesPerPixel = chosen->bytesPerPixel;
    }
    IMFMediaType* current = nullptr;
    if (FAILED(reader->GetCurrentMediaType(kVideoStream, &current))) return false;
    UINT64 size = 0;
    const bool sized = SUCCEEDED(current->GetUINT64(MF_MT_FRAME_SIZE, &size));
    // The frame size packs the width into the upper 32 bits and the height into the lower: 1920 x
    // 1080 arrives as 0x0000078000000438.
    out.width = static_cast<int>(size >> 32);
    out.height = static_cast<int>(size & 0xFFFFFFFFu);
    UINT32 stride = 0;
    // The attribute is unsigned but holds a signed number: 0xFFFFF000 has to become -4096, so it
    // passes through int32 before widening. Without the attribute, rows are taken as tightly
    // packed: YUY2 at width 640 gives 1280.
    out.stride = SUCCEEDED(current->GetUINT32(MF_MT_DEFAULT_STRIDE, &stride))
                     ? static_cast<std::int32_t>(stride)
                     : static_cast<std::int64_t>(out.width) * bytesPerPixel;
    SafeRelease(current);
    return sized && core::IsAcceptedFrameSize(out.width, out.height);
}

UINT32 AttributeOr(IMFMediaType* type, const GUID& key, UINT32 fallback) {
    UINT32 value = 0;
    return SUCCEEDED(type->GetUINT32(key, &value)) ? value : fallback;
}

// The top bit of each result means the key is down now. The lowest bit, which reports an earlier
// press, is masked out.
bool AnySkipKeyDown() {
    return (GetAsyncKeyState(VK_SPACE) | GetAsyncKeyState(VK_ESCAPE) | GetAsyncKeyState(VK_RETURN)) & 0x8000;
}

bool ShouldSkipNow() {
    // The keys are polled only when skipping is allowed; the remaining values let ShouldSkip weigh
    // the time since the start and the foreground window.
    return core::ShouldSkip({g_allowSkip.load() != 0, GetTickCount64(), static_cast<std::uint64_t>(g_startTickMs.load()),
                             IsHostWindowInFront(), g_allowSkip.load() != 0 && AnySkipKeyDown()});
}

bool Stopped() { return g_stopRequested.load() != 0; }

// Plays one clip, living on the decode thread's stack. However Run ends, by a failed opening, a
// stop, the end of the clip or an exception, the destructor runs CleanUp, which gives up the
// reader and the sound device and reports the end through g_playing.
class Decoder {
public:
    explicit Decoder(const wchar_t* path) : path_(path) {}
    ~Decoder() { CleanUp(); }

    void Run() {
        // A failure is only remembered, not treated as an error: CoUninitialize may be called only
        // to balance a successful call.
        comInitialised_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
        if (!Open()) return;
        // Has no result to check, because a clip without usable sound still plays its pictures.
        OpenAudio();
        LARGE_INTEGER frequency{};
        QueryPerformanceFrequency(&frequency);
        // Must be known before the first Elapsed, which divides counter ticks by it.
        frequency_ = frequency.QuadPart;
        g_lastError = kErrNone;
        g_fadeAlpha = 0.0f;
        PlayPictures();
        // A skip sets g_stopRequested too, so both a stop and a skip end the clip without the
        // fade-out.
        if (!Stopped()) FinishNaturally();
    }

private:
    bool Open() {
        if (FAILED(Mf().startup(MF_VERSION, MFSTARTUP_FULL))) {
            g_lastError = kErrMediaStartup;
            return false;
        }
        // Set right after the startup succeeds, so that CleanUp balances it even when a later step
        // of the opening fails.
        mfStarted_ = true;
        IMFAttributes* attributes = nullptr;
        if (FAILED(Mf().createAttributes(&attributes, 2))) {
            g_lastError = kErrMediaStartup;
            return false;
        }
        // Lets the reader itself convert decoded YUV to RGB32, the first format ChooseVideoFormat
        // asks for.
        attributes->SetUINT32(MF_SOURCE_READER_ENABLE_VIDEO_PROCESSING, TRUE);
        attributes->SetUINT32(MF_READWRITE_ENABLE_HARDWARE_TRANSFORMS, TRUE);
        const HRESULT opened = Mf().createSourceReaderFromUrl(path_, attributes, &reader_);
        SafeRelease(attributes);
        if (FAILED(opened) || !reader_) {
            g_lastError = kErrOpen;
            return false;
        }
        if (!ChooseVideoFormat(reader_, format_)) {
            g_lastError = kErrVideoStream;
            return false;
        }
        return true;
    }

    void OpenAudio() {
        IMFMediaType* request = nullptr;
        IMFMediaType* current = nullptr;
        // The chain stops at its first failure, so typed also means that current is set.
        const bool typed = SUCCEEDED(Mf().createMediaType(&request)) &&
                           SUCCEEDED(request->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Audio)) &&
                           SUCCEEDED(request->SetGUID(MF_MT_SUBTYPE, MFAudioFormat_PCM)) &&
                           SUCCEEDED(request->SetUINT32(MF_MT_AUDIO_BITS_PER_SAMPLE, 16)) &&
                           SUCCEEDED(reader_->SetCurrentMediaType(kAudioStream, nullptr, request)) &&
                           SUCCEEDED(reader_->GetCurrentMediaType(kAudioStream, &current));
        if (typed) {
            const UINT32 channels = AttributeOr(current, MF_MT_AUDIO_NUM_CHANNELS, 2);
            const UINT32 rate = AttributeOr(current, MF_MT_AUDIO_SAMPLES_PER_SECOND, 44100);
            const UINT32 bits = AttributeOr(current, MF_MT_AUDIO_BITS_PER_SAMPLE, 16);
            // A zero in any field describes no playable format, and the ring then stays closed.
            if (channels && rate && bits) ring_.Open(static_cast<int>(channels), static_cast<int>(rate), static_cast<int>(bits));
        }
        SafeRelease(request);
        SafeRelease(current);
        audioEnded_ = !ring_.IsOpen();
        // An unread audio stream would pile its samples up inside the reader.
        if (audioEnded_) reader_->SetStreamSelection(kAudioStream, FALSE);
    }

    double Elapsed() const {
        // Time stands at zero until a first sample has started the clock.
        if (!clockStarted_) return 0.0;
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        return core::CounterSeconds(now.QuadPart, t0_, frequency_);
    }

    // Only the first call counts: it pairs that sample's timestamp with the counter's present
    // value. PlayPictures makes it before it pumps any sound, so sound and pictures are both timed
    // from the first picture.
    void StartClock(LONGLONG timestamp) {
        if (clockStarted_) return;
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        t0_ = now.QuadPart;
        timeZero_ = timestamp;
        clockStarted_ = true;
    }

    // Reads sound ahead until the next slot is still playing, enough is buffered, the stream ends
    // or a stop is requested. It runs between pictures on the same thread, so a full ring makes it
    // return instead of wait.
    void PumpAudio(double elapsed) {
        while (!audioEnded_ && ring_.IsOpen() && !ring_.IsNextSlotQueued() &&
               core::WantsMoreAudio(elapsed, newestAudioSeconds_) && !Stopped()) {
            DWORD flags = 0;
            LONGLONG timestamp = 0;
            IMFSample* sample = nullptr;
            if (FAILED(reader_->ReadSample(kAudioStream, 0, nullptr, &flags, &timestamp, &sample)) ||
                (flags & MF_SOURCE_READERF_ENDOFSTREAM)) {
                // The end of the sound, or a read error, ends only the sound; the pictures go on.
                // A sample that came with the flag is still queued below.
                audioEnded_ = true;
            }
            if (sample) {
                StartClock(timestamp);
                // The maximum keeps the mark from moving back when a sample carries an earlier
                // timestamp.
                newestAudioSeconds_ = std::fmax(newestAudioSeconds_, core::SampleSeconds(timestamp, timeZero_));
                QueueSound(sample);
                SafeRelease(sample);
            }
        }
    }

    void QueueSound(IMFSample* sample) {
        IMFMediaBuffer* buffer = nullptr;
        BYTE* data = nullptr;
        DWORD length = 0;
        if (FAILED(sample->ConvertToContiguousBuffer(&buffer))) return;
        if (SUCCEEDED(buffer->Lock(&data, nullptr, &length))) {
            if (length > 0) {
                while (ring_.IsNextSlotQueued() && !Stopped()) Sleep(2);
                // A stop can end the wait while the slot is still queued. Its buffer then still
                // belongs to the driver, so this block is dropped.
                if (!ring_.IsNextSlotQueued()) ring_.Submit(data, length);
            }
            buffer->Unlock();
        }
        SafeRelease(buffer);
    }

    // Reads one picture at a time and holds it until its presentation time. The loop ends on a
    // stop, a skip, a read error or the end of the stream; only the last two leave g_stopRequested
    // clear for FinishNaturally.
    void PlayPictures() {
        while (!Stopped()) {
            if (ShouldSkipNow()) {
                g_stopRequested = 1;
                break;
            }
            DWORD flags = 0;
            LONGLONG timestamp = 0;
            IMFSample* sample = nullptr;
            if (FAILED(reader_->ReadSample(kVideoStream, 0, nullptr, &flags, &timestamp, &sample)) ||
                (flags & MF_SOURCE_READERF_ENDOFSTREAM)) {
                SafeRelease(sample);
                break;
            }
            // A successful read may bring no sample, for instance at a gap in the stream; the loop
            // then just reads on.
            if (!sample) continue;
            StartClock(timestamp);
            double elapsed = Elapsed();
            PumpAudio(elapsed);
            // The due time counts from the first picture: in units of 100 ns, a timestamp 400000
            // past timeZero_ is 0.04 seconds.
            const double due = core::SampleSeconds(timestamp, timeZero_);
            while (!Stopped()) {
                if (ShouldSkipNow()) {
                    g_stopRequested = 1;
                    break;
                }
                elapsed = Elapsed();
                // Sound is pumped on each turn of the wait as well, or the ring could run dry
                // before a picture that is far off.
                PumpAudio(elapsed);
                const core::WaitStep step = core::DecideWait(due, elapsed);
                if (step == core::WaitStep::kPresent) break;
                Sleep(step == core::WaitStep::kSleepLong ? core::kSleepLongMs : core::kSleepShortMs);
            }
            // A stop or skip during the wait leaves the picture unshown, but its sample is still
            // released below.
            if (!Stopped()) {
                g_fadeAlpha = core::FadeInAlpha(elapsed);
                Publish(sample);
            }
            SafeRelease(sample);
        }
    }

    // Turns a sample into BGRX and hands it to the render side. A picture whose buffer is too
    // short for its geometry is dropped, and the one before it stays on screen.
    void Publish(IMFSample* sample) {
        IMFMediaBuffer* buffer = nullptr;
        BYTE* data = nullptr;
        DWORD length = 0;
        if (FAILED(sample->ConvertToContiguousBuffer(&buffer))) return;
        if (SUCCEEDED(buffer->Lock(&data, nullptr, &length))) {
            const PictureFormat& f = format_;
            // The lengths are compared before any pixel is read. NV12 at 640 x 480 with stride 640
            // takes 307200 + 153600 = 460800 bytes; a needed size of 0 means a refused geometry,
            // not an empty picture.
            const bool fits = f.rgb32 ? core::IsCopyableRgb32(f.width, f.height, f.stride, length)
                                      : core::YuvBytesNeeded(f.layout, f.width, f.height, static_cast<int>(f.stride)) != 0 &&
                                            core::YuvBytesNeeded(f.layout, f.width, f.height, static_cast<int>(f.stride)) <= length;
            if (fits) {
                // Converted outside the lock into this thread's own buffer, which then trades
                // places with the shared one: the render thread never waits for a conversion, and
                // once both buffers have the clip's size no picture allocates.
                back_.resize(core::FrameBytes(f.width, f.height));
                if (f.rgb32) {
                    core::CopyRgb32TopDown(data, f.width, f.height, f.stride, back_.data());
                } else {
                    core::ConvertYuvToBgrx(f.layout, data, length, f.width, f.height, static_cast<int>(f.stride),
                                           back_.data());
                }
                Guard lock(g_frameMutex);
                // Tested under the mutex: once the shared frame is abandoned, this thread no
                // longer touches it.
                if (!g_frameAbandoned) {
                    g_framePixels.swap(back_);
                    // The new number tells the render thread that its texture is out of date. Size
                    // and pixels change under the same lock, so it cannot pair one picture's size
                    // with another's pixels.
                    ++g_frameSeq;
                    g_frameWidth = f.width;
                    g_frameHeight = f.height;
                }
            }
            buffer->Unlock();
        }
        SafeRelease(buffer);
    }

    // Lets the sound already queued play out, then fades the last picture in steps. A stop cuts
    // either part short.
    void FinishNaturally() {
        if (ring_.IsOpen()) {
            while (ring_.AnySlotQueued() && !Stopped()) Sleep(4);
        }
        for (int step = 0; step < core::kFadeOutSteps && !Stopped(); ++step) {
            g_fadeAlpha = core::FadeOutAlpha(step);
            Sleep(core::kFadeOutStepMs);
        }
    }

    void CleanUp() {
        // Under an unload nothing here may wait for the loader lock: the sound device is closed
        // by a pool thread, and COM is left to its own thread-exit clean-up, since uninitialising
        // it can free the libraries it loaded.
        const bool unloading = g_unloading.load() != 0;
        if (unloading) {
            ring_.Abandon();
        } else {
            ring_.Close();
        }
        // The reader goes before the shutdown, since Media Foundation objects must be released
        // while the platform still runs.
        SafeRelease(reader_);
        if (mfStarted_) Mf().shutdown();
        mfStarted_ = false;
        if (comInitialised_ && !unloading) CoUninitialize();
        comInitialised_ = false;
        {
            Guard lock(g_frameMutex);
            // Frees the last picture, so that no later clip begins with it; an abandoned frame is
            // left as it is.
            if (!g_frameAbandoned) {
                std::vector<std::uint8_t>().swap(g_framePixels);
                g_frameWidth = 0;
                g_frameHeight = 0;
            }
        }
        g_fadeAlpha = 0.0f;
        // The texture belongs to the device's thread, so its release is only requested here, and
        // the next EndScene carries it out.
        g_needD3DRelease = 1;
        // Cleared last: whoever sees playback ended finds the reader, the sound and the shared
        // picture already given up.
        g_playing = 0;
    }

    // Borrowed from DecodeThreadMain, which frees it after the Decoder is gone.
    const wchar_t* path_;
    bool comInitialised_ = false;
    bool mfStarted_ = false;
    IMFSourceReader* reader_ = nullptr;
    PictureFormat format_;
    std::vector<std::uint8_t> back_;  // the next picture, converted before it is handed over
    AudioRing ring_;
    bool audioEnded_ = true;
    double newestAudioSeconds_ = -1.0;
    bool clockStarted_ = false;
    LONGLONG t0_ = 0, timeZero_ = 0, frequency_ = 0;
};

}  // namespace

// Takes over the path, which must come from new[] of wchar_t. The try block keeps exceptions from
// leaving the thread routine and destroys the Decoder before the path is freed and the end is
// signalled.
DWORD WINAPI DecodeThreadMain(void* argument) {
    auto* path = static_cast<wchar_t*>(argument);
    try {
        Decoder decoder(path);
        decoder.Run();
    } catch (...) {
        g_playing = 0;
    }
    delete[] path;
    // A detaching DLL waits for g_decodeDone instead of the thread handle, which is signalled only
    // after the loader lock. When an unload has claimed the thread's exit, it holds a reference
    // on this DLL for the thread, which then leaves through FreeLibraryAndExitThread: no code of
    // this DLL runs after the reference is dropped.
    std::int32_t expected = kExitRunning;
    // One atomic step decides between a plain return and an unload's claim. If it fails, expected
    // receives the state found, and the loop waits until the claim has been settled.
    if (!g_threadExit.compare_exchange_strong(expected, kExitReturned)) {
        while ((expected = g_threadExit.load()) == kExitClaimed) Sleep(1);
        // Signalled before the thread leaves by either way, since FreeLibraryAndExitThread does
        // not return.
        SetEvent(g_decodeDone);
        if (expected == kExitModuleHeld) FreeLibraryAndExitThread(g_threadModule, 0);
        return 0;
    }
    SetEvent(g_decodeDone);
    return 0;
}

}  // namespace mod_kirovideo

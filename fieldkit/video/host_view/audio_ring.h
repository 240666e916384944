// The decode thread's sound output: 16 waveOut buffers played in turn.
#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <vector>

namespace mod_kirovideo {

class AudioRing {
public:
    static constexpr int kSlots = 16;

    AudioRing() = default;
    ~AudioRing() { Close(); }
    AudioRing(const AudioRing&) = delete;
    AudioRing& operator=(const AudioRing&) = delete;

    // Closes any open device first; true when the wave mapper opened for this PCM format.
    bool Open(int channels, int sampleRate, int bitsPerSample);
    void Close();
    // Close for an unload: the same, except that the device itself is closed by a thread-pool
    // thread. Closing a waveOut device ends the sound driver's own thread, and a thread can only
    // end once the loader lock is free, which the unloading thread holds until the DLL is gone.
    // The pool thread runs waveOut's own code, none of this DLL's.
    void Abandon();
    bool IsOpen() const { return open_; }

    bool IsNextSlotQueued() const { return IsQueued(next_); }
    bool AnySlotQueued() const;
    // Copies the data into the next slot and writes it to the device; the slot must not be queued.
    void Submit(const std::uint8_t* data, std::uint32_t length);

private:
    bool IsQueued(int slot) const;
    // Stops the device and takes every buffer back from it; the device stays open.
    void ReturnBuffers();
    void Forget();

    HWAVEOUT device_ = nullptr;
    WAVEHDR headers_[kSlots] = {};
    std::vector<std::uint8_t> buffers_[kSlots];
    int next_ = 0;
    bool open_ = false;
};

}  // namespace mod_kirovideo

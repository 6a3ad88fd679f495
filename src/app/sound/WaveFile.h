// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading RIFF WAVE images of uncompressed audio and bringing them to the rate the voice plays at.

#include <QByteArrayView>
#include <cstdint>
#include <optional>
#include <vector>

// One channel of audio, -1 .. 1, at its own sample rate.
struct WaveData {
    int SampleRate = 0;
    std::vector<float> Samples;
};

// The longest sound decoded. Every sound of the game lasts a few seconds and is cut off by the
// next; a lock sound of an hour (4 MB at 1000 Hz) would only cost memory and time.
constexpr int MaxWaveSeconds = 20;

// Decodes integer PCM (8, 16, 24 or 32 bits) or float PCM (32 or 64 bits), any channel count
// (mixed down to one), from a whole RIFF WAVE image. Nothing when the image is not such a file,
// uses a compressed encoding or holds no sample at all. A data chunk cut short by the end of the
// image yields the whole frames that are there; of a longer sound only the first MaxWaveSeconds
// are decoded.
std::optional<WaveData> DecodeWave(QByteArrayView image);

// Band-limited resampling to `rate`, then rounding to 16-bit samples. The length scales with the
// rate; the edges are taken as silence, so a sound that starts and ends at rest still does.
std::vector<int16_t> ResampleTo(const WaveData& wave, int rate);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <numeric>

namespace {

// Turns the bytes of a RIFF/WAVE image into 16-bit mono samples at a wanted rate, in two separate
// steps. DecodeWave walks the chunks, has ReadFormat check the format before any audio is touched,
// and averages each frame's channels, read by Sample, into one float. ResampleTo takes that result
// and filters it with the shared table from Kernel, or only scales it when the rates agree.
// Unusable input comes back from the decoder as an empty optional; the resampler has no failure
// result and relies on both rates being positive.
constexpr uint16_t FormatPcm = 0x0001;
constexpr uint16_t FormatFloat = 0x0003;
constexpr uint16_t FormatExtensible = 0xFFFE;

// Builds the value from the highest byte down, so neither host byte order nor alignment matters:
// 44 AC gives 0xAC44, 44100. The cast to uint8_t keeps a byte of 0x80 or more from spreading its
// sign over the upper bits. At most four bytes fit.
uint32_t Le(const char* p, int bytes) {
    uint32_t value = 0;
    for (int k = bytes - 1; k >= 0; --k) value = (value << 8) | static_cast<uint8_t>(p[k]);
    return value;
}

struct Format {
    uint16_t Tag = 0;
    int Channels = 0;
    int Rate = 0;
    int Bits = 0;
    int BlockAlign = 0;
};

// Accepts only what Sample can read, so the later steps need no checks of their own. The caller
// must have `size` bytes at `p`.
std::optional<Format> ReadFormat(const char* p, uint32_t size) {
    if (size < 16) return std::nullopt;
    Format f;
    f.Tag = static_cast<uint16_t>(Le(p, 2));
    f.Channels = static_cast<int>(Le(p + 2, 2));
    // A rate too large for int turns negative here and is refused by the range check below.
    f.Rate = static_cast<int>(Le(p + 4, 4));
    f.BlockAlign = static_cast<int>(Le(p + 12, 2));
    f.Bits = static_cast<int>(Le(p + 14, 2));
    if (f.Tag == FormatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (size < 40) return std::nullopt;
        f.Tag = static_cast<uint16_t>(Le(p + 24, 2));
    }
    const bool integer =
        f.Tag == FormatPcm && (f.Bits == 8 || f.Bits == 16 || f.Bits == 24 || f.Bits == 32);
    const bool floating = f.Tag == FormatFloat && (f.Bits == 32 || f.Bits == 64);
    if (!integer && !floating) return std::nullopt;
    if (f.Channels < 1 || f.Channels > 32) return std::nullopt;
    if (f.Rate < 1000 || f.Rate > 768000) return std::nullopt;
    // Frames must be packed: 24-bit stereo needs 2 * 24 / 8 = 6. This also means BlockAlign is
    // never 0 when DecodeWave divides by it.
    if (f.BlockAlign != f.Channels * f.Bits / 8) return std::nullopt;
    return f;
}

float Sample(const char* p, const Format& f) {
    switch (f.Bits) {
    case 8:
        // Eight-bit samples are unsigned around 128: 0 becomes -1, 128 becomes 0, 255 just under
        // 1.
        return (static_cast<float>(static_cast<uint8_t>(*p)) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<int16_t>(Le(p, 2))) / 32768.0f;
    case 24:
        // The shift moves the sign bit of the 24-bit value to bit 31, so the 32-bit divisor fits:
        // 0x800000 becomes 0x80000000, which is -1.
        return static_cast<float>(static_cast<int32_t>(Le(p, 3) << 8)) / 2147483648.0f;
    case 32:
        if (f.Tag == FormatFloat) {
            float value;
            const uint32_t bits = Le(p, 4);
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        return static_cast<float>(static_cast<int32_t>(Le(p, 4))) / 2147483648.0f;
    // Only 64-bit float gets here, as ReadFormat lets no other width through. Le holds 32 bits, so
    // the eight bytes are joined in place.
    default: {
        uint64_t bits = 0;
        for (int k = 7; k >= 0; --k) bits = (bits << 8) | static_cast<uint8_t>(p[k]);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return static_cast<float>(value);
    }
    }
}

// Windowed-sinc kernel, tabulated finely enough that linear interpolation between entries is
// far below 16-bit resolution.
constexpr int HalfWidth = 16; // zero crossings on each side
constexpr int Steps = 512;    // table entries per zero crossing

// Built on the first call and only read afterwards. The kernel is symmetric, so one side is stored
// and callers look up the absolute distance.
const std::vector<float>& Kernel() {
    static const std::vector<float> table = [] {
        // The two extra entries are the one at exactly HalfWidth and one beyond, so interpolating
        // at the very edge still has a right-hand neighbour.
        std::vector<float> t(HalfWidth * Steps + 2);
        for (size_t i = 0; i < t.size(); ++i) {
            const double x = static_cast<double>(i) / Steps;
            // Held at 1 past the edge, where the window is 0.42 - 0.5 + 0.08 = 0, so the table
            // ends in silence.
            const double u = std::min(1.0, x / HalfWidth);
            const double window = 0.42 + 0.5 * std::cos(std::numbers::pi * u) +
                                  0.08 * std::cos(2 * std::numbers::pi * u);
            const double sinc =
                x == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            t[i] = static_cast<float>(sinc * window);
        }
        return t;
    }();
    return table;
}

} // namespace

std::optional<WaveData> DecodeWave(QByteArrayView image) {
    const char* base = image.data();
    const qsizetype total = image.size();
    if (total < 12 || std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0)
        return std::nullopt;
    // The outer size is not needed: the image is the whole file, and recorders that stream
    // leave the field at 0 or at its largest value.
    const qsizetype end = total;

    std::optional<Format> format;
    qsizetype at = 12;
    while (at + 8 <= end) {
        const char* id = base + at;
        const qsizetype size = Le(base + at + 4, 4);
        const qsizetype body = at + 8;
        // A data chunk claiming more than the image holds is cut to what is there; a format chunk
        // cut short is refused.
        const qsizetype available = std::min(size, end - body);
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (available < size) return std::nullopt;
            format = ReadFormat(base + body, static_cast<uint32_t>(size));
            if (!format) return std::nullopt;
        } else if (std::memcmp(id, "data", 4) == 0) {
            // The format has to come before the data, and the first data chunk ends the search.
            if (!format) return std::nullopt;
            // An incomplete last frame is dropped: 10 bytes at 4 a frame give 2 frames.
            const qsizetype frames = std::min<qsizetype>(available / format->BlockAlign,
                                                         qsizetype{MaxWaveSeconds} * format->Rate);
            if (frames == 0) return std::nullopt;
            WaveData wave;
            wave.SampleRate = format->Rate;
            wave.Samples.resize(static_cast<size_t>(frames));
            const int width = format->Bits / 8;
            for (qsizetype i = 0; i < frames; ++i) {
                const char* frame = base + body + i * format->BlockAlign;
                float sum = 0;
                for (int c = 0; c < format->Channels; ++c)
                    sum += Sample(frame + c * width, *format);
                const float mixed = sum / static_cast<float>(format->Channels);
                // Float files can carry NaN or infinity, which would spread through the filter to
                // every output sample within its reach.
                wave.Samples[static_cast<size_t>(i)] = std::isfinite(mixed) ? mixed : 0.0f;
            }
            return wave;
        }
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    return std::nullopt;
}

std::vector<int16_t> ResampleTo(const WaveData& wave, int rate) {
    const std::vector<float>& in = wave.Samples;
    if (wave.SampleRate == rate) {
        std::vector<int16_t> same(in.size());
        for (size_t i = 0; i < in.size(); ++i)
            same[i] =
                static_cast<int16_t>(std::clamp(std::round(in[i] * 32767.0), -32768.0, 32767.0));
        return same;
    }
    const auto n = static_cast<long>(in.size());
    // Output sample j lies at input position j * from / rate = j * up / down in lowest terms.
    const long divisor = std::gcd(static_cast<long>(wave.SampleRate), static_cast<long>(rate));
    // From 44100 to 48000 the divisor is 300, so down is 147 and up is 160.
    const long down = wave.SampleRate / divisor;
    const long up = rate / divisor;
    const auto outLength = static_cast<long>(
        std::lround(static_cast<double>(n) * static_cast<double>(up) / static_cast<double>(down)));
    std::vector<int16_t> out(static_cast<size_t>(std::max(0L, outLength)));

    // The pass band ends a little below the lower of the two Nyquist frequencies; when going
    // down the kernel widens by the same factor.
    const double cutoff = 0.95 * std::min(1.0, static_cast<double>(up) / static_cast<double>(down));
    // At equal or higher output rates this is ceil(16 / 0.95) = 17 inputs a side; halving the rate
    // makes it 34.
    const long reach = static_cast<long>(std::ceil(HalfWidth / cutoff));
    const auto taps = static_cast<size_t>(2 * reach);
    const std::vector<float>& kernel = Kernel();
    // Weights of inputs base - reach + 1 .. base + reach for an output `fraction` past base.
    auto weigh = [&](double fraction, float* w) {
        for (size_t t = 0; t < taps; ++t) {
            const double distance =
                fraction - (static_cast<double>(t) - static_cast<double>(reach) + 1);
            const double pos = std::abs(distance) * cutoff * Steps;
            const auto index = static_cast<size_t>(pos);
            // Beyond the table the weight is zero; the test also keeps index + 1 inside it.
            if (index + 1 >= kernel.size()) {
                w[t] = 0;
                continue;
            }
            const double frac = pos - static_cast<double>(index);
            // Stretching the kernel by 1 / cutoff raises the sum of its weights as much; the
            // factor cutoff brings the gain back to about one.
            w[t] = static_cast<float>(cutoff *
                                      (kernel[index] + frac * (kernel[index + 1] - kernel[index])));
        }
    };
    // The weights depend only on where an output falls between two inputs. Exact ratios with
    // few phases (the usual 2x and 4x) get one row per phase; others interpolate between rows
    // a 1/1024 sample apart.
    constexpr long FineRows = 1024;
    const bool exact = up <= FineRows;
    const long rows = exact ? up : FineRows;
    // One row more than there are phases: blending from the last row needs the one at fraction 1.
    std::vector<float> table(static_cast<size_t>(rows + 1) * taps);
    for (long r = 0; r <= rows; ++r)
        weigh(static_cast<double>(r) / static_cast<double>(rows),
              &table[static_cast<size_t>(r) * taps]);
    for (long j = 0; j < outLength; ++j) {
        // Whole-number arithmetic keeps the position from drifting over a long sound. With 147 /
        // 160, output 3 is at 441 / 160: base 2, phase 121.
        const long base = j * down / up;
        const long phase = j * down % up;
        long row = phase;
        float blend = 0;
        if (!exact) {
            // With up at 2048, phase 3 falls at 1.5: row 1, blended half way to row 2.
            const double at = static_cast<double>(phase) * FineRows / static_cast<double>(up);
            row = static_cast<long>(at);
            blend = static_cast<float>(at - static_cast<double>(row));
        }
        const float* w0 = &table[static_cast<size_t>(row) * taps];
        const float* w1 = w0 + taps;
        const long first = base - reach + 1;
        // Inputs before the start or past the end are left out, which counts them as silence.
        const long from = std::max(0L, first);
        const long to = std::min(n, first + static_cast<long>(taps));
        float sum = 0;
        if (exact) {
            for (long k = from; k < to; ++k) sum += w0[k - first] * in[static_cast<size_t>(k)];
        } else {
            for (long k = from; k < to; ++k) {
                const auto t = static_cast<size_t>(k - first);
                sum += (w0[t] + blend * (w1[t] - w0[t])) * in[static_cast<size_t>(k)];
            }
        }
        const double value = std::round(static_cast<double>(sum) * 32767.0);
        // The filter can overshoot full scale near steep edges; without the clamp such peaks would
        // not fit in 16 bits.
        out[static_cast<size_t>(j)] = static_cast<int16_t>(std::clamp(value, -32768.0, 32767.0));
    }
    return out;
}

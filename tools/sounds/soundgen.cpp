// SPDX-License-Identifier: GPL-3.0-or-later
// Synthesises the game's sound effects into 8-bit mono WAV files:
//   quatrelo_soundgen <folder>
// writes 101.wav .. 112.wav (the built-in sounds) and space.wav (the lock sound) there.
// Everything is computed here from oscillators, filtered noise and envelopes, with a fixed noise
// seed so that every build produces the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;

struct Track {
    int Rate;
    std::vector<double> S;
    Track(int rate, double seconds)
        : Rate(rate), S(static_cast<size_t>(std::lround(rate * seconds)), 0.0) {}
    double Time(size_t i) const { return static_cast<double>(i) / Rate; }
    size_t At(double seconds) const {
        return std::min(S.size(), static_cast<size_t>(std::max(0.0, seconds * Rate)));
    }
};

// Reproducible white noise, -1 .. 1.
class Noise {
public:
    double operator()() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
    }

private:
    uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};

// Second-order filter section (the usual audio biquads), coefficients settable per sample for
// sweeps.
class Biquad {
public:
    enum Kind { LowPass, HighPass, BandPass };
    void Set(Kind kind, double freq, double q, int rate) {
        const double w = 2 * Pi * freq / rate;
        const double alpha = std::sin(w) / (2 * q);
        const double c = std::cos(w);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (kind) {
        case LowPass:
            b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
            break;
        case HighPass:
            b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
            break;
        case BandPass:
            b0 = alpha, b1 = 0, b2 = -alpha;
            break;
        }
        const double a0 = 1 + alpha;
        b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
        a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// 0 .. 1 along a raised cosine.
double Rise(double x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    return 0.5 - 0.5 * std::cos(Pi * x);
}

// A struck partial: quick raised-cosine attack, exponential decay.
double Strike(double t, double attack, double tau) {
    if (t < 0) return 0;
    return Rise(t / attack) * std::exp(-t / tau);
}

// Adds a decaying sine starting at `start`, silently skipping what the rate cannot carry.
void AddPartial(Track& tr, double start, double freq, double amp, double attack, double tau,
                double vibratoDepth = 0, double vibratoRate = 0) {
    if (freq > 0.42 * tr.Rate) return;
    double phase = 0;
    for (size_t i = tr.At(start); i < tr.S.size(); ++i) {
        const double t = tr.Time(i) - start;
        const double f = freq * (1 + vibratoDepth * std::sin(2 * Pi * vibratoRate * t));
        phase += 2 * Pi * f / tr.Rate;
        tr.S[i] += amp * Strike(t, attack, tau) * std::sin(phase);
    }
}

// A mallet note: harmonic partials with a little inharmonic shimmer, the upper ones dying sooner.
// `partials` and `chorus` are how rich the note is.
void AddNote(Track& tr, double start, double freq, double amp, double tau, int partials,
             bool chorus = false, double vibrato = 0) {
    static constexpr double Ratio[] = {1.0, 2.0, 3.0, 4.16, 5.0, 6.0};
    static constexpr double Level[] = {1.0, 0.42, 0.2, 0.12, 0.07, 0.05};
    for (int k = 0; k < partials && k < 6; ++k) {
        const double partialTau = tau / (1 + 0.9 * k);
        AddPartial(tr, start, freq * Ratio[k], amp * Level[k], 0.003, partialTau, vibrato, 5.2);
        if (chorus)
            AddPartial(tr, start, freq * Ratio[k] * 1.0025, 0.45 * amp * Level[k], 0.006,
                       partialTau, vibrato, 4.7);
    }
}

// Filtered-noise burst with its own envelope.
void AddNoise(Track& tr, Noise& noise, double start, double amp, double attack, double tau,
              Biquad::Kind kind, double freq, double q) {
    Biquad filter;
    filter.Set(kind, freq, q, tr.Rate);
    for (size_t i = tr.At(start); i < tr.S.size(); ++i) {
        const double t = tr.Time(i) - start;
        tr.S[i] += amp * Strike(t, attack, tau) * filter(noise());
    }
}

void Scale(Track& tr, const std::function<double(double)>& envelope) {
    for (size_t i = 0; i < tr.S.size(); ++i) tr.S[i] *= envelope(tr.Time(i));
}

// Fades, normalises to `peak` of full scale and quantises to unsigned 8 bits. Triangular dither
// of one step keeps quiet tails smooth instead of gritty; it follows the signal, so silence
// stays exactly at rest (128) and the file starts and ends there.
std::vector<uint8_t> Finish(Track tr, double peak, double fadeOut) {
    const size_t n = tr.S.size();
    const double length = static_cast<double>(n) / tr.Rate;
    std::vector<double> fade(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = tr.Time(i);
        fade[i] = Rise(t / 0.0005) * Rise((length - t - 1.0 / tr.Rate) / fadeOut);
        tr.S[i] *= fade[i];
    }
    double highest = 0;
    for (double v : tr.S) highest = std::max(highest, std::abs(v));
    const double gain = highest > 0 ? peak * 127.0 / highest : 0;

    Noise dither;
    double follow = 0;
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double v = tr.S[i] * gain;
        follow = std::max(std::abs(v), follow * 0.995);
        const double amount = std::min(1.0, follow / 2.0) * fade[i];
        const double d = 0.5 * (dither() + dither()) * amount;
        out[i] = static_cast<uint8_t>(std::clamp(std::lround(128 + v + d), 0L, 255L));
    }
    return out;
}

void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

bool WriteWave(const std::string& path, int rate, const std::vector<uint8_t>& samples) {
    const auto n = static_cast<uint32_t>(samples.size());
    const uint32_t pad = n & 1;
    std::string file = "RIFF";
    Put32(file, 4 + 8 + 16 + 8 + n + pad);
    file += "WAVEfmt ";
    Put32(file, 16);
    Put16(file, 1); // integer PCM
    Put16(file, 1); // one channel
    Put32(file, static_cast<uint32_t>(rate));
    Put32(file, static_cast<uint32_t>(rate)); // bytes per second
    Put16(file, 1);                           // bytes per frame
    Put16(file, 8);                           // bits per sample
    file += "data";
    Put32(file, n);
    file.append(reinterpret_cast<const char*>(samples.data()), n);
    if (pad) file += static_cast<char>(128);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

// Notes of the tier ladders.
constexpr double C4 = 261.63, C5 = 523.25, D5 = 587.33, E5 = 659.26, G5 = 783.99, A5 = 880.0,
                 C6 = 1046.5, D6 = 1174.66, E6 = 1318.51, G6 = 1567.98, C7 = 2093.0;

// Eraser: a rubbing swish of band-passed noise whose centre sweeps up and back down.
std::vector<uint8_t> Eraser() {
    Track tr(11025, 0.33);
    Noise noise;
    Biquad band, hiss;
    hiss.Set(Biquad::HighPass, 3200, 0.7, tr.Rate);
    for (size_t i = 0; i < tr.S.size(); ++i) {
        const double t = tr.Time(i);
        const double sweep = std::sin(Pi * t / 0.33);
        band.Set(Biquad::BandPass, 700 + 2600 * sweep * sweep, 1.3, tr.Rate);
        const double x = noise();
        const double rub = 1 + 0.22 * std::sin(2 * Pi * 15 * t);
        tr.S[i] = (band(x) + 0.25 * hiss(x)) * rub * Rise(t / 0.07) * Rise((0.33 - t) / 0.14);
    }
    return Finish(tr, 0.85, 0.02);
}

// Level or skin chosen: a bright short pip.
std::vector<uint8_t> Choice() {
    Track tr(11025, 0.05);
    AddPartial(tr, 0, 1760, 1.0, 0.001, 0.014);
    AddPartial(tr, 0, 3520, 0.25, 0.001, 0.007);
    return Finish(tr, 0.8, 0.008);
}

// Pointer onto a level label: the shortest dry tick.
std::vector<uint8_t> Tick() {
    Track tr(11025, 0.02);
    Noise noise;
    AddPartial(tr, 0, 2800, 1.0, 0.0004, 0.0028);
    AddNoise(tr, noise, 0, 0.6, 0.0002, 0.0008, Biquad::HighPass, 2500, 0.7);
    return Finish(tr, 0.6, 0.004);
}

// The active card moves: a soft, rounded click.
std::vector<uint8_t> Move() {
    Track tr(11025, 0.15);
    Noise noise;
    AddPartial(tr, 0, 620, 1.0, 0.0015, 0.014);
    AddPartial(tr, 0, 1240, 0.35, 0.0015, 0.006);
    AddNoise(tr, noise, 0, 0.5, 0.0008, 0.003, Biquad::LowPass, 1500, 0.7);
    return Finish(tr, 0.7, 0.03);
}

// Lock refused: a dull, slightly dissonant buzz.
std::vector<uint8_t> Refuse() {
    Track tr(11025, 0.34);
    for (double base : {110.0, 116.54}) {
        const double level = base == 110.0 ? 1.0 : 0.6;
        for (int n = 1; base * n < 3000; ++n) {
            // A sawtooth with its highs rolled off: buzzy but dull.
            const double amp = level / n / (1 + std::pow(base * n / 700, 2));
            double phase = 0;
            for (size_t i = 0; i < tr.S.size(); ++i) {
                phase += 2 * Pi * base * n / tr.Rate;
                tr.S[i] += amp * std::sin(phase);
            }
        }
    }
    Scale(tr, [](double t) { return Rise(t / 0.008) * Rise((0.34 - t) / 0.08); });
    return Finish(tr, 0.75, 0.01);
}

// A scoring lock: a rising ladder of mallet notes that ends in a ringing chord; the higher the
// tier, the more rungs, the faster they climb and the richer the voices.
std::vector<uint8_t> Tier1() {
    Track tr(22050, 0.46);
    AddNote(tr, 0.0, C5, 0.8, 0.12, 2);
    AddNote(tr, 0.08, G5, 1.0, 0.14, 2);
    return Finish(tr, 0.85, 0.04);
}

std::vector<uint8_t> Tier2() {
    Track tr(11025, 1.79);
    const double notes[] = {C5, E5, G5};
    for (int k = 0; k < 3; ++k) AddNote(tr, 0.1 * k, notes[k], 0.8, 0.18, 3);
    for (double f : notes) AddNote(tr, 0.3, f, 0.45, 0.45, 3);
    return Finish(tr, 0.88, 0.12);
}

std::vector<uint8_t> Tier3() {
    Track tr(11013, 3.05);
    const double notes[] = {C5, E5, G5, C6};
    for (int k = 0; k < 4; ++k) AddNote(tr, 0.1 * k, notes[k], 0.8, 0.2, 4, true);
    for (double f : notes) AddNote(tr, 0.42, f, 0.4, 0.8, 4, true, 0.0025);
    return Finish(tr, 0.9, 0.25);
}

std::vector<uint8_t> Tier4() {
    Track tr(11025, 2.53);
    const double notes[] = {C5, E5, G5, C6, E6};
    for (int k = 0; k < 5; ++k) AddNote(tr, 0.085 * k, notes[k], 0.8, 0.2, 5, true);
    AddNote(tr, 0.45, C4, 0.5, 0.7, 5, true);
    for (double f : notes) AddNote(tr, 0.45, f, 0.35, 0.65, 5, true, 0.003);
    Scale(tr, [](double t) { return t < 0.45 ? 1 : 1 + 0.12 * std::sin(2 * Pi * 6 * (t - 0.45)); });
    return Finish(tr, 0.9, 0.2);
}

std::vector<uint8_t> Tier5() {
    Track tr(11025, 1.93);
    const double notes[] = {C5, D5, E5, G5, A5, C6, D6, E6};
    for (int k = 0; k < 8; ++k) AddNote(tr, 0.06 * k, notes[k], 0.75, 0.18, 6, true);
    AddNote(tr, 0.5, C4, 0.5, 0.55, 6, true);
    for (double f : {C5, E5, G5, C6, E6, G6}) AddNote(tr, 0.5, f, 0.32, 0.5, 6, true, 0.003);
    // Sparkle: quick high pings over the ringing chord.
    const double sparkle[] = {C7, G6, E6, C7, G6, C7};
    for (int k = 0; k < 6; ++k) AddNote(tr, 0.56 + 0.09 * k, sparkle[k], 0.22, 0.08, 2);
    return Finish(tr, 0.9, 0.15);
}

// Menu button: a crisp, bright tock.
std::vector<uint8_t> MenuClick() {
    Track tr(11025, 0.21);
    Noise noise;
    AddNoise(tr, noise, 0, 0.8, 0.0002, 0.0015, Biquad::BandPass, 3000, 0.9);
    AddPartial(tr, 0, 1850, 1.0, 0.0005, 0.009);
    AddPartial(tr, 0, 440, 0.5, 0.001, 0.03);
    return Finish(tr, 0.8, 0.04);
}

// Never played; kept so every built-in number has its sound: two quick blips.
std::vector<uint8_t> Spare() {
    Track tr(11127, 0.13);
    AddPartial(tr, 0, 1046.5, 1.0, 0.002, 0.022);
    AddPartial(tr, 0.06, 1568, 0.9, 0.002, 0.022);
    return Finish(tr, 0.75, 0.02);
}

// The lock: a card snapped down, a crisp wooden clack.
std::vector<uint8_t> Lock() {
    Track tr(22050, 0.12);
    Noise noise;
    AddNoise(tr, noise, 0, 1.2, 0.0002, 0.0025, Biquad::BandPass, 4200, 0.8);
    AddPartial(tr, 0, 1250, 1.0, 0.0003, 0.016);
    AddPartial(tr, 0, 2900, 0.6, 0.0003, 0.007);
    AddPartial(tr, 0, 420, 0.45, 0.0005, 0.03);
    return Finish(tr, 0.85, 0.03);
}

struct Output {
    const char* Name;
    int Rate;
    std::vector<uint8_t> (*Make)();
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const Output outputs[] = {
        {"101.wav", 11025, Eraser}, {"102.wav", 11025, Choice},    {"103.wav", 11025, Tick},
        {"104.wav", 11025, Move},   {"105.wav", 11025, Refuse},    {"106.wav", 22050, Tier1},
        {"107.wav", 11025, Tier2},  {"108.wav", 11013, Tier3},     {"109.wav", 11025, Tier4},
        {"110.wav", 11025, Tier5},  {"111.wav", 11025, MenuClick}, {"112.wav", 11127, Spare},
        {"space.wav", 22050, Lock},
    };
    for (const Output& o : outputs) {
        const std::string path = std::string(argv[1]) + "/" + o.Name;
        if (!WriteWave(path, o.Rate, o.Make())) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

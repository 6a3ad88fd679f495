// SPDX-License-Identifier: GPL-3.0-or-later
// Reading WAV images (whatever a player may drop in as the lock sound) and resampling them for
// the voice.

#include "WaveFile.h"

#include <QtTest>
#include <cmath>
#include <cstring>
#include <numbers>

// Builds WAV images byte by byte in memory and checks what DecodeWave makes of them, then feeds
// synthetic waves to ResampleTo and compares the result with the mathematical signal. The byte
// helpers nest: a format body goes into a chunk, and chunks go into the outer RIFF wrapper, so a
// row can spoil exactly one field. The tests share no state and can run in any order. The
// declaration here lets a vector of floats travel through the test tables as a column.
Q_DECLARE_METATYPE(std::vector<float>)

namespace {

// Appends the low bytes of v, least significant first: 0x1234 in 2 bytes becomes 34 12. At most 4
// bytes, because shifting a 32-bit value any further is undefined.
void Put(QByteArray& b, uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) b += static_cast<char>((v >> (8 * k)) & 0xFF);
}

// The id must have four characters, hence the trailing space in "fmt ".
QByteArray Chunk(const char* id, const QByteArray& body) {
    QByteArray c(id, 4);
    Put(c, static_cast<uint32_t>(body.size()), 4);
    c += body;
    // The pad byte keeps the next chunk at an even offset but is not counted in the size: "abc"
    // states 3 and occupies 4.
    if (body.size() & 1) c += '\0';
    return c;
}

QByteArray Fmt(int tag, int channels, int rate, int bits, int blockAlign = -1) {
    QByteArray f;
    // Computed for whole-byte depths, such as 2 * 16 / 8 = 4 for 16-bit stereo. Rows pass their
    // own value to contradict the header, or where the integer division would give a useless
    // result.
    const int align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
    Put(f, static_cast<uint32_t>(tag), 2);
    Put(f, static_cast<uint32_t>(channels), 2);
    Put(f, static_cast<uint32_t>(rate), 4);
    Put(f, static_cast<uint32_t>(rate * align), 4);
    Put(f, static_cast<uint32_t>(align), 2);
    Put(f, static_cast<uint32_t>(bits), 2);
    return f;
}

QByteArray Extensible(int subTag, int channels, int rate, int bits) {
    // This tag only says that the real format is in the extension, where subTag is written.
    QByteArray f = Fmt(0xFFFE, channels, rate, bits);
    Put(f, 22, 2); // extension size
    Put(f, static_cast<uint32_t>(bits), 2);
    Put(f, 0x4, 4); // channel mask
    Put(f, static_cast<uint32_t>(subTag), 2);
    // Completes the 22 bytes announced above: 2 for the bits, 4 for the mask, 2 for subTag and
    // these 14.
    f += QByteArray::fromHex("000000001000800000aa00389b71");
    return f;
}

QByteArray Riff(const QByteArray& chunks) {
    QByteArray r("RIFF");
    // The outer size counts "WAVE" and the chunks, but not "RIFF" or the size field itself: the
    // file length minus 8.
    Put(r, static_cast<uint32_t>(4 + chunks.size()), 4);
    return r + "WAVE" + chunks;
}

QByteArray Samples16(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) Put(b, static_cast<uint32_t>(static_cast<uint16_t>(v)), 2);
    return b;
}

QByteArray FloatBytes(std::initializer_list<float> values) {
    QByteArray b;
    for (float v : values) {
        uint32_t bits;
        // Copies the bit pattern instead of converting the value, so NaN reaches the image as NaN.
        std::memcpy(&bits, &v, 4);
        Put(b, bits, 4);
    }
    return b;
}

QByteArray DoubleBytes(std::initializer_list<double> values) {
    QByteArray b;
    for (double v : values) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        // Put takes 32 bits at a time, so the low half goes first to keep the whole value
        // little-endian.
        Put(b, static_cast<uint32_t>(bits), 4);
        Put(b, static_cast<uint32_t>(bits >> 32), 4);
    }
    return b;
}

WaveData Sine(int rate, double freq, double amp, double seconds) {
    WaveData w;
    w.SampleRate = rate;
    // A fractional count is cut off: 11013 Hz for 0.2 s gives 2202 samples, not 2202.6.
    w.Samples.resize(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < w.Samples.size(); ++i)
        w.Samples[i] = static_cast<float>(amp * std::sin(2 * std::numbers::pi * freq * i / rate));
    return w;
}

// Largest difference from `expected(t)` over the middle of `out`, away from the edges.
double MiddleError(const std::vector<int16_t>& out, int rate,
                   const std::function<double(double)>& expected) {
    double worst = 0;
    // Only the middle half counts, since near the ends a resampling filter lacks neighbours on one
    // side.
    for (size_t i = out.size() / 4; i < out.size() * 3 / 4; ++i)
        worst = std::max(worst, std::abs(out[i] / 32767.0 - expected(double(i) / rate)));
    return worst;
}

} // namespace

// Qt Test runs each slot ending in _data first, then calls the slot of the same name once per row.
class WaveFile : public QObject {
    Q_OBJECT
private slots:
    void decodes_data();
    void decodes();
    void refuses_data();
    void refuses();
    void resamplesKeepingPitchAndLevel_data();
    void resamplesKeepingPitchAndLevel();
    void sameRateKeepsTheSamples();
    void downsamplingRemovesWhatTheRateCannotCarry();
    void fullScaleClampsInsteadOfWrappingAround();
};

void WaveFile::decodes_data() {
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("rate");
    QTest::addColumn<std::vector<float>>("expected");

    // The explicit length is needed because the bytes include a zero. 0xc0 is 192, and (192 - 128)
    // / 128 = 0.5.
    QTest::newRow("8-bit mono, unsigned around 128")
        << Riff(Chunk("fmt ", Fmt(1, 1, 11025, 8)) +
                Chunk("data", QByteArray("\x80\xff\x00\xc0", 4)))
        << 11025 << std::vector<float>{0.0f, 127 / 128.0f, -1.0f, 0.5f};
    // Channels are averaged, not added: (16384 + 0) / 2 / 32768 = 0.25, and two channels at -32768
    // stay at -1.
    QTest::newRow("16-bit stereo, mixed down")
        << Riff(Chunk("fmt ", Fmt(1, 2, 44100, 16)) +
                Chunk("data", Samples16({16384, 0, -32768, -32768, 8192, -8192})))
        << 44100 << std::vector<float>{0.25f, -1.0f, 0.0f};
    // Bytes are little-endian and the top bit is the sign: 0000c0 is 0xc00000, or -4194304, and
    // divided by 8388608 gives -0.5.
    QTest::newRow("24-bit mono") << Riff(Chunk("fmt ", Fmt(1, 1, 48000, 24)) +
                                         Chunk("data", QByteArray::fromHex("000040"
                                                                           "0000c0"
                                                                           "ffff7f")))
                                 << 48000 << std::vector<float>{0.5f, -0.5f, 8388607 / 8388608.0f};
    QTest::newRow("32-bit integer mono") << Riff(Chunk("fmt ", Fmt(1, 1, 22050, 32)) +
                                                 Chunk("data", QByteArray::fromHex("00000040")))
                                         << 22050 << std::vector<float>{0.5f};
    QTest::newRow("32-bit float mono")
        << Riff(Chunk("fmt ", Fmt(3, 1, 22050, 32)) + Chunk("data", FloatBytes({0.25f, -0.75f})))
        << 22050 << std::vector<float>{0.25f, -0.75f};
    QTest::newRow("64-bit float mono")
        << Riff(Chunk("fmt ", Fmt(3, 1, 8000, 64)) + Chunk("data", DoubleBytes({-0.125}))) << 8000
        << std::vector<float>{-0.125f};
    QTest::newRow("float not a number is silence")
        << Riff(Chunk("fmt ", Fmt(3, 1, 8000, 32)) + Chunk("data", FloatBytes({NAN, 0.5f}))) << 8000
        << std::vector<float>{0.0f, 0.5f};
    QTest::newRow("extensible format holding integer PCM")
        << Riff(Chunk("fmt ", Extensible(1, 1, 11025, 16)) + Chunk("data", Samples16({-16384})))
        << 11025 << std::vector<float>{-0.5f};
    // A reader that skips only the stated 3 bytes of LIST would land on the pad byte and lose
    // track of the chunks after it.
    QTest::newRow("other chunks, odd-sized and padded, before and after fmt")
        << Riff(Chunk("LIST", "abc") + Chunk("fmt ", Fmt(1, 1, 11025, 8)) + Chunk("fact", "x") +
                Chunk("data", QByteArray("\xa0", 1)))
        << 11025 << std::vector<float>{0.25f};
    QTest::newRow("data cut short by the end of the file: the whole frames there") << [] {
        // Offset 40 is the low byte of the data size: 12 bytes of RIFF header, 24 of fmt chunk, 4
        // of "data".
        QByteArray image = Riff(Chunk("fmt ", Fmt(1, 1, 11025, 16)) +
                                Chunk("data", Samples16({8192, 16384, -8192})));
        // Claims 200 bytes, holds 5 of them: two whole samples and half of the third.
        image[40] = static_cast<char>(200);
        return image.left(image.size() - 1);
    }() << 11025 << std::vector<float>{0.25f, 0.5f};
    QTest::newRow("outer size left at 0 by a streaming recorder") << [] {
        QByteArray image =
            Riff(Chunk("fmt ", Fmt(1, 1, 11025, 8)) + Chunk("data", QByteArray("\xc0", 1)));
        image.replace(4, 4, QByteArray(4, '\0'));
        return image;
    }() << 11025 << std::vector<float>{0.5f};
    QTest::newRow("outer size larger than the file") << [] {
        QByteArray image =
            Riff(Chunk("fmt ", Fmt(1, 1, 11025, 8)) + Chunk("data", QByteArray("\x80", 1)));
        // Byte 5 is the second byte of the outer size, so this adds 0x7f00: the 46-byte image
        // claims 32550 bytes instead of 38.
        image[5] = 0x7f;
        return image;
    }() << 11025 << std::vector<float>{0.0f};
}

void WaveFile::decodes() {
    QFETCH(QByteArray, image);
    QFETCH(int, rate);
    QFETCH(std::vector<float>, expected);
    const std::optional<WaveData> wave = DecodeWave(image);
    QVERIFY(wave.has_value());
    QCOMPARE(wave->SampleRate, rate);
    // A failed check returns from the slot, so the loop below never indexes past a shorter result.
    QCOMPARE(wave->Samples.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        QVERIFY2(std::abs(wave->Samples[i] - expected[i]) < 1e-6,
                 qPrintable(QStringLiteral("sample %1: %2").arg(i).arg(wave->Samples[i])));
}

void WaveFile::refuses_data() {
    QTest::addColumn<QByteArray>("image");
    const QByteArray fmt8 = Chunk("fmt ", Fmt(1, 1, 11025, 8));
    const QByteArray data = Chunk("data", QByteArray("\x90\x70", 2));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not RIFF") << QByteArray("RIFX\x10\0\0\0WAVE", 12) + fmt8 + data;
    QTest::newRow("RIFF but not WAVE") << [&] {
        QByteArray image = Riff(fmt8 + data);
        image.replace(8, 4, "AVI ");
        return image;
    }();
    QTest::newRow("header only") << Riff({});
    QTest::newRow("data before fmt") << Riff(data + fmt8);
    QTest::newRow("no data chunk") << Riff(fmt8 + Chunk("LIST", "info"));
    QTest::newRow("empty data") << Riff(fmt8 + Chunk("data", {}));
    // A 16-bit stereo frame takes 4 bytes and only 3 are there, so no whole frame is left to
    // return.
    QTest::newRow("less than one frame")
        << Riff(Chunk("fmt ", Fmt(1, 2, 11025, 16)) + Chunk("data", QByteArray("\1\2\3", 3)));
    QTest::newRow("compressed (ADPCM)") << Riff(Chunk("fmt ", Fmt(2, 1, 11025, 4, 256)) + data);
    QTest::newRow("extensible holding a compressed format")
        << Riff(Chunk("fmt ", Extensible(2, 1, 11025, 16)) + data);
    // The frame size of 2 is given because 12 / 8 would round down to 1; the two data bytes then
    // make one whole frame, leaving the depth as the odd value.
    QTest::newRow("12 bits") << Riff(Chunk("fmt ", Fmt(1, 1, 11025, 12, 2)) + data);
    QTest::newRow("16-bit float") << Riff(Chunk("fmt ", Fmt(3, 1, 11025, 16)) + data);
    QTest::newRow("no channels") << Riff(Chunk("fmt ", Fmt(1, 0, 11025, 8, 1)) + data);
    QTest::newRow("frame size disagrees") << Riff(Chunk("fmt ", Fmt(1, 1, 11025, 16, 4)) + data);
    QTest::newRow("rate 0") << Riff(Chunk("fmt ", Fmt(1, 1, 0, 8)) + data);
    // Twelve bytes end after the byte rate, so the frame size and bit depth are missing.
    QTest::newRow("fmt chunk too short")
        << Riff(Chunk("fmt ", Fmt(1, 1, 11025, 8).left(12)) + data);
    // The 30 bytes hold the 12-byte header, the chunk's 8-byte header and 10 of the 16 body bytes
    // it claims.
    QTest::newRow("fmt chunk cut by the end of the file") << Riff(fmt8).left(30);
}

void WaveFile::refuses() {
    QFETCH(QByteArray, image);
    QVERIFY(!DecodeWave(image).has_value());
}

void WaveFile::resamplesKeepingPitchAndLevel_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<double>("freq");
    QTest::newRow("11025 Hz, 4 times up") << 11025 << 1000.0;
    QTest::newRow("22050 Hz, 2 times up") << 22050 << 3000.0;
    QTest::newRow("11013 Hz, no simple ratio") << 11013 << 440.0;
    QTest::newRow("11127 Hz, no simple ratio") << 11127 << 2500.0;
    QTest::newRow("48000 Hz, down") << 48000 << 5000.0;
    QTest::newRow("8000 Hz, near its top") << 8000 << 2800.0;
}

void WaveFile::resamplesKeepingPitchAndLevel() {
    QFETCH(int, from);
    QFETCH(double, freq);
    constexpr int To = 44100;
    const WaveData in = Sine(from, freq, 0.5, 0.2);
    const std::vector<int16_t> out = ResampleTo(in, To);
    // The length is rounded to the nearest sample: 2202 samples at 11013 Hz make 8817.6, so 8818
    // are expected.
    QCOMPARE(static_cast<long>(out.size()), std::lround(in.Samples.size() * double(To) / from));
    // The reference sine starts at the same phase as the input, so a time shift fails too: one
    // output sample late at 1000 Hz is already an error of about 0.07.
    const double error = MiddleError(
        out, To, [&](double t) { return 0.5 * std::sin(2 * std::numbers::pi * freq * t); });
    // 8-bit sources are the usual input; this is far below their own step of 1/128.
    QVERIFY2(error < 0.002, qPrintable(QStringLiteral("error %1").arg(error)));
}

void WaveFile::sameRateKeepsTheSamples() {
    const WaveData in = Sine(44100, 1234.5, 0.7, 0.05);
    const std::vector<int16_t> out = ResampleTo(in, 44100);
    QCOMPARE(out.size(), in.Samples.size());
    // One step of difference is allowed for rounding.
    for (size_t i = 0; i < out.size(); ++i)
        QVERIFY(std::abs(out[i] - std::lround(in.Samples[i] * 32767.0)) <= 1);
}

void WaveFile::downsamplingRemovesWhatTheRateCannotCarry() {
    // 30 kHz lies above the 22.05 kHz that 44.1 kHz can carry; left in, it would fold down to an
    // audible 14.1 kHz.
    const std::vector<int16_t> out = ResampleTo(Sine(96000, 30000, 0.5, 0.1), 44100);
    double energy = 0;
    for (size_t i = out.size() / 4; i < out.size() * 3 / 4; ++i) energy += double(out[i]) * out[i];
    // The loop covers half of the samples, hence the divisor. A sine of amplitude 0.5 has an rms
    // of 0.35, so the limit below demands a reduction to a hundredth, or 40 dB.
    const double rms = std::sqrt(energy / (out.size() / 2)) / 32767.0;
    QVERIFY2(rms < 0.0035, qPrintable(QStringLiteral("rms %1 of 0.35").arg(rms)));
}

void WaveFile::fullScaleClampsInsteadOfWrappingAround() {
    // A full-scale square wave overshoots at its edges when resampled.
    WaveData square;
    square.SampleRate = 11025;
    // Plateaus of 50 samples, starting with the positive one.
    for (int i = 0; i < 2000; ++i) square.Samples.push_back((i / 50) % 2 ? -1.0f : 1.0f);
    const std::vector<int16_t> out = ResampleTo(square, 44100);
    // Skips 100 source samples at each end; 44100 / 11025 = 4 outputs belong to each source
    // sample. Adding on the left avoids an unsigned underflow when the output is short.
    for (size_t i = 400; i + 400 < out.size(); ++i) {
        const float source = square.Samples[i / 4];
        // Away from the edges every output keeps the sign of its plateau.
        const size_t inPlateau = (i / 4) % 50;
        // Samples 0 and 49 border a jump, where the output passes through zero and its sign means
        // nothing.
        if (inPlateau < 1 || inPlateau > 48) continue;
        // Wrapping would flip the sign: an overshoot to 1.05 is 34405, which becomes -31131 in 16
        // bits.
        QVERIFY2((out[i] > 0) == (source > 0),
                 qPrintable(QStringLiteral("sample %1: %2").arg(i).arg(out[i])));
    }
    // Both limits must be reached exactly. At a scale of 32767 a plain -1.0 gives -32767, so
    // -32768 shows an overshoot that was clamped.
    QCOMPARE(*std::max_element(out.begin(), out.end()), int16_t{32767});
    QCOMPARE(*std::min_element(out.begin(), out.end()), int16_t{-32768});
}

QTEST_GUILESS_MAIN(WaveFile)
#include "tst_wavefile.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The tail of a cut sound: it goes on from where the sound stood, without a jump, fades to
// nothing within its few milliseconds, and leaves the next sound's samples exactly as they are.

#include "CutFade.h"

#include <QtTest>
#include <cmath>
#include <vector>

namespace {

using Samples = std::vector<int16_t>;
constexpr int Rate = 44100;
const size_t Length = size_t(Rate) * CutFade::FadeMs / 1000;

Samples Sine(double amplitude, double hertz, size_t count) {
    Samples out(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = int16_t(std::lround(amplitude * std::sin(2 * M_PI * hertz * double(i) / Rate)));
    return out;
}

Samples Constant(int16_t value, size_t count) {
    return Samples(count, value);
}

int LargestStep(const Samples& s, size_t from, size_t to) {
    int largest = 0;
    for (size_t i = std::max<size_t>(from, 1); i < to && i < s.size(); ++i)
        largest = std::max(largest, std::abs(int(s[i]) - int(s[i - 1])));
    return largest;
}

} // namespace

Q_DECLARE_METATYPE(Samples)

class CutFadeTest : public QObject {
    Q_OBJECT
private slots:
    void fadesWithoutAJump_data() {
        QTest::addColumn<Samples>("old");
        QTest::addColumn<size_t>("position");
        QTest::addColumn<Samples>("next");
        const Samples low = Sine(4000, 300, 4000);
        QTest::newRow("held low note, cut by silence")
            << Constant(-4260, 2000) << size_t(700) << Constant(0, 1000);
        QTest::newRow("tone cut at its peak by another")
            << Sine(12000, 441, 3000) << size_t(25) << Sine(8000, 1000, 1000);
        QTest::newRow("restarted from its first sample") << low << size_t(1800) << low;
        QTest::newRow("cut two samples before its end")
            << Constant(9000, 500) << size_t(498) << Constant(0, 1000);
        QTest::newRow("cut after its end: nothing to fade")
            << Constant(9000, 500) << size_t(500) << Sine(8000, 1000, 1000);
        QTest::newRow("loud over loud: held at full scale")
            << Constant(32000, 2000) << size_t(10) << Constant(32000, 1000);
    }
    void fadesWithoutAJump() {
        QFETCH(Samples, old);
        QFETCH(size_t, position);
        QFETCH(Samples, next);
        CutFade fade(Rate);
        fade.Cut(old, position);
        // Played as the voice plays: what went before the cut, then the next sound with the tail
        // mixed in, in pieces of any size.
        Samples heard(old.begin(), old.begin() + std::ptrdiff_t(position));
        Samples after = next;
        for (size_t at = 0; at < after.size(); at += 37)
            fade.MixInto(after.data() + at, std::min<size_t>(37, after.size() - at));
        QVERIFY(fade.Done());
        heard.insert(heard.end(), after.begin(), after.end());

        // What sounds besides the next sound: the old one, carried on and faded.
        Samples rest(heard.size());
        for (size_t i = 0; i < heard.size(); ++i)
            rest[i] = int16_t(std::clamp(
                int(heard[i]) - (i >= position ? int(next[i - position]) : 0), -32768, 32767));
        // The old sound's own steps, its end included where it stops before the fade is over.
        Samples oldThenSilence = old;
        oldThenSilence.resize(old.size() + Length + 2, 0);
        const int own = LargestStep(oldThenSilence, position - std::min<size_t>(position, 1),
                                    position + Length + 1);
        const int level = position < old.size() ? std::abs(int(old[position])) : 0;
        // Each step at most the old sound's own, plus its level spread over the fade.
        const int allowed = own + level / int(Length) + 2;
        const int held = int(heard[position - (position > 0)]) + int(next[0]);
        if (std::abs(held) < 32767) { // a sum that would clip is allowed to
            QVERIFY2(LargestStep(rest, position, position + Length + 2) <= allowed,
                     qPrintable(QStringLiteral("step %1, allowed %2")
                                    .arg(LargestStep(rest, position, position + Length + 2))
                                    .arg(allowed)));
        }
        // Within the fade the tail is gone; the next sound's samples after it are its own.
        for (size_t i = Length; i < next.size(); ++i) QCOMPARE(after[i], next[i]);
        // A sum beyond full scale saturates instead of wrapping round.
        for (size_t i = 0; i < Length && i < next.size(); ++i)
            if (next[i] > 30000) QVERIFY(after[i] >= next[i]);
    }

    void cutDuringAFadeFadesBoth() {
        // A held note is cut by a second one, which is cut in its turn half-way through the
        // first one's fade.
        CutFade fade(Rate);
        const Samples first = Constant(8000, 4000);
        const Samples second = Constant(-6000, 4000);
        fade.Cut(first, 100);
        Samples heard(second.begin(), second.begin() + std::ptrdiff_t(Length / 2));
        fade.MixInto(heard.data(), heard.size());
        fade.Cut(second, Length / 2);
        Samples silence(2 * Length, 0);
        fade.MixInto(silence.data(), silence.size());
        QVERIFY(fade.Done());
        heard.insert(heard.end(), silence.begin(), silence.end());
        // The first tail goes on under the second: no jump anywhere.
        const int step = LargestStep(heard, 1, heard.size());
        QVERIFY2(step <= 8000 / int(Length) + 6000 / int(Length) + 2,
                 qPrintable(QString::number(step)));
        // Both are gone a fade's length after the second cut.
        for (size_t i = Length / 2 + Length; i < heard.size(); ++i) QCOMPARE(heard[i], int16_t(0));
    }

    void nothingCutLeavesSoundsAlone() {
        CutFade fade(Rate);
        QVERIFY(fade.Done());
        Samples tone = Sine(10000, 500, 500);
        const Samples original = tone;
        fade.MixInto(tone.data(), tone.size());
        QCOMPARE(tone, original);
    }
};

QTEST_GUILESS_MAIN(CutFadeTest)
#include "tst_cutfade.moc"

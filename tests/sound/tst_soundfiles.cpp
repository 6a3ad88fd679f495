// SPDX-License-Identifier: GPL-3.0-or-later
// The synthesised sounds as the program carries them: whole 8-bit mono PCM WAV files at each
// sound's own rate and within a tenth of its length, audible, without clicks at their ends.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdint>

namespace {

uint32_t Le(const QByteArray& b, qsizetype at, int bytes) {
    uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | static_cast<uint8_t>(b[at + k]);
    return v;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class SoundFiles : public QObject {
    Q_OBJECT
private slots:
    void generatedFile_data();
    void generatedFile();
    void builtInResourcesAreTheGeneratedFiles();
    void lockSoundLiesBesideTheProgram();
    void generatorIsReproducible();
};

void SoundFiles::generatedFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rate");
    QTest::addColumn<double>("seconds");
    const struct {
        const char* Name;
        int Rate;
        double Seconds;
    } table[] = {
        {"101.wav", 11025, 0.33},
        {"102.wav", 11025, 0.05},
        {"103.wav", 11025, 0.02},
        {"104.wav", 11025, 0.15},
        {"105.wav", 11025, 0.34},
        {"106.wav", 22050, 0.46},
        {"107.wav", 11025, 1.79},
        {"108.wav", 11013, 3.05},
        {"109.wav", 11025, 2.53},
        {"110.wav", 11025, 1.93},
        {"111.wav", 11025, 0.21},
        {"112.wav", 11127, 0.13},
        // The lock sound: a short clack, often played many times in a row.
        {"space.wav", 22050, 0.12},
    };
    for (const auto& row : table)
        QTest::newRow(row.Name) << QString::fromLatin1(row.Name) << row.Rate << row.Seconds;
}

void SoundFiles::generatedFile() {
    QFETCH(QString, name);
    QFETCH(int, rate);
    QFETCH(double, seconds);
    const QByteArray f = ReadAll(QStringLiteral(SOUND_DIR "/") + name);
    QVERIFY2(f.size() > 44, qPrintable(name + QStringLiteral(" is missing or empty")));

    // RIFF header with exactly one fmt and one data chunk.
    QCOMPARE(f.left(4), QByteArray("RIFF"));
    QCOMPARE(Le(f, 4, 4), static_cast<uint32_t>(f.size() - 8));
    QCOMPARE(f.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(Le(f, 16, 4), 16u);
    QCOMPARE(Le(f, 20, 2), 1u); // integer PCM
    QCOMPARE(Le(f, 22, 2), 1u); // one channel
    QCOMPARE(Le(f, 24, 4), static_cast<uint32_t>(rate));
    QCOMPARE(Le(f, 28, 4), static_cast<uint32_t>(rate)); // bytes per second
    QCOMPARE(Le(f, 32, 2), 1u);                          // bytes per frame
    QCOMPARE(Le(f, 34, 2), 8u);                          // bits per sample
    QCOMPARE(f.mid(36, 4), QByteArray("data"));
    const uint32_t count = Le(f, 40, 4);
    QCOMPARE(static_cast<qsizetype>(44 + count + (count & 1)), f.size());

    const double length = static_cast<double>(count) / rate;
    QVERIFY2(std::abs(length - seconds) <= 0.1 * seconds,
             qPrintable(QStringLiteral("%1 s long").arg(length)));

    const auto* s = reinterpret_cast<const uint8_t*>(f.constData() + 44);
    int peak = 0, clipped = 0;
    double sum = 0, energy = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const int v = s[i] - 128;
        peak = std::max(peak, std::abs(v));
        if (s[i] == 0 || s[i] == 255) ++clipped;
        sum += v;
        energy += v * v;
    }
    // Audible and using the 8-bit range well, but never clipped.
    QVERIFY2(peak >= 64, qPrintable(QStringLiteral("peak %1 of 128").arg(peak)));
    QVERIFY2(std::sqrt(energy / count) >= 6, "nearly silent");
    QCOMPARE(clipped, 0);
    // No offset from rest, which would click when the sound starts or is cut.
    QVERIFY2(std::abs(sum / count) < 1.0, qPrintable(QStringLiteral("offset %1").arg(sum / count)));
    // Starts at rest and fades out to rest: the last 2 ms are within a step of it.
    QVERIFY(std::abs(s[0] - 128) <= 1);
    const uint32_t tail = static_cast<uint32_t>(rate) / 500;
    for (uint32_t i = count - tail; i < count; ++i)
        QVERIFY2(std::abs(s[i] - 128) <= 1,
                 qPrintable(QStringLiteral("sample %1 of %2 is %3").arg(i).arg(count).arg(s[i])));
}

void SoundFiles::builtInResourcesAreTheGeneratedFiles() {
    for (int n = 101; n <= 112; ++n) {
        const QByteArray built = ReadAll(QStringLiteral(":/sounds/%1.wav").arg(n));
        QVERIFY2(!built.isEmpty(), qPrintable(QStringLiteral("resource %1 missing").arg(n)));
        QCOMPARE(built, ReadAll(QStringLiteral(SOUND_DIR "/%1.wav").arg(n)));
    }
}

void SoundFiles::lockSoundLiesBesideTheProgram() {
    const QByteArray staged = ReadAll(QStringLiteral(STAGE_DIR "/wav/space.wav"));
    QVERIFY(!staged.isEmpty());
    QCOMPARE(staged, ReadAll(QStringLiteral(SOUND_DIR "/space.wav")));
}

void SoundFiles::generatorIsReproducible() {
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QProcess generator;
    generator.start(QStringLiteral(SOUND_GENERATOR), {out.path()});
    QVERIFY(generator.waitForFinished(30000));
    QCOMPARE(generator.exitCode(), 0);
    const QStringList names = QDir(QStringLiteral(SOUND_DIR)).entryList({QStringLiteral("*.wav")});
    QCOMPARE(names.size(), 13);
    QCOMPARE(QDir(out.path()).entryList({QStringLiteral("*.wav")}), names);
    for (const QString& name : names)
        QVERIFY2(ReadAll(out.filePath(name)) == ReadAll(QStringLiteral(SOUND_DIR "/") + name),
                 qPrintable(name));
}

QTEST_GUILESS_MAIN(SoundFiles)
#include "tst_soundfiles.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The font check as the program meets it on Linux desktops: the check runs in a program of its
// own (fontcheck_probe) started under a chosen display scaling, font resolution and interface
// font, offscreen or on a private X server, and must pass wherever the game's texts still fit
// the layout and warn where they do not.

#include "XvfbFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

enum class Platform { Offscreen, X11 };

// A desktop to start the check on.
struct Desktop {
    Platform On = Platform::Offscreen;
    QStringList Environment;  // NAME=value
    int XftDpi = 0;           // the X resource Xft.dpi; 0 for none
    double InterfaceFont = 0; // the desktop's interface font in points; 0 for the default
};

// What the probe reported.
struct Finding {
    double Ratio = 0;
    double FontDpi = 0;
    double InterfaceFont = 0;
    QString Fullest;
    double Share = 0;
    QString Verdict;
};

// Settings the machine running the tests may have, which every desktop below sets itself.
const char* const Inherited[] = {"QT_SCALE_FACTOR",
                                 "QT_SCREEN_SCALE_FACTORS",
                                 "QT_FONT_DPI",
                                 "QT_ENABLE_HIGHDPI_SCALING",
                                 "QT_USE_PHYSICAL_DPI",
                                 "QT_QPA_PLATFORMTHEME",
                                 "QT_SCALE_FACTOR_ROUNDING_POLICY",
                                 "XDG_CURRENT_DESKTOP",
                                 "KDE_SESSION_VERSION",
                                 "DESKTOP_SESSION"};

QString Name(const QString& variable) {
    return variable.section(QLatin1Char('='), 0, 0);
}
QString Value(const QString& variable) {
    return variable.section(QLatin1Char('='), 1);
}

} // namespace

Q_DECLARE_METATYPE(Desktop)

class TestDesktops : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fontCheck_data();
    void fontCheck();

private:
    // Starts the probe on the desktop; false (with the reason in `problem`) when it cannot run.
    bool Probe(const Desktop& desktop, Finding& finding, QString& problem);

    // A server that keeps its X resources between the probes, each row setting its own.
    std::unique_ptr<XvfbFixture> x_;
    QString noX_; // why there is no server
    QTemporaryDir config_;
    QString probe_;
};

void TestDesktops::initTestCase() {
    probe_ = QCoreApplication::applicationDirPath() + QStringLiteral("/fontcheck_probe");
    QVERIFY2(QFileInfo(probe_).isExecutable(), qPrintable(probe_));
    QVERIFY(config_.isValid());
    x_ = std::make_unique<XvfbFixture>();
    XvfbFixture::Options options;
    options.screen = QStringLiteral("1280x1024x24");
    options.noReset = true;
    if (!x_->Start(options, &noX_))
        qWarning("no X server for the desktops on X: %s", qPrintable(noX_));
}

void TestDesktops::cleanupTestCase() {
    x_.reset();
}

bool TestDesktops::Probe(const Desktop& desktop, Finding& finding, QString& problem) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : Inherited) environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    if (desktop.On == Platform::X11) {
        if (!x_->Running()) {
            problem = noX_;
            return false;
        }
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), x_->Display());
        const QString resources =
            desktop.XftDpi > 0 ? QStringLiteral("Xft.dpi:\t%1\n").arg(desktop.XftDpi) : QString();
        if (!x_->SetResources(resources)) {
            problem = QStringLiteral("xprop cannot set the X resources");
            return false;
        }
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    if (desktop.InterfaceFont > 0) {
        // The interface font as a KDE desktop keeps it, which Qt reads on X.
        const QString folder = config_.filePath(QString::number(desktop.InterfaceFont));
        QDir().mkpath(folder);
        QFile globals(folder + QStringLiteral("/kdeglobals"));
        if (!globals.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        globals.write(QStringLiteral("[General]\nfont=DejaVu Sans,%1,-1,5,50,0,0,0,0,0\n")
                          .arg(desktop.InterfaceFont)
                          .toUtf8());
        globals.close();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
        environment.insert(QStringLiteral("KDE_SESSION_VERSION"), QStringLiteral("5"));
    }
    for (const QString& variable : desktop.Environment)
        environment.insert(Name(variable), Value(variable));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(probe_, {});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        problem = QStringLiteral("the probe failed: ") +
                  QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    const QString line = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    static const QRegularExpression pattern(QStringLiteral(
        R"re(^ratio=(\S+) fontdpi=(\S+) interface=(\S+) fullest="(.*)" share=(\S+) (pass|warn)$)re"));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch()) {
        problem = QStringLiteral("the probe said: ") + line;
        return false;
    }
    finding.Ratio = match.captured(1).toDouble();
    finding.FontDpi = match.captured(2).toDouble();
    finding.InterfaceFont = match.captured(3).toDouble();
    finding.Fullest = match.captured(4);
    finding.Share = match.captured(5).toDouble();
    finding.Verdict = match.captured(6);
    return true;
}

void TestDesktops::fontCheck_data() {
    QTest::addColumn<Desktop>("desktop");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("fontDpi");
    QTest::addColumn<QString>("verdict");

    // Any display scaling, however the desktop asks for it and whatever its interface font: the
    // layout and the game's fonts grow together.
    const double ratios[] = {1, 1.25, 1.5, 2, 3};
    for (double ratio : ratios) {
        const QString factor = QString::number(ratio);
        QTest::addRow("offscreen, QT_SCALE_FACTOR=%s", qPrintable(factor))
            << Desktop{Platform::Offscreen, {QStringLiteral("QT_SCALE_FACTOR=") + factor}} << ratio
            << 96.0 << "pass";
        for (double points : {9.0, 11.0, 14.0}) {
            QTest::addRow("X, QT_SCALE_FACTOR=%s, %g pt", qPrintable(factor), points)
                << Desktop{Platform::X11, {QStringLiteral("QT_SCALE_FACTOR=") + factor}, 0, points}
                << ratio << 96.0 << "pass";
            QTest::addRow("X, QT_SCREEN_SCALE_FACTORS=%s, %g pt", qPrintable(factor), points)
                << Desktop{Platform::X11,
                           {QStringLiteral("QT_SCREEN_SCALE_FACTORS=") + factor},
                           0,
                           points}
                << ratio << 96.0 << "pass";
            const int dpi = qRound(96 * ratio);
            QTest::addRow("X, Xft.dpi %d, %g pt", dpi, points)
                << Desktop{Platform::X11, {}, dpi, points} << ratio << 96.0 << "pass";
        }
    }
    // Qt turns a font resolution into display scaling too, unless told not to.
    QTest::newRow("offscreen, QT_FONT_DPI=144")
        << Desktop{Platform::Offscreen, {QStringLiteral("QT_FONT_DPI=144")}} << 1.5 << 96.0
        << "pass";

    // Fonts grown against an unscaled layout: the texts spill out of their boxes.
    const QString noScaling = QStringLiteral("QT_ENABLE_HIGHDPI_SCALING=0");
    QTest::newRow("offscreen, QT_FONT_DPI=120, no scaling")
        << Desktop{Platform::Offscreen, {QStringLiteral("QT_FONT_DPI=120"), noScaling}} << 1.0
        << 120.0 << "warn";
    QTest::newRow("offscreen, QT_FONT_DPI=144, no scaling")
        << Desktop{Platform::Offscreen, {QStringLiteral("QT_FONT_DPI=144"), noScaling}} << 1.0
        << 144.0 << "warn";
    QTest::newRow("X, QT_FONT_DPI=144, no scaling, 9 pt")
        << Desktop{Platform::X11, {QStringLiteral("QT_FONT_DPI=144"), noScaling}, 0, 9} << 1.0
        << 144.0 << "warn";
    QTest::newRow("X, Xft.dpi 120, no scaling, 9 pt")
        << Desktop{Platform::X11, {noScaling}, 120, 9} << 1.0 << 120.0 << "warn";
    QTest::newRow("X, Xft.dpi 144, no scaling, 14 pt")
        << Desktop{Platform::X11, {noScaling}, 144, 14} << 1.0 << 144.0 << "warn";
    // Scaled by 2 but with fonts at four times the layout's resolution.
    QTest::newRow("X, Xft.dpi 192, no scaling, QT_SCALE_FACTOR=2")
        << Desktop{Platform::X11, {noScaling, QStringLiteral("QT_SCALE_FACTOR=2")}, 192, 11} << 2.0
        << 192.0 << "warn";
    // Without scaling an unchanged font resolution still fits.
    QTest::newRow("X, Xft.dpi 96, no scaling, 14 pt")
        << Desktop{Platform::X11, {noScaling}, 96, 14} << 1.0 << 96.0 << "pass";
}

void TestDesktops::fontCheck() {
    QFETCH(Desktop, desktop);
    QFETCH(double, ratio);
    QFETCH(double, fontDpi);
    QFETCH(QString, verdict);
    Finding found;
    QString problem;
    if (!Probe(desktop, found, problem)) {
        // Xvfb missing skips; installed and not starting fails.
        if (desktop.On == Platform::X11 && !x_->Running() && x_->ToolMissing())
            QSKIP(qPrintable(problem));
        QFAIL(qPrintable(problem));
    }
    const QString seen = QStringLiteral("ratio %1, font DPI %2, interface %3 pt, fullest \"%4\" %5")
                             .arg(found.Ratio)
                             .arg(found.FontDpi)
                             .arg(found.InterfaceFont)
                             .arg(found.Fullest)
                             .arg(found.Share);
    // The desktop is the one asked for, or the row would test something else.
    QVERIFY2(qFuzzyCompare(found.Ratio, ratio), qPrintable(seen));
    QVERIFY2(qFuzzyCompare(found.FontDpi, fontDpi), qPrintable(seen));
    if (desktop.InterfaceFont > 0)
        QVERIFY2(qFuzzyCompare(found.InterfaceFont, desktop.InterfaceFont), qPrintable(seen));
    QVERIFY2(found.Verdict == verdict, qPrintable(seen));
    QCOMPARE(found.Share <= 1, verdict == QStringLiteral("pass"));
}

QTEST_GUILESS_MAIN(TestDesktops)
#include "tst_fontsize_desktops.moc"

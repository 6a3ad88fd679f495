// SPDX-License-Identifier: GPL-3.0-or-later
// The font check on a desktop whose fonts are set to 144 DPI while the layout stays unscaled
// (high-DPI scaling off): the game's texts no longer fit their boxes. Measured for real.

#include "FontCheckHarness.h"
#include "frmIcon.h"
#include "mdlFontSize.h"

#include <QFontMetricsF>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

class TestLargeFonts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void measureFails();
    void warningTextsFit();
    void startRefusedAfterWarning();

private:
    QTemporaryDir workDir_;
};

void TestLargeFonts::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(workDir_.isValid());
    QVERIFY(QDir::setCurrent(workDir_.path()));
    // Fonts at one and a half times the layout's resolution, the layout at its own.
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 144.0);
}

void TestLargeFonts::measureFails() {
    const std::optional<mdlFontSize::TextFit> fit = mdlFontSize::MeasureFullestBox();
    QVERIFY(fit.has_value());
    QVERIFY2(fit->Share > 1.3, qPrintable(QStringLiteral("%1: %2").arg(fit->Text).arg(fit->Share)));
    QVERIFY(!mdlFontSize::CheckFontSize());
}

void TestLargeFonts::warningTextsFit() {
    // The warning appears exactly on such desktops, so it must read properly here too.
    frmIcon warning;
    warning.show();
    QVERIFY(QTest::qWaitForWindowExposed(&warning));
    const QImage image = warning.grab().toImage();
    // The window's twips at the fonts' resolution, so its texts fit it.
    QCOMPARE(image.devicePixelRatio(), 1.0);
    QCOMPARE(image.size(), QSize(614, 287));
    QCOMPARE(warning.Label4->text(), QStringLiteral("in the QT_FONT_DPI setting"));
    for (const QLabel* label : {warning.Label1, warning.Label2, warning.Label3, warning.Label4}) {
        QCOMPARE(label->font().pointSizeF(), frmIcon::LabelPointSize);
        const QFontMetricsF metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(label->objectName()));
        QVERIFY2(metrics.height() <= label->height(), qPrintable(label->objectName()));
    }
    warning.close();
}

void TestLargeFonts::startRefusedAfterWarning() {
    const QStringList filesBefore = FilesOnDisk();
    WindowShowCounter shows;
    ModalCloser closer(CloseBy::OkButton);

    QVERIFY(!mdlFontSize::PassFontCheck());

    QVERIFY(closer.Sighting.Seen);
    QVERIFY(!closer.Sighting.GaveUp);
    QCOMPARE(closer.Sighting.ClassName, QStringLiteral("frmIcon"));
    QCOMPARE(closer.Sighting.Texts, ExpectedWarningTexts());
    QCOMPARE(shows.Shown, QStringList{QStringLiteral("frmIcon")});
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    QCOMPARE(FilesOnDisk(), filesBefore);
}

QTEST_MAIN(TestLargeFonts)
#include "tst_fontsize_largefonts.moc"

// The font check on a desktop whose text is set to 120 DPI ("large fonts"), measured for real.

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
    // Qt turns a 120-DPI font setting into a scaling of 1.25.
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.25);
}

void TestLargeFonts::measureFails() {
    const std::optional<int> height = mdlFontSize::MeasureSystemFontHeight();
    QVERIFY(height.has_value());
    QVERIFY2(*height > mdlFontSize::LargestSmallFontHeight, qPrintable(QString::number(*height)));
    QVERIFY(!mdlFontSize::CheckFontSize());
}

void TestLargeFonts::warningTextsFit() {
    // The warning appears exactly on such desktops, so it must read properly here too.
    frmIcon warning;
    warning.show();
    QVERIFY(QTest::qWaitForWindowExposed(&warning));
    const QImage image = warning.grab().toImage();
    QCOMPARE(image.devicePixelRatio(), 1.25);
    QCOMPARE(image.size(), QSize(511, 239));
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
    QCOMPARE(closer.Sighting.Texts, ExpectedWarningTexts);
    QCOMPARE(shows.Shown, QStringList{QStringLiteral("frmIcon")});
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    QCOMPARE(FilesOnDisk(), filesBefore);
}

QTEST_MAIN(TestLargeFonts)
#include "tst_fontsize_largefonts.moc"

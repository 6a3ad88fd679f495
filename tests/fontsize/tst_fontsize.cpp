// The font check on an ordinary 96-DPI desktop (offscreen), with measured heights injected, and
// the warning window it shows on large fonts.

#include "FontCheckHarness.h"
#include "frmIcon.h"
#include "mdlFontSize.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using std::optional;
Q_DECLARE_METATYPE(optional<int>)

namespace {

mdlFontSize::FontHeightProvider Height(optional<int> height, int* calls = nullptr) {
    return [height, calls] {
        if (calls) ++*calls;
        return height;
    };
}

// The room a text has inside a control: a label's whole box, a button's inside its bevel.
QRect TextRoom(const QWidget* control) {
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    return control->contentsRect();
}

QString TextOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    return qobject_cast<const QPushButton*>(control)->text();
}

} // namespace

class TestFontSize : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void checkFontSize_data();
    void checkFontSize();
    void ordinaryDesktopPasses();
    void measureFollowsDefaultFont_data();
    void measureFollowsDefaultFont();

    void warningControls_data();
    void warningControls();
    void warningWindow();
    void fittingPointSize_data();
    void fittingPointSize();

    void largeFontsShowWarningAndEnd_data();
    void largeFontsShowWarningAndEnd();
    void smallFontsShowNothing_data();
    void smallFontsShowNothing();

private:
    QTemporaryDir workDir_;
    QFont startFont_;
};

void TestFontSize::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(workDir_.isValid());
    QVERIFY(QDir::setCurrent(workDir_.path()));
    startFont_ = QApplication::font();
}

void TestFontSize::cleanup() {
    QApplication::setFont(startFont_);
}

void TestFontSize::checkFontSize_data() {
    QTest::addColumn<optional<int>>("height");
    QTest::addColumn<bool>("passes");
    QTest::newRow("14 px, the default font at 96 DPI") << optional<int>(14) << true;
    QTest::newRow("16 px, small fonts") << optional<int>(16) << true;
    QTest::newRow("17 px") << optional<int>(17) << false;
    QTest::newRow("20 px, large fonts") << optional<int>(20) << false;
    QTest::newRow("no screen to measure") << optional<int>() << true;
}

void TestFontSize::checkFontSize() {
    QFETCH(optional<int>, height);
    QFETCH(bool, passes);
    int calls = 0;
    QCOMPARE(mdlFontSize::CheckFontSize(Height(height, &calls)), passes);
    QCOMPARE(calls, 1);
}

void TestFontSize::ordinaryDesktopPasses() {
    // Offscreen, like a plain X desktop, is 96 DPI with the default 9 pt font.
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
    const optional<int> height = mdlFontSize::MeasureSystemFontHeight();
    QVERIFY(height.has_value());
    // Unscaled, the measure is the line height Qt lays the default font out with.
    QCOMPARE(*height, QFontMetrics(QApplication::font()).height());
    QVERIFY2(*height <= mdlFontSize::LargestSmallFontHeight, qPrintable(QString::number(*height)));
    QVERIFY(mdlFontSize::CheckFontSize());
}

void TestFontSize::measureFollowsDefaultFont_data() {
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<bool>("passes");
    QTest::newRow("9 pt") << 9.0 << true;
    QTest::newRow("12 pt") << 12.0 << false;
    QTest::newRow("20 pt") << 20.0 << false;
}

void TestFontSize::measureFollowsDefaultFont() {
    QFETCH(qreal, pointSize);
    QFETCH(bool, passes);
    QFont font = QApplication::font();
    font.setPointSizeF(pointSize);
    QApplication::setFont(font);
    const optional<int> height = mdlFontSize::MeasureSystemFontHeight();
    QVERIFY(height.has_value());
    QCOMPARE(*height <= mdlFontSize::LargestSmallFontHeight, passes);
    QCOMPARE(mdlFontSize::CheckFontSize(), passes);
}

void TestFontSize::warningControls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<qreal>("pointSize");
    const QStringList& t = ExpectedWarningTexts;
    QTest::newRow("Label1") << "Label1" << t[0] << QRect(119, 14, 138, 24) << 13.5;
    QTest::newRow("Label2") << "Label2" << t[1] << QRect(23, 46, 355, 24) << 13.5;
    QTest::newRow("Label3") << "Label3" << t[2] << QRect(21, 78, 368, 24) << 13.5;
    QTest::newRow("Label4") << "Label4" << t[3] << QRect(73, 110, 257, 24) << 13.5;
    QTest::newRow("Command1") << "Command1" << t[4] << QRect(162, 152, 81, 25) << 9.75;
}

void TestFontSize::warningControls() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, pixels);
    QFETCH(qreal, pointSize);
    frmIcon warning;
    const QWidget* control = warning.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget(), &warning);
    QCOMPARE(TextOf(control), text);
    QCOMPARE(control->geometry(), pixels);
    // Liberation Sans fits every box at the sizes the window was drawn with.
    QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(control->font().pointSizeF(), pointSize);
    const QFontMetricsF metrics(control->font());
    const QRect room = TextRoom(control);
    QVERIFY2(metrics.horizontalAdvance(text) <= room.width(),
             qPrintable(QStringLiteral("%1 px wide in %2")
                            .arg(metrics.horizontalAdvance(text))
                            .arg(room.width())));
    QVERIFY2(
        metrics.height() <= room.height(),
        qPrintable(QStringLiteral("%1 px high in %2").arg(metrics.height()).arg(room.height())));
}

void TestFontSize::warningWindow() {
    frmIcon warning;
    QCOMPARE(warning.Label3->text().size(), 42);
    QVERIFY(warning.Label3->text().endsWith(QStringLiteral(" \"Small Fonts\"")));
    QCOMPARE(warning.size(), QSize(409, 191));
    QCOMPARE(warning.minimumSize(), warning.maximumSize());
    const Qt::WindowFlags flags = warning.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(warning.Command1->isDefault());

    warning.show();
    QVERIFY(QTest::qWaitForWindowExposed(&warning));
    const QRect screen = warning.screen()->availableGeometry();
    QVERIFY2((warning.frameGeometry().center() - screen.center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("window at %1,%2")
                            .arg(warning.frameGeometry().x())
                            .arg(warning.frameGeometry().y())));

    // White behind and between the texts, dark text on it.
    const QImage image = warning.grab().toImage();
    QCOMPARE(image.size(), QSize(409, 191));
    for (const QPoint& blank : {QPoint(2, 2), QPoint(406, 188), QPoint(10, 140), QPoint(204, 40)})
        QCOMPARE(image.pixel(blank), qRgb(255, 255, 255));
    int dark = 0;
    const QRect title = warning.Label1->geometry();
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x) dark += qGray(image.pixel(x, y)) < 96;
    QVERIFY2(dark > 100, qPrintable(QString::number(dark)));
    warning.close();
}

void TestFontSize::fittingPointSize_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("keepsSize");
    QTest::newRow("Liberation Sans") << "Liberation Sans" << true;
    QTest::newRow("DejaVu Sans, too wide at 13.5 pt") << "DejaVu Sans" << false;
}

void TestFontSize::fittingPointSize() {
    QFETCH(QString, family);
    QFETCH(bool, keepsSize);
    QFont font(family);
    QCOMPARE(QFontInfo(font).family(), family);
    const qreal size = frmIcon::FittingPointSize(font, 13.5, frmIcon::Labels(), 96, 96);
    QCOMPARE(size == 13.5, keepsSize);
    QVERIFY(size >= 6.0);
    auto allFit = [&](qreal points) {
        font.setPointSizeF(points);
        const QFontMetricsF metrics(font);
        for (const frmIcon::Control& label : frmIcon::Labels()) {
            const QRect box(label.Twips.x() / 15, label.Twips.y() / 15, label.Twips.width() / 15,
                            label.Twips.height() / 15);
            if (metrics.horizontalAdvance(label.Text) > box.width()) return false;
            if (metrics.height() > box.height()) return false;
        }
        return true;
    };
    QVERIFY(allFit(size));
    // As large as fits: a quarter point more overflows a box.
    if (!keepsSize) QVERIFY(!allFit(size + 0.25));
}

void TestFontSize::largeFontsShowWarningAndEnd_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<CloseBy>("closeBy");
    QTest::newRow("17 px, closed by OK") << 17 << CloseBy::OkButton;
    QTest::newRow("17 px, closed by the close box") << 17 << CloseBy::CloseBox;
    QTest::newRow("17 px, closed by close()") << 17 << CloseBy::CloseCall;
    QTest::newRow("20 px, closed by Esc") << 20 << CloseBy::EscapeKey;
}

void TestFontSize::largeFontsShowWarningAndEnd() {
    QFETCH(int, height);
    QFETCH(CloseBy, closeBy);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    const QStringList filesBefore = FilesOnDisk();
    WindowShowCounter shows;
    ModalCloser closer(closeBy);

    const bool started = mdlFontSize::PassFontCheck(Height(height));

    const ModalSighting& seen = closer.Sighting;
    QVERIFY(!started);
    QVERIFY(seen.Seen);
    QVERIFY(!seen.GaveUp);
    QCOMPARE(seen.ClassName, QStringLiteral("frmIcon"));
    QCOMPARE(seen.Modality, Qt::ApplicationModal);
    QVERIFY(seen.Visible);
    QCOMPARE(seen.ClientSize, QSize(409, 191));
    QCOMPARE(seen.Texts, ExpectedWarningTexts);
    // The warning is the only window the program ever has.
    QCOMPARE(seen.TopLevels, QStringList{QStringLiteral("frmIcon")});
    QCOMPARE(seen.TopLevelWindows, 1);
    QCOMPARE(shows.Shown, QStringList{QStringLiteral("frmIcon")});
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    QCOMPARE(FilesOnDisk(), filesBefore);
}

void TestFontSize::smallFontsShowNothing_data() {
    QTest::addColumn<optional<int>>("height");
    QTest::newRow("14 px") << optional<int>(14);
    QTest::newRow("16 px") << optional<int>(16);
    QTest::newRow("no screen to measure") << optional<int>();
}

void TestFontSize::smallFontsShowNothing() {
    QFETCH(optional<int>, height);
    const QStringList filesBefore = FilesOnDisk();
    WindowShowCounter shows;
    // Closes anything modal that shows up, so a wrong warning fails here instead of hanging.
    ModalCloser guard(CloseBy::CloseCall);

    QVERIFY(mdlFontSize::PassFontCheck(Height(height)));

    QVERIFY(!guard.Sighting.Seen);
    QVERIFY(shows.Shown.isEmpty());
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    QCOMPARE(FilesOnDisk(), filesBefore);
}

QTEST_MAIN(TestFontSize)
#include "tst_fontsize.moc"

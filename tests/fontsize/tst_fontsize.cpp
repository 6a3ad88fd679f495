// SPDX-License-Identifier: GPL-3.0-or-later
// The font check on an ordinary 96-DPI desktop (offscreen), with measurements injected or taken
// at chosen font resolutions, and the warning window it shows when the texts would not fit.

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
// Lets data columns carry a share that may be missing; an empty optional is the row without a
// screen.
Q_DECLARE_METATYPE(optional<double>)

namespace {

// A measurement that finds the fullest box `share` full, or no display to measure.
mdlFontSize::TextFitProvider Share(optional<double> share, int* calls = nullptr) {
    // Both values are captured by copy, so the provider may outlive this call, but the counter
    // that calls points to must outlive the provider.
    return [share, calls]() -> optional<mdlFontSize::TextFit> {
        // Counted before the empty case returns, so a measurement that finds no display counts
        // too.
        if (calls) ++*calls;
        if (!share) return std::nullopt;
        return mdlFontSize::TextFit{QStringLiteral("some text"), *share};
    };
}

// A surface whose text resolution is `dpi`, as a desktop's font DPI setting makes the screen's.
QImage SurfaceAt(int dpi) {
    QImage surface(1, 1, QImage::Format_RGB32);
    // QImage keeps its resolution in whole dots per metre. 96 DPI gives 96 / 0.0254 = 3779.5,
    // rounded to 3780, which reads back as 96.01 and so as 96 again.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    surface.setDotsPerMeterX(dotsPerMeter);
    surface.setDotsPerMeterY(dotsPerMeter);
    return surface;
}

// The room a text has inside a control: a label's whole box, a button's inside its bevel.
QRect TextRoom(const QWidget* control) {
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        // initFrom copies the widget's general state and rectangle but knows nothing of button
        // texts, so the text is set by hand before the style is asked for the inner rectangle.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    return control->contentsRect();
}

// The control must be a QLabel or a QPushButton, the two kinds the warning window is made of.
QString TextOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    return qobject_cast<const QPushButton*>(control)->text();
}

} // namespace

// Most checks call mdlFontSize with a provider from Share, which fixes the verdict without real
// fonts; others measure the offscreen screen or an image of chosen resolution. The warning tests
// then run the whole modal window, with ModalCloser ending it from inside its event loop and
// WindowShowCounter and FilesOnDisk looking for side effects.
class TestFontSize : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void checkFontSize_data();
    void checkFontSize();
    void ordinaryDesktopPasses();
    void interfaceFontDoesNotCount_data();
    void interfaceFontDoesNotCount();
    void fontResolution_data();
    void fontResolution();
    void settingLine_data();
    void settingLine();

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
    // Becomes the current folder, one of the roots FilesOnDisk walks, so files changed by other
    // programs elsewhere don't disturb the snapshots. It is deleted with the test object.
    QTemporaryDir workDir_;
    // The application font before any test changed it; cleanup puts it back.
    QFont startFont_;
};

void TestFontSize::initTestCase() {
    // Has to come before any snapshot, since it moves the per-user locations that FilesOnDisk asks
    // for away from the player's real ones.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(workDir_.isValid());
    QVERIFY(QDir::setCurrent(workDir_.path()));
    startFont_ = QApplication::font();
}

// Qt Test runs this after every test function and data row, also after a failed one, so a font set
// by interfaceFontDoesNotCount can't leak into the next measurement.
void TestFontSize::cleanup() {
    QApplication::setFont(startFont_);
}

void TestFontSize::checkFontSize_data() {
    QTest::addColumn<optional<double>>("share");
    QTest::addColumn<bool>("passes");
    QTest::newRow("room to spare") << optional<double>(0.8) << true;
    // The limit is inclusive: 1.0 still passes, 1.01 doesn't.
    QTest::newRow("the fullest text fills its box exactly") << optional<double>(1.0) << true;
    QTest::newRow("just spills over") << optional<double>(1.01) << false;
    QTest::newRow("half as large again") << optional<double>(1.5) << false;
    // Without a measurement there is nothing to warn about, so the check passes.
    QTest::newRow("no screen to measure") << optional<double>() << true;
}

void TestFontSize::checkFontSize() {
    QFETCH(optional<double>, share);
    QFETCH(bool, passes);
    int calls = 0;
    QCOMPARE(mdlFontSize::CheckFontSize(Share(share, &calls)), passes);
    // One check takes exactly one measurement, with or without a result.
    QCOMPARE(calls, 1);
}

void TestFontSize::ordinaryDesktopPasses() {
    // Offscreen, like a plain X desktop, is 96 DPI with the default 9 pt font.
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
    // The upper and lower bounds on the share below hold for this resolution only, so another one
    // is reported here first.
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
    const optional<mdlFontSize::TextFit> fit = mdlFontSize::MeasureFullestBox();
    QVERIFY(fit.has_value());
    QVERIFY2(fit->Share <= 1, qPrintable(QStringLiteral("%1: %2").arg(fit->Text).arg(fit->Share)));
    // The layout was drawn tight around these fonts: the fullest box has little room left.
    QVERIFY2(fit->Share > 0.9, qPrintable(QStringLiteral("%1: %2").arg(fit->Text).arg(fit->Share)));
    QVERIFY(mdlFontSize::CheckFontSize());
}

void TestFontSize::interfaceFontDoesNotCount_data() {
    QTest::addColumn<qreal>("pointSize");
    QTest::newRow("9 pt") << 9.0;
    QTest::newRow("11 pt") << 11.0;
    QTest::newRow("14 pt") << 14.0;
    QTest::newRow("20 pt") << 20.0;
}

void TestFontSize::interfaceFontDoesNotCount() {
    // The game draws its texts in its own fonts; the desktop's interface font is not among them.
    QFETCH(qreal, pointSize);
    // Measured with the start font, as cleanup has undone the previous row's change.
    const optional<mdlFontSize::TextFit> before = mdlFontSize::MeasureFullestBox();
    QVERIFY(before.has_value());
    QFont font = QApplication::font();
    font.setPointSizeF(pointSize);
    QApplication::setFont(font);
    const optional<mdlFontSize::TextFit> after = mdlFontSize::MeasureFullestBox();
    QVERIFY(after.has_value());
    // The text is compared as well as the share, so a different box that happens to be equally
    // full would be noticed.
    QCOMPARE(after->Text, before->Text);
    QCOMPARE(after->Share, before->Share);
    QVERIFY(mdlFontSize::CheckFontSize());
}

void TestFontSize::fontResolution_data() {
    // Fonts at a resolution above the layout's 96 pixels to the inch, with the layout unscaled.
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("passes");
    QTest::newRow("96 DPI") << 96 << true;
    // Already too much: a box 0.9 full at 96 DPI grows by 108 / 96 = 1.125 to about 1.01, just
    // past its edge.
    QTest::newRow("108 DPI") << 108 << false;
    QTest::newRow("120 DPI") << 120 << false;
    QTest::newRow("144 DPI") << 144 << false;
    QTest::newRow("192 DPI") << 192 << false;
}

void TestFontSize::fontResolution() {
    QFETCH(int, dpi);
    QFETCH(bool, passes);
    const QImage surface = SurfaceAt(dpi);
    // Makes sure the rounding to dots per metre gave back the DPI asked for, before anything is
    // measured with it.
    QCOMPARE(surface.logicalDpiY(), dpi);
    const optional<mdlFontSize::TextFit> fit = mdlFontSize::MeasureFullestBox(&surface);
    QVERIFY(fit.has_value());
    QVERIFY2((fit->Share <= 1) == passes,
             qPrintable(QStringLiteral("%1: %2").arg(fit->Text).arg(fit->Share)));
    // Hands over the measurement already taken, so the verdict is tested on the very share checked
    // above.
    QCOMPARE(mdlFontSize::CheckFontSize([&] { return fit; }), passes);
    // The measure grows with the resolution, never past it.
    const QImage standard = SurfaceAt(96);
    const optional<mdlFontSize::TextFit> base = mdlFontSize::MeasureFullestBox(&standard);
    // Text widths don't scale exactly with resolution, hence a tenth of leeway either way. At 144
    // DPI the factor is 1.5, so a base share of 0.95 allows about 1.28 to 1.57.
    QVERIFY(fit->Share >= base->Share * (dpi / 96.0) * 0.9);
    QVERIFY(fit->Share <= base->Share * (dpi / 96.0) * 1.1);
}

void TestFontSize::settingLine_data() {
    QTest::addColumn<QString>("fontDpi");
    QTest::addColumn<QString>("line");
    QTest::newRow("the desktop's resolution") << QString() << "in the font DPI setting (Xft.dpi)";
    QTest::newRow("Qt's resolution set") << "144"
                                         << "in the QT_FONT_DPI setting";
}

void TestFontSize::settingLine() {
    QFETCH(QString, fontDpi);
    QFETCH(QString, line);
    // Starts empty instead of from the system's variables, so a QT_FONT_DPI set on the test
    // machine has no influence.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
    // Inserted only when the row has a value, so the first row tests a variable that is absent,
    // not one that is empty.
    if (!fontDpi.isEmpty()) environment.insert(QStringLiteral("QT_FONT_DPI"), fontDpi);
    QCOMPARE(frmIcon::SettingLine(environment), line);
}

void TestFontSize::warningControls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<qreal>("pointSize");
    // The fourth text comes from SettingLine for the current environment, so its row follows the
    // machine the test runs on.
    const QStringList t = ExpectedWarningTexts();
    // At 96 DPI 13.5 pt is 13.5 * 96 / 72 = 18 pixels, and the button's 9.75 pt is 13 pixels.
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
    // Geometry is relative to the parent, so the expected pixels are window coordinates only for a
    // direct child.
    QCOMPARE(control->parentWidget(), &warning);
    QCOMPARE(TextOf(control), text);
    QCOMPARE(control->geometry(), pixels);
    // Liberation Sans fits every box at the sizes the window was drawn with.
    QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(control->font().pointSizeF(), pointSize);
    const QFontMetricsF metrics(control->font());
    // For the button this is less than its geometry, since the bevel takes its part.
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
    // The count fixes the exact wording, with each quotation mark as one plain character.
    QCOMPARE(warning.Label3->text().size(), 42);
    QVERIFY(warning.Label3->text().endsWith(QStringLiteral(" \"Small Fonts\"")));
    QCOMPARE(warning.size(), QSize(409, 191));
    // Equal limits mean the player can't resize the window, so the fixed pixel layout always
    // applies.
    QCOMPARE(warning.minimumSize(), warning.maximumSize());
    const Qt::WindowFlags flags = warning.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // As the default button it also answers the Enter key.
    QVERIFY(warning.Command1->isDefault());

    warning.show();
    // The frame's position is read next and is settled only once the window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&warning));
    const QRect screen = warning.screen()->availableGeometry();
    // Two pixels of slack absorb the rounding when odd and even sizes are halved.
    QVERIFY2((warning.frameGeometry().center() - screen.center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("window at %1,%2")
                            .arg(warning.frameGeometry().x())
                            .arg(warning.frameGeometry().y())));

    // White behind and between the texts, dark text on it.
    const QImage image = warning.grab().toImage();
    // Holds at a device pixel ratio of 1, where widget coordinates can be used directly as image
    // pixels below.
    QCOMPARE(image.size(), QSize(409, 191));
    // These points lie clear of every control: two corners, the area left of the button, and y =
    // 40 in the gap between Label1, which ends at 37, and Label2, which starts at 46.
    for (const QPoint& blank : {QPoint(2, 2), QPoint(406, 188), QPoint(10, 140), QPoint(204, 40)})
        QCOMPARE(image.pixel(blank), qRgb(255, 255, 255));
    // Adds one for each pixel of the title darker than grey 96; an undrawn title would leave the
    // count at 0.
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
    // Qt silently substitutes a missing font, and the row would then judge another family, so the
    // resolved name is checked first.
    QCOMPARE(QFontInfo(font).family(), family);
    const qreal size = frmIcon::FittingPointSize(font, 13.5, frmIcon::Labels(), 96, 96);
    // Exact comparison is meant: a font that fits must get the wanted size back untouched.
    QCOMPARE(size == 13.5, keepsSize);
    QVERIFY(size >= 6.0);
    // Sets the size on the shared font and measures all labels again, as the window must use one
    // size for the four of them. A single text too wide or too high is enough to fail.
    auto allFit = [&](qreal points) {
        font.setPointSizeF(points);
        const QFontMetricsF metrics(font);
        for (const frmIcon::Control& label : frmIcon::Labels()) {
            // There are 1440 twips to the inch, so at 96 DPI 15 twips make one pixel.
            const QRect box(label.Twips.x() / 15, label.Twips.y() / 15, label.Twips.width() / 15,
                            label.Twips.height() / 15);
            if (metrics.horizontalAdvance(label.Text) > box.width()) return false;
            if (metrics.height() > box.height()) return false;
        }
        return true;
    };
    // The size found must hold for every label. The check for a larger size applies only to a
    // shrunken font, as one that kept 13.5 may well have room left.
    QVERIFY(allFit(size));
    // As large as fits: a quarter point more overflows a box.
    if (!keepsSize) QVERIFY(!allFit(size + 0.25));
}

void TestFontSize::largeFontsShowWarningAndEnd_data() {
    QTest::addColumn<double>("share");
    QTest::addColumn<CloseBy>("closeBy");
    QTest::newRow("just spilling over, closed by OK") << 1.01 << CloseBy::OkButton;
    QTest::newRow("just spilling over, closed by the close box") << 1.01 << CloseBy::CloseBox;
    QTest::newRow("just spilling over, closed by close()") << 1.01 << CloseBy::CloseCall;
    QTest::newRow("half as large again, closed by Esc") << 1.5 << CloseBy::EscapeKey;
}

void TestFontSize::largeFontsShowWarningAndEnd() {
    QFETCH(double, share);
    QFETCH(CloseBy, closeBy);
    // A window left over from an earlier test would spoil the lists of top-level widgets compared
    // below.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    // Taken before the check starts, so that anything it writes shows up as a difference at the
    // end.
    const QStringList filesBefore = FilesOnDisk();
    WindowShowCounter shows;
    // Must exist before the check is called: that call blocks in the warning's own event loop, and
    // only this object's timer, firing inside it, can close the window.
    ModalCloser closer(closeBy);

    const bool started = mdlFontSize::PassFontCheck(Share(share));

    const ModalSighting& seen = closer.Sighting;
    // False tells the caller not to go on, whichever way the player closed the warning.
    QVERIFY(!started);
    QVERIFY(seen.Seen);
    // GaveUp is also set when the chosen way of closing left the window visible, so this checks
    // that way of closing too.
    QVERIFY(!seen.GaveUp);
    QCOMPARE(seen.ClassName, QStringLiteral("frmIcon"));
    QCOMPARE(seen.Modality, Qt::ApplicationModal);
    QVERIFY(seen.Visible);
    QCOMPARE(seen.ClientSize, QSize(409, 191));
    QCOMPARE(seen.Texts, ExpectedWarningTexts());
    // The warning is the only window the program ever has.
    QCOMPARE(seen.TopLevels, QStringList{QStringLiteral("frmIcon")});
    // Counts windows at the QWindow level, which would include ones that belong to no widget.
    QCOMPARE(seen.TopLevelWindows, 1);
    // One entry per show event, so showing the warning twice would fail as well.
    QCOMPARE(shows.Shown, QStringList{QStringLiteral("frmIcon")});
    // Hidden widgets are listed too, so the warning must have been destroyed, not just closed.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    QCOMPARE(FilesOnDisk(), filesBefore);
}

void TestFontSize::smallFontsShowNothing_data() {
    QTest::addColumn<optional<double>>("share");
    QTest::newRow("room to spare") << optional<double>(0.8);
    QTest::newRow("exactly full") << optional<double>(1.0);
    // A missing measurement must let the program start, without any window.
    QTest::newRow("no screen to measure") << optional<double>();
}

void TestFontSize::smallFontsShowNothing() {
    QFETCH(optional<double>, share);
    const QStringList filesBefore = FilesOnDisk();
    WindowShowCounter shows;
    // Closes anything modal that shows up, so a wrong warning fails here instead of hanging.
    ModalCloser guard(CloseBy::CloseCall);

    // If no window comes up, the guard's timer needs no turn of the event loop and the call simply
    // returns true.
    QVERIFY(mdlFontSize::PassFontCheck(Share(share)));

    QVERIFY(!guard.Sighting.Seen);
    // The guard sees modal windows only; this catches the others.
    QVERIFY(shows.Shown.isEmpty());
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    QCOMPARE(FilesOnDisk(), filesBefore);
}

// Creates a full QApplication, which the widgets, fonts and screen queries above need.
QTEST_MAIN(TestFontSize)
#include "tst_fontsize.moc"

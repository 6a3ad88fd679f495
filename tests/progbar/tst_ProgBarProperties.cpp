// SPDX-License-Identifier: GPL-3.0-or-later
// The bar's properties: ranges and their arithmetic, validation, the caption flags, and the
// notifications and paints a host sees.

#include "BarProbe.h"
#include "ProgBar.h"

#include <QtTest>

#include <limits>
#include <memory>

namespace {
// The ends of the int range, used to build spans and steps that overflow 32 bits.
constexpr int IntMin = std::numeric_limits<int>::min();
constexpr int IntMax = std::numeric_limits<int>::max();

// The four linked numbers of a bar, compared as one so that a setter that moves the wrong one is
// caught. It can also hold states the setters do not produce, such as a Max below Min.
struct RangeState {
    int min, max, value, percent;
    bool operator==(const RangeState&) const = default;
};

RangeState StateOf(const ProgBar& bar) {
    return {bar.Min(), bar.Max(), bar.Value(), bar.Percent()};
}

// QCOMPARE finds this overload through the type's own namespace and prints both states when they
// differ. The text must be newly allocated, as QTest::toString does, because the test framework
// frees it.
char* toString(const RangeState& s) {
    return QTest::toString(QStringLiteral("min %1 max %2 value %3 percent %4")
                               .arg(s.min)
                               .arg(s.max)
                               .arg(s.value)
                               .arg(s.percent));
}

// A bar whose range comes from a store, as only a loaded bar can hold an unchecked one.
void LoadRange(ProgBar& bar, int min, int max, int value, int percent) {
    // The four values go in with a single load because setters would adjust them on the way: with
    // Min at 5, SetMax(5) stores 6. Keys left out here read as defaults, so the call also resets
    // the bar's other settings.
    PropertyBag bag;
    bag.Set("Min", min);
    bag.Set("Max", max);
    bag.Set("Value", value);
    // The share is held in 8 bits, so a test can load 0 to 255, well past the 100 that SetPercent
    // allows.
    bag.Set("Percent", QVariant::fromValue(static_cast<std::uint8_t>(percent)));
    bar.ReadProperties(bag);
}
} // namespace

// Lets RangeState travel through the test data columns. The macro has to stand at global scope,
// hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(RangeState)

class TestProgBarProperties : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgBar> bar;

private slots:
    // Runs before each data row, so a row starts from a new bar with default settings. The window
    // must be exposed because a hidden widget does not paint, and the order tests count on seeing
    // paints.
    void init() {
        bar = std::make_unique<ProgBar>();
        bar->resize(60, 20);
        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar.get()));
    }
    // Runs after the test function has returned, so a probe local to a test is gone before the bar
    // it was built on.
    void cleanup() { bar.reset(); }

    // Setting Value keeps the range and moves the share; the share is the floor of
    // (value - min) / (max - min) * 100 in double precision, which drops 29, 57 and 58 by one.
    void valueSetsPercent_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("storedValue");
        QTest::addColumn<int>("percent");
        QTest::newRow("above max clamps") << 0 << 100 << 150 << 100 << 100;
        QTest::newRow("below min clamps") << 0 << 100 << -5 << 0 << 0;
        // 29 / 100 * 100 comes to 28.999999999999996 in double precision, and the floor makes that
        // 28. Rounding instead of flooring would break this row and the next two.
        QTest::newRow("29") << 0 << 100 << 29 << 29 << 28;
        QTest::newRow("57") << 0 << 100 << 57 << 57 << 56;
        QTest::newRow("58") << 0 << 100 << 58 << 58 << 57;
        QTest::newRow("30") << 0 << 100 << 30 << 30 << 30;
        // (50 - -50) / (150 - -50) is 100 / 200, so the share is 50 and equals Value only by
        // coincidence.
        QTest::newRow("offset range") << -50 << 150 << 50 << 50 << 50;
        QTest::newRow("below negative min") << -50 << -10 << -90 << -50 << 0;
        // The span is exactly the largest int. Half of it, rounded down to 1073741823, lies just
        // under 50 percent and floors to 49.
        QTest::newRow("widest range that fits") << 0 << IntMax << IntMax / 2 << IntMax / 2 << 49;
    }
    void valueSetsPercent() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, storedValue);
        QFETCH(int, percent);
        // Starts at Min with a share of 0, through a load, so that Min and Max arrive unadjusted.
        LoadRange(*bar, min, max, min, 0);
        QVERIFY(bar->SetValue(value));
        QCOMPARE(bar->Value(), storedValue);
        QCOMPARE(int(bar->Percent()), percent);
        QCOMPARE(bar->Min(), min);
        QCOMPARE(bar->Max(), max);
    }

    // Over the default range every share maps to itself except the three that the double
    // arithmetic lands just below a whole number, in both directions.
    void shareArithmeticOverDefaultRange() {
        for (int v = 0; v <= 100; ++v) {
            const int expected = (v == 29 || v == 57 || v == 58) ? v - 1 : v;
            QVERIFY(bar->SetValue(v));
            QCOMPARE(int(bar->Percent()), expected);
            QVERIFY(bar->SetPercent(static_cast<std::uint8_t>(v)));
            QCOMPARE(bar->Value(), expected);
            // The share reads back as it was set and is not worked out again from Value. After
            // SetPercent(29) Value is 28, yet Percent stays 29.
            QCOMPARE(int(bar->Percent()), v);
        }
    }

    // Setting Percent, Min or Max keeps the share and moves Value.
    void rangeSettersKeepShare_data() {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<int>("arg");
        QTest::addColumn<int>("startPercent");
        QTest::addColumn<RangeState>("expected");
        // 200 still fits the 8-bit argument, so it reaches the setter unchanged and is clamped
        // there to 100.
        QTest::newRow("Percent 200 clamps to max")
            << "Percent" << 200 << 10 << RangeState{0, 100, 100, 100};
        QTest::newRow("Percent 29") << "Percent" << 29 << 0 << RangeState{0, 100, 28, 29};
        // The new range is 0 to 1. Half of that span floors to 0, so Value stays at Min.
        QTest::newRow("Max := Min stores Min + 1") << "Max" << 0 << 50 << RangeState{0, 1, 0, 50};
        QTest::newRow("Max below Min stores Min + 1")
            << "Max" << -7 << 100 << RangeState{0, 1, 1, 100};
        // Min becomes 99, and half of the span of 1 floors to 0, which leaves Value at 99 while
        // the share stays 50.
        QTest::newRow("Min := Max stores Max - 1")
            << "Min" << 100 << 50 << RangeState{99, 100, 99, 50};
        QTest::newRow("Min above Max stores Max - 1")
            << "Min" << 500 << 100 << RangeState{99, 100, 100, 100};
        QTest::newRow("Max 200 at half") << "Max" << 200 << 50 << RangeState{0, 200, 100, 50};
        QTest::newRow("Min 50 at half") << "Min" << 50 << 50 << RangeState{50, 100, 75, 50};
        // The span grows to 200. 29 percent of it falls just below 58 and floors to 57, and -100 +
        // 57 is -43.
        QTest::newRow("Min negative at 29")
            << "Min" << -100 << 29 << RangeState{-100, 100, -43, 29};
    }
    void rangeSettersKeepShare() {
        QFETCH(QString, setter);
        QFETCH(int, arg);
        QFETCH(int, startPercent);
        QFETCH(RangeState, expected);
        // Sets the share that the setter under test must keep. In the Percent rows it is simply
        // the value to be replaced.
        QVERIFY(bar->SetPercent(static_cast<std::uint8_t>(startPercent)));
        QVERIFY(ApplySetter(*bar, setter, arg));
        QCOMPARE(StateOf(*bar), expected);
    }

    // Range arithmetic that does not fit in 32 bits, or an empty range loaded from a store, is
    // refused as a whole: nothing is stored, painted or notified.
    void unrepresentableRangeRefused_data() {
        QTest::addColumn<RangeState>("loaded");
        QTest::addColumn<QString>("setter");
        QTest::addColumn<int>("arg");
        // The span would be 100 + 2147483648, which is beyond the largest int.
        QTest::newRow("Min far below Max") << RangeState{0, 100, 0, 0} << "Min" << IntMin;
        QTest::newRow("Max far above Min") << RangeState{-10, 0, 0, 0} << "Max" << IntMax;
        // The loaded span is 4000000000. Value and Percent both depend on it, so their setters
        // refuse even though 5 and 20 are ordinary arguments.
        QTest::newRow("Value over a too wide range")
            << RangeState{-2000000000, 2000000000, 0, 50} << "Value" << 5;
        QTest::newRow("Percent over a too wide range")
            << RangeState{-2000000000, 2000000000, 0, 50} << "Percent" << 20;
        // Max is already the smallest int. Min 5 lies above it and would have to be replaced by
        // Max - 1, which does not exist in 32 bits.
        QTest::newRow("Min when Max - 1 overflows") << RangeState{0, IntMin, 0, 0} << "Min" << 5;
        QTest::newRow("Max when Min + 1 overflows") << RangeState{IntMax, 0, 0, 0} << "Max" << 3;
        // The new span of 2000000000 fits, but 255 percent of it is 5100000000, which Value cannot
        // hold.
        QTest::newRow("loaded share too large for the new Value")
            << RangeState{0, 1000, 0, 255} << "Max" << 2000000000;
        // Max - Min is the divisor of the share and is 0 here, so no share can be worked out.
        QTest::newRow("Value over an empty range") << RangeState{5, 5, 5, 40} << "Value" << 7;
    }
    void unrepresentableRangeRefused() {
        QFETCH(RangeState, loaded);
        QFETCH(QString, setter);
        QFETCH(int, arg);
        LoadRange(*bar, loaded.min, loaded.max, loaded.value, loaded.percent);
        // The probe is attached after the load, so its log covers just the refused call.
        BarProbe probe(*bar);
        QVERIFY(!ApplySetter(*bar, setter, arg));
        // Comparing the whole state catches a setter that stores its own number before it finds
        // that the rest does not fit.
        QCOMPARE(StateOf(*bar), loaded);
        QCOMPARE(probe.log, QStringList());
    }

    // An empty range loaded from a store is mended by either range setter.
    void loadedEmptyRangeMendedBySetters() {
        LoadRange(*bar, 5, 5, 5, 40);
        // Max equal to Min is stored as Min + 1, giving 5 to 6. The loaded share of 40 is kept,
        // and 40 percent of 1 floors to 0, so Value stays 5.
        QVERIFY(bar->SetMax(5));
        QCOMPARE(StateOf(*bar), (RangeState{5, 6, 5, 40}));
        QVERIFY(bar->SetValue(6));
        QCOMPARE(StateOf(*bar), (RangeState{5, 6, 6, 100}));
    }

    void outOfRangeSettingsReplaced_data() {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<int>("arg");
        QTest::addColumn<int>("stored");
        // BarStyle and FillDirection fall back to their defaults, 1 and 3, on either side of their
        // range. BorderStyle goes to the nearer end instead: 7 becomes 1 and -3 becomes 0.
        QTest::newRow("BarStyle 5") << "BarStyle" << 5 << 1;
        QTest::newRow("BarStyle -1") << "BarStyle" << -1 << 1;
        QTest::newRow("BarStyle 0") << "BarStyle" << 0 << 0;
        QTest::newRow("FillDirection 4") << "FillDirection" << 4 << 3;
        QTest::newRow("FillDirection -1") << "FillDirection" << -1 << 3;
        QTest::newRow("FillDirection 0") << "FillDirection" << 0 << 0;
        QTest::newRow("FillDirection 2") << "FillDirection" << 2 << 2;
        QTest::newRow("BorderStyle 7") << "BorderStyle" << 7 << 1;
        QTest::newRow("BorderStyle -3") << "BorderStyle" << -3 << 0;
        QTest::newRow("BorderStyle 0") << "BorderStyle" << 0 << 0;
    }
    void outOfRangeSettingsReplaced() {
        QFETCH(QString, setter);
        QFETCH(int, arg);
        QFETCH(int, stored);
        // Start from the other end so that a setter that ignores its argument shows.
        ApplySetter(*bar, setter, stored == 0 ? 1 : 0);
        ApplySetter(*bar, setter, arg);
        const int got = setter == "BarStyle"        ? bar->BarStyle()
                        : setter == "FillDirection" ? bar->FillDirection()
                                                    : bar->BorderStyle();
        QCOMPARE(got, stored);
    }

    // The border belongs to the surface: it changes the area the bar paints in.
    void borderShrinksInnerArea() {
        bar->SetBorderStyle(1);
        // The border takes one pixel on each side, so 60 by 20 becomes 58 by 18.
        QCOMPARE(bar->InnerSize(), QSize(58, 18));
        bar->SetBorderStyle(0);
        QCOMPARE(bar->InnerSize(), QSize(60, 20));
    }

    // The caption colour is the widget's own foreground colour.
    void fontColourIsForeground() {
        bar->SetFontColour(0x00332211);
        QCOMPARE(bar->FontColour(), ProgBar::Colour{0x00332211});
        // The lowest byte, 0x11, is red and the third, 0x33, is blue, so the colour must be
        // unpacked in that order for the palette.
        QCOMPARE(bar->palette().color(bar->foregroundRole()), QColor(0x11, 0x22, 0x33));
    }

    void showValueAndShowPercentExclude_data() {
        QTest::addColumn<bool>("showValue");
        QTest::addColumn<bool>("showPercent");
        QTest::addColumn<QString>("setter");
        QTest::addColumn<bool>("arg");
        QTest::addColumn<bool>("expectValue");
        QTest::addColumn<bool>("expectPercent");
        QTest::newRow("ShowPercent on clears ShowValue")
            << true << false << "ShowPercent" << true << false << true;
        // With both flags on from a store, switching one off must not touch the other. The
        // exclusion applies when a flag is switched on.
        QTest::newRow("ShowPercent off leaves ShowValue")
            << true << true << "ShowPercent" << false << true << false;
        QTest::newRow("ShowValue on clears ShowPercent")
            << false << true << "ShowValue" << true << true << false;
        QTest::newRow("ShowValue off leaves ShowPercent")
            << true << true << "ShowValue" << false << false << true;
        QTest::newRow("ShowMessage combines")
            << false << true << "ShowMessage" << true << false << true;
    }
    void showValueAndShowPercentExclude() {
        QFETCH(bool, showValue);
        QFETCH(bool, showPercent);
        QFETCH(QString, setter);
        QFETCH(bool, arg);
        QFETCH(bool, expectValue);
        QFETCH(bool, expectPercent);
        // Both on at once only comes from a store.
        PropertyBag bag;
        bag.Set("ShowValue", showValue);
        bag.Set("ShowPercent", showPercent);
        bar->ReadProperties(bag);
        ApplySetter(*bar, setter, arg);
        QCOMPARE(bar->ShowValue(), expectValue);
        QCOMPARE(bar->ShowPercent(), expectPercent);
    }

    // Each setter notifies at once, a notification about a property it changed on the side
    // where that change is made; the bar is painted with the next frame, once.
    void notificationsAtOncePaintWithTheFrame_data() {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<QVariant>("arg");
        QTest::addColumn<QStringList>("notified");
        QTest::addColumn<bool>("painted");
        const auto row = [](const char* name, const QVariant& arg, const QStringList& log,
                            bool painted = true) {
            QTest::newRow(name) << QString::fromLatin1(name) << arg << log << painted;
        };
        row("WaitForSound", true, {"WaitForSound"}, false);
        row("BarStyle", 0, {"BarStyle"});
        row("VerticalText", true, {"VerticalText"});
        row("FontColour", 0x00FF00u, {"FontColour"});
        row("BorderStyle", 0, {"BorderStyle"});
        row("BarStartColour", 0x123456u, {"BarStartColour"});
        row("BarEndColour", 0x123456u, {"BarEndColour"});
        row("BackColour", 0x123456u, {"BackColour"});
        row("Value", 30, {"Value", "Percent"});
        row("Min", 10, {"Min", "Value"});
        row("ShowValue", true, {"ShowPercent", "ShowValue"});
        row("ShowPercent", true, {"ShowValue", "ShowPercent"});
        row("ShowMessage", true, {"ShowMessage"});
        row("Percent", 40, {"Percent", "Value"});
        row("Message", QStringLiteral("hello"), {"Message"});
        row("Max", 50, {"Max", "Value"});
        row("FillDirection", 0, {"FillDirection"});
        QTest::newRow("ShowValue off")
            << "ShowValue" << QVariant(false) << QStringList{"ShowValue"} << true;
        QTest::newRow("ShowPercent off")
            << "ShowPercent" << QVariant(false) << QStringList{"ShowPercent"} << true;
        // The bar shows 0 already: nothing to paint.
        QTest::newRow("unchanged value still notifies")
            << "Value" << QVariant(0) << QStringList{"Value", "Percent"} << false;
    }
    void notificationsAtOncePaintWithTheFrame() {
        QFETCH(QString, setter);
        QFETCH(QVariant, arg);
        QFETCH(QStringList, notified);
        QFETCH(bool, painted);
        QCoreApplication::processEvents(); // the first paint, of the bar as shown
        BarProbe probe(*bar);
        QVERIFY(ApplySetter(*bar, setter, arg));
        QCOMPARE(probe.log, notified);
        QCoreApplication::processEvents();
        QCOMPARE(probe.log, notified + (painted ? QStringList{"paint"} : QStringList{}));
    }

    // Ticks between two frames make one paint, of the last value.
    void changesBetweenFramesMakeOnePaint() {
        BarProbe probe(*bar);
        for (int value : {10, 20, 30}) QVERIFY(bar->SetValue(value));
        QCoreApplication::processEvents();
        QCOMPARE(probe.log.count(QStringLiteral("paint")), 1);
        QCOMPARE(probe.log.back(), QStringLiteral("paint"));
        QCOMPARE(bar->Value(), 30);
    }

    // A value is painted again only where the bar does not show it yet: after settings loaded
    // from a store (which do not paint), or when a paint is still to come.
    void sameValuePaintsOnlyWhereNotShown_data() {
        QTest::addColumn<QString>("between");
        QTest::addColumn<bool>("painted");
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("settings loaded") << "load" << true;
        QTest::newRow("settings loaded, then a strip repainted") << "load strip" << true;
        QTest::newRow("colour changed") << "colour" << true;
        QTest::newRow("placed anew") << "init" << true;
    }
    void sameValuePaintsOnlyWhereNotShown() {
        QFETCH(QString, between);
        QFETCH(bool, painted);
        // Placing the bar anew brings the value back to 0, so that row shows 0 from the start.
        const int value = between == QLatin1String("init") ? 0 : 40;
        bar->SetBackColour(0x0000FF);
        QVERIFY(bar->SetValue(value));
        QCoreApplication::processEvents();
        BarProbe probe(*bar);
        if (between.startsWith(QLatin1String("load"))) {
            PropertyBag bag;
            bag.Set("BackColour", QVariant::fromValue(ProgBar::Colour{0x00FF00}));
            bag.Set("Value", value);
            bag.Set("Percent", QVariant::fromValue(static_cast<std::uint8_t>(value)));
            bar->ReadProperties(bag);
            // As when a window that covered a corner of the bar moves away.
            if (between.endsWith(QLatin1String("strip"))) {
                bar->repaint(QRect(0, 0, 2, 2));
                probe.log.clear();
            }
        } else if (between == QLatin1String("colour")) {
            bar->SetBackColour(0x00FF00);
        } else if (between == QLatin1String("init")) {
            bar->InitProperties();
        }
        QVERIFY(bar->SetValue(value));
        QCoreApplication::processEvents();
        QCOMPARE(probe.log.count(QStringLiteral("paint")), painted ? 1 : 0);
    }

    // While the event thread waits (the board is covered square by square, each square
    // repainted at once), a square's repaint shows the bar's change too.
    void aRepaintElsewhereInTheWindowPaintsTheBar() {
        QWidget window;
        window.resize(100, 40);
        auto* inWindow = new ProgBar(&window);
        inWindow->setGeometry(0, 0, 60, 20);
        auto* square = new QWidget(&window);
        square->setGeometry(70, 0, 20, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        BarProbe probe(*inWindow);
        QVERIFY(inWindow->SetValue(50));
        square->repaint();
        QCOMPARE(probe.log, (QStringList{"Value", "Percent", "paint"}));
    }

    // Loading and placing set state only; the host paints when it shows the bar.
    void lifeCycleDoesNotPaintOrNotify() {
        // One probe spans loading, placing and saving, so a single paint or notification from one
        // of these calls fails the check.
        BarProbe probe(*bar);
        bar->ReadProperties(ProgBar::TimeBarSettings());
        bar->InitProperties();
        PropertyBag out;
        bar->WriteProperties(out);
        QCOMPARE(probe.log, QStringList());
    }
};

// The generated main runs the slots with an application object in place, and the moc include has
// to follow the class it describes.
QTEST_MAIN(TestProgBarProperties)
#include "tst_ProgBarProperties.moc"

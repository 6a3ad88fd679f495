// SPDX-License-Identifier: GPL-3.0-or-later
// Placing, loading and saving a bar: the defaults, the keys of the store, their order, and
// settings that come back exactly as they were saved, checked or not.

#include "BarProbe.h"
#include "ProgBar.h"

#include <QtTest>

namespace {
// Compared name for name with the bag's ReadLog, so a key read twice, skipped or moved fails the
// test. The names keep the capitals the bar uses, because the log records them as asked for and
// not in the lower case of the stored keys.
const QStringList ReadOrder{"BackColour",   "BarStartColour", "BarEndColour", "FillDirection",
                            "Max",          "Message",        "Min",          "Percent",
                            "ShowMessage",  "ShowPercent",    "ShowValue",    "Value",
                            "VerticalText", "BorderStyle",    "FontColour",   "SoundToPlay",
                            "PlaySound",    "BarStyle",       "WaitForSound"};
// Holds the same 19 names as ReadOrder, but BorderStyle and FontColour move: they are read after
// VerticalText, yet written before FillDirection and before Max. A new setting has to be added to
// both lists and to EverySettingChanged.
const QStringList WriteOrder{"BackColour",    "BarStartColour", "BarEndColour", "BorderStyle",
                             "FillDirection", "FontColour",     "Max",          "Message",
                             "Min",           "Percent",        "ShowMessage",  "ShowPercent",
                             "ShowValue",     "Value",          "VerticalText", "SoundToPlay",
                             "PlaySound",     "BarStyle",       "WaitForSound"};

// A store with every setting away from its default.
PropertyBag EverySettingChanged() {
    // No value here may equal its default, since a save drops defaults and roundTrip would then
    // find a key missing. That is why BorderStyle and BarStyle are 0 (default 1) and FillDirection
    // is 2 (default 3).
    PropertyBag bag;
    bag.Set("BackColour", QVariant::fromValue(ProgBar::Colour{0x010203}));
    bag.Set("BarStartColour", QVariant::fromValue(ProgBar::Colour{0x040506}));
    bag.Set("BarEndColour", QVariant::fromValue(ProgBar::Colour{0x070809}));
    bag.Set("FillDirection", 2);
    bag.Set("Max", 500);
    bag.Set("Message", QStringLiteral("Zeit"));
    // The numbers deliberately disagree: 77 between -20 and 500 is 97 of 520, about 19%, while
    // Percent says 42. A load that worked out one from the other would change the store that
    // roundTrip compares.
    bag.Set("Min", -20);
    bag.Set("Percent", QVariant::fromValue(std::uint8_t{42}));
    bag.Set("ShowMessage", true);
    bag.Set("ShowPercent", true);
    bag.Set("ShowValue", true);
    bag.Set("Value", 77);
    bag.Set("VerticalText", true);
    bag.Set("BorderStyle", QVariant::fromValue(std::int16_t{0}));
    bag.Set("FontColour", QVariant::fromValue(ProgBar::Colour{0x0A0B0C}));
    bag.Set("SoundToPlay", QStringLiteral("tick.wav"));
    bag.Set("PlaySound", true);
    bag.Set("BarStyle", 0);
    bag.Set("WaitForSound", true);
    return bag;
}

// Brings a list of names into the form Keys() returns: lower case and sorted. Lowering comes
// before sorting, and the list is taken by value, so the shared order lists stay as they are.
QStringList Lowered(QStringList names) {
    for (QString& n : names) n = n.toLower();
    names.sort();
    return names;
}
} // namespace

// Each test builds its own bars and bags and shares only the constant lists above, so the tests do
// not depend on the order they run in.
class TestProgBarPersistence : public QObject {
    Q_OBJECT

private slots:
    void placedBarHasDefaults() {
        ProgBar bar;
        QCOMPARE(bar.FillDirection(), 3);
        QCOMPARE(bar.Min(), 0);
        QCOMPARE(bar.Max(), 100);
        QCOMPARE(bar.Value(), 0);
        QCOMPARE(int(bar.Percent()), 0);
        QCOMPARE(bar.Message(), QString());
        QVERIFY(!bar.ShowMessage() && !bar.ShowPercent() && !bar.ShowValue());
        QCOMPARE(bar.BorderStyle(), 1);
        QCOMPARE(bar.BackColour(), ProgBar::Colour{0xFFFFFF});
        QCOMPARE(bar.BarStartColour(), ProgBar::Colour{0x0000FF});
        QCOMPARE(bar.BarEndColour(), ProgBar::Colour{0});
        QCOMPARE(bar.FontColour(), ProgBar::Colour{0xFF0000});
        // Colours hold red in the lowest byte and blue in the third, so the default font colour
        // 0xFF0000 is blue. The widget's palette has to agree with the stored value.
        QCOMPARE(bar.palette().color(bar.foregroundRole()), QColor(Qt::blue));
        QVERIFY(!bar.VerticalText());
        QCOMPARE(bar.BarStyle(), 1);
        QVERIFY(!bar.WaitForSound());
        // Depth and band count are settled at the first paint, and this bar is never painted, so
        // both are still 0.
        QCOMPARE(bar.ColourDepth(), 0);
        QCOMPARE(int(bar.BandCount()), 0);
    }

    // A bar saved as placed leaves the store empty, having offered every key in order.
    void defaultsLeftOutOfStore() {
        ProgBar bar;
        PropertyBag bag;
        bar.WriteProperties(bag);
        // Keys() lists what the bag holds, while WriteLog() lists every name offered to it,
        // including those dropped for being at their default.
        QCOMPARE(bag.Keys(), QStringList());
        QCOMPARE(bag.WriteLog(), WriteOrder);
    }

    // Setting a value back to its default removes it from the store on the next save.
    void savingDefaultAgainRemovesKey() {
        ProgBar bar;
        PropertyBag bag;
        bar.SetBackColour(0x123456);
        bar.WriteProperties(bag);
        QCOMPARE(bag.Keys(), QStringList{"backcolour"});
        bar.SetBackColour(0xFFFFFF);
        // The second save must go into the same bag: a fresh one would be empty whether or not
        // saving a default removes an older entry.
        bar.WriteProperties(bag);
        QCOMPARE(bag.Keys(), QStringList());
    }

    void everyKeyStoredInLowerCaseInWriteOrder() {
        ProgBar bar;
        bar.ReadProperties(EverySettingChanged());
        PropertyBag bag;
        bar.WriteProperties(bag);
        QCOMPARE(bag.Keys(), Lowered(WriteOrder));
        QCOMPARE(bag.WriteLog(), WriteOrder);
    }

    void readsEveryKeyInOrder() {
        ProgBar bar;
        // The bag is a named object because its log is read after the load; reading is recorded
        // even though the bag is const.
        const PropertyBag bag = EverySettingChanged();
        bar.ReadProperties(bag);
        QCOMPARE(bag.ReadLog(), ReadOrder);
    }

    // Whatever a bar held before, a key missing from the store reads as its default.
    void missingKeysReadAsDefaults() {
        ProgBar loaded;
        // Every setting is moved off its default first. A load that skipped missing keys would
        // leave these values in place, and they would turn up as keys in the save below.
        loaded.ReadProperties(EverySettingChanged());
        loaded.ReadProperties(PropertyBag());
        PropertyBag bag;
        loaded.WriteProperties(bag);
        QCOMPARE(bag.Keys(), QStringList());
        QCOMPARE(loaded.FontColour(), ProgBar::Colour{0xFF0000});
        QCOMPARE(loaded.BorderStyle(), 1);
    }

    void keysReadWithoutRegardToCase_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("lower") << "barendcolour";
        QTest::newRow("as named") << "BarEndColour";
        QTest::newRow("upper") << "BARENDCOLOUR";
        QTest::newRow("mixed") << "bArEnDcOlOuR";
    }
    void keysReadWithoutRegardToCase() {
        QFETCH(QString, key);
        PropertyBag bag;
        bag.Set(key, QVariant::fromValue(ProgBar::Colour{0x00ABCDEF}));
        // The key is lowered when it is set, so all four spellings end up as the same entry before
        // the bar looks it up.
        QCOMPARE(bag.Keys(), QStringList{"barendcolour"});
        ProgBar bar;
        bar.ReadProperties(bag);
        QCOMPARE(bar.BarEndColour(), ProgBar::Colour{0x00ABCDEF});
    }

    // Saved, loaded into a fresh bar and saved again, every setting survives, including the
    // sound settings that nothing else reads.
    void roundTrip() {
        const PropertyBag original = EverySettingChanged();
        ProgBar first;
        first.ReadProperties(original);
        PropertyBag saved;
        first.WriteProperties(saved);
        // The key lists are compared first because QCOMPARE reports where they differ, while
        // QVERIFY on the whole bags only says that they do.
        QCOMPARE(saved.Keys(), original.Keys());
        QVERIFY(saved == original);

        ProgBar second;
        second.ReadProperties(saved);
        PropertyBag savedAgain;
        second.WriteProperties(savedAgain);
        QVERIFY(savedAgain == saved);
        QCOMPARE(second.Message(), QStringLiteral("Zeit"));
        QCOMPARE(second.Min(), -20);
        QCOMPARE(second.Value(), 77);
        QCOMPARE(int(second.Percent()), 42);
        QCOMPARE(second.FontColour(), ProgBar::Colour{0x0A0B0C});
        // 0x0A0B0C has red 0x0C in its low byte, then green 0x0B and blue 0x0A, hence the reversed
        // order for QColor. Loading must update the palette as well as the stored number.
        QCOMPARE(second.palette().color(second.foregroundRole()), QColor(0x0C, 0x0B, 0x0A));
        QCOMPARE(second.BorderStyle(), 0);
        QVERIFY(second.WaitForSound());
    }

    // Settings set through the setters save as the values the setters stored.
    void settersThenSave() {
        ProgBar bar;
        bar.SetBorderStyle(0);
        bar.SetMax(200);
        // SetPercent also sets Value from the range in force, so Max is set first: 50% of 0 to 200
        // is 100. This is why "value" is among the saved keys although SetValue is not called.
        bar.SetPercent(50);
        bar.SetShowPercent(true);
        PropertyBag bag;
        bar.WriteProperties(bag);
        QCOMPARE(bag.Keys(),
                 (QStringList{"borderstyle", "max", "percent", "showpercent", "value"}));
        QCOMPARE(bag.Stored("Max").toInt(), 200);
        QCOMPARE(bag.Stored("Value").toInt(), 100);
        QCOMPARE(bag.Stored("Percent").toInt(), 50);
        QCOMPARE(bag.Stored("BorderStyle").toInt(), 0);
    }

    // A store is taken as it stands: nothing is clamped, nothing excluded, nothing derived,
    // and nothing is painted or notified.
    void loadedValuesNotValidated_data() {
        // Each row stores a single setting that differs from its default. The save must then hold
        // exactly that key; a second key would mean the load had derived or corrected another
        // setting.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("BarStyle 5") << "BarStyle" << QVariant(5);
        QTest::newRow("FillDirection 9") << "FillDirection" << QVariant(9);
        QTest::newRow("FillDirection -2") << "FillDirection" << QVariant(-2);
        QTest::newRow("Percent 150") << "Percent" << QVariant::fromValue(std::uint8_t{150});
        QTest::newRow("Max below Min") << "Max" << QVariant(-5);
        QTest::newRow("Value beyond Max") << "Value" << QVariant(1000);
        QTest::newRow("BorderStyle 4") << "BorderStyle" << QVariant::fromValue(std::int16_t{4});
    }
    void loadedValuesNotValidated() {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        ProgBar bar;
        bar.resize(40, 10);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // The probe is attached only once the window is exposed, so that the paints of showing it
        // do not enter the log, which has to stay empty through the load.
        BarProbe probe(bar);
        PropertyBag bag;
        bag.Set(key, stored);
        bar.ReadProperties(bag);
        PropertyBag saved;
        bar.WriteProperties(saved);
        QCOMPARE(saved.Keys(), QStringList{key.toLower()});
        // Both sides are compared as int, so rows stored as 8-bit or 16-bit values are checked by
        // number alone.
        QCOMPARE(saved.Stored(key).toInt(), stored.toInt());
        QCOMPARE(probe.log, QStringList());
    }

    void loadedCaptionFlagsBothOn() {
        PropertyBag bag;
        bag.Set("ShowPercent", true);
        bag.Set("ShowValue", true);
        ProgBar bar;
        bar.ReadProperties(bag);
        // Loading one flag does not switch the other off. With both on, CaptionText shows the
        // percentage.
        QVERIFY(bar.ShowPercent());
        QVERIFY(bar.ShowValue());
    }

    // The main window's time bar: its layout stores six settings and leaves the rest to the
    // defaults; a bar set up the same way by hand saves exactly that store.
    void timeBarSettings() {
        // Direction 1 fills from the top and style 0 paints in bands; with equal start and end
        // colours the bands show as one flat colour.
        const PropertyBag settings = ProgBar::TimeBarSettings();
        QCOMPARE(settings.Keys(), (QStringList{"backcolour", "barendcolour", "barstartcolour",
                                               "barstyle", "borderstyle", "filldirection"}));
        ProgBar bar;
        bar.ReadProperties(settings);
        QCOMPARE(bar.BackColour(), ProgBar::Colour{0x404040});
        QCOMPARE(bar.BarStartColour(), ProgBar::Colour{0xE0E0E0});
        QCOMPARE(bar.BarEndColour(), ProgBar::Colour{0xE0E0E0});
        QCOMPARE(bar.BorderStyle(), 0);
        QCOMPARE(bar.FillDirection(), 1);
        QCOMPARE(bar.BarStyle(), 0);
        QCOMPARE(bar.Min(), 0);
        QCOMPARE(bar.Max(), 100);
        QCOMPARE(bar.Value(), 0);
        QCOMPARE(bar.CaptionText(), QString());

        // Only the six stored settings are touched here. Setting Value or Percent to anything but
        // its default would add a key, and the bags would no longer be equal.
        ProgBar byHand;
        byHand.SetBackColour(0x404040);
        byHand.SetBarStartColour(0xE0E0E0);
        byHand.SetBarEndColour(0xE0E0E0);
        byHand.SetBorderStyle(0);
        byHand.SetFillDirection(1);
        byHand.SetBarStyle(0);
        PropertyBag saved;
        byHand.WriteProperties(saved);
        QVERIFY(saved == settings);
        QCOMPARE(ProgBar::TimeBarSize(), QSize(13, 263));
    }
};

// Supplies main with the application object that must exist before a widget is built. The moc file
// is included after the class because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(TestProgBarPersistence)
#include "tst_ProgBarPersistence.moc"

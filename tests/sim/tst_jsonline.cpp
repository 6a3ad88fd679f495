// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's JSON writer against Qt's: every string it writes must come out byte for byte
// as Qt's writer gives it, since the expected outputs were written by Qt's.

#include "JsonLine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

namespace {

QByteArray QtJsonString(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

class TestJsonLine : public QObject {
    Q_OBJECT

private slots:
    // Each UTF-16 unit alone: ASCII, control characters, every other plane-0 character and the
    // surrogates, which alone are no character at all.
    void everyUnitAloneIsWrittenAsQtWritesIt() {
        for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
            const QString text{QChar(char16_t(unit))};
            const QByteArray expected = QtJsonString(text);
            if (JsonString(text) != expected) {
                QFAIL(qPrintable(QStringLiteral("U+%1: %2 instead of %3")
                                     .arg(uint(unit), 4, 16, QLatin1Char('0'))
                                     .arg(QString::fromLatin1(JsonString(text).toHex(' ')),
                                          QString::fromLatin1(expected.toHex(' ')))));
            }
        }
    }

    void surrogatesAndMixedTexts_data() {
        QTest::addColumn<QString>("text");
        const auto units = [](std::initializer_list<char16_t> list) {
            QString text;
            for (char16_t u : list) text += QChar(u);
            return text;
        };
        QTest::newRow("empty") << QString();
        QTest::newRow("pair") << units({0xD83C, 0xDFB2});
        QTest::newRow("largest pair") << units({0xDBFF, 0xDFFF});
        QTest::newRow("high then high then low") << units({0xD800, 0xD800, 0xDC00});
        QTest::newRow("low then high") << units({0xDC00, 0xD800});
        QTest::newRow("high at the end") << units({'a', 0xD800});
        QTest::newRow("high then ASCII") << units({0xD800, 'a', 0xDC00});
        QTest::newRow("name with quotes and tabs")
            << QStringLiteral("Zo\u00eb \"P.\"\t\\ \U0001F3B2 \r\n\u202e\u0000end");
        QTest::newRow("dump") << QStringLiteral("ArrDemo(0) = 0\r\nArrDemo(1) = 12\r\n");
    }
    void surrogatesAndMixedTexts() {
        QFETCH(QString, text);
        QCOMPARE(JsonString(text), QtJsonString(text));
    }

    // Random texts of any units, surrogates and control characters among them, appended to a
    // line that already holds something.
    void randomTextsAppendAsQtWritesThem() {
        QRandomGenerator random(23);
        for (int round = 0; round < 2000; ++round) {
            QString text;
            const int length = int(random.bounded(40));
            for (int i = 0; i < length; ++i) {
                const quint32 pick = random.bounded(4);
                const char16_t unit = pick == 0   ? char16_t(random.bounded(0x80))
                                      : pick == 1 ? char16_t(0xD800 + random.bounded(0x800))
                                                  : char16_t(random.bounded(0x10000));
                text += QChar(unit);
            }
            QByteArray line = "{\"cmd\":";
            AppendJsonString(line, text);
            QCOMPARE(line, "{\"cmd\":" + QtJsonString(text));
        }
    }

    // Keys stay in the order they were added, and the line is what Qt reads back.
    void keysKeepTheirOrder() {
        JsonLine line;
        line.Key("z").Number(-3).Key("a").Bool(true).Key("m").String(QStringLiteral("\"x\""));
        line.Key("raw").Raw("[1,2]");
        const QByteArray text = line.Close();
        QCOMPARE(text, QByteArray("{\"z\":-3,\"a\":true,\"m\":\"\\\"x\\\"\",\"raw\":[1,2]}"));
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(text, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(object.value(QStringLiteral("m")).toString(), QStringLiteral("\"x\""));
    }
};

QTEST_MAIN(TestJsonLine)
#include "tst_jsonline.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: sound on unless the player turned it off, kept beside the high-score table
// and written as the table's store is written. What stands at the file's place decides: nothing
// or a file of ours is replaced; a damaged file, or one whose sound value is not one of ours, is
// set aside whole before the new one takes its place; a link (and what it leads to) or a folder
// is left as it is and the choice is not stored; a disk that cannot take the new file leaves the
// old one.

#include "TestFolders.h"
#include "UserSettings.h"
#include "mdlRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray Settings(const char* sound) {
    return QByteArray("{\"HKEY_CURRENT_USER\": {\"Settings\": {\"Sound\": ") + sound + "}}}";
}

// The files the folder holds that a change set aside.
QStringList SetAside(const QDir& folder) {
    return folder.entryList({QStringLiteral("settings.json.damaged-*")}, QDir::Files);
}

} // namespace

class UserSettingsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString file_;

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        std::signal(SIGXFSZ, SIG_IGN); // a write beyond the file-size limit fails instead
    }

    void init() {
        QVERIFY(dir_.isValid());
        // A fresh folder for each case: the table's store in it, the settings beside it.
        const QString folder = dir_.filePath(QString::fromLatin1(QTest::currentDataTag()) +
                                             QString::fromLatin1(QTest::currentTestFunction()));
        QVERIFY(QDir().mkpath(folder));
        mdlRegistry::SetStoreFile(folder + QStringLiteral("/registry.json"));
        file_ = UserSettings::File();
    }
    void cleanup() { mdlRegistry::SetStoreFile({}); }

    void livesBesideTheTable() {
        QCOMPARE(QFileInfo(file_).dir(), QFileInfo(mdlRegistry::StoreFile()).dir());
        QCOMPARE(QFileInfo(file_).fileName(), QStringLiteral("settings.json"));
        mdlRegistry::SetStoreFile({});
        QVERIFY(UserSettings::File().startsWith(
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
    }

    void soundIsOnUntilTurnedOff() {
        QVERIFY(UserSettings::SoundOn());
        QVERIFY(!QFile::exists(file_));
        QVERIFY(UserSettings::SetSoundOn(false));
        QVERIFY(!UserSettings::SoundOn());
        QVERIFY(UserSettings::SetSoundOn(true));
        QVERIFY(UserSettings::SoundOn());
        QVERIFY(UserSettings::SetSoundOn(false));
        QVERIFY(!UserSettings::SoundOn());
        // The table is not touched by a setting.
        QVERIFY(!QFile::exists(mdlRegistry::StoreFile()));
        QVERIFY(SetAside(QFileInfo(file_).dir()).isEmpty());
    }

    // A file that is not ours to read whole reads as sound on, and the next change keeps it
    // aside byte for byte.
    void damagedOrForeignFilesAreSetAside_data() {
        QTest::addColumn<QByteArray>("old");
        QTest::newRow("truncated") << Settings("\"off\"").left(30);
        QTest::newRow("garbage") << QByteArray("\x00\xff\x13 not json", 13);
        QTest::newRow("another layout") << QByteArray("{\"HKEY_CURRENT_USER\": [1, 2]}");
        QTest::newRow("a number for the sound") << Settings("0");
        QTest::newRow("a word not ours") << Settings("\"loud\"");
    }
    void damagedOrForeignFilesAreSetAside() {
        QFETCH(QByteArray, old);
        QVERIFY(WriteBytes(file_, old));
        QVERIFY(UserSettings::SoundOn());
        QVERIFY(UserSettings::SetSoundOn(false));
        QVERIFY(!UserSettings::SoundOn());
        const QDir folder = QFileInfo(file_).dir();
        const QStringList aside = SetAside(folder);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(ReadBytes(folder.filePath(aside.first())), old);
    }

    void aFileOfOursIsNotSetAside() {
        QVERIFY(WriteBytes(file_, Settings("\"off\"")));
        QVERIFY(!UserSettings::SoundOn());
        QVERIFY(UserSettings::SetSoundOn(true));
        QVERIFY(UserSettings::SoundOn());
        QVERIFY(SetAside(QFileInfo(file_).dir()).isEmpty());
    }

    // A link to settings that say "off" is not followed: sound stays on, and neither the link
    // nor what it leads to changes.
    void whatIsNotOursIsLeftAlone_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("link") << QStringLiteral("link");
        QTest::newRow("dangling link") << QStringLiteral("dangling");
        QTest::newRow("folder") << QStringLiteral("folder");
    }
    void whatIsNotOursIsLeftAlone() {
        QFETCH(QString, what);
        const QString target = QFileInfo(file_).dir().filePath(QStringLiteral("elsewhere.json"));
        const QByteArray theirs = Settings("\"off\"");
        if (what == QLatin1String("link")) {
            QVERIFY(WriteBytes(target, theirs));
            QVERIFY(QFile::link(target, file_));
        } else if (what == QLatin1String("dangling")) {
            QVERIFY(QFile::link(target, file_));
        } else {
            QVERIFY(QDir().mkpath(file_));
        }
        QVERIFY(UserSettings::SoundOn());
        QVERIFY(!UserSettings::SetSoundOn(false));
        QVERIFY(UserSettings::SoundOn());
        const QFileInfo place(file_);
        if (what == QLatin1String("folder")) {
            QVERIFY(place.isDir() && !place.isSymLink());
        } else {
            QVERIFY(place.isSymLink());
            QCOMPARE(place.symLinkTarget(), target);
        }
        if (what == QLatin1String("link")) QCOMPARE(ReadBytes(target), theirs);
        if (what == QLatin1String("dangling")) QVERIFY(!QFile::exists(target));
        QVERIFY(SetAside(place.dir()).isEmpty());
    }

    // The rewrite keeps members it does not know, which makes it longer than the limit.
    void aFullDiskLeavesTheOldFile() {
        const QByteArray old =
            Settings("\"on\"").chopped(1) + ", \"Kept\": \"" + QByteArray(400, 'k') + "\"}";
        QVERIFY(WriteBytes(file_, old));
        {
            const TestFolders::FileSizeLimit limit(256);
            QVERIFY(limit.Ok());
            QVERIFY(!UserSettings::SetSoundOn(false));
        }
        QCOMPARE(ReadBytes(file_), old);
        QVERIFY(UserSettings::SoundOn());
        const QStringList left =
            QFileInfo(file_).dir().entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(left, QStringList{QStringLiteral("settings.json")});
        QVERIFY(UserSettings::SetSoundOn(false));
        QVERIFY(!UserSettings::SoundOn());
    }
};

QTEST_GUILESS_MAIN(UserSettingsTest)
#include "tst_UserSettings.moc"

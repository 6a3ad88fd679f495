// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own folders by the XDG base directory rules: an absolute XDG_CONFIG_HOME or
// XDG_DATA_HOME is taken, a relative one ignored; without a usable HOME the account's home
// from the password database serves. Paths are only computed here, never written to.

#include "UserEnvironment.h"
#include "UserFolders.h"

#include <QtTest>

#include <pwd.h>
#include <unistd.h>

using Variables = QMap<QByteArray, QString>;
// The alias is needed here: the macro takes a single argument, and the comma in QMap<QByteArray,
// QString> would split it in two. Declared, the map can sit in a test data column and come back
// through QFETCH.
Q_DECLARE_METATYPE(Variables)

namespace {

// Looks up the real user ID in the password database, so HOME has no say in the result. No entry
// gives an empty string, which initTestCase refuses.
QString AccountHome() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_dir) : QString();
}

} // namespace

// Qt's test mode stays on for the whole class, yet the data rows expect folders worked out from
// their own variables while a UserEnvironment object is alive. The last test creates none and
// expects Qt's test folders.
class UserFoldersTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        // With an empty home "~/.config" would turn into "/.config", and the fallback rows would
        // check the wrong path.
        QVERIFY(!AccountHome().isEmpty());
    }

    void followTheXdgRules_data() {
        QTest::addColumn<Variables>("variables");
        QTest::addColumn<QString>("config"); // "~" stands for the account's home
        QTest::addColumn<QString>("data");

        QTest::newRow("HOME only") << Variables{{"HOME", "/home/ann"}} << "/home/ann/.config"
                                   << "/home/ann/.local/share";
        // The slash ending "/var/data/" must be gone from the result.
        QTest::newRow("absolute XDG folders") << Variables{{"HOME", "/home/ann"},
                                                           {"XDG_CONFIG_HOME", "/cfg"},
                                                           {"XDG_DATA_HOME", "/var/data/"}}
                                              << "/cfg"
                                              << "/var/data";
        QTest::newRow("relative XDG folders are ignored")
            << Variables{{"HOME", "/home/ann"},
                         {"XDG_CONFIG_HOME", "relcfg"},
                         {"XDG_DATA_HOME", "./reldata"}}
            << "/home/ann/.config"
            << "/home/ann/.local/share";
        QTest::newRow("HOME unset") << Variables{} << "~/.config"
                                    << "~/.local/share";
        // Each variable is judged by itself: the absolute one is taken while the relative one
        // falls back.
        QTest::newRow("HOME unset, XDG folders set")
            << Variables{{"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "reldata"}} << "/cfg"
            << "~/.local/share";
        // A relative HOME counts as none at all, so "ann/.config" would be wrong.
        QTest::newRow("HOME relative") << Variables{{"HOME", "ann"}} << "~/.config"
                                       << "~/.local/share";
        // Joining must not double the slash: "/.config", not "//.config".
        QTest::newRow("HOME the root folder") << Variables{{"HOME", "/"}} << "/.config"
                                              << "/.local/share";
    }
    void followTheXdgRules() {
        QFETCH(Variables, variables);
        QFETCH(QString, config);
        QFETCH(QString, data);
        // An account living in "/" gets an empty replacement, so "~/.config" becomes "/.config"
        // and not "//.config".
        const QString home = AccountHome() == "/" ? QString() : AccountHome();
        config.replace('~', home);
        data.replace('~', home);

        // Must stay a named local: the calls below take no arguments, so the variables reach them
        // only through this object while it lives.
        const UserEnvironment environment(variables);
        QCOMPARE(UserFolders::Config(), config);
        QCOMPARE(UserFolders::Data(), data);
    }

    // Under QStandardPaths' test mode the test folders serve, whatever the environment says.
    void testModeGivesTheTestFolders() {
        QCOMPARE(UserFolders::Config(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        QCOMPARE(UserFolders::Data(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        // The comparisons above would also hold with test mode off; the folder name shows that it
        // is really on.
        QVERIFY(UserFolders::Config().contains(".qttest"));
    }
};

QTEST_GUILESS_MAIN(UserFoldersTest)
#include "tst_userfolders.moc"

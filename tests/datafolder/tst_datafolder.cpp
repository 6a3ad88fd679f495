// SPDX-License-Identifier: GPL-3.0-or-later
// The game reads its data beside the program when it lies there, else from the installed data
// folder, found from the program's own folder wherever the install put both.

#include "DataFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class DataFolderTest : public QObject {
    Q_OBJECT

private slots:
    void find_data();
    void find();
};

void DataFolderTest::find_data() {
    QTest::addColumn<QStringList>("folders"); // made in the program's folder
    QTest::addColumn<QStringList>("files");   // made in the program's folder
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("expected"); // under the scratch folder; "/…" is absolute

    const QString relative = QStringLiteral("../share/games/quatrelo");
    const QString fromPrefix = QStringLiteral("share/games/quatrelo");
    QTest::newRow("the build's stage")
        << QStringList{"Art", "Res", "wav"} << QStringList{} << relative << "games";
    QTest::newRow("only the sound beside it")
        << QStringList{"wav"} << QStringList{} << relative << "games";
    QTest::newRow("nothing beside it") << QStringList{} << QStringList{} << relative << fromPrefix;
    QTest::newRow("a file named Art is no folder")
        << QStringList{} << QStringList{"Art"} << relative << fromPrefix;
    QTest::newRow("other folders beside it")
        << QStringList{"share", "lib"} << QStringList{} << relative << fromPrefix;
    QTest::newRow("an absolute data folder")
        << QStringList{} << QStringList{} << "/opt/quatrelo/data"
        << "/opt/quatrelo/data";
}

void DataFolderTest::find() {
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);
    QFETCH(QString, installed);
    QFETCH(QString, expected);

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    QDir root(scratch.path());
    QVERIFY(root.mkpath(QStringLiteral("games")));
    const QString program = root.filePath(QStringLiteral("games"));
    for (const QString& folder : folders) QVERIFY(QDir(program).mkpath(folder));
    for (const QString& name : files) {
        QFile file(QDir(program).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString want = expected.startsWith(QLatin1Char('/')) ? expected : root.filePath(expected);
    QCOMPARE(DataFolder::Find(program, installed), want);
    // A program folder named with a trailing slash finds the same.
    QCOMPARE(DataFolder::Find(program + QLatin1Char('/'), installed), want);
    if (!expected.startsWith(QLatin1Char('/')) && expected != QLatin1String("games"))
        QCOMPARE(DataFolder::Installed(program), want);
}

QTEST_GUILESS_MAIN(DataFolderTest)
#include "tst_datafolder.moc"

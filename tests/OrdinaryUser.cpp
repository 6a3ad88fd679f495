// SPDX-License-Identifier: GPL-3.0-or-later
#include "OrdinaryUser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Lets a test started as root repeat its current case as the user nobody. RunCurrentCase fills a
// temporary folder with a copy of the test program, a home and a runtime folder, gives them to
// nobody, starts the copy through setpriv with this one case selected, and judges the child by its
// exit and its printed log. IsRoot is false in the child, so a case that asks it first takes its
// ordinary path there. The checks are QtTest macros: a failed one returns from RunCurrentCase, not
// from the test function that called it.
bool OrdinaryUser::IsRoot() {
    return ::geteuid() == 0;
}

void OrdinaryUser::RunCurrentCase() {
    const passwd* nobody = ::getpwnam("nobody");
    QVERIFY2(nobody, "there is no user nobody to run the case as");
    const uid_t user = nobody->pw_uid;
    const gid_t group = nobody->pw_gid;

    // The program runs from a copy in a folder of the child's own: the build folder may lie
    // where nobody cannot reach (under /root, say).
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString home = scratch.filePath("home");
    const QString runtime = scratch.filePath("runtime");
    const QString program =
        scratch.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QVERIFY(QDir().mkpath(home) && QDir().mkpath(runtime));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    // QTemporaryDir opens its folder to the owner alone, so the folder must change hands too, or
    // the child could not reach anything inside.
    for (const QString& path : {scratch.path(), home, runtime, program})
        QVERIFY2(::chown(QFile::encodeName(path).constData(), user, group) == 0, qPrintable(path));

    // QtTest selects a case by function, or by function:row when it has data: modes with the row
    // readonly becomes modes:readonly.
    QString testCase = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag()) testCase += ':' + QString::fromLatin1(QTest::currentDataTag());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_RUNTIME_DIR", runtime);
    // LeakSanitizer ends a program whose suppressions file it cannot read, and that file lies in
    // the source tree: the child reads a copy of its own.
    static const QRegularExpression suppressions("(^|:)suppressions=([^:]*)");
    QString leakOptions = environment.value("LSAN_OPTIONS");
    // The option must begin the string or follow a colon, so print_suppressions=0 does not match.
    // In verbosity=1:suppressions=/a/b.supp the path starts at offset 25, and that stretch alone
    // is replaced.
    if (const QRegularExpressionMatch found = suppressions.match(leakOptions); found.hasMatch()) {
        const QString copy = scratch.filePath("lsan.supp");
        QVERIFY(QFile::copy(found.captured(2), copy));
        QVERIFY(::chown(QFile::encodeName(copy).constData(), user, group) == 0);
        leakOptions.replace(found.capturedStart(2), found.capturedLength(2), copy);
        environment.insert("LSAN_OPTIONS", leakOptions);
    }
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Without --clear-groups the child would keep root's supplementary groups, and a group's
    // permissions could still let it in.
    child.start("setpriv", {"--reuid=" + QString::number(user), "--regid=" + QString::number(group),
                            "--clear-groups", "--", program, testCase});
    QVERIFY2(child.waitForStarted(), qPrintable("setpriv: " + child.errorString()));
    QVERIFY2(child.waitForFinished(60000), "the case did not end within a minute as nobody");
    const QString output = QString::fromLocal8Bit(child.readAll());
    qInfo("%s as the user nobody:\n%s", qPrintable(testCase), qPrintable(output));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    // The case itself passed, and it was not skipped there either.
    const QString name =
        QTest::currentDataTag()
            ? QStringLiteral("::%1(%2)").arg(QTest::currentTestFunction(), QTest::currentDataTag())
            : QStringLiteral("::%1()").arg(QTest::currentTestFunction());
    // Exit code 0 does not prove a pass, since QtTest ends with 0 after a skip too. The name is
    // escaped because its parentheses would otherwise act as pattern syntax.
    QVERIFY2(output.contains(
                 QRegularExpression("^PASS   : \\S+" + QRegularExpression::escape(name) + "$",
                                    QRegularExpression::MultilineOption)),
             "the case did not pass as nobody");
    QVERIFY2(!output.contains("\nSKIP   : "), "a case was skipped as nobody");
}

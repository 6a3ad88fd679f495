// SPDX-License-Identifier: GPL-3.0-or-later
// Writes to a store from a process of its own.
//
//   highscores_writer table <store> <first generation>
//     Writes the twelve values of the high-score table over and over, each pass with the next
//     generation number as the data, in the order names, dates, scores, rows 0 to 3. Prints
//     "started" once the first value is stored, then runs until killed.
//   highscores_writer race <store> <writer> <writes> <names>
//     Waits for a line on standard input, then writes its counter 1, 2, ... to the values
//     "<writer>-0" .. "<writer>-<names - 1>" of key "Software\Qua\Race" in turn. After every
//     write it checks that none of its own values went back to an older count, which would mean
//     that another writer's update replaced the file with a stale copy. Exits 1 on such a loss.
//   highscores_writer enter <store> <first> <step> <count>
//     Waits for a line on standard input, then enters the scores first, first + step, ... into
//     the high-score table, <count> of them (0: until killed), each with the name "N<score>"
//     and the date "D<score>", its digits grouped in turn by ",", ".", " " and "'" as labels
//     of different locales show them. Prints "entered" once the first entry is stored.
//   highscores_writer start <store>
//     What the program does to the store when it starts: the default table when none exists.
//   highscores_writer hold <store>
//     Takes the store's lock as a writer does, prints "locked" and keeps it until killed.

#include "HighScores.h"
#include "mdlRegistry.h"

#include <QLockFile>
#include <QString>
#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

using mdlRegistry::GetRegString;
using mdlRegistry::HKEY_CURRENT_USER;
using mdlRegistry::SaveRegString;

namespace {

int Table(long long generation) {
    const QString keys[] = {HighScores::NameKey, HighScores::DateKey, HighScores::ScoreKey};
    bool announced = false;
    for (;; ++generation) {
        for (const QString& key : keys) {
            for (int row = 0; row < HighScores::RowCount; ++row) {
                SaveRegString(HKEY_CURRENT_USER, key, QString::number(row),
                              QString::number(generation));
                if (!announced) {
                    std::puts("started");
                    std::fflush(stdout);
                    announced = true;
                }
            }
        }
    }
}

int Race(const QString& writer, int writes, int names) {
    const QString key = QStringLiteral("Software\\Qua\\Race");
    std::string go;
    std::getline(std::cin, go);
    std::vector<int> last(names, 0);
    for (int count = 1; count <= writes; ++count) {
        const int slot = count % names;
        SaveRegString(HKEY_CURRENT_USER, key, writer + '-' + QString::number(slot),
                      QString::number(count));
        last[slot] = count;
        for (int n = 0; n < names; ++n) {
            const QString name = writer + '-' + QString::number(n);
            const int seen = GetRegString(HKEY_CURRENT_USER, key, name, "0").toInt();
            if (seen < last[n]) {
                std::printf("lost: %s holds %d after writing %d\n", qPrintable(name), seen,
                            last[n]);
                return 1;
            }
        }
    }
    return 0;
}

QString Grouped(long long score) {
    static const char separators[] = {',', '.', ' ', '\''};
    QString digits = QString::number(score);
    const QChar separator = QLatin1Char(separators[score % 4]);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, separator);
    return digits;
}

int Enter(long long first, long long step, long long count) {
    std::string go;
    std::getline(std::cin, go);
    bool announced = false;
    for (long long n = 0; count == 0 || n < count; ++n) {
        const long long score = first + n * step;
        const QString digits = QString::number(score);
        const bool stored =
            HighScores::EnterHighScore("N" + digits, "D" + digits, Grouped(score)).has_value();
        if (stored && !announced) {
            std::puts("entered");
            std::fflush(stdout);
            announced = true;
        }
    }
    return 0;
}

int Hold(const QString& store) {
    QLockFile lock(store + QStringLiteral(".lock"));
    if (!lock.tryLock()) return 1;
    std::puts("locked");
    std::fflush(stdout);
    for (;;) pause();
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<QString> args(argv, argv + argc);
    if (argc == 4 && args[1] == "table") {
        mdlRegistry::SetStoreFile(args[2]);
        return Table(args[3].toLongLong());
    }
    if (argc == 6 && args[1] == "race") {
        mdlRegistry::SetStoreFile(args[2]);
        return Race(args[3], args[4].toInt(), args[5].toInt());
    }
    if (argc == 6 && args[1] == "enter") {
        mdlRegistry::SetStoreFile(args[2]);
        return Enter(args[3].toLongLong(), args[4].toLongLong(), args[5].toLongLong());
    }
    if (argc == 3 && args[1] == "start") {
        mdlRegistry::SetStoreFile(args[2]);
        HighScores::InitHighScores();
        return 0;
    }
    if (argc == 3 && args[1] == "hold") return Hold(args[2]);
    std::fputs("usage: highscores_writer table <store> <generation> | race <store> <writer> "
               "<writes> <names> | enter <store> <first> <step> <count> | start <store> | "
               "hold <store>\n",
               stderr);
    return 2;
}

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

#include "HighScores.h"
#include "mdlRegistry.h"

#include <QString>
#include <cstdio>
#include <iostream>
#include <string>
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
    std::fputs("usage: highscores_writer table <store> <generation> | race <store> <writer> "
               "<writes> <names>\n",
               stderr);
    return 2;
}

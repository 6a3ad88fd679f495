// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the high-score store read from a file of any content. Whatever the file
// holds, reading gives the same answers each time and never fails; a write stores its value,
// keeps every other value the table reads, and sets a damaged file aside byte for byte.

#include "HighScores.h"
#include "RegistryFile.h"
#include "mdlRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> folder;

[[noreturn]] void Broken(const char* rule) {
    std::fprintf(stderr, "fuzz_registryfile: %s\n", rule);
    std::abort();
}

// The data a reader sees: up to the first NUL.
QString AsRead(const QString& data) {
    const qsizetype nul = data.indexOf(QChar(u'\0'));
    return nul < 0 ? data : data.left(nul);
}

// The files left beside the store by the last input: locks, damaged files set aside.
void EmptyFolder() {
    QDir dir(folder->path());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        dir.remove(name);
    }
}

QByteArray SetAsideBytes() {
    QDir dir(folder->path());
    const QStringList aside = dir.entryList({QStringLiteral("registry.json.damaged-*")});
    if (aside.size() != 1) Broken("a damaged file was not set aside exactly once");
    QFile file(dir.filePath(aside.front()));
    if (!file.open(QIODevice::ReadOnly)) Broken("the damaged file set aside cannot be read");
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid()) Broken("no temporary folder");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EmptyFolder();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = folder->filePath(QStringLiteral("registry.json"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            Broken("cannot write the input");
        }
    }
    mdlRegistry::SetStoreFile(path);
    RegistryFile store(path);

    const RegistryFile::State state = store.Inspect();
    const auto table = HighScores::ReadTable();
    for (const HighScores::Row& row : table) HighScores::ScoreValue(row.Score);
    HighScores::BeatenRow(QStringLiteral("12,345"));
    if (HighScores::ReadTable() != table) Broken("two readings of one file differ");

    // The value written is taken from the input too, NULs and odd characters included.
    const QString written = QString::fromUtf8(bytes.left(24));
    if (!store.WriteString(HighScores::ScoreKey, QStringLiteral("2"), written)) {
        Broken("a write to a readable store failed");
    }
    if (store.Inspect() != RegistryFile::State::Valid) Broken("a write left no valid store");
    if (store.ReadString(QStringLiteral("software\\qua\\score"), QStringLiteral("2")) !=
        AsRead(written)) {
        Broken("the value written does not read back");
    }
    auto expected = table;
    // A damaged file counts as empty; a valid one keeps every other value.
    if (state == RegistryFile::State::Damaged) {
        expected = {};
        if (SetAsideBytes() != bytes) Broken("the damaged file set aside differs from it");
    }
    expected[2].Score = AsRead(written);
    if (HighScores::ReadTable() != expected) Broken("a write changed other values");
    return 0;
}

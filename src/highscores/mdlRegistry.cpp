// SPDX-License-Identifier: GPL-3.0-or-later
#include "mdlRegistry.h"

#include "RegistryFile.h"

#include "UserFolders.h"

namespace mdlRegistry {
namespace {

// Empty until first use or until SetStoreFile: resolving late lets tests switch QStandardPaths
// to its test folders first.
QString storeFile;
WriteObserver writeObserver;

// Built anew for each operation, so a path given to SetStoreFile takes effect from the next read
// or write.
RegistryFile CurrentStore() {
    return RegistryFile(StoreFile());
}

} // namespace

QString DefaultStoreFile() {
    const QString folder = UserFolders::Config();
    // Without this check an empty folder would give "/Quatrelo/registry.json", a path at the root
    // of the file system.
    if (folder.isEmpty()) return {};
    return folder + QStringLiteral("/Quatrelo/registry.json");
}

void SetStoreFile(const QString& path) {
    storeFile = path;
}

QString StoreFile() {
    // The first non-empty answer is kept, so later changes of the configuration folder go
    // unnoticed until SetStoreFile gets an empty path; an empty answer is looked up again on the
    // next call.
    if (storeFile.isEmpty()) storeFile = DefaultStoreFile();
    return storeFile;
}

void SetWriteObserver(WriteObserver observer) {
    writeObserver = std::move(observer);
}

QString GetRegString(uint32_t hive, const QString& keyPath, const QString& valueName,
                     const QString& defaultValue) {
    if (hive != HKEY_CURRENT_USER) return defaultValue;
    return CurrentStore().ReadString(keyPath, valueName).value_or(defaultValue);
}

RegistryValues ReadRegistry(uint32_t hive) {
    if (hive != HKEY_CURRENT_USER) return {};
    return CurrentStore().Read();
}

bool UpdateRegistry(uint32_t hive, const std::function<void(RegistryValues&)>& change) {
    if (hive != HKEY_CURRENT_USER) return false;
    // Copied out inside the callback, because the observer needs `stored`, which is known only
    // once Update returns. If Update never runs the callback, the list stays empty and the
    // observer hears nothing.
    QList<RegistryValues::Write> writes;
    const bool stored = CurrentStore().Update([&](RegistryValues& values) {
        change(values);
        writes = values.Writes();
    });
    if (writeObserver) {
        for (const RegistryValues::Write& w : writes) {
            writeObserver(w.KeyPath, w.ValueName, w.Data, stored);
        }
    }
    return stored;
}

void SaveRegString(uint32_t hive, const QString& keyPath, const QString& valueName,
                   const QString& data) {
    if (hive != HKEY_CURRENT_USER) return;
    const bool stored = CurrentStore().WriteString(keyPath, valueName, data);
    // A failed write is reported too, with `stored` false; callers have no other sign of it.
    if (writeObserver) writeObserver(keyPath, valueName, data, stored);
}

} // namespace mdlRegistry

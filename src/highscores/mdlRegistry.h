// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// String values in the current user's store: the high-score table and anything else the
// program keeps between runs. Reading never fails (a missing value reads as the default);
// writing creates what is missing and fails silently.

#include "RegistryFile.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace mdlRegistry {

// The only hive the program uses; calls naming another hive read the default and store nothing.
inline constexpr uint32_t HKEY_CURRENT_USER = 0x80000001u;

// The data of a plain-string value up to its first NUL, or `defaultValue` when the key or the
// value is missing, the value is of another type or the store cannot be read.
QString GetRegString(uint32_t hive, const QString& keyPath, const QString& valueName,
                     const QString& defaultValue);

// Stores `data` as a plain string, replacing a value of that name and creating the key.
void SaveRegString(uint32_t hive, const QString& keyPath, const QString& valueName,
                   const QString& data);

// All values of the hive as they are now, read once, so that several reads agree with each
// other; empty for another hive.
RegistryValues ReadRegistry(uint32_t hive);

// Reads and writes made as one change: `change` runs on the values as they are under the
// store's lock, and whatever it sets replaces the store at once, or, when the store cannot be
// locked, read or written, nothing is stored at all (silently). Returns whether it was stored.
bool UpdateRegistry(uint32_t hive, const std::function<void(RegistryValues&)>& change);

// The per-user file: "Quatrelo/registry.json" in the user's configuration folder.
QString DefaultStoreFile();
// Points the store at another file (tests, headless runs with a store of their own); an empty
// path returns to the per-user file.
void SetStoreFile(const QString& path);
QString StoreFile();

// Called after every SaveRegString on the current user's hive and after every change of
// UpdateRegistry, once for each value set, in order, with whether it was stored; lets callers
// watch what is written. An empty function removes the observer.
using WriteObserver = std::function<void(const QString& keyPath, const QString& valueName,
                                         const QString& data, bool stored)>;
void SetWriteObserver(WriteObserver observer);

} // namespace mdlRegistry

// SPDX-License-Identifier: GPL-3.0-or-later
#include "PropertyBag.h"

// Settings live in one map under lower-cased names, while the read and write logs grow beside it
// and never affect a lookup.
QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
    reads_.append(name);
    const auto it = values_.constFind(Key(name));
    return it == values_.cend() ? defaultValue : *it;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value,
                                const QVariant& defaultValue) {
    writes_.append(name);
    // With 5 stored and a default of 0, writing 0 must drop the 5, or the next read would still
    // return it.
    if (value == defaultValue)
        values_.remove(Key(name));
    else
        values_.insert(Key(name), value);
}

void PropertyBag::Set(const QString& name, const QVariant& value) {
    // No default is compared here, so a value equal to its default stays as an entry and counts in
    // ==.
    values_.insert(Key(name), value);
}

void PropertyBag::Remove(const QString& name) {
    values_.remove(Key(name));
}

bool PropertyBag::Contains(const QString& name) const {
    return values_.contains(Key(name));
}

QVariant PropertyBag::Stored(const QString& name) const {
    return values_.value(Key(name));
}

QStringList PropertyBag::Keys() const {
    return values_.keys();
}

void PropertyBag::ClearLogs() {
    // Stored values stay; only the logs, which otherwise grow with every call, start afresh.
    reads_.clear();
    writes_.clear();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The per-instance store in which a host keeps a control's settings: names compared without
// regard to case and kept in lower case, a value equal to its default left out, a missing name
// read as its default. The store remembers the order of reads and writes so that the order a
// control loads and saves its settings in can be checked.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class PropertyBag {
public:
    // The stored value of name, or defaultValue when the store has none.
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const;
    // Stores value under name, or removes name when value equals defaultValue.
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue);

    // Direct access, as a host filling in a saved layout uses it; not logged.
    void Set(const QString& name, const QVariant& value);
    void Remove(const QString& name);
    bool Contains(const QString& name) const;
    QVariant Stored(const QString& name) const; // invalid when absent
    QStringList Keys() const;                   // lower case, sorted
    bool IsEmpty() const { return values_.isEmpty(); }

    // The names passed to ReadProperty and WriteProperty, in call order, as the caller spelt them.
    QStringList ReadLog() const { return reads_; }
    QStringList WriteLog() const { return writes_; }
    void ClearLogs();

    // Two stores are equal when they hold the same names with equal values.
    bool operator==(const PropertyBag& other) const { return values_ == other.values_; }

private:
    static QString Key(const QString& name) { return name.toLower(); }

    QMap<QString, QVariant> values_;
    mutable QStringList reads_;
    QStringList writes_;
};

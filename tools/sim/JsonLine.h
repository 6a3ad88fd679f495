// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulator's output: JSON objects written straight into one byte array, keys in the
// order they are added (QJsonObject would sort them), strings escaped exactly as Qt's JSON
// writer escapes them, so the lines stay byte for byte what they were.

#include <QByteArray>
#include <QString>

// Appends `text` as a JSON string, quotes included: UTF-8, with `"`, `\` and the control
// characters escaped, and a lone surrogate written as \uXXXX.
void AppendJsonString(QByteArray& out, QStringView text);
QByteArray JsonString(QStringView text);

class JsonLine {
public:
    JsonLine() { out_.reserve(1024); } // a state line is about 600 bytes
    JsonLine& Key(const char* name) {
        out_ += first_ ? "{\"" : ",\"";
        first_ = false;
        out_ += name;
        out_ += "\":";
        return *this;
    }
    JsonLine& Number(qint64 value) {
        out_ += QByteArray::number(value);
        return *this;
    }
    JsonLine& Bool(bool value) {
        out_ += value ? "true" : "false";
        return *this;
    }
    JsonLine& String(QStringView text) {
        AppendJsonString(out_, text);
        return *this;
    }
    JsonLine& Raw(const QByteArray& json) {
        out_ += json;
        return *this;
    }
    QByteArray Close() { return out_ + '}'; }

private:
    QByteArray out_;
    bool first_ = true;
};

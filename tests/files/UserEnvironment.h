// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A stand-in for the player's environment while a test looks at where the game's own folders
// would be: HOME and the XDG variables as given (an empty value unsets the variable), and
// QStandardPaths out of its test mode. Everything is put back when it goes. Tests that use it
// only compute paths, never write to them: with HOME unset those are the real account's.

#include <QByteArray>
#include <QMap>
#include <QStandardPaths>
#include <QString>

#include <optional>

class UserEnvironment {
public:
    explicit UserEnvironment(const QMap<QByteArray, QString>& variables)
        : testMode_(QStandardPaths::isTestModeEnabled()) {
        for (const QByteArray& name :
             {QByteArray("HOME"), QByteArray("XDG_CONFIG_HOME"), QByteArray("XDG_DATA_HOME")}) {
            saved_.insert(name, qEnvironmentVariableIsSet(name.constData())
                                    ? std::optional<QByteArray>(qgetenv(name.constData()))
                                    : std::nullopt);
            const QString value = variables.value(name);
            if (value.isEmpty())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), value.toLocal8Bit());
        }
        QStandardPaths::setTestModeEnabled(false);
    }
    ~UserEnvironment() {
        for (auto it = saved_.cbegin(); it != saved_.cend(); ++it) {
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
        }
        QStandardPaths::setTestModeEnabled(testMode_);
    }
    UserEnvironment(const UserEnvironment&) = delete;
    UserEnvironment& operator=(const UserEnvironment&) = delete;

private:
    bool testMode_;
    QMap<QByteArray, std::optional<QByteArray>> saved_;
};

#pragma once
// The maker's web address (a host name) and the product page (that host and one path segment):
// what the link labels show, and the pages their clicks open.

#include <QString>
#include <QUrl>

inline QString MakerAddress() {
    return QStringLiteral("quatrelo.example");
}
inline QString ProductAddress() {
    return MakerAddress() + QStringLiteral("/play");
}

// An address as shown, opened over HTTPS.
inline QUrl WebPage(const QString& address) {
    return QUrl(QStringLiteral("https://") + address);
}

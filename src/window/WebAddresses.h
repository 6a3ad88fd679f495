// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The maker's web address (a host name) and the product page (a host and a path): what the link
// labels show, and the pages their clicks open. Both are build settings, QUATRELO_MAKER_ADDRESS
// and QUATRELO_PRODUCT_ADDRESS.

#include <QString>
#include <QUrl>

inline QString MakerAddress() {
    return QStringLiteral(QUATRELO_MAKER_ADDRESS);
}
inline QString ProductAddress() {
    return QStringLiteral(QUATRELO_PRODUCT_ADDRESS);
}

// An address as shown, opened over HTTPS.
inline QUrl WebPage(const QString& address) {
    return QUrl(QStringLiteral("https://") + address);
}

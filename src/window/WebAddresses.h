#pragma once
// The maker's web address (a host name) and the product page (that host and one path segment),
// as the link labels show them.

#include <QString>

inline QString MakerAddress() {
    return QStringLiteral("quatrelo.example");
}
inline QString ProductAddress() {
    return MakerAddress() + QStringLiteral("/play");
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalPath.h"

#include <QDir>
#include <QUrl>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>

namespace {

constexpr char16_t FirstStandIn = 0xDC80;
constexpr char16_t LastStandIn = 0xDCFF;

// The stand-in at `i`, or -1: a low surrogate of the stand-in range not paired with the high
// surrogate before it.
int StandInAt(const QString& text, qsizetype i) {
    const char16_t c = text[i].unicode();
    if (c < FirstStandIn || c > LastStandIn) return -1;
    if (i > 0 && text[i - 1].isHighSurrogate()) return -1;
    return c - 0xDC00;
}

// The length of the valid UTF-8 sequence that `bytes` begin with (its code point in `code`), or
// 0 when they begin with none.
int Utf8Sequence(const unsigned char* bytes, qsizetype left, char32_t& code) {
    // The lead byte's mark, the bits it carries, the sequence's length and its least value.
    struct Lead {
        unsigned char Mask, Mark, Bits;
        int Length;
        char32_t Least;
    };
    static constexpr Lead Leads[] = {
        {0xE0, 0xC0, 0x1F, 2, 0x80}, {0xF0, 0xE0, 0x0F, 3, 0x800}, {0xF8, 0xF0, 0x07, 4, 0x10000}};
    const unsigned char lead = bytes[0];
    int length = 0;
    char32_t least = 0;
    for (const Lead& kind : Leads) {
        if ((lead & kind.Mask) != kind.Mark) continue;
        length = kind.Length;
        code = lead & kind.Bits;
        least = kind.Least;
        break;
    }
    if (length == 0 || length > left) return 0;
    for (int k = 1; k < length; ++k) {
        if ((bytes[k] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (bytes[k] & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

void AppendUtf8(QByteArray& out, char32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

struct Folder {
    DIR* dir = nullptr;
    ~Folder() {
        if (dir) ::closedir(dir);
    }
};

} // namespace

namespace LocalPath {

QString Decode(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        if (b[i] < 0x80) {
            text += QChar(b[i++]);
            continue;
        }
        char32_t code = 0;
        if (const int length = Utf8Sequence(b + i, size - i, code); length > 0) {
            text += QChar::fromUcs4(code);
            i += length;
        } else {
            // Only this byte: what follows may begin a valid sequence.
            text += QChar(char16_t(0xDC00 + b[i++]));
        }
    }
    return text;
}

QByteArray Encode(const QString& path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    const qsizetype size = path.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = path[i];
        if (const int byte = StandInAt(path, i); byte >= 0) {
            bytes += char(byte);
        } else if (c.isHighSurrogate() && i + 1 < size && path[i + 1].isLowSurrogate()) {
            AppendUtf8(bytes, QChar::surrogateToUcs4(c, path[i + 1]));
            ++i;
        } else if (c.isSurrogate()) {
            AppendUtf8(bytes, QChar::ReplacementCharacter);
        } else {
            AppendUtf8(bytes, c.unicode());
        }
    }
    return bytes;
}

QString Shown(const QString& path) {
    QString shown = QDir::toNativeSeparators(path);
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (StandInAt(shown, i) >= 0) shown[i] = QChar::ReplacementCharacter;
    return shown;
}

QString Canonical(const QString& path) {
    if (path.isEmpty()) return {};
    char* resolved = ::realpath(Encode(path).constData(), nullptr);
    if (!resolved) return {};
    const QString canonical = Decode(QByteArray(resolved));
    std::free(resolved);
    return canonical;
}

QString FromUrl(const QUrl& url) {
    if (!url.isLocalFile()) return {};
    // The path with its escapes as they came: decoded here, byte by byte, not as UTF-8.
    const QByteArray escaped = url.path(QUrl::FullyEncoded).toLatin1();
    const QString path = Decode(QByteArray::fromPercentEncoding(escaped));
    if (path.isEmpty()) return {};
    // As Qt names a file on another host: a network path.
    return url.host().isEmpty() ? path : QStringLiteral("//") + url.host() + path;
}

QStringList List(const QString& folder, int* error) {
    QStringList names;
    if (error) *error = 0;
    Folder listing{::opendir(Encode(folder).constData())};
    if (!listing.dir) {
        if (error) *error = errno;
        return names;
    }
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing.dir);
        if (!entry) {
            if (errno != 0) {
                if (error) *error = errno;
                names.clear();
            }
            return names;
        }
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") names << Decode(name);
    }
}

} // namespace LocalPath

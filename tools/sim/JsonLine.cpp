// SPDX-License-Identifier: GPL-3.0-or-later
#include "JsonLine.h"

namespace {

// Converts UTF-16 text to a quoted JSON string in UTF-8. AppendJsonString walks the code units and
// writes through a raw cursor into space sized beforehand, handing units that need a numeric
// escape to AppendUnicodeEscape; JsonString runs the same code on an empty array.
char HexDigit(unsigned value) {
    return "0123456789abcdef"[value & 0xF];
}

// Advances the caller's cursor by exactly six bytes, with no bounds check; the caller must have
// the room.
void AppendUnicodeEscape(char*& cursor, char16_t unit) {
    *cursor++ = '\\';
    *cursor++ = 'u';
    // Highest digit first; HexDigit masks off the higher bits, so 0xD83D gives d, 8, 3, d.
    for (int shift = 12; shift >= 0; shift -= 4) *cursor++ = HexDigit(unit >> shift);
}

} // namespace

void AppendJsonString(QByteArray& out, QStringView text) {
    // At most six bytes a UTF-16 unit (an escape), plus the quotes: one allocation at most,
    // then written through a cursor and cut to what was used.
    const qsizetype start = out.size();
    out.resize(start + text.size() * 6 + 2);
    // Taken after the resize, which may move the buffer.
    char* const begin = out.data() + start;
    char* cursor = begin;
    *cursor++ = '"';
    const char16_t* unit = text.utf16();
    const char16_t* const end = unit + text.size();
    for (; unit != end; ++unit) {
        const char16_t u = *unit;
        if (u < 0x80) {
            if (u >= 0x20 && u != '"' && u != '\\') {
                *cursor++ = char(u);
                continue;
            }
            *cursor++ = '\\';
            switch (u) {
            case '"':
                *cursor++ = '"';
                break;
            case '\\':
                *cursor++ = '\\';
                break;
            case '\b':
                *cursor++ = 'b';
                break;
            case '\f':
                *cursor++ = 'f';
                break;
            case '\n':
                *cursor++ = 'n';
                break;
            case '\r':
                *cursor++ = 'r';
                break;
            case '\t':
                *cursor++ = 't';
                break;
            default:
                --cursor;
                AppendUnicodeEscape(cursor, u);
            }
        } else if (u < 0x800) {
            *cursor++ = char(0xC0 | (u >> 6));
            *cursor++ = char(0x80 | (u & 0x3F));
        } else if (u >= 0xD800 && u < 0xE000) {
            // A high surrogate followed by a low one is one character; any other is escaped.
            if (u < 0xDC00 && unit + 1 != end && unit[1] >= 0xDC00 && unit[1] < 0xE000) {
                // For example, 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600, written
                // as F0 9F 98 80.
                const char32_t c = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (unit[1] - 0xDC00);
                // Consumes the low surrogate, which would otherwise be escaped as a lone one.
                ++unit;
                *cursor++ = char(0xF0 | (c >> 18));
                *cursor++ = char(0x80 | ((c >> 12) & 0x3F));
                *cursor++ = char(0x80 | ((c >> 6) & 0x3F));
                *cursor++ = char(0x80 | (c & 0x3F));
            } else {
                AppendUnicodeEscape(cursor, u);
            }
        } else {
            *cursor++ = char(0xE0 | (u >> 12));
            *cursor++ = char(0x80 | ((u >> 6) & 0x3F));
            *cursor++ = char(0x80 | (u & 0x3F));
        }
    }
    *cursor++ = '"';
    out.resize(start + (cursor - begin));
}

QByteArray JsonString(QStringView text) {
    QByteArray out;
    AppendJsonString(out, text);
    return out;
}

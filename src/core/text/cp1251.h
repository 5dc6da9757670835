#pragma once
// Windows-1251, the code page of every text the program stores or writes.
// Our own table: Qt converts it only when built with ICU.

#include <QByteArray>
#include <QString>

namespace cp1251 {

// The character a byte stands for. Every byte 0x00-0xFF maps to a distinct character
// (0x98, unassigned in the code page, maps to U+0098 as the platform does).
QChar toUnicode(unsigned char byte);

// The byte for a character; '?' when the code page has no such character.
unsigned char fromUnicode(QChar ch);

QString decode(const char* bytes, qsizetype length);
QString decode(const QByteArray& bytes);
// One byte per character: a character the code page lacks, also one outside the 16-bit range,
// is one '?'.
QByteArray encode(const QString& text);
// The bytes the text takes when encoded: its characters, a surrogate pair counting one.
qsizetype length(QStringView text);

}  // namespace cp1251

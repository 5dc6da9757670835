#pragma once
// Reading an RTF document as far as a filled template needs: whether it is one at all, and the
// text a reader sees in it.

#include <QByteArray>
#include <QString>

namespace rtf {

// Begins with "{\rtf" (blanks and line ends before it allowed), and every group that opens also
// closes while nothing closes that did not open; escaped braces and \bin data do not count.
bool isDocument(const QByteArray& rtf);

// The visible text: control words and the groups that are not shown (font, colour and style
// tables, document information, pictures, destinations marked \*) removed; "\'xx" read as
// Windows-1251, \uN as its character, \par and \line as "\n", \tab as a tab; line ends of the
// RTF source itself are not text.
QString visibleText(const QByteArray& rtf);

}  // namespace rtf

#pragma once
// A text as RTF: "\", "{" and "}" escaped, letters beyond ASCII as Windows-1251 bytes ("\'xx",
// the templates declare \ansicpg1251), line breaks as \line, tabs as \tab.

#include <QByteArray>
#include <QString>

namespace rtf {

QByteArray rtfText(const QString& text);

}  // namespace rtf

#pragma once
// A text as RTF: "\", "{" and "}" escaped, letters beyond ASCII as Windows-1251 bytes ("\'xx",
// the templates declare \ansicpg1251), line breaks as \line, tabs as \tab.

#include <QByteArray>
#include <QString>

namespace reportf {

QByteArray rtfText(const QString& text);

}  // namespace reportf

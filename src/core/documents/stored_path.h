#pragma once
// A path the program stores in a text[128] field of a record. It must come back whole: a path
// that does not fit, or holds a character Windows-1251 has no byte for (a Linux path can), is
// refused rather than cut or stored with "?".

#include <QString>

namespace storedpath {

inline constexpr int capacity = 128;

// Empty when the path can be stored as it is; otherwise the reason, as the message tells it.
QString refusal(const QString& path);

// Two stored paths name the same file: whole texts equal once blanks around them are removed.
bool same(const QString& a, const QString& b);

}  // namespace storedpath

#pragma once
// "CwetFona.ozt": colours and field visibility, one setting a line: a 5-character key, a blank
// and the value, so the value starts at character 7.

#include <QString>
#include <QStringList>

#include <optional>

namespace cwetfona {

inline constexpr QLatin1String ImaCwetFona{"CwetFona.ozt"};

// The value of the last line that begins with the key: its characters 7 to 26, blanks around
// removed. Nothing when no line begins with the key.
std::optional<QString> value(const QStringList& lines, const QString& key);

// Whether a field group is shown: the 7th character of the last line that begins with the key
// is "1"; any other character, or a line too short to have one, means hidden. Nothing when no
// line begins with the key: the window then leaves the group as it is.
std::optional<bool> shown(const QStringList& lines, const QString& key);

// Stores one setting (UnitGlo::ZapomniNastr): every line that begins with the key (the lines the
// readers take the setting from) becomes the key, a blank and the value, else a new line is
// appended; key and value are cut to 20 characters. Every line keeps its place; a line of another
// key without a blank is written back exactly as it was.
// The file is replaced atomically. IoError when the file is missing or cannot be written;
// the file is then unchanged.
void store(const QString& path, const QString& value, const QString& key);

}  // namespace cwetfona

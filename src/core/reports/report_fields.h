#pragma once
// How card fields become report values: name and contents splits, the control-state text and
// the deadline note.

#include <QDate>
#include <QString>

#include <optional>

namespace otchet {

// The text with the characters of code 0 to 32 removed at both ends.
QString trimmed(const QString& s);

// The correspondent's name for "FIOAvtor:" and "io:", after the characters of code 0 to 32 at its
// start: up to and including its first blank goes to the surname part, from that blank to the
// end of the text without its trailing blanks to "io:" (empty for a blank only at the end). A
// name without a blank is the surname part, trimmed, and has no "io:" part.
struct NameParts {
    QString familia;
    std::optional<QString> io;
};
NameParts splitName(const QString& name);

// The contents for "Fabula:", "Fab1:" and "Fab2:": the trimmed text, cut into parts of at most
// 80 characters at the last blank among the first 80; a part with no blank there stays whole.
struct ContentsParts {
    QString fabula;
    QString fab1;
    QString fab2;
};
ContentsParts splitContents(const QString& contents);

// "Снять", "Поставить", "К сведению" for 0, 1, 2; empty for any other state.
QString controlText(int kontrol);

// The deadline note of a control date against today, by date parts: "Прошла", "Сегодня",
// "Завтра", "Грядущее"; none for the empty date.
std::optional<QString> deadlineNote(double kontrolDate, const QDate& today);

}  // namespace otchet

#pragma once
// The users of the sign-in ("Dostup.dat"): the password check against the loaded table
// UnitGlo::TabPolz, and the checks and records of the user table editor.

#include <QByteArray>
#include <QString>

#include <vector>

namespace usertable {

constexpr int Rows = 10;  // the sign-in table holds 10 users

// The row of UnitGlo::TabPolz (among the KolPolz loaded) of the first user whose password,
// trimmed, is the typed text trimmed and cut to six characters; -1 when there is none.
int userOf(const QString& typed);

// The rights letters: "Z" and "W" are admitted, only "Z" prints and edits the users.
bool admits(const QString& rights);
bool mayPrint(const QString& rights);

// One row of the editor's grid, texts as typed.
struct Row {
    QString kod;
    QString data;
    QString fio;
    QString parol;
    QString dostup;
};

// The records of the rows that have a code, in order; or the reason the table is refused (a date
// that is not day.month.year, naming its grid row from 1; no "Z" user), and then no records.
struct Table {
    QByteArray records;
    int count = 0;
    QString refusal;
};
Table build(const std::vector<Row>& rows);

}  // namespace usertable

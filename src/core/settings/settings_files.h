#pragma once
// The settings files and pick lists by their names in the program folder: what the windows call.

#include "core/settings/settings_nokor.h"

#include <QString>
#include <QStringList>

namespace UnitGlo {

// "NoKor.ozt" at start: defaults, the file written with them when missing, then read.
void ChitatNoKor();
// "NoKor.ozt" as it stands, for the settings window.
nokor::Settings ProchitatNoKor();
// Writes "NoKor.ozt" from the settings window.
void ZapisatNoKor(const nokor::Settings& settings);

// Stores one colour or visibility setting in "CwetFona.ozt".
void ZapomniNastr(const QString& value, const QString& key);
// The lines of "CwetFona.ozt", for the readers of cwetfona::value and cwetfona::shown.
QStringList ChitatCwetFona();

// A pick list by its name ("Baza\WidDoc.txt", see picklists::All).
QStringList ChitatSlovar(const QString& name);
void ZapisatSlovar(const QString& name, const QStringList& entries);

}  // namespace UnitGlo

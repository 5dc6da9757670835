/*
 * Binds each settings and pick-list routine to its file name, resolved against the program folder,
 * so callers pass no paths; each call reads or writes the file anew and lets its errors through.
 */
#include "core/settings/settings_files.h"

#include "core/settings/pick_lists.h"
#include "core/storage/program_folder.h"
#include "core/settings/settings_cwetfona.h"
#include "core/storage/text_file.h"

namespace UnitGlo {

void ChitatNoKor() { nokor::loadAtStart(programfolder::resolve(nokor::ImaNoKor)); }

nokor::Settings ProchitatNoKor() { return nokor::read(programfolder::resolve(nokor::ImaNoKor)); }

void ZapisatNoKor(const nokor::Settings& settings)
{
    nokor::write(programfolder::resolve(nokor::ImaNoKor), settings);
}

// Every stored setting rewrites the whole file; see cwetfona::store.
void ZapomniNastr(const QString& value, const QString& key)
{
    cwetfona::store(programfolder::resolve(cwetfona::ImaCwetFona), value, key);
}

// Returns the raw lines; cwetfona::value and cwetfona::shown parse them.
QStringList ChitatCwetFona() { return textfile::readLines(programfolder::resolve(cwetfona::ImaCwetFona)); }

QStringList ChitatSlovar(const QString& name) { return picklists::read(programfolder::resolve(name)); }

void ZapisatSlovar(const QString& name, const QStringList& entries)
{
    picklists::write(programfolder::resolve(name), entries);
}

}  // namespace UnitGlo

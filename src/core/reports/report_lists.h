#pragma once
// Data files of the list reports: header lines, then one line of "|1:" segments for every card
// of a working file in file order, then one empty line. The working file is read in blocks into a
// buffer of the writer's own; the card buffers of the windows are not touched.

#include "core/records/anketa_rec.h"
#include "core/storage/records.h"

#include <QString>

namespace UnitGlo {

// The same lists of other incoming cards than the working file's: a selection printed without
// replacing the working selection the person built.
void PishiKartS(const Records<AnketaRec>& cards);
void PishiKniga(const Records<AnketaRec>& cards, bool sFabuloy);
void PishiSidSk(const Records<AnketaRec>& cards, const QString& zagolovok);
void PishiAlbom(const Records<AnketaRec>& cards, const QString& zagolovok);

// "Temp\RabAnket.dat" as tickets ("report\KartSDat.txt").
void PishiKartS();
// "Temp\RabAnket.dat" as the register book ("report\KnigaDat.txt"), with the contents when asked.
void PishiKniga(bool sFabuloy);
// "Temp\RabAnket.dat" as full cards ("report\PakKKDat.txt").
void PishiPakKK();
// Full cards headed by today's date and the title ("report\SidSkDat.txt", "report\AlbomDat.txt").
void PishiSidSk(const QString& zagolovok);
void PishiAlbom(const QString& zagolovok);
// "Temp\RabIsh.dat" as the outgoing register ("report\KniIsDat.txt"), with the contents when asked.
void PishiKniIs(bool sFabuloy);

}  // namespace UnitGlo

#pragma once
// The list reports over the working files: the data file, then both runs of the report printer.
// They read the working file through a buffer of their own, so no window's card changes.
// IoError when the working file cannot be read or the data file written; the report printer
// is then not started.

#include "core/records/anketa_rec.h"
#include "core/storage/records.h"

#include <QString>

class QWidget;

namespace UnitGlo {

// The same lists of other incoming cards than the working file's, which stays as it is.
void PechatKartS(const Records<AnketaRec>& cards);
void PechatKniga(const Records<AnketaRec>& cards, QWidget* parent = nullptr);
void PechatSidSk(const Records<AnketaRec>& cards, const QString& zagolovok);
void PechatAlbom(const Records<AnketaRec>& cards, const QString& zagolovok);

// "Temp\RabAnket.dat" as tickets.
void PechatKartS();
// "Temp\RabAnket.dat" as the register book; asks first whether to add the contents.
void PechatKniga(QWidget* parent = nullptr);
// "Temp\RabAnket.dat" as full cards.
void PechatPakKK();
// Full cards under today's date and the title ("Из рабочей Картотеки", "Просроченные дела").
void PechatSidSk(const QString& zagolovok);
// Full cards in the album form under today's date and the title.
void PechatAlbom(const QString& zagolovok);
// "Temp\RabIsh.dat" as the outgoing register; asks first whether to add the contents.
void PechatKniIs(QWidget* parent = nullptr);

}  // namespace UnitGlo

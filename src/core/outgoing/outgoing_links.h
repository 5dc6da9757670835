#pragma once
// What ties an outgoing card to the rest of the registry: the list of incoming cards it may
// answer and the fields it takes from the one chosen, the look-ups in the directories' name
// lists while a name is typed, and the directory entries found by code.

#include "core/records/anketa_rec.h"
#include "core/records/directory_recs.h"
#include "core/storage/records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace outgoinglinks {

// The item of an incoming card in the list of incoming cards (listed the last card first): our
// incoming number and a blank (at most 21 characters together), the incoming date, a blank, the
// author, " -> ", the executor.
QString incomingItem(const AnketaRec& card);

// The 23 fields an outgoing card takes from the incoming card it answers. Dates are values (the
// masked date edits show them; the empty date shows blank).
struct IncomingAnswer {
    QString NashWxodNom, NashWxodGN;
    double NashaWxodDat = 0;
    QString DeloNom;
    double DeloDat = 0;
    QString TelKor, IshNomKor;
    double IshDatKor = 0;
    QString NazwDokKor, FIOKor, DolgnKor, ZvanKor, PredprKor;
    QString zGorod, zIndex, zKrai, zRaion, zUlDomKv, EMail;
    QString FabIsh;  // as the edit shows it
    QString FIOIspoln, OtdelIspoln, TelIspoln;
};
IncomingAnswer answerTo(const AnketaRec& incoming);

// The directory entry with this code, the first in file order; nothing when none has it.
std::optional<SotrRec> sotrByKod(const Records<SotrRec>& employees, std::int32_t kod);

}  // namespace outgoinglinks

/*
 * Turns outgoing card records into the headings and text rows of the outgoing windows: the card
 * list, the working grid and the 18-column table. Dates go through UnitGlo::Data8 and the control
 * state through the incoming list's kontrolText, so they read as in the incoming register. The
 * cells of each row builder follow its heading list in the same order. packColumns then drops
 * unchecked columns from table rows before an export.
 */
#include "core/outgoing/outgoing_list.h"

#include "core/incoming/incoming_list.h"
#include "core/shared/unitglo_dates.h"

namespace outgoinglist {

QStringList spisokHeaders()
{
    return {QStringLiteral("п/п"),    QStringLiteral("Жур.№"),       QStringLiteral("Исх.№"),
            QStringLiteral("Исх.Дата"), QStringLiteral("Ответ"),     QStringLiteral("Исп.Дата"),
            QStringLiteral("Исполнитель"), QStringLiteral("Вх.№"),  QStringLiteral("Вх.Дата"),
            QStringLiteral("Примечание")};
}

// Appending keeps the first 10 columns identical to the card list. rabTabRow appends its key in
// the same last place.
QStringList rabTabHeaders() { return spisokHeaders() << QStringLiteral("Уник.№"); }

QStringList spisokRow(const IshodRec& card, int runningNumber)
{
    // The running number comes from the caller, not from the record, so one card can be numbered
    // differently in the list and in the working grid.
    return {QString::number(runningNumber),
            QString::number(card.GurN),
            card.NashIshNom.get(),
            UnitGlo::Data8(card.NashaIshDat),
            card.Rezult.get(),
            UnitGlo::Data8(card.KogdaIspol),
            card.FIOIspoln.get(),
            card.NashWxodNom.get(),
            UnitGlo::Data8(card.NashaWxodDat),
            card.Otmetka.get()};
}

QStringList rabTabRow(const IshodRec& card, int runningNumber)
{
    // The key goes last, under the "Уник.№" heading that rabTabHeaders adds.
    return spisokRow(card, runningNumber) << QString::number(card.Klu4);
}

QStringList tablHeaders()
{
    return {QStringLiteral("№ в журнале"),       QStringLiteral("Ис.№ наш"),
            QStringLiteral("Ис. дата наша"),     QStringLiteral("ФИО корресп."),
            QStringLiteral("Предприятие корресп."), QStringLiteral("Название документа"),
            QStringLiteral("Исполнитель"),       QStringLiteral("Вх.№ наш"),
            QStringLiteral("Вх. дата наша"),     QStringLiteral("Ис.№ корресп."),
            QStringLiteral("Ис. дата корресп."), QStringLiteral("Дело №"),
            QStringLiteral("Дело Дата"),         QStringLiteral("Ответ"),
            QStringLiteral("Контроль"),          QStringLiteral("Дата контр."),
            QStringLiteral("Тел. корресп."),     QStringLiteral("E-Mail корресп.")};
}

// The cells follow tablHeaders one to one, so a column check list built from the headings indexes
// these cells as well.
QStringList tablRow(const IshodRec& card)
{
    return {QString::number(card.GurN),
            card.NashIshNom.get(),
            UnitGlo::Data8(card.NashaIshDat),
            card.FIOKor.get(),
            card.PredprKor.get(),
            card.NazwIsh.get(),
            card.FIOIspoln.get(),
            card.NashWxodNom.get(),
            UnitGlo::Data8(card.NashaWxodDat),
            card.IshNomKor.get(),
            UnitGlo::Data8(card.IshDatKor),
            card.DeloNom.get(),
            UnitGlo::Data8(card.DeloDat),
            card.Rezult.get(),
            incominglist::kontrolText(card.Kontrol),
            UnitGlo::Data8(card.KontrolDate),
            card.TelKor.get(),
            card.EMail.get()};
}

std::vector<QStringList> packColumns(const std::vector<QStringList>& rows, const std::vector<bool>& checked)
{
    std::vector<QStringList> packed;
    packed.reserve(rows.size());
    for (const QStringList& row : rows) {
        QStringList cells;
        // The loop stops at whichever is shorter, the row or the flags. With flags 1,0,1 over
        // cells a,b,c the result is a,c. A fourth cell d without a flag is dropped.
        for (int c = 0; c < row.size() && std::size_t(c) < checked.size(); ++c)
            if (checked[std::size_t(c)])
                cells.append(row[c]);
        // Every input row gives one output row, empty when no flag is set, so the rows stay
        // aligned with the input.
        packed.push_back(std::move(cells));
    }
    return packed;
}

}  // namespace outgoinglist

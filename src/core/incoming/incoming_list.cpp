/*
 * Gives the header texts and row texts of the incoming window's grids: the card list, the working
 * table, the co-executors and the control history. The history and co-executor rows come from
 * records found through a key index for one card key. This file also looks up a card's position
 * and counts its attachments. Each row's columns follow the order of its headers.
 */
#include "core/incoming/incoming_list.h"

#include "core/shared/unitglo_dates.h"


namespace incominglist {

QStringList spisokHeaders()
{
    return {QStringLiteral("Исполнение"), QStringLiteral("п/п"),      QStringLiteral("Жу. №"),
            QStringLiteral("Вх. №"),      QStringLiteral("Вх.Дата"),  QStringLiteral("Контроль"),
            QStringLiteral("Ко.Дата"),    QStringLiteral("Исх.№ наш"), QStringLiteral("и Дата"),
            QStringLiteral("Примечание")};
}

// The working table has the card list's columns plus one more at the end.
QStringList rabTabHeaders() { return spisokHeaders() << QStringLiteral("Уник.№"); }

QStringList soIspHeaders() { return {QStringLiteral("ФИО"), QStringLiteral("Отдел")}; }

QStringList istoriyaHeaders()
{
    return {QStringLiteral("Исполнитель"),  QStringLiteral("Ко.Дата"), QStringLiteral("Резолюция"),
            QStringLiteral("Кем отписано"), QStringLiteral("когда"),   QStringLiteral("Z№")};
}

QStringList kontrolItems()
{
    return {QStringLiteral("Снять"), QStringLiteral("Поставить"), QStringLiteral("К сведению")};
}

// The index matches kontrolItems: 0 gives "Снять", 1 "Поставить" and 2 "К сведению". Any other
// value, such as the -1 of a blank card, gives an empty text.
QString kontrolText(std::int32_t kontrol)
{
    const QStringList items = kontrolItems();
    return kontrol >= 0 && kontrol < items.size() ? items[kontrol] : QString();
}

// Column 0 (Rezultat) and column 6 (the short control date) are the two cells
// deadline::cellColours reads to colour a row's control-date cell.
QStringList spisokRow(const AnketaRec& card, int runningNumber)
{
    return {card.Rezultat.get(),
            QString::number(runningNumber),
            QString::number(card.GurN),
            card.NashWxodNom.get(),
            UnitGlo::DataKor(card.NashaWxodDat),
            kontrolText(card.Kontrol),
            UnitGlo::Data8(card.KontrolDate),
            card.NashIshNom.get(),
            UnitGlo::Data8(card.NasheIshData),
            card.Otmetka.get()};
}

// The last column shows `index`, the position the key index reports for the snapshot.
QStringList istoriyaRow(const AnketaRec& snapshot, int index)
{
    return {snapshot.KomuPor.get(), UnitGlo::Data8(snapshot.KontrolDate), snapshot.Rezolucia.get(),
            snapshot.KemOtpis.get(), UnitGlo::Data8(snapshot.DataOtpisano), QString::number(index)};
}

std::vector<QStringList> istoriyaRows(KeyIndex<AnketaRec>& snapshots, std::int32_t key)
{
    std::vector<QStringList> rows;
    for (const auto& [index, snapshot] : snapshots.of(key))
        rows.push_back(istoriyaRow(snapshot, index));
    return rows;
}

// There is one row for each record the index returns for the key, with the name and department as
// stored.
std::vector<QStringList> soIspRows(KeyIndex<SoispRec>& coExecutors, std::int32_t key)
{
    std::vector<QStringList> rows;
    for (const auto& keyed : coExecutors.of(key))
        rows.push_back({keyed.record.FIO.get(), keyed.record.Otdel.get()});
    return rows;
}

int indexOfKey(const Records<AnketaRec>& cards, std::int32_t key)
{
    // The leading "::" reaches the global template; unqualified, the name would find this function
    // first.
    return ::indexOfKey<AnketaRec>(cards, key);
}

int attachmentCount(KeyIndex<SpisFilRec>& attachments, std::int32_t key)
{
    // The count comes from the positions the index holds for the key, without reading the
    // attachment records.
    return int(attachments.positions(key).size());
}

}  // namespace incominglist

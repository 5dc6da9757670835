/*
 * Defines the 18 columns of the print-selection tables: titles, widths, cell texts and sort keys,
 * all indexed by the same column number. Both the cells and the sort keys are taken from the
 * AnketaRec, so sorting never parses displayed text. keyKind decides whether keys compare as bytes
 * or as numbers. sortsBefore and sortRows give the same order, breaking ties by record index.
 * findNumber uses numberMatches for the number search.
 */
#include "core/printsel/selection_table.h"

#include "core/incoming/incoming_list.h"
#include "core/shared/unitglo_dates.h"
#include "core/text/cp1251.h"
#include "core/text/date_value.h"

namespace selectiontable {

QStringList titles()
{
    return {QStringLiteral("Отметка"),       QStringLiteral("Контроль"),         QStringLiteral("Дата контр."),
            QStringLiteral("Исполнитель"),   QStringLiteral("№ в журнале"),      QStringLiteral("Вход.№ наш"),
            QStringLiteral("Вход. дата наша"), QStringLiteral("Исх.№ наш"),      QStringLiteral("Исх. дата наша"),
            QStringLiteral("Название документа"), QStringLiteral("Заявитель"),   QStringLiteral("Соисполнители"),
            QStringLiteral("Исх.№ заявителя"), QStringLiteral("Исх. дата заявителя"), QStringLiteral("Тел. заявителя"),
            QStringLiteral("E-Mail заявителя"), QStringLiteral("Дело №"),        QStringLiteral("Дело Дата")};
}

std::array<int, ColumnCount> widths()
{
    // There is one width per column, in title order. A list with more than 18 widths would not
    // compile, and a shorter one would leave zeros at the end.
    return {37, 40, 46, 57, 38, 46, 45, 52, 52, 92, 75, 80, 42, 43, 49, 44, 40, 39};
}

// Columns 6 and 13 use DataKor and the other dates use Data8. A column outside 0..17 gives an
// empty text.
QString cell(const AnketaRec& card, int column)
{
    switch (column) {
    case 0: return card.Rezultat.get();
    case 1: return incominglist::kontrolText(card.Kontrol);
    case 2: return UnitGlo::Data8(card.KontrolDate);
    case 3: return card.KomuPor.get();
    case 4: return QString::number(card.GurN);
    case 5: return card.NashWxodNom.get();
    case 6: return UnitGlo::DataKor(card.NashaWxodDat);
    case 7: return card.NashIshNom.get();
    case 8: return UnitGlo::Data8(card.NasheIshData);
    case 9: return card.NazwDok.get();
    case 10: return card.FIOAvtor.get();
    case 11: return card.SoIsp.get();
    case 12: return card.NeNashIshNom.get();
    case 13: return UnitGlo::DataKor(card.NeNashaIshDat);
    case 14: return card.Telefon.get();
    case 15: return card.EMail.get();
    case 16: return card.DeloNom.get();
    case 17: return UnitGlo::Data8(card.DeloDat);
    default: return {};
    }
}

QStringList row(const AnketaRec& card)
{
    QStringList cells;
    cells.reserve(ColumnCount);
    for (int c = 0; c < ColumnCount; ++c)
        cells.push_back(cell(card, c));
    return cells;
}

KeyKind keyKind(int column)
{
    switch (column) {
    // These five date columns must match the columns where sortKey fills the number. Otherwise a
    // date would compare by its empty text and every row would tie.
    case 2: case 6: case 8: case 13: case 17: return KeyKind::Date;
    // keyLess compares Integer and Date keys alike, by number; the kinds differ only to callers.
    case NumberColumn: return KeyKind::Integer;
    default: return KeyKind::Text;
    }
}

SortKey sortKey(const AnketaRec& card, int column)
{
    // Only one of text or number is filled for a column; the other stays empty or 0.
    SortKey key;
    switch (column) {
    case 0: key.text = card.Rezultat.bytes(); break;
    // The control column sorts by the name shown, encoded to Windows-1251 so it compares like the
    // stored texts.
    case 1: key.text = cp1251::encode(incominglist::kontrolText(card.Kontrol)); break;
    // dayOf drops the time, so two cards due on the same day tie and fall back to file order.
    case 2: key.number = datevalue::dayOf(card.KontrolDate); break;
    case 3: key.text = card.KomuPor.bytes(); break;
    case 4: key.number = card.GurN; break;
    case 5: key.text = card.NashWxodNom.bytes(); break;
    case 6: key.number = datevalue::dayOf(card.NashaWxodDat); break;
    case 7: key.text = card.NashIshNom.bytes(); break;
    case 8: key.number = datevalue::dayOf(card.NasheIshData); break;
    case 9: key.text = card.NazwDok.bytes(); break;
    case 10: key.text = card.FIOAvtor.bytes(); break;
    case 11: key.text = card.SoIsp.bytes(); break;
    case 12: key.text = card.NeNashIshNom.bytes(); break;
    case 13: key.number = datevalue::dayOf(card.NeNashaIshDat); break;
    case 14: key.text = card.Telefon.bytes(); break;
    case 15: key.text = card.EMail.bytes(); break;
    case 16: key.text = card.DeloNom.bytes(); break;
    case 17: key.number = datevalue::dayOf(card.DeloDat); break;
    // Any other column leaves both fields empty, so every row ties and keeps file order.
    default: break;
    }
    return key;
}

bool keyLess(const SortKey& a, const SortKey& b, KeyKind kind)
{
    // QByteArray compares its bytes unsigned, so Cyrillic letters (0xC0..0xFF) follow the Latin
    // ones and capitals (0xC0..0xDF) come before small letters (0xE0..0xFF).
    return kind == KeyKind::Text ? a.text < b.text : a.number < b.number;
}

bool sortsBefore(const AnketaRec& a, int ia, const AnketaRec& b, int ib, int column)
{
    const KeyKind kind = keyKind(column);
    const SortKey ka = sortKey(a, column), kb = sortKey(b, column);
    if (keyLess(ka, kb, kind))
        return true;
    if (keyLess(kb, ka, kind))
        return false;
    // Equal keys fall back to the record index. This gives a strict order identical to the one
    // sortRows builds.
    return ia < ib;
}

bool numberMatches(const AnketaRec& card, const QString& wanted, int typedLength)
{
    // wanted is trimmed, but typedLength still counts the typed blanks. Typed "12 " (length 3)
    // matches a card "12" but not "12A". Typed "12" (length 2) matches "125" too.
    return card.NashWxodNom.get().trimmed().left(typedLength) == wanted;
}

std::vector<int> exportColumns(const std::array<bool, ColumnCount>& checked)
{
    std::vector<int> columns;
    // The result lists columns in ascending order, whatever order they were checked in.
    for (int c = 0; c < ColumnCount; ++c)
        if (checked[std::size_t(c)])
            columns.push_back(c);
    return columns;
}

}  // namespace selectiontable

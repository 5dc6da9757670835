/*
 * Checks sign-in passwords against the loaded user table. It also turns the editor's grid rows
 * into packed DostupRec records, refusing the whole table on a bad date or when no row has rights
 * Z.
 */
#include "core/settings/user_table.h"

#include "core/records/dostup_rec.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/errors.h"
#include "core/storage/record_bytes.h"
#include "core/text/date_text.h"

namespace usertable {

int userOf(const QString& typed)
{
    // Only six characters of the trimmed typed text count; e.g. " secret99" compares as "secret".
    // The first matching row wins.
    const QString password = typed.trimmed().left(6);
    for (int i = 0; i < UnitGlo::KolPolz; ++i)
        if (password == UnitGlo::TabPolz[2][std::size_t(i)].trimmed())
            return i;
    return -1;
}

bool admits(const QString& rights)
{
    return rights == QLatin1String("Z") || rights == QLatin1String("W");
}

bool mayPrint(const QString& rights)
{
    return rights == QLatin1String("Z");
}

Table build(const std::vector<Row>& rows)
{
    Table table;
    bool chief = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // Rows with a blank code are skipped and not counted, yet a refusal still numbers rows by
        // grid position from 1.
        if (row.kod.trimmed().isEmpty())
            continue;
        DostupRec rec{};
        rec.Kod.set(row.kod);
        try {
            rec.Data = datetext::parseDate(row.data);
        } catch (const ConvertError&) {
            // A refusal returns no records and a zero count, dropping the rows already built.
            return {{}, 0,
                    QStringLiteral("В строке %1 дата \"%2\" не является датой вида день.месяц.год")
                        .arg(i + 1)
                        .arg(row.data)};
        }
        rec.FIO.set(row.fio);
        rec.Parol.set(row.parol);
        rec.Dostup.set(row.dostup);
        chief = chief || mayPrint(rec.Dostup.get());
        table.records += recordbytes::of(rec);
        ++table.count;
    }
    if (!chief)
        return {{}, 0, QStringLiteral("Буква Z должна быть хотя бы у одного")};
    return table;
}

}  // namespace usertable

/*
 * Defines the two directory layouts, employees and correspondents, each built on first call into a
 * function-local static and then shared by reference. A kind names its record file and scratch
 * file, the record size and the offset of the creation stamp. It also holds a table that maps
 * window control names to byte offsets and capacities inside the record struct. From that table it
 * chooses which controls serve as the name, the match key, the sort key, the grid columns, the
 * copy marks and the export columns.
 */
#include "core/directories/directory_kind.h"

#include "core/records/directory_recs.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/errors.h"

namespace {

// The offset is found by taking the member's address inside a value-initialised static probe and
// subtracting the probe's start. N, the TextField's capacity, comes from the member's type.
template <class R, int N>
DirectoryField field(const char* control, TextField<N> R::*member)
{
    // There is one probe for each record type, built on first use.
    static const R probe{};
    const auto offset = reinterpret_cast<const char*>(&(probe.*member)) - reinterpret_cast<const char*>(&probe);
    return {QLatin1String(control), int(offset), N};
}

}  // namespace

// This is a linear search by control name. An unknown name throws AppError instead of returning a
// default, so a misspelled control fails at its first use.
const DirectoryField& DirectoryKind::field(const QString& control) const
{
    for (const DirectoryField& f : fields)
        if (f.control == control)
            return f;
    throw AppError(QStringLiteral("Нет поля справочника ") + control);
}

namespace directorykinds {

const DirectoryKind& employees()
{
    // The lambda initialiser runs once, and C++ makes the initialisation of a local static
    // thread-safe.
    static const DirectoryKind kind = [] {
        DirectoryKind k;
        k.fileName = UnitGlo::ImaSotrKod;
        k.scratchName = UnitGlo::ImaRabSotr;
        k.recordSize = int(sizeof(SotrRec));
        k.daWrSozdOffset = int(offsetof(SotrRec, DaWrSozd));
        k.fields = {
            field("NazPodraz", &SotrRec::Podrazd),   field("KodPodr", &SotrRec::KodPodr),
            field("FIOSotr", &SotrRec::FIO),         field("TelefonSotr", &SotrRec::Telefon),
            field("DolgnSotr", &SotrRec::Dolgn),     field("ZvanSotr", &SotrRec::Zvan),
            field("GorodSotr", &SotrRec::Gorod),     field("KraiSotr", &SotrRec::Krai),
            field("RaionSotr", &SotrRec::Raion),     field("UlDomKvSotr", &SotrRec::UlDomKv),
            field("IndexSotr", &SotrRec::Index),     field("EMailSotr", &SotrRec::EMail),
        };
        // Employees are told apart by department: the match key, the sort key and grid column 2
        // all use NazPodraz.
        k.nameControl = QStringLiteral("FIOSotr");
        k.secondControl = QStringLiteral("NazPodraz");
        k.sortSecondControl = QStringLiteral("NazPodraz");
        k.gridColumn2 = QStringLiteral("NazPodraz");
        k.gridColumn3 = QStringLiteral("TelefonSotr");
        k.gridHeadings = {QStringLiteral("№"), QStringLiteral("ФИО сотрудника"), QStringLiteral("Подразделение"),
                          QStringLiteral("Телефон")};
        // There is one width for each of the four headings.
        k.gridWidths = {29, 159, 185, 64};
        k.copyMarks = {QStringLiteral("FIOSotr"), QStringLiteral("TelefonSotr"), QStringLiteral("EMailSotr")};
        k.exportHeader = QStringLiteral("№ пп;ФИО;Отдел;Должность;Звание;Телефон;Е-майл;Город;Ул.-дом-корп.;");
        // These eight controls follow the code column, one for each heading after "№ пп", in the
        // same order.
        k.exportControls = {QStringLiteral("FIOSotr"),   QStringLiteral("NazPodraz"),   QStringLiteral("DolgnSotr"),
                            QStringLiteral("ZvanSotr"),  QStringLiteral("TelefonSotr"), QStringLiteral("EMailSotr"),
                            QStringLiteral("GorodSotr"), QStringLiteral("UlDomKvSotr")};
        return k;
    }();
    return kind;
}

const DirectoryKind& correspondents()
{
    static const DirectoryKind kind = [] {
        DirectoryKind k;
        k.fileName = UnitGlo::ImaFirmKod;
        k.scratchName = UnitGlo::ImaRabFirm;
        k.recordSize = int(sizeof(FirmRec));
        k.daWrSozdOffset = int(offsetof(FirmRec, DaWrSozd));
        k.fields = {
            field("NazPredp", &FirmRec::Predpr),   field("FIORuk", &FirmRec::FIO),
            field("DolgnRuk", &FirmRec::Dolgn),    field("ZvanRuk", &FirmRec::Zvan),
            field("GorodRuk", &FirmRec::Gorod),    field("KraiRuk", &FirmRec::Krai),
            field("RaionRuk", &FirmRec::Raion),    field("UlDomKvRuk", &FirmRec::UlDomKv),
            field("IndexRuk", &FirmRec::Index),    field("TelefonRuk", &FirmRec::Telefon),
            field("EMailRuk", &FirmRec::EMail),
        };
        k.nameControl = QStringLiteral("FIORuk");
        k.secondControl = QStringLiteral("NazPredp");
        // Correspondents are matched on name and organisation but sorted on name and city.
        k.sortSecondControl = QStringLiteral("GorodRuk");
        k.gridColumn2 = QStringLiteral("GorodRuk");
        k.gridColumn3 = QStringLiteral("NazPredp");
        k.gridHeadings = {QStringLiteral("№"), QStringLiteral("ФИО корреспондента"), QStringLiteral("Город"),
                          QStringLiteral("Предприятие")};
        k.gridWidths = {29, 140, 171, 101};
        k.copyMarks = {QStringLiteral("FIORuk"), QStringLiteral("TelefonRuk"), QStringLiteral("EMailRuk")};
        k.exportHeader = QStringLiteral("№ пп;ФИО;Организация;Должность;Звание;Телефон;Е-майл;Город;Ул.-дом-корп.;");
        k.exportControls = {QStringLiteral("FIORuk"),   QStringLiteral("NazPredp"),   QStringLiteral("DolgnRuk"),
                            QStringLiteral("ZvanRuk"),  QStringLiteral("TelefonRuk"), QStringLiteral("EMailRuk"),
                            QStringLiteral("GorodRuk"), QStringLiteral("UlDomKvRuk")};
        return k;
    }();
    return kind;
}

}  // namespace directorykinds

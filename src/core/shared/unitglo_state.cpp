/*
 * Defines the shared state the header declares: record buffers, file handles bound to their names,
 * key indexes over FIstor, FSpisFil and FSpSoisp, and the user, mode and position values.
 * ScratchFor picks a file's rebuild scratch file by object identity, and CloseDataFiles closes a
 * fixed list of handles.
 */
#include "core/shared/unitglo_state.h"

#include "core/storage/errors.h"

namespace UnitGlo {

AnketaRec TekAnketa, VtorAnketa, BufAnketa;
IshodRec TekIshod, VtorIshod, BufIshod;
SotrRec TekSotr, VtorSotr, TretSotr;
FirmRec TekFirm, VtorFirm, TretFirm;
SpisFilRec TekSpisFil;
ShablonRec TekShablon;
SoispRec TekSoisp;
DostupRec TekDostup;
AnketaStarRec StarAnketa;

TypedFile<AnketaRec> FAnketi(ImaAnketi), FArhAnket(ImaArhAnket), FRabAnket(ImaRabAnket), FIstor(ImaIstor);
TypedFile<IshodRec> FKartIsh(ImaKartIsh), FArhIsh(ImaArhIsh), FRabIsh(ImaRabIsh);
TypedFile<SotrRec> FSotrKod(ImaSotrKod), FRabSotr(ImaRabSotr);
TypedFile<FirmRec> FFirmKod(ImaFirmKod), FRabFirm(ImaRabFirm);
TypedFile<SpisFilRec> FSpisFil(ImaSpisFil);
TypedFile<SoispRec> FSpSoisp(ImaSpSoisp);
TypedFile<ShablonRec> FShablon(ImaShablon);
TypedFile<DostupRec> FDostup(ImaDostup);

// After the files they follow, so that they go before them at the end of the run.
KeyIndex<AnketaRec> IstorIndex(FIstor);
KeyIndex<SpisFilRec> SpisFilIndex(FSpisFil);
KeyIndex<SoispRec> SpSoispIndex(FSpSoisp);

QString RegimPechati;
QString PolzFIO;
QString PolzDostup;
QString PolzKod;
std::array<std::array<QString, 10>, 4> TabPolz;
int KolPolz = 0;
QString TekParol;
QString OtkudaVyzov;
int OtvetWibor = 0;
int KolZap = 0;
int TekZap = 0;
int NaidStroka = 0;
int TekGurN = 0;
int AktivTabl = 0;
QString Regim;
QString RegimIsh;

// Compares addresses, not file names, so only these global handles match; any other object reaches
// the throw whatever name it carries.
RecordFile& ScratchFor(const RecordFile& target)
{
    if (&target == &FAnketi || &target == &FIstor)
        return FRabAnket;
    if (&target == &FKartIsh)
        return FRabIsh;
    if (&target == &FSotrKod)
        return FRabSotr;
    if (&target == &FFirmKod)
        return FRabFirm;
    throw AppError(QStringLiteral("Для файла \"%1\" нет рабочего файла перестройки").arg(target.name()));
}

void CloseDataFiles()
{
    // Twelve handles, closed in this order: FRabAnket is among them, while FRabIsh, FRabSotr and
    // FRabFirm are not.
    RecordFile* const files[] = {&FAnketi, &FDostup, &FArhAnket, &FRabAnket, &FSpisFil, &FFirmKod,
                                 &FKartIsh, &FArhIsh, &FSotrKod, &FShablon, &FSpSoisp, &FIstor};
    for (RecordFile* file : files)
        file->close();
}

}  // namespace UnitGlo

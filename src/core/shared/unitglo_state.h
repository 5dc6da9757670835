#pragma once
// The state the windows share: record buffers, one handle per record file, and the user,
// mode and position values every window reads. Zero or empty at start.

#include "core/storage/record_file.h"
#include "core/storage/record_key_index.h"
#include "core/records/anketa_rec.h"
#include "core/records/anketa_star_rec.h"
#include "core/records/directory_recs.h"
#include "core/records/dostup_rec.h"
#include "core/records/ishod_rec.h"
#include "core/records/soisp_rec.h"
#include "core/records/spisfil_shablon_recs.h"

#include <QString>

#include <array>

namespace UnitGlo {

// Names of the record files as the program spells them; the resolver finds the real paths.
inline const QString ImaAnketi = QStringLiteral("Baza\\Anketi.dat");
inline const QString ImaArhAnket = QStringLiteral("Baza\\ArhAnket.dat");
inline const QString ImaRabAnket = QStringLiteral("Temp\\RabAnket.dat");
inline const QString ImaIstor = QStringLiteral("Baza\\Istor.dat");
inline const QString ImaKartIsh = QStringLiteral("Baza\\KartIsh.dat");
inline const QString ImaArhIsh = QStringLiteral("Baza\\ArhIsh.dat");
inline const QString ImaRabIsh = QStringLiteral("Temp\\RabIsh.dat");
inline const QString ImaSotrKod = QStringLiteral("Baza\\SotrKod.dat");
inline const QString ImaRabSotr = QStringLiteral("Temp\\RabSotr.dat");
inline const QString ImaFirmKod = QStringLiteral("Baza\\FirmKod.dat");
inline const QString ImaRabFirm = QStringLiteral("Temp\\RabFirm.dat");
inline const QString ImaSpisFil = QStringLiteral("Baza\\SpisFil.dat");
inline const QString ImaSpSoisp = QStringLiteral("Baza\\SpSoisp.dat");
inline const QString ImaShablon = QStringLiteral("REPORT\\Shablon.dat");
inline const QString ImaDostup = QStringLiteral("Dostup.dat");

// Record buffers.
extern AnketaRec TekAnketa, VtorAnketa, BufAnketa;
extern IshodRec TekIshod, VtorIshod, BufIshod;
extern SotrRec TekSotr, VtorSotr, TretSotr;
extern FirmRec TekFirm, VtorFirm, TretFirm;
extern SpisFilRec TekSpisFil;
extern ShablonRec TekShablon;
extern SoispRec TekSoisp;
extern DostupRec TekDostup;
extern AnketaStarRec StarAnketa;

// One handle per record file, open from start-up to the end of the run.
extern TypedFile<AnketaRec> FAnketi, FArhAnket, FRabAnket, FIstor;
extern TypedFile<IshodRec> FKartIsh, FArhIsh, FRabIsh;
extern TypedFile<SotrRec> FSotrKod, FRabSotr;
extern TypedFile<FirmRec> FFirmKod, FRabFirm;
extern TypedFile<SpisFilRec> FSpisFil;
extern TypedFile<SoispRec> FSpSoisp;
extern TypedFile<ShablonRec> FShablon;
extern TypedFile<DostupRec> FDostup;

// Where each card's records lie in the side files: a card is shown without scanning them.
extern KeyIndex<AnketaRec> IstorIndex;
extern KeyIndex<SpisFilRec> SpisFilIndex;
extern KeyIndex<SoispRec> SpSoispIndex;

// The scratch file through which a target is rebuilt: FAnketi and FIstor -> FRabAnket,
// FKartIsh -> FRabIsh, FSotrKod -> FRabSotr, FFirmKod -> FRabFirm. Any other file: AppError.
RecordFile& ScratchFor(const RecordFile& target);

// Closes every data file before backup, restore and exit; the outgoing working file and the
// two directory scratch files stay open.
void CloseDataFiles();

extern QString RegimPechati;  // "Prosm" (show the report first) or "Molcha" (print at once)
extern QString PolzFIO;       // signed-in user's name
extern QString PolzDostup;    // rights letter, "Z" or "W"
extern QString PolzKod;       // user code
// User table of the sign-in, [column][row]: column 0 code, 1 name, 2 password, 3 rights letter;
// row i holds the i-th record of "Dostup.dat".
extern std::array<std::array<QString, 10>, 4> TabPolz;
extern int KolPolz;
extern QString TekParol;      // typed password
extern QString OtkudaVyzov;   // caller context of a directory window
extern int OtvetWibor;        // three-way choice: 0 closed, 1..3 the button
extern int KolZap;            // records of the file the current window navigates
extern int TekZap;            // index of the current record (its running number after Kakay)
extern int NaidStroka;        // row found by the number search of the print window
extern int TekGurN;           // journal number of the card chosen in a table window
extern int AktivTabl;         // grid of the print window: 0 main, 1 working, 2 archive
extern QString Regim;         // incoming card window: "New" or "Korr"
extern QString RegimIsh;      // outgoing card window: "New" or "Korr"

// Sorts the incoming working file by control date, time of day included, ascending; records
// with equal dates keep their order. No record buffer is touched.
void SortPoKontrDate();
// The same order of incoming cards held in memory (AnketaRec records), as a sorted copy.
QByteArray PoKontrDate(const QByteArray& cards);

}  // namespace UnitGlo

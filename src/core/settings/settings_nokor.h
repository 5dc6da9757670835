#pragma once
// "NoKor.ozt": the office suite version, the owner's postal details and the backup folders,
// one value a line, 12 lines.

#include <QString>

namespace UnitGlo {

// Read at start; the settings window changes the file, these only at the next start.
extern QString NoKorStroka1;  // line 1: reserved, written back unchanged
extern QString VersiyaOffice;  // line 3, its first 4 characters
extern QString WladIndex;     // lines 4 to 10: the owner, sender of envelopes
extern QString WladGorod;
extern QString WladOblKr;
extern QString WladRaion;
extern QString WladUlDomKv;
extern QString Wladelec;      // also heads the list reports
extern QString WladDolgn;
extern QString ReadPapkaBU;   // line 11: where restore looks for backups
extern QString SavePapkaBU;   // line 12: where backups are written

}  // namespace UnitGlo

namespace nokor {

inline constexpr QLatin1String ImaNoKor{"NoKor.ozt"};

// The 12 lines of the file.
struct Settings {
    QString stroka1;
    QString cwet;  // line 2: the main window's colour as colour text; never used on reading
    QString versiyaOffice;
    QString wladIndex;
    QString wladGorod;
    QString wladOblKr;
    QString wladRaion;
    QString wladUlDomKv;
    QString wladelec;
    QString wladDolgn;
    QString readPapkaBU;
    QString savePapkaBU;
};

// What a new file holds.
Settings defaults();

// The lines of the file as they stand (line 3 whole); lines missing from a short file are
// empty. IoError when the file cannot be read.
Settings read(const QString& path);

// Writes the 12 lines, atomically.
void write(const QString& path, const Settings& settings);

// Start-up: the shared variables take the defaults; a missing file is written with them; then
// every line of the file replaces its default (a short file empties the missing ones). When the
// file cannot be read the defaults stay and the IoError goes to the caller.
void loadAtStart(const QString& path);

}  // namespace nokor

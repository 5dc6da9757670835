/*
 * Keeps the start-up copy of the twelve-line settings file in shared UnitGlo variables and
 * converts between the file and a Settings value. loadAtStart applies defaults, writes them when
 * the file is missing, then applies what it reads. read and write map lines to fields by position,
 * so the field order in both must match.
 */
#include "core/settings/settings_nokor.h"

#include "core/storage/text_file.h"

#include <QFileInfo>
#include <QStringList>

namespace UnitGlo {
QString NoKorStroka1;
QString VersiyaOffice;
QString WladIndex;
QString WladGorod;
QString WladOblKr;
QString WladRaion;
QString WladUlDomKv;
QString Wladelec;
QString WladDolgn;
QString ReadPapkaBU;
QString SavePapkaBU;
}  // namespace UnitGlo

namespace nokor {
namespace {

constexpr int kVersionLength = 4;

void apply(const Settings& s)
{
    UnitGlo::NoKorStroka1 = s.stroka1;
    UnitGlo::VersiyaOffice = s.versiyaOffice.left(kVersionLength);
    UnitGlo::WladIndex = s.wladIndex;
    UnitGlo::WladGorod = s.wladGorod;
    UnitGlo::WladOblKr = s.wladOblKr;
    UnitGlo::WladRaion = s.wladRaion;
    UnitGlo::WladUlDomKv = s.wladUlDomKv;
    UnitGlo::Wladelec = s.wladelec;
    UnitGlo::WladDolgn = s.wladDolgn;
    UnitGlo::ReadPapkaBU = s.readPapkaBU;
    UnitGlo::SavePapkaBU = s.savePapkaBU;
}

}  // namespace

Settings defaults()
{
    Settings s;
    s.cwet = QStringLiteral("$00D0E8C8");
    s.versiyaOffice = QStringLiteral("2003");
    s.wladIndex = QStringLiteral("394018");
    s.wladGorod = QStringLiteral("Воронеж");
    s.wladOblKr = QStringLiteral("Воронежская обл.");
    s.wladRaion = QStringLiteral("Центральный р-н");
    s.wladUlDomKv = QStringLiteral("ул. Плехановская, д. 12, оф. 4");
    s.wladelec = QStringLiteral("Соколова Марина Петровна");
    s.wladDolgn = QStringLiteral("Начальник канцелярии");
    s.readPapkaBU = QStringLiteral("c:\\Tamrex\\Backup");
    s.savePapkaBU = QStringLiteral("c:\\Tamrex\\Backup");
    return s;
}

Settings read(const QString& path)
{
    const QStringList lines = textfile::readLines(path);
    // Line numbers count from 1; QStringList::value gives an empty string past the end, so a short
    // file yields empty fields rather than failing.
    const auto line = [&lines](int number) { return lines.value(number - 1); };
    Settings s;
    s.stroka1 = line(1);
    s.cwet = line(2);
    s.versiyaOffice = line(3);
    s.wladIndex = line(4);
    s.wladGorod = line(5);
    s.wladOblKr = line(6);
    s.wladRaion = line(7);
    s.wladUlDomKv = line(8);
    s.wladelec = line(9);
    s.wladDolgn = line(10);
    s.readPapkaBU = line(11);
    s.savePapkaBU = line(12);
    return s;
}

void write(const QString& path, const Settings& s)
{
    textfile::writeLines(path, {s.stroka1, s.cwet, s.versiyaOffice, s.wladIndex, s.wladGorod,
                                s.wladOblKr, s.wladRaion, s.wladUlDomKv, s.wladelec, s.wladDolgn,
                                s.readPapkaBU, s.savePapkaBU});
}

void loadAtStart(const QString& path)
{
    // Defaults are applied before reading, so when read throws the shared variables hold the
    // defaults rather than earlier or empty values.
    const Settings initial = defaults();
    apply(initial);
    if (!QFileInfo::exists(path))
        write(path, initial);
    apply(read(path));
}

}  // namespace nokor

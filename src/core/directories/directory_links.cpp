/*
 * Implements the directory's own prefix search, the reduction of a free-text telephone to at most
 * ten digits, and the fixed write-back table that says, per caller context and directory, which
 * opener controls the card fills. The table is built once, on first use, and returned by
 * reference. writeBackFor walks it in order and returns a pointer into it, so that pointer stays
 * valid for the rest of the program. Three small builders make each Assignment with its Kind, so
 * the table reads as pairs of target and source controls.
 */
#include "core/directories/directory_links.h"

#include <algorithm>

namespace directorylinks {

int search(const QStringList& names, int entries, const QString& text)
{
    const QString s = text.trimmed().toLower();
    if (s.isEmpty())
        return -1;
    // Only the first `entries` names are searched, capped at the list's size: 5 entries over 3
    // names searches 3, and a negative count searches none, giving -1.
    const int n = std::min(entries, int(names.size()));
    for (int r = 0; r < n; ++r)
        if (names.at(r).trimmed().toLower().startsWith(s))
            return r;
    return -1;
}

QString phoneDigits(const QString& text)
{
    QString digits;
    for (const QChar ch : text)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            digits += ch;
    // Example: "8 (912) 345-67-89" yields 89123456789, eleven digits led by 8, which becomes
    // 9123456789; any other longer run is cut to its first ten digits.
    if (digits.size() == 11 && (digits[0] == QLatin1Char('7') || digits[0] == QLatin1Char('8')))
        digits.remove(0, 1);
    return digits.left(10);
}

namespace {

Assignment text(const char* target, const char* source)
{
    return {QLatin1String(target), QLatin1String(source), Assignment::Kind::Text, QString()};
}

Assignment phone(const char* target, const char* source)
{
    return {QLatin1String(target), QLatin1String(source), Assignment::Kind::Phone, QString()};
}

// The department control goes into `second`, which only CoExecutorRow rows use; the Text and Phone
// builders leave it empty.
Assignment coExecutorRow(const char* target, const char* name, const char* department)
{
    return {QLatin1String(target), QLatin1String(name), Assignment::Kind::CoExecutorRow, QLatin1String(department)};
}

}  // namespace

const std::vector<WriteBack>& writeBacks()
{
    // A function-local static, built at the first call; the pointers writeBackFor returns point
    // into it.
    static const std::vector<WriteBack> table = {
        {QStringLiteral("Из Входящих"), false,
         {text("Otpravitel", "NazPredp"), text("FIOAvtor", "FIORuk"), text("DolgnAvt", "DolgnRuk"),
          text("zIndex", "IndexRuk"), text("zGorod", "GorodRuk"), text("zKrai", "KraiRuk"), text("zRaion", "RaionRuk"),
          text("zUlDomKv", "UlDomKvRuk"), phone("Telefon", "TelefonRuk"), text("EMail", "EMailRuk"),
          text("ZvanAft", "ZvanRuk"),
          // The requisites button then fills from the entry chosen here.
          text("nKod", "KodF")}},
        {QStringLiteral("ВходКому"), true,
         {text("KomuPor", "FIOSotr"), text("Otdel", "NazPodraz"), phone("TelIspoln", "TelefonSotr")}},
        {QStringLiteral("ВходОтпис"), true, {text("KemOtpis", "FIOSotr")}},
        {QStringLiteral("ВходСоисп"), true, {coExecutorRow("SoIspTab", "FIOSotr", "NazPodraz")}},
        {QStringLiteral("Из Исходящих"), false,
         {text("PredprKor", "NazPredp"), text("FIOKor", "FIORuk"), text("DolgnKor", "DolgnRuk"),
          text("ZvanKor", "ZvanRuk"), text("zIndex", "IndexRuk"), text("zGorod", "GorodRuk"), text("zKrai", "KraiRuk"),
          text("zRaion", "RaionRuk"), text("zUlDomKv", "UlDomKvRuk"), phone("TelKor", "TelefonRuk"),
          text("EMail", "EMailRuk"),
          // The requisites button then fills from the entry chosen here.
          text("nKod", "KodF")}},
        {QStringLiteral("ИсходПодпис"), true,
         {text("KemPodpis", "FIOSotr"), text("DolgnPodp", "DolgnSotr"), text("ZvanPodp", "ZvanSotr")}},
        {QStringLiteral("ИсходИсполнитель"), true,
         {text("FIOIspoln", "FIOSotr"), text("OtdelIspoln", "NazPodraz"), phone("TelIspoln", "TelefonSotr")}},
    };
    return table;
}

const WriteBack* writeBackFor(const QString& context, bool employees)
{
    // The first row matching both the exact context and the directory wins. Every context appears
    // only once in the table, so at most one row can match.
    for (const WriteBack& w : writeBacks())
        if (w.context == context && w.employees == employees)
            return &w;
    return nullptr;
}

}  // namespace directorylinks

/*
 * Builds the sample directory records and incoming cards from fixed tables. employees() and
 * correspondents() turn the rows of kEmployees and kCorrespondents into records with codes 1 to 6.
 * cards() pairs the four kCards rows with the first four correspondents and alternates the
 * executor between two employees, taking every date from the `now` it is given. Texts go in
 * through each field's set() and dates as datevalue numbers. The tables are read by index, so
 * their lengths must keep up with the loop counts 6, 6 and 4.
 */
#include "core/incoming/incoming_samples.h"

#include "core/text/colour_text.h"
#include "core/text/date_value.h"

namespace incomingsamples {
namespace {

// One row of the employee table; each text is a null-terminated UTF-16 literal that text() copies
// into a QString.
struct Employee {
    const char16_t* department;
    const char16_t* name;
    const char16_t* position;
    const char16_t* telephone;
};

// Read by index: employees() reads entries 0 to 5, and cards() reads entry 0 as the one who
// assigns and entries 2 and 3 as executors, so the table must keep at least six rows.
constexpr Employee kEmployees[] = {
    {u"Администрация", u"Иванов И.И.", u"Директор", u"11"},
    {u"Бухгалтерия", u"Петрова А.С.", u"Главный бухгалтер", u"12"},
    {u"Канцелярия", u"Сидорова Е.В.", u"Секретарь", u"13"},
    {u"Юридический отдел", u"Кузнецов П.А.", u"Юрисконсульт", u"14"},
    {u"Отдел кадров", u"Смирнова О.Н.", u"Инспектор по кадрам", u"15"},
    {u"Производственный отдел", u"Волков Д.М.", u"Начальник отдела", u"16"},
};

struct Correspondent {
    const char16_t* organisation;
    const char16_t* name;
    const char16_t* position;
};

// correspondents() reads entries 0 to 5; cards() gives card i the author and sending organisation
// of entry i, so entries 0 to 3 also appear on cards.
constexpr Correspondent kCorrespondents[] = {
    {u"ООО \"Северный ветер\"", u"Морозов В.П.", u"Генеральный директор"},
    {u"АО \"Речной порт\"", u"Лебедева Н.Г.", u"Начальник отдела сбыта"},
    {u"Администрация города", u"Орлов С.С.", u"Глава администрации"},
    {u"ЗАО \"Стройматериалы\"", u"Зайцева Т.И.", u"Коммерческий директор"},
    {u"Налоговая инспекция", u"Соколов А.В.", u"Начальник инспекции"},
    {u"ИП Белов К.Р.", u"Белов К.Р.", u"Предприниматель"},
};

// The texts that differ from card to card.
struct CardTexts {
    const char16_t* nashWxodNom;
    const char16_t* neNashIshNom;
    const char16_t* widDok;
    const char16_t* nazwDok;
    const char16_t* fabula;  // stored form: every line followed by CR LF
    const char16_t* rezolucia;
    const char16_t* telefon;
    const char16_t* eMail;
};

// One entry per sample card, read as kCards[i] for journal number i + 1.
constexpr CardTexts kCards[] = {
    {u"1-вх", u"15/2-ис", u"Письмо", u"О поставке материалов",
     u"Просят подтвердить сроки поставки\r\nматериалов по договору № 7.\r\n", u"Подготовить ответ",
     u"4951234501", u"sever@example.ru"},
    {u"2-вх", u"118", u"Запрос", u"О предоставлении сведений",
     u"Запрашивают сведения о грузообороте\r\nза прошлый квартал.\r\n", u"Дать сведения в срок",
     u"4951234502", u"port@example.ru"},
    {u"3-вх", u"01-12/450", u"Распоряжение", u"О благоустройстве территории",
     u"Предписано привести в порядок\r\nприлегающую территорию.\r\n", u"Исполнить и доложить",
     u"4951234503", u"admin@example.ru"},
    {u"4-вх", u"77", u"Предложение", u"О сотрудничестве",
     u"Предлагают поставки кирпича\r\nпо сниженным ценам.\r\n", u"Рассмотреть на совещании",
     u"4951234504", u"stroy@example.ru"},
};

// Copies a null-terminated UTF-16 literal into a QString.
QString text(const char16_t* s) { return QString::fromUtf16(s); }

// Combines a day and a time of day into one date value, as used for the control deadlines.
double at(const QDate& day, int hours, int minutes)
{
    return datevalue::fromDateTime(QDateTime(day, QTime(hours, minutes)));
}

}  // namespace

std::array<SotrRec, 6> employees()
{
    // Records that the loop fills field by field; fields not set below keep whatever `{}`
    // initialisation gives them.
    std::array<SotrRec, 6> list{};
    for (int i = 0; i < 6; ++i) {
        SotrRec& r = list[i];
        // Entry i gets code i + 1, so the codes run 1 to 6 in table order.
        r.Kod = i + 1;
        r.Podrazd.set(text(kEmployees[i].department));
        r.FIO.set(text(kEmployees[i].name));
        r.Dolgn.set(text(kEmployees[i].position));
        r.Telefon.set(text(kEmployees[i].telephone));
    }
    return list;
}

std::array<FirmRec, 6> correspondents()
{
    std::array<FirmRec, 6> list{};
    for (int i = 0; i < 6; ++i) {
        FirmRec& r = list[i];
        // Codes follow table order, 1 to 6, as for employees.
        r.Kod = i + 1;
        r.Predpr.set(text(kCorrespondents[i].organisation));
        r.FIO.set(text(kCorrespondents[i].name));
        r.Dolgn.set(text(kCorrespondents[i].position));
    }
    return list;
}

std::array<AnketaRec, 4> cards(const QDateTime& now, const std::array<std::int32_t, 4>& keys)
{
    const QDate today = now.date();
    // One day value shared by the correspondent's outgoing date, our incoming date and the
    // assignment date of every card.
    const double yesterday = datevalue::fromDate(today.addDays(-1));
    // The reminder compares only the day part of KontrolDate, so card i falls i - 1 days from
    // today: -1, 0, 1 and 2.
    const double deadlines[] = {at(today.addDays(-1), 11, 30), at(today, 23, 55), at(today.addDays(1), 23, 55),
                                at(today.addDays(2), 23, 55)};
    std::array<AnketaRec, 4> list{};
    for (int i = 0; i < 4; ++i) {
        AnketaRec& r = list[i];
        const CardTexts& t = kCards[i];
        const Correspondent& from = kCorrespondents[i];
        // i % 2 alternates the executor: cards 0 and 2 go to kEmployees[2], cards 1 and 3 to
        // kEmployees[3], and the department and telephone follow that choice.
        const Employee& executor = kEmployees[2 + i % 2];
        r.GurN = i + 1;
        // Keys are taken in the caller's order, so card i gets keys[i].
        r.Klu4 = keys[i];
        r.DaWrSozd = datevalue::fromDateTime(now);
        // The correction stamp starts equal to the creation stamp.
        r.DWKorr = r.DaWrSozd;
        r.NeNashIshNom.set(text(t.neNashIshNom));
        r.NeNashaIshDat = yesterday;
        r.WidDok.set(text(t.widDok));
        r.DolgnAvt.set(text(from.position));
        r.FIOAvtor.set(text(from.name));
        r.NazwDok.set(text(t.nazwDok));
        r.Fabula.set(text(t.fabula));
        r.NashWxodNom.set(text(t.nashWxodNom));
        r.NashaWxodDat = yesterday;
        // Kontrol 1 puts every sample card under control, which reminder::watched needs as well as
        // a Rezultat that is not the executed word.
        r.Kontrol = 1;
        r.KontrolDate = deadlines[i];
        r.KemOtpis.set(text(kEmployees[0].name));
        r.Rezolucia.set(text(t.rezolucia));
        r.KomuPor.set(text(executor.name));
        r.Otdel.set(text(executor.department));
        r.Rezultat.set(QStringLiteral("На исполнении"));
        r.KogdaIspolneno = NulDate;
        r.Nositel.set(QStringLiteral("Бумага"));
        r.DolgnSotrNas.set(text(kEmployees[0].position));
        r.Otpravitel.set(text(from.organisation));
        r.DataOtpisano = yesterday;
        r.MestoNah.set(QStringLiteral("Канцелярия"));
        r.Listov = 1;
        r.Ekzem = 1;
        r.NasheIshData = NulDate;
        r.Telefon.set(text(t.telefon));
        r.EMail.set(text(t.eMail));
        // The case number is i + 5 padded to two digits with zeros: card 0 gets "01-05" and card 3
        // gets "01-08".
        r.DeloNom.set(QStringLiteral("01-%1").arg(i + 5, 2, 10, QLatin1Char('0')));
        r.DeloDat = datevalue::fromDate(today);
        // All four cards carry the same marker colour.
        r.Marker.set(colourtext::toMarker(0xFFDDFF));
        r.Wagnost.set(QStringLiteral("Обычная"));
        // The executor's telephone is a fixed prefix followed by the two-digit number from
        // kEmployees, so it changes with the executor chosen above.
        r.TelIspoln.set(QStringLiteral("49512345") + text(executor.telephone));
        r.ZvanAft.set(QStringLiteral("к.т.н."));
    }
    return list;
}

}  // namespace incomingsamples

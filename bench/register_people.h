#pragma once
// The people on generated cards, as a register meets them: correspondents (a name, a post and an
// organisation) of whom a few write often and most once or twice, and the office's executors in
// their departments. Everything follows from the card's number, so every run makes the same file.

#include <QString>

#include <cstddef>
#include <cstdint>

namespace registerpeople {

// A well-mixed 32-bit value of n and a salt.
inline std::uint32_t mixed(std::uint32_t n, std::uint32_t salt)
{
    std::uint32_t x = n * 0x9E3779B1u ^ salt * 0x85EBCA77u;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// Pick one of the array's texts by a mixed value.
template <std::size_t N>
QString pick(const char16_t* const (&texts)[N], std::uint32_t value)
{
    return QString::fromUtf16(texts[value % N]);
}

// Male forms; a woman's surname adds "а".
inline constexpr const char16_t* kSurnames[] = {
    u"Иванов",   u"Петров",    u"Сидоров",  u"Смирнов",  u"Кузнецов",  u"Попов",     u"Васильев",
    u"Соколов",  u"Михайлов",  u"Новиков",  u"Фёдоров",  u"Морозов",   u"Волков",    u"Алексеев",
    u"Лебедев",  u"Семёнов",   u"Егоров",   u"Павлов",   u"Козлов",    u"Степанов",  u"Николаев",
    u"Орлов",    u"Андреев",   u"Макаров",  u"Никитин",  u"Захаров",   u"Зайцев",    u"Соловьёв",
    u"Борисов",  u"Яковлев",   u"Григорьев", u"Романов", u"Воробьёв",  u"Сергеев",   u"Кузьмин",
    u"Фролов",   u"Александров", u"Дмитриев", u"Королёв", u"Гусев",    u"Киселёв",   u"Ильин",
    u"Максимов", u"Поляков",   u"Сорокин",  u"Виноградов", u"Ковалёв", u"Белов",     u"Медведев",
    u"Антонов",  u"Тарасов",   u"Жуков",    u"Баранов",  u"Филиппов",  u"Комаров",   u"Давыдов",
};
inline constexpr const char16_t* kMen[] = {
    u"Александр", u"Алексей", u"Андрей", u"Борис",   u"Валерий", u"Виктор",  u"Владимир",
    u"Геннадий",  u"Дмитрий", u"Евгений", u"Иван",   u"Игорь",   u"Константин", u"Михаил",
    u"Николай",   u"Олег",    u"Павел",  u"Сергей",  u"Юрий",    u"Артём",
};
inline constexpr const char16_t* kWomen[] = {
    u"Анна",   u"Елена",   u"Ольга",    u"Наталья", u"Ирина",    u"Татьяна", u"Светлана",
    u"Марина", u"Галина",  u"Людмила",  u"Юлия",    u"Екатерина", u"Мария",  u"Надежда",
    u"Валентина", u"Оксана", u"Вера",   u"Лариса",  u"Алла",     u"Дарья",
};
// A father's name before "ич" (a son) or "на" (a daughter).
inline constexpr const char16_t* kFathers[] = {
    u"Иванов",  u"Петров",   u"Сергеев",  u"Алексеев", u"Андреев",  u"Николаев", u"Владимиров",
    u"Михайлов", u"Александров", u"Викторов", u"Юрьев", u"Борисов",  u"Геннадьев", u"Васильев",
    u"Анатольев", u"Дмитриев", u"Евгеньев", u"Олегов", u"Игорев",  u"Павлов",
};
inline constexpr const char16_t* kPosts[] = {
    u"Директор", u"Генеральный директор", u"Заместитель директора", u"Глава администрации",
    u"Начальник отдела", u"Главный бухгалтер", u"Юрисконсульт", u"Председатель", u"Инженер",
    u"Заявитель",
};
inline constexpr const char16_t* kKinds[] = {
    u"ООО", u"АО", u"ПАО", u"ГБУ", u"МУП", u"ФГБУ", u"ЗАО", u"ГКУ",
};
inline constexpr const char16_t* kWords[] = {
    u"Север",   u"Восток",  u"Альфа",   u"Гранит", u"Меридиан", u"Прогресс", u"Строймонтаж",
    u"Энергия", u"Вектор",  u"Горизонт", u"Росток", u"Орбита",  u"Импульс",  u"Сфера",
    u"Техноком", u"Агросервис", u"Транзит", u"Вертикаль", u"Ресурс", u"Профиль", u"Капитал",
    u"Квадрат", u"Лидер",   u"Партнёр", u"Стандарт", u"Регион",  u"Спектр",   u"Аспект",
};
inline constexpr const char16_t* kDistricts[] = {
    u"Центрального", u"Северного", u"Заречного", u"Ленинского", u"Приморского", u"Октябрьского",
    u"Советского",   u"Кировского", u"Лесного",  u"Речного",
};
inline constexpr const char16_t* kDepartments[] = {
    u"Канцелярия", u"Юридический", u"Бухгалтерия", u"Кадры",     u"Плановый",  u"Снабжение",
    u"Строительный", u"ЖКХ",     u"Архитектура", u"Транспорт", u"Экономики", u"Земельный",
    u"Образования", u"Культуры", u"Соцзащита",  u"Приёмная",  u"Контроля",  u"ИТ-отдел",
};

// Correspondents and organisations that write to the office.
inline constexpr std::uint32_t kCorrespondents = 60000;
inline constexpr std::uint32_t kOrganisations = 4000;
inline constexpr std::uint32_t kExecutors = 240;

// The correspondent of card n: a few are on many cards, most on a card or two (a cube of an even
// spread crowds the small numbers).
inline std::uint32_t correspondentOf(std::uint32_t card)
{
    const double u = double(mixed(card, 1)) / 4294967296.0;
    return std::uint32_t(double(kCorrespondents) * u * u * u);
}

inline bool isWoman(std::uint32_t person) { return mixed(person, 2) % 2 == 0; }

// "Фамилия Имя Отчество" of correspondent c.
inline QString fullName(std::uint32_t c)
{
    const bool woman = isWoman(c);
    QString name = pick(kSurnames, mixed(c, 3));
    if (woman)
        name += u'а';
    name += u' ';
    name += woman ? pick(kWomen, mixed(c, 4)) : pick(kMen, mixed(c, 4));
    name += u' ';
    name += pick(kFathers, mixed(c, 5));
    name += woman ? QStringLiteral("на") : QStringLiteral("ич");
    return name;
}

inline QString postOf(std::uint32_t c) { return pick(kPosts, mixed(c, 6)); }

// The organisation of correspondent c: one in ten writes for a district's administration, the
// others for a company; a private person (one in eight) for none.
inline QString organisationOf(std::uint32_t c)
{
    if (mixed(c, 7) % 8 == 0)
        return {};
    const std::uint32_t o = mixed(c, 8) % kOrganisations;
    if (o % 10 == 0)
        return QStringLiteral("Администрация %1 района").arg(pick(kDistricts, o / 10));
    return QStringLiteral("%1 «%2-%3»").arg(pick(kKinds, o), pick(kWords, o / 8), QString::number(o % 97 + 1));
}

// The executor of card n ("Фамилия И.О.", 20 characters at most) and the executor's department.
inline std::uint32_t executorOf(std::uint32_t card) { return mixed(card, 9) % kExecutors; }

inline QString shortName(std::uint32_t e)
{
    const bool woman = isWoman(e + kCorrespondents);
    QString name = pick(kSurnames, mixed(e, 10));
    if (woman)
        name += u'а';
    const QString first = woman ? pick(kWomen, mixed(e, 11)) : pick(kMen, mixed(e, 11));
    return name + u' ' + first.at(0) + u'.' + pick(kFathers, mixed(e, 12)).at(0) + u'.';
}

inline QString departmentOf(std::uint32_t e) { return pick(kDepartments, e); }

}  // namespace registerpeople

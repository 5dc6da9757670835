#include "core/settings/pick_lists.h"

#include "core/storage/text_file.h"
#include "core/text/cp1251.h"

#include <QStringDecoder>

#include <algorithm>

namespace picklists {
namespace {

// A list saved by a desktop editor may be UTF-8. Cyrillic in Windows-1251 is practically never
// valid UTF-8, so a file that is valid UTF-8 and not plain ASCII is taken for UTF-8 (a leading
// byte-order mark is dropped).
QString decoded(const QByteArray& bytes)
{
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8(bytes);
        if (!utf8.hasError())
            return text;
    }
    return cp1251::decode(bytes);
}

}  // namespace

QString title(const QString& list)
{
    struct Titled {
        QLatin1String list;
        const char* title;
    };
    static const Titled titles[] = {
        {NazvDoc, "Название документа"},
        {Otpravit, "Название предприятия - корреспондента"},
        {Goroda, "Города"},
        {DolgnAvt, "Должность корреспондента"},
        {Zvania, "Звания"},
        {Ulici, "Улица, дом, кор, кв"},
        {Oblasti, "Область / Край / Республика"},
        {SotrDolg, "Должность получателя у нас"},
        {Wagnost, "Важность документа"},
        {Nositel, "Носитель документа"},
        {Rezoluc, "Резолюция"},
        {Period, "Периодичность"},
        {Uto4n, "Уточнение"},
        {Otdel, "Отдел / Подразделение"},
        {Rezultat, "Исполнено / Нет"},
        {WidDoc, "Вид документа"},
        {MestoNah, "Местонахождение документа"},
    };
    for (const Titled& t : titles)
        if (list.compare(t.list, Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(t.title);
    return list;
}

QStringList read(const QString& path) { return textfile::lines(decoded(textfile::readBytes(path))); }

void write(const QString& path, const QStringList& entries) { textfile::writeLines(path, entries); }

}  // namespace picklists

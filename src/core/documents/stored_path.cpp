/*
 * Checks a path before it is stored in a 128-byte record field, and compares stored paths.
 */
#include "core/documents/stored_path.h"

#include "core/text/cp1251.h"

namespace storedpath {

QString refusal(const QString& path)
{
    // A literal "?" is skipped because it encodes to itself; any other character that comes back
    // as "?" has no Windows-1251 byte.
    for (const QChar ch : path)
        if (ch != QLatin1Char('?') && cp1251::fromUnicode(ch) == '?')
            return QStringLiteral("В пути к файлу есть знак \"%1\", которого нет в кодировке Windows-1251. "
                                  "Переименуйте файл или папку.")
                .arg(ch);
    // The limit counts encoded bytes, one for each character that passed the loop above.
    if (cp1251::encode(path).size() > capacity)
        return QStringLiteral("Путь к файлу длиннее %1 знаков (%2). Перенесите файл в папку поближе.")
            .arg(capacity)
            .arg(path.size());
    return {};
}

bool same(const QString& a, const QString& b)
{
    return a.trimmed() == b.trimmed();
}

}  // namespace storedpath

/*
 * Builds the mailto link that opens a new e-mail to a card's correspondent, with the address,
 * subject and body each trimmed and percent-encoded separately.
 */
#include "core/documents/mailto.h"

#include <QUrl>

namespace mailto {

namespace {

QString encoded(const QString& text, const QByteArray& keep = {})
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
}

}  // namespace

QString link(const QString& address, const QString& subject, const QString& position, const QString& organisation,
             const QString& name)
{
    const QString body = position.trimmed() + QLatin1Char(' ') + organisation.trimmed() + QLatin1Char(' ') +
                         QStringLiteral("Уважаемый(ая) ") + name.trimmed();
    // "@" is kept as it is in the address. Blank parts keep their separators: an empty position
    // gives a body starting with a blank, encoded "%20".
    return QStringLiteral("mailto:") + encoded(address.trimmed(), "@") + QStringLiteral("?Subject=") + encoded(subject.trimmed()) +
           QStringLiteral("&Body=") + encoded(body);
}

}  // namespace mailto

#include "core/documents/letters.h"

#include "core/text/date_text.h"
#include "core/text/rtf_text.h"

#include <QStringList>

namespace letters {

QString documentName(Kind kind, const QString& keyText)
{
    return (kind == Kind::WordEst ? QStringLiteral("WhodWord\\") : QStringLiteral("Otveti\\")) + keyText.trimmed() +
           QStringLiteral(".doc");
}

QString templateName(Kind kind)
{
    return kind == Kind::WordEst ? QStringLiteral("WhodWord\\Blank.doc") : QStringLiteral("Otveti\\BlankFirma.doc");
}

QString choiceCaption(Kind kind)
{
    return kind == Kind::WordEst ? QStringLiteral("Действие с Документом к Карточке")
                                 : QStringLiteral("Действие с Ответом к Карточке");
}

QString address(const QString& index, const QString& city, const QString& region, const QString& street)
{
    return (QStringList() << index << city << region << street).join(QStringLiteral(", "));
}

std::vector<Placeholder> placeholders(Kind kind, const Source& s)
{
    const bool reply = kind == Kind::Otvet;
    std::vector<Placeholder> list = {
        {QStringLiteral("#dolgnost#"), s.position},
        {QStringLiteral("#firma#"), s.organisation},
        {QStringLiteral("#zayvitel#"), s.name},
        {QStringLiteral("#adres#"), address(s.index, s.city, s.region, s.street)},
        {QStringLiteral("#io#"), s.name},
        {QStringLiteral("#ihish#"), s.theirNumber},
        {QStringLiteral("#ihdat#"), datetext::date(s.theirDate)},
    };
    if (reply) {
        list.push_back({QStringLiteral("#nwd#"), s.title});
        list.push_back({QStringLiteral("#swd#"), s.contents});
    }
    list.push_back({QStringLiteral("#ispolnitel#"), s.executor});
    if (reply)
        list.push_back({QStringLiteral("#IspolnTel#"), s.executorPhone});
    return list;
}

QByteArray fill(const QByteArray& rtfTemplate, const std::vector<Placeholder>& placeholders)
{
    QByteArray out = rtfTemplate;
    for (const Placeholder& p : placeholders)
        out.replace(p.text.toLatin1(), rtf::rtfText(p.value));
    return out;
}

}  // namespace letters

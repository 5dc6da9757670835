#include "core/documents/letters.h"

#include "core/text/date_text.h"
#include "core/text/rtf_reading.h"
#include "core/text/rtf_text.h"

#include <QByteArrayView>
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

namespace {

// The template with every occurrence of each placeholder replaced by `valueOf(placeholder)`, in
// one pass over the template: what goes in is never searched again, so a value that holds a
// placeholder's text stays as it is. Where two placeholders begin at one place, the earlier of
// the list wins.
template <class ValueOf>
QByteArray replaced(const QByteArray& rtfTemplate, const std::vector<Placeholder>& placeholders, ValueOf valueOf)
{
    std::vector<QByteArray> texts;
    for (const Placeholder& p : placeholders)
        texts.push_back(p.text.toLatin1());
    QByteArray out;
    qsizetype copied = 0;
    for (qsizetype i = 0; i < rtfTemplate.size();) {
        const QByteArrayView rest = QByteArrayView(rtfTemplate).sliced(i);
        std::size_t k = 0;
        while (k < texts.size() && (texts[k].isEmpty() || !rest.startsWith(texts[k])))
            ++k;
        if (k == texts.size()) {
            ++i;
            continue;
        }
        out += QByteArrayView(rtfTemplate).sliced(copied, i - copied);
        out += valueOf(placeholders[k]);
        i += texts[k].size();
        copied = i;
    }
    out += QByteArrayView(rtfTemplate).sliced(copied);
    return out;
}

}  // namespace

QByteArray fill(const QByteArray& rtfTemplate, const std::vector<Placeholder>& placeholders)
{
    return replaced(rtfTemplate, placeholders, [](const Placeholder& p) { return rtf::rtfText(p.value); });
}

QStringList unreplaced(const QByteArray& rtfTemplate, const std::vector<Placeholder>& placeholders)
{
    // What the fill replaces becomes a mark that joins no neighbours into a placeholder; whatever
    // of the list a reader still sees was split by the template's markup.
    const QString seen = rtf::visibleText(replaced(rtfTemplate, placeholders, [](const Placeholder&) {
        return QByteArray("\\'01");
    }));
    QStringList left;
    for (const Placeholder& p : placeholders)
        if (seen.contains(p.text) && !left.contains(p.text))
            left << p.text;
    return left;
}

}  // namespace letters

/*
 * Helpers shared by the masked edits: reading a number from a fixed field of the display text,
 * testing whether a field is blank, and showing a refusal through the messages service.
 */
#include "widgets/masked_text.h"

#include "platform/services.h"

#include <QGuiApplication>
#include <QWidget>

namespace maskedtext {
namespace {
bool blank(QChar c) { return c == u'_' || c == u' '; }
}  // namespace

std::optional<int> number(const QString& text, int from, int length, int minDigits)
{
    QStringView field = QStringView(text).mid(from, length);
    // Blanks are trimmed only at the ends of the field, so "1_" reads as 1 but "1_2" is refused.
    while (!field.isEmpty() && blank(field.front()))
        field = field.mid(1);
    while (!field.isEmpty() && blank(field.back()))
        field.chop(1);
    // minDigits counts what is left after trimming, so with minDigits 0 an all-blank field reads
    // as 0.
    if (field.size() < minDigits)
        return std::nullopt;
    int value = 0;
    for (QChar c : field) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

bool isBlank(const QString& text, int from, int length)
{
    // A text shorter than the field does not count as blank.
    if (text.size() < from + length)
        return false;
    for (int i = from; i < from + length; ++i)
        if (!blank(text[i]))
            return false;
    return true;
}

void refuse(QWidget* editor, const QString& message)
{
    // With no messages service the refusal shows nothing.
    if (Messages* messages = services().messages)
        messages->show(message, QGuiApplication::applicationDisplayName(), MsgIcon::Error, MsgButtons::Ok,
                       editor ? editor->window() : nullptr);
}

}  // namespace maskedtext

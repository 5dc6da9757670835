#include "widgets/phone_edit.h"

#include <QKeyEvent>

namespace {
const QString& pattern()
{
    static const QString p = QStringLiteral("+7(___)___-__-__");
    return p;
}
constexpr int PrefixLength = 2;  // "+7"
constexpr int FirstDigit = 3;    // after "+7("
}  // namespace

PhoneEdit::PhoneEdit(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("+7(000)000-00-00;_"));
    connect(this, &QLineEdit::textEdited, this, &PhoneEdit::edited);
}

void PhoneEdit::setDigits(const QString& stored)
{
    // The mask would take a leading 7 for its own "+7" literal, so the text is handed over
    // already laid out, the literals included, up to the last digit.
    QString shown = pattern();
    int placed = 0;
    int end = 0;
    for (QChar c : stored) {
        if (c < u'0' || c > u'9')
            continue;
        if (placed == MaxDigits)
            break;
        end = shown.indexOf(u'_', end);
        shown[end++] = c;
        ++placed;
    }
    setText(placed == 0 ? QString() : shown.left(end));
}

QString PhoneEdit::digits() const
{
    QString result;
    const QString shown = displayText();
    for (int i = PrefixLength; i < shown.size(); ++i)
        if (shown[i] >= u'0' && shown[i] <= u'9')
            result += shown[i];
    return result;
}

void PhoneEdit::keyPressEvent(QKeyEvent* event)
{
    // Typed in front of the first digit, a 7 would be taken for the mask's own "+7"; the digits
    // typed there go to the first digit position instead.
    const QString typed = event->text();
    if (!typed.isEmpty() && typed[0] >= u'0' && typed[0] <= u'9') {
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        if (start < FirstDigit) {
            if (hasSelectedText())
                del();
            setCursorPosition(FirstDigit);
        }
    }
    QLineEdit::keyPressEvent(event);
}

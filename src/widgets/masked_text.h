#pragma once
// Reading the texts of the masked edits: unfilled positions show "_" and count as blanks.

#include <QString>

#include <optional>

class QWidget;

namespace maskedtext {

// The number in text[from, from + length) with blanks around it removed; nothing when fewer than
// minDigits digits remain or anything but digits is left.
std::optional<int> number(const QString& text, int from, int length, int minDigits);

// True when every character of text[from, from + length) is a blank.
bool isBlank(const QString& text, int from, int length);

// Refuses a text that is no valid value: the conversion error box over the editor's window.
void refuse(QWidget* editor, const QString& message);

}  // namespace maskedtext

#pragma once
// Masked time edit: hours:minutes, "__:__" when empty; the hour may have one digit.

#include <QLineEdit>
#include <QTime>

#include <optional>

class MaskedTimeEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedTimeEdit(QWidget* parent = nullptr);

    // Shows hh:mm of the time, seconds cut off.
    void setTime(const QTime& time);
    // Shows the time of day of a date value.
    void setValue(double value);

    // The time of the text. A text that is no valid time (an empty one included) is refused with
    // the conversion error box and gives nothing.
    std::optional<QTime> value();
    // The same reading of a shown text, without the box.
    static std::optional<QTime> parse(const QString& shown);

signals:
    // The person changed the text; setting it from the program does not report.
    void edited();
};

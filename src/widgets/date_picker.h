#pragma once
// Date picker: shows and chooses a date and keeps the time of day it holds, whether its date is
// set by the program or chosen by the person (search ranges stand at 00:00 and 23:59:59).

#include <QDateTimeEdit>

class DatePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    // Starts at the present moment, as a new picker does.
    explicit DatePicker(QWidget* parent = nullptr);

    // Date and time of day as a date value.
    double value() const;
    void setValue(double value);
    // Changes the date only; the time of day stays.
    void setDate(const QDate& date);
    // Changes the time of day only.
    void setTime(const QTime& time);

signals:
    // The person changed the date; setting it from the program does not report.
    void dateEdited();

protected:
    // Digits typed fill the date from the cursor (or from the start of what is selected) on, over
    // what stands there, as in a masked date field: a click into the date and typing is enough.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool overwrite(QChar digit);

    void setMoment(const QDateTime& moment);

    int quiet_ = 0;
};

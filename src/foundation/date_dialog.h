#pragma once
// The date dialog: a date picker with an explanation above it, through which the removal of old
// cards asks for its cut-off date. Created once and shown any number of times.

#include <QDate>
#include <QDialog>

class DatePicker;
class QTextEdit;
class TdxfColorButton;

class TDataDialog : public QDialog {
    Q_OBJECT
public:
    explicit TDataDialog(QWidget* parent = nullptr);

    // Shows the picker set to the proposal (keeping its time of day) and the explanation, modally;
    // the date the picker holds when the dialog closes, however it is closed.
    double askDate(const QDate& proposal, const QString& explanation);

public slots:
    void nWipolnitClick();

private:
    DatePicker* DateSreza;
    QTextEdit* Koment;
    TdxfColorButton* nWipolnit;
};

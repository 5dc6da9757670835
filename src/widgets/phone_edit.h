#pragma once
// Telephone edit: shows +7(ddd)ddd-dd-dd and holds only the digits typed, at most ten; the
// mask's fixed characters, "+7" among them, are never part of the stored text.

#include <QLineEdit>

class PhoneEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int MaxDigits = 10;

    explicit PhoneEdit(QWidget* parent = nullptr);

    // Shows the digits of a stored text in order, the first ten of them.
    void setDigits(const QString& stored);
    // The digits in the edit, in order.
    QString digits() const;

signals:
    // The person changed the text; setting it from the program does not report.
    void edited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

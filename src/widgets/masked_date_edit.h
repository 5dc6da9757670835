#pragma once
// Masked date edit: day.month.four-digit year, "__.__.____" when there is no date. Its first two
// positions left blank stand for the empty date NulDate; it, not the picker beside it, decides
// the stored date.

#include <QLineEdit>

#include <optional>

class MaskedDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedDateEdit(QWidget* parent = nullptr);

    // Shows the date part of a value; the empty date shows as "__.__.____".
    void setValue(double value);
    // Shows the date as it is, 01.01.1901 too (a picker's date mirrored into the edit).
    void setDate(const QDate& date);

    // The first two positions are blank: the edit holds the empty date.
    bool isBlank() const;
    // The date of the text (no time of day), NulDate when blank. A text that is no complete valid
    // date is refused with the conversion error box and gives nothing.
    std::optional<double> value();
    // The same reading of a shown text, without the box.
    static std::optional<double> parse(const QString& shown);
    // The date a save stores: NulDate when blank; ConvertError for a text that is no date.
    double savedValue() const;

signals:
    // The person changed the text; setting it from the program does not report.
    void edited();

protected:
    // A click past what is filled in puts the cursor on the first blank, where typing goes on
    // (past the end of the text nothing could be typed).
    void mousePressEvent(QMouseEvent* event) override;
};

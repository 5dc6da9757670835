#pragma once
// The three-way choice through which removals of cards and actions on letter documents ask
// what to do. The answer: 0 closed without a choice, 1, 2, 3 the first, second, third button.

#include <QDialog>

class QLabel;
class TdxfColorButton;

class TWibor : public QDialog {
    Q_OBJECT
public:
    explicit TWibor(QWidget* parent = nullptr);

    // Shows the choice modally with the three button captions, and the line above them when given
    // (the dialog grows to show it and its caption whole), and returns the answer.
    int VyborIzTreh(const QString& first, const QString& second, const QString& third,
                    const QString& caption, const QString& line = {});
    // The last answer, kept until the next showing.
    int OtvetWibor() const { return answer_; }

public slots:
    void FormActivate();
    void RedakClick();
    void UdalitClick();
    void OtmenaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void answer(int choice);
    void layOut(const QString& caption, const QString& line);
    void placeButtons(int left, int top);

    TdxfColorButton* Redak;
    TdxfColorButton* Udalit;
    TdxfColorButton* Otmena;
    QLabel* Stroka;
    int answer_ = 0;
};

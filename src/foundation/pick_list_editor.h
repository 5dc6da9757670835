#pragma once
// Editor of a whole pick list as text, one entry per line. The opener fills it, shows it and
// reads the text back; declining to save the changes puts back the text shown at opening.

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

class TRedak : public QDialog {
    Q_OBJECT
public:
    explicit TRedak(QWidget* parent = nullptr);

    // Shows the entries under the caption modally and returns the entries it holds when closed.
    QStringList editList(const QString& caption, const QStringList& items);

    // The entries of an editor text: one per line; a final line break makes no empty entry.
    static QStringList itemsOf(const QString& text);

    // The text was changed by the user since the editor was shown.
    bool Izmenen() const { return changed_; }

    void done(int result) override;

public slots:
    void FormActivate();
    void SpisokChange();
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void FormClose();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setSpisokText(const QString& text);
    void setSpisokPointSize(int size);

    QPlainTextEdit* Spisok;
    QPlainTextEdit* Zapom;
    bool changed_ = false;
};

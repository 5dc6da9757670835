/*
 * A modal editor for one pick list as plain text. editList loads the items without counting that
 * as an edit, runs the dialog and splits the final text back into items. Showing the dialog
 * snapshots the text into the hidden Zapom and clears the changed flag; typing sets the flag. On
 * close, done asks whether to save and, if declined, restores the snapshot before editList reads
 * the text. The spin arrows change the list's font size.
 */
#include "foundation/pick_list_editor.h"

#include "platform/services.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A small arrow button, one half of the font-size spin control.
QToolButton* arrowButton(QWidget* parent, const char* name, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(arrow);
    button->setFixedSize(20, 14);
    return button;
}

}  // namespace

TRedak::TRedak(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Redak"));
    resize(520, 440);

    auto* title = new QLabel(QStringLiteral("Редактирование справочника"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto* spin = new QWidget(this);
    spin->setObjectName(QStringLiteral("SpinButton1"));
    spin->setToolTip(QStringLiteral("Шрифт Увеличить / Уменьшить"));
    auto* up = arrowButton(spin, "SpinButton1Up", Qt::UpArrow);
    auto* down = arrowButton(spin, "SpinButton1Down", Qt::DownArrow);
    auto* spinLayout = new QVBoxLayout(spin);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    spinLayout->setSpacing(0);
    spinLayout->addWidget(up);
    spinLayout->addWidget(down);
    connect(up, &QToolButton::clicked, this, &TRedak::SpinButton1UpClick);
    connect(down, &QToolButton::clicked, this, &TRedak::SpinButton1DownClick);

    auto* frame = new QGroupBox(QStringLiteral("        Исправить Добавить Удалить"), this);
    Spisok = new QPlainTextEdit(frame);
    Spisok->setObjectName(QStringLiteral("Spisok"));
    Spisok->setLineWrapMode(QPlainTextEdit::NoWrap);
    // One entry a line: Tab goes on to the next control, a tab character would be part of an entry.
    Spisok->setTabChangesFocus(true);
    Spisok->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Spisok->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont listFont = Spisok->font();
    listFont.setBold(true);
    listFont.setPointSize(10);
    Spisok->setFont(listFont);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(Spisok);
    // Every user edit marks the list as changed; programmatic fills go through setSpisokText,
    // which blocks this signal.
    connect(Spisok, &QPlainTextEdit::textChanged, this, &TRedak::SpisokChange);

    Zapom = new QPlainTextEdit(this);
    Zapom->setObjectName(QStringLiteral("Zapom"));
    // Zapom is never shown; it keeps the text as it was at activation, so a declined save can
    // restore it.
    Zapom->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch();
    top->addWidget(spin);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame, 1);
}

QStringList TRedak::editList(const QString& caption, const QStringList& items)
{
    setWindowTitle(caption);
    setSpisokText(items.join(QLatin1Char('\n')));
    // exec blocks until done; by then FormClose may have put back the snapshot, so a declined save
    // returns the original items.
    exec();
    return itemsOf(Spisok->toPlainText());
}

// For example, "a\r\nb\n" splits into "a\r", "b", "", then becomes "a", "b", "", and then "a",
// "b". An empty text gives no items, but "\n" gives one empty item.
QStringList TRedak::itemsOf(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList items = text.split(QLatin1Char('\n'));
    for (QString& item : items) {
        if (item.endsWith(QLatin1Char('\r')))
            item.chop(1);
    }
    if (items.last().isEmpty())
        items.removeLast();
    return items;
}

void TRedak::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore, so they do not reset
    // the snapshot or the flag.
    if (!event->spontaneous())
        FormActivate();
}

void TRedak::FormActivate()
{
    changed_ = false;
    Zapom->setPlainText(Spisok->toPlainText());
}

void TRedak::SpisokChange()
{
    changed_ = true;
}

void TRedak::SpinButton1UpClick()
{
    setSpisokPointSize(Spisok->font().pointSize() + 2);
}

void TRedak::SpinButton1DownClick()
{
    // From the starting size of 10 the steps go 8, then 6, then stop, since 6 is not above 7.
    if (Spisok->font().pointSize() > 7)
        setSpisokPointSize(Spisok->font().pointSize() - 2);
}

void TRedak::setSpisokPointSize(int size)
{
    QFont font = Spisok->font();
    font.setPointSize(size);
    Spisok->setFont(font);
}

void TRedak::done(int result)
{
    // Every way of closing (close box, Escape, a program close) passes here.
    if (isVisible())
        FormClose();
    QDialog::done(result);
}

void TRedak::FormClose()
{
    if (!changed_)
        return;
    // A refusal restores the snapshot but leaves changed_ set.
    if (!services().messages->ask(QStringLiteral("Информация была изменена. Сохранить изменения?"),
                                  QStringLiteral("Информация была изменена!"), this))
        setSpisokText(Zapom->toPlainText());
}

void TRedak::setSpisokText(const QString& text)
{
    // Filling the editor is not an edit by the user.
    const QSignalBlocker quiet(Spisok);
    Spisok->setPlainText(text);
}

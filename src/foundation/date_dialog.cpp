/*
 * A modal dialog with a read-only explanation, a date picker and a "Далее" button, which returns
 * the picker's value. The picker stays hidden until askDate shows it, and the button hides it
 * again and puts the caption back, so one instance serves every ask.
 */
#include "foundation/date_dialog.h"

#include "platform/handler_guard.h"
#include "widgets/color_button.h"
#include "widgets/date_picker.h"

#include <QTextEdit>

namespace {

const QString Caption = QStringLiteral("Дата и/или время контроля");

// A copy of the given font in bold; the point size changes only when one above zero is given.
QFont boldFont(QFont font, int pointSize = 0)
{
    font.setBold(true);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}

}  // namespace

TDataDialog::TDataDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("DataDialog"));
    setWindowTitle(Caption);
    setFixedSize(400, 190);

    Koment = new QTextEdit(this);
    Koment->setObjectName(QStringLiteral("Koment"));
    Koment->setAcceptRichText(false);
    // Text to read: Tab passes over it to the date and "Далее".
    Koment->setReadOnly(true);
    Koment->setFocusPolicy(Qt::NoFocus);
    Koment->setFont(boldFont(Koment->font()));
    Koment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Koment->setGeometry(8, 8, 384, 100);

    DateSreza = new DatePicker(this);
    DateSreza->setObjectName(QStringLiteral("DateSreza"));
    DateSreza->setFont(boldFont(DateSreza->font(), 10));
    DateSreza->setGeometry(8, 130, 150, 28);
    DateSreza->hide();

    nWipolnit = roundButton("nWipolnit", QStringLiteral("Далее"), QColor(0, 255, 0), {}, this);
    nWipolnit->setGeometry(272, 120, 120, 56);
    connectGuarded(nWipolnit, &QAbstractButton::clicked, this, &TDataDialog::nWipolnitClick);
}

double TDataDialog::askDate(const QDate& proposal, const QString& explanation)
{
    DateSreza->show();
    DateSreza->setDate(proposal);
    Koment->setPlainText(explanation);
    exec();
    // Read after exec returns, however the dialog closed: closing it by the title bar still gives
    // the date shown, the proposal if it was not touched.
    return DateSreza->value();
}

void TDataDialog::nWipolnitClick()
{
    DateSreza->hide();
    setWindowTitle(Caption);
    accept();
}

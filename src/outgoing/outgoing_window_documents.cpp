// The outgoing card as the attachments window takes it: the letters of an outgoing card are
// addressed to its own correspondent and signed by its own executor.

#include "outgoing/outgoing_window.h"

#include "widgets/masked_date_edit.h"
#include "widgets/phone_edit.h"
#include "widgets/pick_list_combo.h"

#include <QLineEdit>
#include <QPlainTextEdit>

TDokKart::Card TIshod::attachmentsCard() const
{
    return {TDokKart::outgoingCaption(), NazwIsh->text(), Klu4Ishod->text(), FabIsh->toPlainText(), [this] {
                letters::Source s;
                s.position = DolgnKor->text();
                s.organisation = PredprKor->text();
                s.name = FIOKor->text();
                s.index = zIndex->text();
                s.city = zGorod->text();
                s.region = zKrai->text();
                s.street = zUlDomKv->text();
                s.theirNumber = IshNomKor->text();
                // The masked edit, as the save takes it: the picker is not told of a typed date.
                s.theirDate = IshDatKorN->savedValue();
                s.title = NazwDokKor->text();
                s.contents = FabIsh->toPlainText();
                s.executor = FIOIspoln->text();
                s.executorPhone = TelIspoln->digits();
                return s;
            }};
}

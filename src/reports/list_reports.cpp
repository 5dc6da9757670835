/*
 * Each report first writes its data file through the matching Pishi call, then starts the printer
 * under the same kind name. The overloads that take cards print those records; the others print
 * the working files. The two register reports ask the contents question before writing.
 */
#include "reports/list_reports.h"

#include "core/reports/report_lists.h"
#include "platform/services.h"
#include "reports/report_printer_start.h"

namespace UnitGlo {

namespace {

// Asked before the data file is touched; only Yes adds the contents.
bool askForContents(QWidget* parent)
{
    // The answer goes to the writer as a flag, so No still prints the register, just without the
    // contents.
    return services().messages->ask(QStringLiteral("Фабулу допечатать ?"),
                                     QStringLiteral("Подробности при печати"), parent);
}

}  // namespace

void PechatKartS(const Records<AnketaRec>& cards)
{
    PishiKartS(cards);
    ZapustitOtchet(QStringLiteral("KartS"));
}

void PechatKniga(const Records<AnketaRec>& cards, QWidget* parent)
{
    // askForContents is evaluated as an argument, so the question is answered before PishiKniga
    // starts.
    PishiKniga(cards, askForContents(parent));
    ZapustitOtchet(QStringLiteral("Kniga"));
}

void PechatSidSk(const Records<AnketaRec>& cards, const QString& zagolovok)
{
    PishiSidSk(cards, zagolovok);
    ZapustitOtchet(QStringLiteral("SidSk"));
}

void PechatAlbom(const Records<AnketaRec>& cards, const QString& zagolovok)
{
    PishiAlbom(cards, zagolovok);
    ZapustitOtchet(QStringLiteral("Albom"));
}

// Uses the same kind names as the overloads that take cards; only the source of the records
// differs.
void PechatKartS()
{
    PishiKartS();
    ZapustitOtchet(QStringLiteral("KartS"));
}

void PechatKniga(QWidget* parent)
{
    PishiKniga(askForContents(parent));
    ZapustitOtchet(QStringLiteral("Kniga"));
}

void PechatPakKK()
{
    PishiPakKK();
    ZapustitOtchet(QStringLiteral("PakKK"));
}

void PechatSidSk(const QString& zagolovok)
{
    PishiSidSk(zagolovok);
    ZapustitOtchet(QStringLiteral("SidSk"));
}

void PechatAlbom(const QString& zagolovok)
{
    PishiAlbom(zagolovok);
    ZapustitOtchet(QStringLiteral("Albom"));
}

void PechatKniIs(QWidget* parent)
{
    PishiKniIs(askForContents(parent));
    ZapustitOtchet(QStringLiteral("KniIs"));
}

}  // namespace UnitGlo

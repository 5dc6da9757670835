// Start-up of the main incoming window: the data files, the settings, the pick lists, the name
// lists and the colours; the show and activation handlers.

#include "incoming/main_window.h"

#include "core/directories/directory_names.h"
#include "core/shared/clock.h"
#include "core/incoming/incoming_startup.h"
#include "core/settings/pick_lists.h"
#include "core/storage/program_folder.h"
#include "core/settings/settings_cwetfona.h"
#include "core/settings/settings_files.h"
#include "core/shared/unitglo_state.h"
#include "foundation/card_commands.h"
#include "incoming/reminder_window.h"
#include "widgets/window_colours.h"
#include "platform/handler_guard.h"
#include "widgets/color_button.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolTip>

#include <utility>

using windowcolours::qcolour;

void TForm1::FormCreate()
{
    applyLook();
    UnitGlo::RegimPechati = QStringLiteral("Prosm");
    // The window is left through its own exit command only.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    if (!guarded(this, [this] { openData(); })) {
        markUnusable();
        return;
    }
    guarded(this, [] { UnitGlo::ChitatNoKor(); });
    loadPickLists();
    if (!guarded(this, [this] { loadNames(); })) {
        markUnusable();
        return;
    }
    UnitGlo::TekGurN = 0;
    guarded(this, [this] { applyColours(); });
}

void TForm1::applyLook()
{
    QFont bold = font();
    bold.setPointSize(10);
    bold.setBold(true);
    MainMenu->setFont(bold);
    for (QMenu* menu : {N1, N3, N7})
        menu->setFont(bold);
    QToolTip::setFont(bold);
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, qcolour(0xB0FFFF));
    tips.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(tips);
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->toolTip().isEmpty())
            w->setToolTipDuration(5000);
}

void TForm1::openData()
{
    const int cards = incomingstartup::openDataFiles(appclock::current().now());
    UnitGlo::Regim = QStringLiteral("Korr");
    if (cards > 0) {
        UnitGlo::NaidStroka = cards;
        Scatter(cards - 1);
    } else {
        showEmptyCardFile();
    }
    Kakay();
    fillSpisok();
}

void TForm1::showEmptyCardFile()
{
    UnitGlo::Regim = QStringLiteral("New");
    shown_.setIndex(0);
    ClearOkna();
    GurN->setText(QStringLiteral("1"));
    showCardCommands(false);
    nOtmena->hide();
}

void TForm1::loadPickLists()
{
    for (const auto& [name, box] : cardPickLists()) {
        // A list that is not there is an empty list; one that cannot be read is reported, left
        // empty, and remembered so that nobody writes the empty box over its file.
        if (!QFileInfo::exists(programfolder::resolve(name)))
            continue;
        if (!guarded(this, [&] { box->setItems(UnitGlo::ChitatSlovar(name)); }))
            unreadablePickLists_.append(name);
    }
}

void TForm1::loadNames()
{
    FIOAvtor->setItems(directorynames::correspondents().names());
    KomuPor->setItems(directorynames::employees().names());
    KemOtpis->setItems(KomuPor->items());
}

void TForm1::applyColours()
{
    const auto lines = incomingstartup::cwetFonaAtStart();
    if (!lines)
        return;
    const auto colourOf = [&](const char* key) -> std::optional<QColor> {
        const auto text = cwetfona::value(*lines, QLatin1String(key));
        if (!text)
            return std::nullopt;
        // A damaged line leaves the colour as it is rather than stopping the window.
        const auto colour = colourtext::fromText(*text);
        return colour ? std::optional(qcolour(*colour)) : std::nullopt;
    };
    setFormColour(qcolour(0xD0E8C8));
    if (const auto form = colourOf("Form1"))
        setFormColour(*form);
    // The sticker proposed for new cards; a stored card keeps its own.
    if (const auto nashi = colourOf("Nashi"); nashi && UnitGlo::Regim == QStringLiteral("New"))
        setNashiOtmColour(*nashi);
    if (const auto whodi = colourOf("Whodi"))
        setWhodInfoColour(*whodi);
    windowcolours::paint(Zakl1, qcolour(0xFF0000));
    windowcolours::paint(TabSheet1, qcolour(0xFFFF80));
    windowcolours::paint(TabSheet2, qcolour(0x80FF80));
    UnitGlo::AktivTabl = 0;
}

void TForm1::markUnusable()
{
    usable_ = false;
    CardPanel->setEnabled(false);
    Zakl1->setEnabled(false);
    MainMenu->setEnabled(false);
    StatusBar1->showMessage(QStringLiteral(
        "Картотека не открыта, работать с карточками нельзя. Закройте окно и проверьте папку программы."));
    setWindowFlag(Qt::WindowCloseButtonHint, true);
}

void TForm1::FormShow()
{
    if (!usable_)
        return;
    // The reminder at every start; its opening puts the overdue cards into the working file and
    // takes the keys of the card file from the same pass, so that the start reads it once.
    if (pervay_) {
        pervay_->fillKeysAtNextOpening(cardKeys_);
        pervay_->exec();
        workingFileChanged();
    }
    Prosro4->setText(QString::number(UnitGlo::FRabAnket.count()));
    // The keys of the card file ready now (read here only when the reminder did not give them), so
    // that the first save of a new card reads no file.
    cardKeys_.prepare();
}

void TForm1::FormActivate()
{
    if (!usable_)
        return;
    cardcommands::showNewCardMaker(AdminFIO, UnitGlo::Regim);
    vRab->setText(QString::number(UnitGlo::FRabAnket.count()));
    Spisok->refreshRecords();
    // Back from another window the list marks the card still shown, the one its commands take;
    // a new card being entered leaves the last row marked.
    if (Spisok->rowCount() >= 6)
        Spisok->markRow(shown_.locate(UnitGlo::FAnketi).value_or(Spisok->rowCount() - 2) + 1);
}

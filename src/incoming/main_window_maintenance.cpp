// Card file maintenance, import of older card files, backup, restore and the exit command of the
// main incoming window. The work itself is done by core/maintenance; the handlers ask, call and
// show. Every command that changes the card files in a way the window cannot follow ends the
// program afterwards, so that no stale list or card is written over the new files.

#include "incoming/main_window.h"

#include "core/maintenance/backup.h"
#include "core/maintenance/restore.h"
#include "core/maintenance/card_import.h"
#include "core/maintenance/card_removal.h"
#include "core/maintenance/closed_data_files.h"
#include "core/settings/settings_nokor.h"
#include "core/shared/clock.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/intent.h"
#include "core/storage/program_folder.h"
#include "core/storage/record_view.h"
#include "core/text/date_value.h"
#include "foundation/card_commands.h"
#include "foundation/pick_list_boxes.h"
#include "incoming/exit_panel.h"
#include "incoming/menu_item.h"
#include "platform/handler_guard.h"
#include "platform/services.h"
#include "widgets/color_button.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kFirst = QStringLiteral("Удалить окончательно");
const QString kSecond = QStringLiteral("Удалить в Архив");
const QString kThird = QStringLiteral("Ничего не делать");

QString dataFolder() { return programfolder::resolve(QStringLiteral("Baza")); }

// The question before a restore, empty when none is asked. An archive without the card file is no
// backup of the whole data folder; a command left unfinished has its record set aside by the
// restore. Either way the person sees what it would replace before anything changes.
QString restoreQuestion(const QString& archive, const backup::Plan& plan, bool unfinished)
{
    if (plan.full && !unfinished)
        return {};
    const auto listed = [](const QStringList& names) {
        constexpr int shown = 15;
        QString text = names.mid(0, shown).join(QStringLiteral(", "));
        if (names.size() > shown)
            text += QStringLiteral(" и ещё %1").arg(names.size() - shown);
        return names.isEmpty() ? QStringLiteral("нет") : text;
    };
    QString text;
    if (unfinished)
        text = intent::standing() + QStringLiteral("\n\nВосстановление заменит в папке данных \"%1\" каждый файл, "
                                                   "который есть в архиве; файлы, которых в архиве нет, останутся как "
                                                   "есть. Перед этим запись незавершённой команды будет отложена: "
                                                   "программа больше не будет пытаться её завершить, а то, что команда "
                                                   "могла оставить, сохранит и назовёт при запуске.\n\n")
                                          .arg(QDir::toNativeSeparators(dataFolder()));
    if (!plan.full)
        text += QStringLiteral("В архиве \"%1\" нет картотеки Anketi.dat: это не полная резервная копия папки данных.\n\n")
                    .arg(QDir::toNativeSeparators(archive));
    return text + QStringLiteral("Будут заменены файлы: %1.\nБудут добавлены файлы: %2.\n\nВосстановить из этого архива?")
                      .arg(listed(plan.replaced), listed(plan.added));
}

std::optional<maintenance::Disposal> askDisposal(const QString& caption)
{
    return maintenance::disposalOf(services().choice->VyborIzTreh(kFirst, kSecond, kThird, caption));
}

// A command that writes an intent record is refused, before anything is asked, while another one
// is unfinished: it would replace that command's record.
bool refusedWhileUnfinished(QWidget* parent)
{
    const std::optional<QString> unfinished = intent::unfinished();
    if (unfinished)
        services().messages->warn(*unfinished, QStringLiteral("Операция не выполнена"), parent);
    return unfinished.has_value();
}

// Said before the program ends on its own, so that the end is not taken for a crash.
void tellProgramEnds(QWidget* parent)
{
    services().messages->warn(QStringLiteral("Программа сейчас выключится. Включите программу снова"),
                              QStringLiteral("Программа сейчас выключится"), parent);
}

}  // namespace

void TForm1::buildMaintenance()
{
    N1 = new QMenu(MainMenu);
    N1->setObjectName(QStringLiteral("N1"));
    N1->setTitle(QStringLiteral(" Файл  "));
    N821 = addMenuItem(N1, "N821", QStringLiteral("Залить карточки в Главную из версий от 8.2 до 9.4.0."));
    N52 = addMenuItem(N1, "N52", QStringLiteral("Залить карточки в Архив из версий от 8.2 до 9.4.0."));
    MainMenu->insertMenu(N3->menuAction(), N1);

    N3->addSeparator();
    N20 = addMenuItem(N3, "N20", QStringLiteral("Сжать Картотеку"));
    N13 = addMenuItem(N3, "N13", QStringLiteral("Убрать старые записи"));
    N3->addSeparator();
    N19 = addMenuItem(N3, "N19", QStringLiteral("Входящие  Удалить из Архива всё"));
    N18 = addMenuItem(N3, "N18", QStringLiteral("Входящие Удалить из Главной всё"));
    N11 = addMenuItem(N3, "N11", QStringLiteral("Исходящие  Удалить из Архива  всё"));
    N12 = addMenuItem(N3, "N12", QStringLiteral("Исходящие  Удалить из Главной всё"));
    N3->addSeparator();
    Bacup1 = addMenuItem(N3, "Bacup1", QStringLiteral("Восстановить Всю базу из архива Backup"));

    // The exit command: the last item of the menu bar, an icon without a caption.
    N4 = MainMenu->addAction(style()->standardIcon(QStyle::SP_TitleBarCloseButton), QString());
    N4->setObjectName(QStringLiteral("N4"));
    N4->setToolTip(QStringLiteral("Выход"));

    nDelete = new TdxfColorButton;
    nDelete->setObjectName(QStringLiteral("nDelete"));
    nDelete->setText(QStringLiteral("Удалить"));
    nDelete->setColor(QColor(0xFF, 0x80, 0xFF));
    nDelete->setToolTip(QStringLiteral("Удалить Карточку"));
    nDelete->setFixedSize(nDelete->fontMetrics().horizontalAdvance(nDelete->text()) + 34, 34);
    auto* commands = static_cast<QHBoxLayout*>(GroupBox9->layout());
    commands->insertWidget(commands->count() - 1, nDelete);

    ZipProgress = new ExitPanel;
    static_cast<QVBoxLayout*>(TabSheet1->layout())->insertWidget(0, ZipProgress);
}

void TForm1::connectMaintenanceHandlers()
{
    connectGuarded(nDelete, &TdxfColorButton::clicked, this, &TForm1::nDeleteClick);
    connectGuarded(N20, &QAction::triggered, this, &TForm1::N20Click);
    connectGuarded(N13, &QAction::triggered, this, &TForm1::N13Click);
    connectGuarded(N19, &QAction::triggered, this, &TForm1::N19Click);
    connectGuarded(N18, &QAction::triggered, this, &TForm1::N18Click);
    connectGuarded(N11, &QAction::triggered, this, &TForm1::N11Click);
    connectGuarded(N12, &QAction::triggered, this, &TForm1::N12Click);
    connectGuarded(N821, &QAction::triggered, this, &TForm1::N821Click);
    connectGuarded(N52, &QAction::triggered, this, &TForm1::N52Click);
    connectGuarded(Bacup1, &QAction::triggered, this, &TForm1::Bacup1Click);
    connectGuarded(N4, &QAction::triggered, this, &TForm1::N4Click);
    connectGuarded(ZipProgress->Sdelat, &QPushButton::clicked, this, &TForm1::SdelatClick);
    connectGuarded(ZipProgress->NeDelat, &QPushButton::clicked, this, &TForm1::NeDelatClick);
    connectGuarded(ZipProgress->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connectGuarded(ZipProgress->BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
}

void TForm1::closeOnExit(QWidget* window)
{
    closedOnExit_.append(window);
}

void TForm1::endProgram()
{
    UnitGlo::CloseDataFiles();
    for (const QPointer<QWidget>& window : std::as_const(closedOnExit_))
        if (window)
            window->close();
    done(QDialog::Accepted);
}

bool TForm1::hasRightsZ()
{
    if (UnitGlo::PolzDostup == QStringLiteral("Z"))
        return true;
    services().messages->warn(QStringLiteral("Это может сделать только главный администратор"),
                              QStringLiteral("Операция не выполнена"), this);
    return false;
}

void TForm1::nDeleteClick()
{
    if (!hasRightsZ())
        return;
    intent::refuseWriting({UnitGlo::FAnketi.path()});
    const int row = Spisok->row();
    // The row must still be the row of its card: a list out of step with the file removes nothing.
    RecordView cards(UnitGlo::FAnketi);
    const auto listed = row >= 1 ? maintenance::cardOfListRow(cards, Spisok->rowCells(row)) : std::nullopt;
    if (!listed) {
        services().messages->warn(QStringLiteral("Выбранная строка списка не совпадает с карточкой в картотеке. "
                                                 "Ничего не удалено."),
                                  QStringLiteral("Карточка не найдена"), this);
        return;
    }
    const auto disposal = maintenance::disposalOf(cardcommands::askRemoval(listed->index + 1, listed->card.GurN, listed->card.NazwDok.get()));
    if (!disposal || (*disposal == maintenance::Disposal::ToArchive && refusedWhileUnfinished(this)))
        return;
    const QString scratchWarning = maintenance::removeCard(listed->index, listed->card.Klu4, *disposal);

    const int count = UnitGlo::FAnketi.count();
    fillSpisok();
    if (count > 0) {
        Scatter(count - 1);
    } else {
        showEmptyCardFile();
    }
    Kakay();
    workingFileChanged();
    // The card is gone as asked: the user must not remove another because of the working file.
    if (!scratchWarning.isEmpty())
        services().messages->warn(scratchWarning, QStringLiteral("Карточка удалена"), this);
}

void TForm1::N20Click()
{
    if (!hasRightsZ())
        return;
    intent::refuseWriting({UnitGlo::FAnketi.path()});
    const auto disposal = askDisposal(QStringLiteral("Удаление отмеченных Анкет из главной картотеки"));
    if (!disposal || (*disposal == maintenance::Disposal::ToArchive && refusedWhileUnfinished(this)))
        return;
    maintenance::compress(*disposal);
    tellProgramEnds(this);
    endProgram();
}

void TForm1::N13Click()
{
    if (!hasRightsZ() || refusedWhileUnfinished(this))
        return;
    const double cutOffDate = services().dateDialog->askDate(
        appclock::current().today().addDays(-366),
        QStringLiteral("Входящие и Исходящие карточки до указанной даты будут удалены из Главных картотек. "
                       "Введите дату отреза включительно"));
    const auto disposal = askDisposal(QStringLiteral("Удаление отмеченных Карточек из главной картотеки"));
    if (!disposal)
        return;
    maintenance::CutOffResult result;
    try {
        result = maintenance::cutOff(cutOffDate, *disposal);
    } catch (const maintenance::CutOffIncomplete& error) {
        // The incoming files have changed under the window: it must not go on with them.
        showErrorBox(error.message(), this);
        endProgram();
        return;
    }
    services().messages->warn(QStringLiteral("Операция выполнена. Запустите программу снова") + result.recordStays,
                              QStringLiteral("Операция выполнена"), this);
    endProgram();
}

void TForm1::emptyCardFile(RecordFile& file, const QString& question, const QString& caption)
{
    intent::refuseWriting({file.path()});
    if (!services().messages->ask(question, caption, this))
        return;
    maintenance::emptyFile(file);
    tellProgramEnds(this);
    endProgram();
}

void TForm1::N18Click()
{
    emptyCardFile(UnitGlo::FAnketi, QStringLiteral("Удалить из Входящих все Карточки?"),
                  QStringLiteral("Чистка картотеки"));
}

void TForm1::N19Click()
{
    emptyCardFile(UnitGlo::FArhAnket, QStringLiteral("Удалить из архива Входящих все Карточки?"),
                  QStringLiteral("Очистка архивной картотеки"));
}

void TForm1::N11Click()
{
    emptyCardFile(UnitGlo::FArhIsh, QStringLiteral("Удалить из архива Исходящих все Карточки?"),
                  QStringLiteral("Очистка архивной картотеки"));
}

void TForm1::N12Click()
{
    emptyCardFile(UnitGlo::FKartIsh, QStringLiteral("Удалить из Исходящих все Карточки?"),
                  QStringLiteral("Чистка картотеки"));
}

void TForm1::importOldCards(RecordFile& target, const QString& title)
{
    if (refusedWhileUnfinished(this))
        return;
    const QString path = services().fileDialogs->openFile(title, programfolder::resolve(QStringLiteral("Temp")),
                                                          QStringLiteral("Картотека (*.dat)"), this);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const cardimport::Plan plan = cardimport::prepare(path, target);
    if (plan.cards == 0) {
        services().messages->warn(QStringLiteral("Файл пустой. Доливать не буду!"),
                                  QStringLiteral("Файл пустой"), this);
        return;
    }
    // The keys are kept; the same file poured twice would give every link by key two cards.
    if (plan.keysInTarget > 0
        && !services().messages->ask(
            QStringLiteral("У %1 из %2 доливаемых карточек ключ уже есть в картотеке (возможно, этот файл уже "
                           "доливали). Связи по ключу станут неоднозначными. Доливать всё равно?")
                .arg(plan.keysInTarget)
                .arg(plan.cards),
            QStringLiteral("Повторные ключи"), this))
        return;
    cardimport::pour(target, plan);
    endProgram();
}

void TForm1::N821Click()
{
    importOldCards(UnitGlo::FAnketi, QStringLiteral("Укажите доливаемый в Главную файл карточек версий от 8.2 до 9.3.16"));
}

void TForm1::N52Click()
{
    importOldCards(UnitGlo::FArhAnket, QStringLiteral("Укажите доливаемый в Архив файл карточек версий от 8.2 до 9.3.16"));
}

void TForm1::savePickLists()
{
    // Only a list read at start (registered) and changed since is written, merged with the file
    // as it now is; the merged list becomes what every box of it holds and what a later exit
    // compares with.
    for (const auto& [name, box] : cardPickLists()) {
        if (pickListBoxes().listOf(box).isEmpty() || !pickListBoxes().changed(box))
            continue;
        guarded(this, [&] { pickListBoxes().writeMerged(box); });
    }
}

void TForm1::N4Click()
{
    savePickLists();
    showExitPanel();
}

void TForm1::showExitPanel()
{
    ZipProgress->showFolders(dataFolder(), programfolder::resolve(UnitGlo::SavePapkaBU));
    ZipProgress->showProgress(0, 0);
    ZipProgress->show();
    Zakl1->setCurrentWidget(TabSheet1);
}

void TForm1::setBusy(bool busy)
{
    for (QWidget* w : {static_cast<QWidget*>(MainMenu), static_cast<QWidget*>(CardPanel),
                       static_cast<QWidget*>(Zakl1->tabBar()), static_cast<QWidget*>(Spisok),
                       static_cast<QWidget*>(GroupBox5)})
        w->setEnabled(!busy);
    ZipProgress->setButtonsEnabled(!busy);
    ZipProgress->Gdems->setVisible(busy);
    if (busy) {
        // Every other open window of the program; this one's ancestors would disable it too.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isEnabled() && w != window() && !w->isAncestorOf(this)) {
                w->setEnabled(false);
                disabledWhileBusy_.append(w);
            }
    } else {
        for (const QPointer<QWidget>& w : std::as_const(disabledWhileBusy_))
            if (w)
                w->setEnabled(true);
        disabledWhileBusy_.clear();
    }
}

backup::Progress TForm1::zipProgress()
{
    return [this](double item, double whole) {
        ZipProgress->showProgress(item, whole);
        QApplication::processEvents();
    };
}

void TForm1::SdelatClick()
{
    setBusy(true);
    maintenance::ClosedDataFiles closed;
    try {
        backup::make(programfolder::resolve(UnitGlo::SavePapkaBU), dataFolder(), zipProgress());
    } catch (const AppError& error) {
        setBusy(false);
        ZipProgress->showProgress(0, 0);
        services().messages->warn(
            QStringLiteral("Резервная копия не сделана:\n%1\n\nПрежние копии не тронуты.").arg(error.message()),
            QStringLiteral("Резервное копирование"), this);
        // Work goes on with the files as they were, or the person leaves without a copy.
        if (!guarded(this, [&] { closed.reopen(); }))
            endProgram();
        return;
    }
    endProgram();
}

void TForm1::NeDelatClick()
{
    endProgram();
}

void TForm1::BitBtn1Click()
{
    services().help->showTopic(QStringLiteral("Работа_в_сети"));
}

void TForm1::BitBtn2Click()
{
    ZipProgress->hide();
}

void TForm1::Bacup1Click()
{
    // The way out of a command that cannot be finished: allowed, after a question.
    const bool unfinished = intent::unfinished().has_value();
    const QString folder = programfolder::resolve(UnitGlo::ReadPapkaBU);
    const QString path = services().fileDialogs->openFile(
        QStringLiteral("Укажите файл резерва для восстановления из ") + QDir::toNativeSeparators(folder), folder,
        QStringLiteral("Резерв Архив или zip (*.zip)"), this);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // A bad archive is refused before any file is closed or touched.
    const backup::Plan plan = backup::check(path, dataFolder());
    if (const QString question = restoreQuestion(path, plan, unfinished);
        !question.isEmpty() && !services().messages->ask(question, QStringLiteral("Восстановление"), this))
        return;
    showExitPanel();
    setBusy(true);
    maintenance::ClosedDataFiles closed;
    try {
        backup::restore(path, dataFolder(), zipProgress(),
                        unfinished ? backup::Unfinished::SetAside : backup::Unfinished::Refuse);
    } catch (const backup::RestoreNotUndone& error) {
        // Some old files are still out of place: the next start puts them back, not this run.
        ZipProgress->hide();
        services().messages->warn(QStringLiteral("База не восстановлена:\n%1").arg(error.message()),
                                  QStringLiteral("Восстановление"), this);
        tellProgramEnds(this);
        endProgram();
        return;
    } catch (const AppError& error) {
        setBusy(false);
        ZipProgress->showProgress(0, 0);
        ZipProgress->hide();
        services().messages->warn(
            QStringLiteral("База не восстановлена, файлы остались как были:\n%1").arg(error.message()),
            QStringLiteral("Восстановление"), this);
        if (!guarded(this, [&] { closed.reopen(); }))
            endProgram();
        return;
    }
    ZipProgress->hide();
    tellProgramEnds(this);
    // Nothing is saved on the way out: the restored files stay as the archive had them.
    endProgram();
}

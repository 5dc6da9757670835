/*
 * Editor dialog for the user table file. Each show made by the program runs FormShow, which blanks
 * the user rows, writes the header and loads up to usertable::Rows records from UnitGlo::FDostup
 * with their dates as text. ZapDostupClick reads every user row back and lets usertable::build
 * check and convert them. It replaces the file's contents only when build gives no refusal.
 */
#include "foundation/user_table_window.h"

#include "core/text/date_text.h"
#include "core/settings/user_table.h"
#include "core/storage/record_bytes.h"
#include "core/shared/unitglo_state.h"
#include "platform/handler_guard.h"
#include "platform/services.h"
#include "platform/title_bar.h"
#include "widgets/window_colours.h"
#include "widgets/string_grid.h"

#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace {

constexpr int UserRows = usertable::Rows;
const QString NotWritten = QStringLiteral("Таблица не записана");

}  // namespace

TForm5::TForm5(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Пароли. Буква Z должна быть хотя бы у одного"));
    // Wide enough for the caption to show whole; the grid and the button centred in it.
    const int width = std::max(392, titlebar::captionWidth(windowTitle()));
    const int left = (width - 392) / 2;
    setFixedSize(width, 330);
    windowcolours::paint(this, QColor(0, 128, 128));

    TabDost = new StringGrid(this);
    TabDost->setObjectName(QStringLiteral("TabDost"));
    TabDost->setToolTip(QStringLiteral("Первый код и доступ не менять!!!"));
    TabDost->setColCount(5);
    // Row 0 is the header; rows 1 to UserRows hold the users.
    TabDost->setRowCount(UserRows + 1);
    TabDost->setColWidths({28, 75, 155, 51, 50});
    TabDost->setEditable(true);
    TabDost->setGeometry(left + 8, 8, 376, 272);

    ZapDostup = new QPushButton(QStringLiteral("Запомнить"), this);
    ZapDostup->setObjectName(QStringLiteral("ZapDostup"));
    ZapDostup->setToolTip(QStringLiteral("Таблицу"));
    ZapDostup->setGeometry(left + 146, 290, 100, 30);
    ZapDostup->setAutoDefault(false);
    connectGuarded(ZapDostup, &QPushButton::clicked, this, &TForm5::ZapDostupClick);
}

void TForm5::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; only a
    // show made by the program reloads the grid, so typed edits survive the others.
    if (!event->spontaneous())
        guarded(this, [this] { FormShow(); });
}

void TForm5::FormShow()
{
    TabDost->setRowCells(0, {QStringLiteral("Код"), QStringLiteral("Дата"), QStringLiteral("ФИО"),
                             QStringLiteral("Пароль"), QStringLiteral("Доступ")});
    // Every user row is written, so nothing typed at an earlier showing stays behind.
    for (int row = 1; row <= UserRows; ++row)
        TabDost->setRowCells(row, {});
    const QByteArray all = UnitGlo::FDostup.readAll();
    // Records past UserRows are not shown.
    const int read = std::min(recordbytes::count<DostupRec>(all), UserRows);
    for (int i = 0; i < read; ++i) {
        const DostupRec rec = recordbytes::at<DostupRec>(all, i);
        TabDost->setRowCells(i + 1, {rec.Kod.get(), datetext::date(rec.Data), rec.FIO.get(),
                                     rec.Parol.get(), rec.Dostup.get()});
    }
    // KolPolz counts the shown records here; a save sets it to table.count instead.
    UnitGlo::KolPolz = read;
}

void TForm5::ZapDostupClick()
{
    // The whole table is checked and built first, then written in one step: a bad row leaves the
    // file as it was.
    std::vector<usertable::Row> rows;
    // Every user row is collected, empty ones included, and goes to build as typed.
    for (int row = 1; row <= UserRows; ++row)
        rows.push_back({TabDost->cells(0, row), TabDost->cells(1, row), TabDost->cells(2, row),
                        TabDost->cells(3, row), TabDost->cells(4, row)});
    const usertable::Table table = usertable::build(rows);
    if (!table.refusal.isEmpty()) {
        services().messages->warn(table.refusal, NotWritten, this);
        return;
    }
    // The file is opened only if it is not open already, so replaceAll always writes to an open
    // file.
    if (!UnitGlo::FDostup.isOpen())
        UnitGlo::FDostup.openOrCreate();
    UnitGlo::FDostup.replaceAll(table.records);
    UnitGlo::KolPolz = table.count;
    services().messages->warn(QStringLiteral("Перезапустите программу!!! Изменения вступят после этого."),
                              QStringLiteral("Изменения вступят после этого"), this);
}

/*
 * Exit panel of the incoming window: a group box with the backup folders, two exit buttons, help
 * and cancel buttons, a wait label and two progress bars. Callers fill the folder lines with
 * showFolders, move both bars during the copy with showProgress, and lock or free all four buttons
 * with setButtonsEnabled. The panel is built hidden, and its wait label starts hidden too.
 */
#include "incoming/exit_panel.h"

#include "widgets/named.h"
#include "widgets/window_colours.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

namespace {

QProgressBar* meter(const char* name)
{
    auto* bar = named(new QProgressBar, name);
    // The range 0 to 1000 lets showProgress map a fraction from 0 to 1 to thousandths.
    bar->setRange(0, 1000);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setMaximumHeight(14);
    QPalette navy = bar->palette();
    navy.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
    bar->setPalette(navy);
    return bar;
}

}  // namespace

ExitPanel::ExitPanel(QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("ZipProgress"));
    setTitle(QStringLiteral(" Выход из программы "));
    windowcolours::paint(this, QColor(0x00, 0xFF, 0x00));

    Label11 = named(new QLabel, "Label11");
    Label11->setWordWrap(true);
    Nadpis = named(new QLabel, "Nadpis");
    Nadpis->setWordWrap(true);
    Gdems = named(new QLabel(QStringLiteral(" Ждёмс !!! ")), "Gdems");
    QFont bold = Gdems->font();
    bold.setBold(true);
    Gdems->setFont(bold);
    Gdems->hide();

    Sdelat = named(new QPushButton(QStringLiteral("Сделать ZIP копию и Выйти")), "Sdelat");
    Sdelat->setToolTip(QStringLiteral("и закрыть программу"));
    NeDelat = named(new QPushButton(QStringLiteral("Не делать и Выйти")), "NeDelat");
    NeDelat->setToolTip(QStringLiteral("копию"));
    BitBtn1 = named(new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QString()), "BitBtn1");
    BitBtn1->setToolTip(QStringLiteral("Инструкция"));
    BitBtn2 = named(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QString()), "BitBtn2");
    BitBtn2->setToolTip(QStringLiteral("Отменить выход из программы"));
    for (QPushButton* b : {Sdelat, NeDelat, BitBtn1, BitBtn2})
        b->setAutoDefault(false);
    AbMeter1 = meter("AbMeter1");
    AbMeter2 = meter("AbMeter2");

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->addWidget(Label11, 0, 0, 1, 3);
    grid->addWidget(BitBtn2, 0, 3, Qt::AlignRight);
    grid->addWidget(Nadpis, 1, 0, 1, 4);
    grid->addWidget(Sdelat, 2, 0);
    grid->addWidget(NeDelat, 2, 1);
    grid->addWidget(Gdems, 2, 2);
    grid->addWidget(BitBtn1, 2, 3, Qt::AlignRight);
    grid->addWidget(AbMeter1, 3, 0, 1, 4);
    grid->addWidget(AbMeter2, 4, 0, 1, 4);
    // Column 2 takes the spare width, which pushes the help and cancel buttons in column 3 to the
    // right edge.
    grid->setColumnStretch(2, 1);
    // The panel stays hidden until its owner shows it.
    hide();
}

void ExitPanel::showFolders(const QString& dataFolder, const QString& backupFolder)
{
    // Native separators show the paths as the platform writes them, with backslashes on Windows.
    Label11->setText(QStringLiteral(" Резервное копирование папки %1 ").arg(QDir::toNativeSeparators(dataFolder)));
    Nadpis->setText(QStringLiteral(" В папку %1 ").arg(QDir::toNativeSeparators(backupFolder)));
}

void ExitPanel::showProgress(double item, double whole)
{
    // Fractions are scaled to thousandths and truncated: item 0.4567 gives 456.
    AbMeter1->setValue(int(item * 1000));
    AbMeter2->setValue(int(whole * 1000));
}

void ExitPanel::setButtonsEnabled(bool enabled)
{
    // All four buttons change together; the labels and bars are left as they are.
    for (QPushButton* b : {Sdelat, NeDelat, BitBtn1, BitBtn2})
        b->setEnabled(enabled);
}

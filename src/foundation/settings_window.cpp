/*
 * Settings dialog for the office version, the owner's address lines and the two backup folders.
 * The constructor runs FormCreate once, which reads the stored settings into read_ and fills the
 * edits. The folder buttons change an edit and the matching UnitGlo folder at once. The save
 * button builds a fresh nokor::Settings from the edits, the kept stroka1 and a colour, then writes
 * it, warns that a restart is needed and closes the dialog.
 */
#include "foundation/settings_window.h"

#include "core/text/colour_text.h"
#include "core/settings/settings_files.h"
#include "platform/handler_guard.h"
#include "platform/services.h"
#include "widgets/window_colours.h"
#include "widgets/color_button.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString FolderHint = QStringLiteral("Изменить путь к папке");

// Geometry is absolute throughout this dialog: no layout manages the children.
QLineEdit* edit(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* line = new QLineEdit(parent);
    line->setObjectName(QLatin1String(name));
    line->setGeometry(geometry);
    return line;
}

// A labelled edit of the owner's details, one row of the column.
QLineEdit* ownerEdit(QWidget* parent, const char* name, const QString& label, int top)
{
    // The label spans x 8 to 118 and the edit x 120 to 452, inside the 460-pixel dialog; the
    // callers space the rows 28 pixels apart, from 76 down to 244.
    auto* caption = new QLabel(label, parent);
    caption->setGeometry(8, top, 110, 24);
    return edit(parent, name, QRect(120, top, 332, 24));
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                    const QRect& geometry)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setGeometry(geometry);
    // Auto-default off keeps Enter typed in an edit from pressing this button.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TFormNastr::TFormNastr(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormNastr"));
    setWindowTitle(QStringLiteral("Настройки"));
    setFixedSize(460, 430);
    windowcolours::paint(this, QColor(0x88, 0xFF, 0xFF));

    auto* office = new QGroupBox(QStringLiteral(" MSOffice "), this);
    office->setToolTip(QStringLiteral("Версия"));
    office->setGeometry(8, 8, 120, 56);
    VerOff = edit(office, "VerOff", QRect(10, 22, 100, 24));
    VerOff->setToolTip(QStringLiteral("2003 или другая"));

    PochtInd = ownerEdit(this, "PochtInd", QStringLiteral("Индекс"), 76);
    Gorod = ownerEdit(this, "Gorod", QStringLiteral("Город"), 104);
    OblKr = ownerEdit(this, "OblKr", QStringLiteral("Обл/край/респ"), 132);
    Raion = ownerEdit(this, "Raion", QStringLiteral("Район"), 160);
    UlDomKv = ownerEdit(this, "UlDomKv", QStringLiteral("улица д.к.кв."), 188);
    Firma = ownerEdit(this, "Firma", QStringLiteral("ФИО"), 216);
    Dolgnost = ownerEdit(this, "Dolgnost", QStringLiteral("Должность"), 244);

    // The leading spaces in the title push its text to the right within the box.
    auto* folders = new QGroupBox(QStringLiteral("                      Папки для резервного копирования"), this);
    folders->setGeometry(8, 278, 444, 88);
    ReadPapka = edit(folders, "ReadPapka", QRect(10, 22, 330, 24));
    ReadDirBU = button(folders, "ReadDirBU", QStringLiteral("Читать"), FolderHint, QRect(348, 22, 86, 24));
    SavePapka = edit(folders, "SavePapka", QRect(10, 54, 330, 24));
    SaveDirBU = button(folders, "SaveDirBU", QStringLiteral("Писать"), FolderHint, QRect(348, 54, 86, 24));

    CopyEkr = button(this, "CopyEkr", QStringLiteral("Печать"), QStringLiteral("Окна прямо на принтер"),
                     QRect(8, 384, 90, 30));
    pRezKop = button(this, "pRezKop", QStringLiteral("Сеть"), QStringLiteral("Восстановление программы. Сеть."),
                     QRect(106, 384, 90, 30));
    dxfColorButton1 = roundButton("dxfColorButton1", QStringLiteral("Запомнить"), QColor(0, 255, 0),
                                  QStringLiteral("Запомнить изменения в настройках"), this);
    // The round button gets its place after creation because roundButton takes no geometry.
    dxfColorButton1->setGeometry(332, 376, 120, 46);

    connectGuarded(ReadDirBU, &QPushButton::clicked, this, &TFormNastr::ReadDirBUClick);
    connectGuarded(SaveDirBU, &QPushButton::clicked, this, &TFormNastr::SaveDirBUClick);
    connectGuarded(CopyEkr, &QPushButton::clicked, this, &TFormNastr::CopyEkrClick);
    connectGuarded(pRezKop, &QPushButton::clicked, this, &TFormNastr::pRezKopClick);
    connectGuarded(dxfColorButton1, &QAbstractButton::clicked, this, &TFormNastr::dxfColorButton1Click);

    // FormCreate runs last, once every edit it fills exists.
    guarded(this, [this] { FormCreate(); });
}

void TFormNastr::setMainColour(std::function<QColor()> mainColour)
{
    // An empty function makes the save keep the colour text read at creation.
    mainColour_ = std::move(mainColour);
}

void TFormNastr::FormCreate()
{
    // read_ keeps the whole record so the save can carry stroka1 and cwet, which have no edit in
    // this dialog.
    read_ = UnitGlo::ProchitatNoKor();
    VerOff->setText(read_.versiyaOffice);
    PochtInd->setText(read_.wladIndex);
    Gorod->setText(read_.wladGorod);
    OblKr->setText(read_.wladOblKr);
    Raion->setText(read_.wladRaion);
    UlDomKv->setText(read_.wladUlDomKv);
    Firma->setText(read_.wladelec);
    Dolgnost->setText(read_.wladDolgn);
    ReadPapka->setText(read_.readPapkaBU);
    SavePapka->setText(read_.savePapkaBU);
}

QString TFormNastr::chooseFolder(const QString& caption)
{
    // Surrounding spaces are trimmed; the callers treat an empty result as no folder chosen and
    // change nothing.
    return services().fileDialogs->folder(caption, QString(), this).trimmed();
}

void TFormNastr::ReadDirBUClick()
{
    const QString folder = chooseFolder(QStringLiteral("Папка, из которой восстанавливать копии"));
    if (folder.isEmpty())
        return;
    ReadPapka->setText(folder);
    // The global takes the folder at once, so backups in this session use it even before the
    // settings are saved.
    UnitGlo::ReadPapkaBU = folder;
}

void TFormNastr::SaveDirBUClick()
{
    const QString folder = chooseFolder(QStringLiteral("Папка, в которую писать копии"));
    if (folder.isEmpty())
        return;
    SavePapka->setText(folder);
    UnitGlo::SavePapkaBU = folder;
}

void TFormNastr::dxfColorButton1Click()
{
    // Each field is copied into a fresh record; a field not set here keeps the default of
    // nokor::Settings.
    nokor::Settings settings;
    settings.stroka1 = read_.stroka1;
    // With a colour source the main window's current colour is converted to text and stored;
    // without one the text read at creation is written back unchanged.
    settings.cwet = mainColour_ ? colourtext::toText(colourtext::fromQRgb(mainColour_().rgb())) : read_.cwet;
    settings.versiyaOffice = VerOff->text();
    settings.wladIndex = PochtInd->text();
    settings.wladGorod = Gorod->text();
    settings.wladOblKr = OblKr->text();
    settings.wladRaion = Raion->text();
    settings.wladUlDomKv = UlDomKv->text();
    settings.wladelec = Firma->text();
    settings.wladDolgn = Dolgnost->text();
    settings.readPapkaBU = ReadPapka->text();
    settings.savePapkaBU = SavePapka->text();
    UnitGlo::ZapisatNoKor(settings);
    services().messages->warn(QStringLiteral("Чтобы изменения вступили в силу, "
                                             "выйдите из программы и зайдите в неё снова"),
                              QStringLiteral("Чтобы изменения вступили в силу"), this);
    // accept() comes after the write and the message, so an exception from the write leaves the
    // dialog open.
    accept();
}

void TFormNastr::CopyEkrClick()
{
    // The window keeps its own colour after the print, as the main window does.
    services().windowPrinter->print(this);
}

void TFormNastr::pRezKopClick()
{
    services().help->showTopic(QStringLiteral("Работа_в_сети"));
}

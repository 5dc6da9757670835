#pragma once
// The main incoming window: one incoming card on the card panel, the list of every card and the
// working and history tabs beside it, the menu bar and the status bar. Created once at start,
// before the sign-in; its creation opens the data files every later window relies on.
//
// The window's code is spread over several files: construction and layout (main_window.cpp,
// main_window_layout.cpp), start-up (main_window_startup.cpp), display and navigation
// (main_window_display.cpp), editing and saving (main_window_edit.cpp), the print menu
// (main_window_print.cpp), the working selection (main_window_working.cpp) and the windows it
// opens (main_window_windows.cpp).

#include "core/directories/directory.h"
#include "core/documents/letters.h"
#include "core/incoming/incoming_card_fields.h"
#include "core/records/anketa_rec.h"
#include "core/shared/shown_card.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/record_keys.h"
#include "incoming/incoming_card_window.h"

#include "core/maintenance/backup.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

class DatePicker;
class ExitPanel;
class RecordFile;

class DirectoryWindow;
class MaskedDateEdit;
class MaskedTimeEdit;
class PhoneEdit;
class PickListCombo;
class RecordView;
class StringGrid;
class TdxfColorButton;
class TDokKart;
class TForm5;
class TIshod;
class TFormNastr;
class TKonverti;
class TPervay;
class TPoisk;
class TPrintWibor;
class TRekvForm;
class TSotrForm;
class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QToolButton;

class TForm1 : public QDialog, public IncomingCardWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    // Hides while it is whole: the focus leaving one of its boxes as the window goes reaches the
    // window's handlers, which must not run on a window already half destroyed.
    ~TForm1() override;

    // False when the start-up could not open the data files: the card, the list and the menus
    // are disabled, the status bar says why, and the window can be closed.
    bool isUsable() const { return usable_; }

    // What the card controls show beside the card's own bytes: the files attached under its key
    // and its co-executors.
    struct Beside {
        int attachments = 0;
        std::vector<QStringList> coExecutors;
    };
    // Reads them for the card of this key; nothing changes.
    static Beside readBeside(std::int32_t key);
    // Shows the card held in UnitGlo::TekAnketa in every card control, with what `beside` holds;
    // UnitGlo::VtorAnketa gets a copy. Reads no file: a show reads everything first, so that a read
    // that fails leaves the controls as they were. The mode, the card the window edits and the
    // tabs that follow it stay as they are.
    void ShowRecord(const Beside& beside);
    // Reads the card at `position` of the card file (past the end: the last card; below 0: the
    // first) into UnitGlo::TekAnketa and shows it with its history. That card becomes the one
    // the window edits, in mode "Korr". Everything the show needs is read before anything
    // changes: when a read fails (IoError; an empty card file too), the window stays on the
    // card it was on, whole.
    void Scatter(int position);
    // Refreshes the card count, the running number, today and now, and the reserve until the
    // control deadline of the card shown.
    void Kakay();
    // Blanks the card for a new one: a new key, today's defaults, the user's name, the sticker
    // colour proposed for new cards. Neither the mode nor the position changes.
    void ClearOkna();

    // The position in the card file the window stands on: the card it edits, or the end of the
    // file while a new card is entered after "Новый".
    int position() const { return shown_.index(); }

    // Background colours of the window and of the correspondent and our-marks groups.
    QColor formColour() const;
    void setFormColour(const QColor& colour);
    QColor whodInfoColour() const;
    void setWhodInfoColour(const QColor& colour);
    QColor nashiOtmColour() const { return nashiColour_; }
    void setNashiOtmColour(const QColor& colour);

    // The print menu "Печать" (N7) and its bar entry: enabled for the rights letter "Z" of the
    // signed-in user, except while a new card is entered. Decided here alone, at every change of
    // the mode and whenever the window is shown (the sign-in sets the rights before showing it).
    QMenu* printMenu() const { return N7; }
    void updatePrintMenu();
    // The envelope window that "Конверт почтовый" (N2) fills and shows; it is created after this
    // window. Until it is given, N2 stays disabled.
    void setEnvelopeWindow(TKonverti* konverti);
    // The service menu "Сервис  " (N3).
    QMenu* serviceMenu() const { return N3; }

    // Pick lists whose file exists but could not be read at start: their boxes are empty and
    // their files must not be written over from them.
    const QStringList& unreadablePickLists() const { return unreadablePickLists_; }

    // The window is left only through its own exit command (Escape and the close box do
    // nothing), unless the start-up failed.
    void reject() override;

    // The windows created after this one that its commands open modally: the user table (N5),
    // the settings (N6), the search (nPoisk) and the reminder (N43, and at every start).
    void setUserTableWindow(TForm5* form5) { form5_ = form5; }
    void setSettingsWindow(TFormNastr* formNastr) { formNastr_ = formNastr; }
    void setSearchWindow(TPoisk* poisk) { poisk_ = poisk; }
    void setReminderWindow(TPervay* pervay) { pervay_ = pervay; }
    // The outgoing card window that "Исходящие" (N60) shows without waiting; created after this
    // window. Until it is given, N60 stays disabled.
    void setOutgoingWindow(TIshod* ishod);
    // The directories (main_window_directories.cpp): opened from the card, read by the look-ups
    // while typing, writing the chosen entry back into the card and their name lists into its
    // boxes.
    void setDirectoryWindows(TSotrForm* sotrForm, TRekvForm* rekvForm);

    // A window closed with this one when the program ends (the outgoing card window, once it
    // exists); a window that is gone by then is passed over.
    void closeOnExit(QWidget* window);

    // The print-selection window that "Список " (N17) shows; N17 stays disabled until it is given.
    void setPrintSelectionWindow(TPrintWibor* printWibor);

    // The attachments window (PuskDokKart), the templates window (N24) and the field-visibility
    // dialog (N9); their commands stay disabled until they are given.
    void setAttachmentsWindow(TDokKart* dokKart);
    void setTemplatesWindow(QDialog* shabloniDok);
    void setFieldVisibilityWindow(QDialog* whodPogas);
    // The letters' values as the card's controls show them (unsaved edits included).
    letters::Source letterSource() const;

    // IncomingCardWindow: what the search and reminder windows ask of this one.
    void showCardAt(int index) override;
    void refreshWorkingTab() override;
    void setWorkingCount(const QString& text) override;
    int listRowCount() const override;
    void selectListRow(int row) override;
    QStringList comboItems(const QString& name) const override;
    void cardMarksChanged() override;
    void pasteBufferFilled() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // main_window_layout.cpp
    void buildWindow();
    QWidget* buildCardPanel();
    QGroupBox* buildWhod();
    QGroupBox* buildWhodInfo();
    QGroupBox* buildDokument();
    QWidget* buildOptionalGroups();
    QGroupBox* buildNashiOtm();
    QGroupBox* buildStamps();
    QWidget* buildStateRow();
    QWidget* buildCommandRow();
    QTabWidget* buildTabs();
    void buildMenu(QMenuBar* bar);
    void setTabOrders();
    void compactRows();

    // main_window.cpp
    void connectHandlers();

    // main_window_startup.cpp
    void FormCreate();
    void applyLook();
    void openData();
    void loadPickLists();
    // The 17 pick-list boxes with their files, in the order they are loaded and saved.
    // The 17 pick lists of the card and the boxes that show them.
    std::vector<std::pair<QLatin1String, PickListCombo*>> cardPickLists() const;
    // A blank card in mode "New" with the card commands hidden: the state of an empty card file.
    void showEmptyCardFile();
    void loadNames();
    void applyColours();
    void markUnusable();
    void FormShow();
    void FormActivate();

    // main_window_display.cpp
    // KolZap from the card list, which follows the card file by itself.
    void fillSpisok();
    void showStatusColour();
    void showZapas(const QColor& background, const QColor& text, const QString& caption);
    void showPosition(int position);
    void SpeedButBegClick();
    void SpeedButPredClick();
    void SpeedButNextClick();
    void SpeedButEndClick();
    void SpisokMouseDown(int col, int row);
    void SpisokSelectCell(int row);
    // A list row pressed or moved to by a key shows its card.
    void showListRow(int row);
    void KontrolDateChange();
    void KogdaIspolnenoChange();
    void NasheIshDataChange();
    void DeloDatChange();
    void RezultatChange();
    void NazwDokChange();
    void RezoluciaChange();
    void FabulaChange();

    // main_window_edit.cpp
    void nNewClick();
    void nSaveClick();
    void nOtmenaClick();
    void nCopiyClick();
    void nVstavkaClick();
    void nWstavitClick();
    void OtmetkaDblClick();
    void N46Click();
    void SoispZapClick();
    // The key a save writes the card and its co-executors under: in mode "Korr" that of the
    // stored card the window stands on, never one read back from a control; for a new card (a
    // blank, a copy, a paste) the new key the window made for it.
    std::int32_t savedKey() const;
    // What the controls hold, as the save reads it; the four masked dates come from their
    // pickers instead when asked (the blank card of an insertion). ConvertError for a masked
    // date or time that is no date or time.
    IncomingCardFields cardFields(bool datesFromPickers = false) const;
    // The one locator of the stored card the window shows (key of the card shown): at its position
    // when the key agrees, else found by the key anywhere in the file; nothing, after telling the
    // person what was not done, when that card is no longer in the file.
    std::optional<int> editedCardIndex(const QString& nothingDone = QStringLiteral("Ничего не изменено"));
    void showCardCommands(bool shown);

    // main_window_print.cpp
    void buildPrintMenu();
    void N16Click();
    void N47Click();
    void N45Click();
    void N15Click();
    void N2Click();
    void N8Click();
    // The stored card the window shows, read from the card file; nothing (after telling the
    // person) while a new card is entered or when that card is gone.
    std::optional<AnketaRec> shownStoredCard();
    TKonverti* konverti_ = nullptr;
    QAction* N16;
    QAction* N47;
    QAction* N45;
    QAction* N2;
    QAction* N15;
    QAction* N8;

    bool usable_ = true;
    bool cardCommandsShown_ = true;
    // The keys of the card file, for the save's check that a new card's key is not there yet.
    RecordKeys cardKeys_{UnitGlo::FAnketi, int(offsetof(AnketaRec, Klu4))};
    // The stored card the window edits (position), the bytes it came from (their key is the
    // card's) and the controls as the show left them; a save builds on them.
    ShownCard<AnketaRec, IncomingCardFields> shown_;
    QColor nashiColour_;
    // The colours and caption the reserve is shown in: painted again only when they change.
    std::optional<std::tuple<QColor, QColor, QString>> zapasLook_;
    QStringList unreadablePickLists_;

    // Card controls.
    QLineEdit* GurN;
    QLineEdit* Klu4Form1;
    QLineEdit* AdminFIO;
    QLineEdit* DaWrSozd;
    QLineEdit* DWKorr;
    QLineEdit* Otmetka;
    QLineEdit* NeNashIshNom;
    DatePicker* NeNashaIshDat;
    PickListCombo* WidDok;
    PickListCombo* DolgnAvt;
    PickListCombo* FIOAvtor;
    PickListCombo* NazwDok;
    QPlainTextEdit* Fabula;
    QLineEdit* NashWxodNom;
    DatePicker* NashaWxodDat;
    PickListCombo* Period;
    PickListCombo* Uto4n;
    QComboBox* Kontrol;
    DatePicker* KontrolDate;
    MaskedDateEdit* KontrolDateN;
    MaskedTimeEdit* KontrolWrem;
    PickListCombo* KemOtpis;
    PickListCombo* Rezolucia;
    PickListCombo* KomuPor;
    PickListCombo* Otdel;
    PickListCombo* Rezultat;
    DatePicker* KogdaIspolneno;
    MaskedDateEdit* KogdaIspolnenoN;
    PickListCombo* Nositel;
    PickListCombo* DolgnSotrNas;
    PickListCombo* Otpravitel;
    DatePicker* DataOtpisano;
    PickListCombo* MestoNah;
    QSpinBox* Listov;
    QSpinBox* Ekzem;
    QLineEdit* NashIshNom;
    DatePicker* NasheIshData;
    MaskedDateEdit* NasheIshDataN;
    PhoneEdit* Telefon;
    QLineEdit* EMail;
    QLineEdit* DeloNom;
    DatePicker* DeloDat;
    MaskedDateEdit* DeloDatN;
    QLineEdit* zIndex;
    PickListCombo* zGorod;
    PickListCombo* zKrai;
    QLineEdit* zRaion;
    PickListCombo* zUlDomKv;
    PickListCombo* Wagnost;
    PhoneEdit* TelIspoln;
    PickListCombo* ZvanAft;

    // Groups of the card panel.
    QGroupBox* Whod;
    QGroupBox* WhodInfo;
    QGroupBox* NashiOtm;
    QGroupBox* PerUto4;
    QGroupBox* DolgPolNas;
    QGroupBox* DeloNomer;
    QGroupBox* ZapOkno;
    QGroupBox* KakayPlay;
    QGroupBox* SegSei;
    QGroupBox* GroupBox9;
    QGroupBox* GroupBox6;
    QGroupBox* GroupBox5;

    // Information controls.
    QLineEdit* WsegoKarto4ek;
    QLineEdit* NNaidena;
    DatePicker* Segodny;
    MaskedTimeEdit* Sei4as;
    QLineEdit* Zapas;
    QLineEdit* SkolPrik;
    QLineEdit* OstSim;
    QLineEdit* OstRezol;
    QLineEdit* OstFab;
    QLineEdit* IstorKol;
    QLineEdit* vRab;
    QLineEdit* Prosro4;
    QLineEdit* ZapGurN;

    // Commands.
    TdxfColorButton* nNew;
    TdxfColorButton* nSave;
    TdxfColorButton* nOtmena;
    TdxfColorButton* nCopiy;
    TdxfColorButton* nVstavka;
    TdxfColorButton* nWstavit;
    QToolButton* SpeedButBeg;
    QToolButton* SpeedButPred;
    QToolButton* SpeedButNext;
    QToolButton* SpeedButEnd;

    // List and tabs.
    QTabWidget* Zakl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    StringGrid* Spisok;
    StringGrid* RabTab;
    StringGrid* SoIspTab;
    StringGrid* Istoriya;

    // Menus and status bar.
    QMenuBar* MainMenu;
    QMenu* N3;
    QMenu* N7;
    QAction* N46;
    QStatusBar* StatusBar1;
    QProgressBar* Gauge1;
    QWidget* CardPanel;

    // main_window_working.cpp: the working selection "Temp\RabAnket.dat".
    void connectWorkingHandlers();
    void TabSheet2Show();
    void nGlRabClick();
    void RabZeroClick();
    void RabTabSelectCell(int row);
    void DelRabClick();
    void SpisPrintClick();
    void PaketPRNClick();
    void PRNKnigaClick();
    void RabExcClick();
    void NonGurClick();
    void PoVhodNomClick();
    // Fills the working file with the cards found and shows the first of them.
    void showFound(RecordView& cards, const std::vector<int>& hits);
    // The working grid from the working file; the number of working cards.
    int fillRabTab();
    // After any change of the working file: its grid and its count vRab follow.
    void workingFileChanged();
    // The working grid highlights the card shown, as the tab does when it comes up.
    void markShownCard();
    // The working row of the card with this key, read while the tab is up (0: none); nothing
    // while it is not up: it is marked as it comes up.
    std::optional<int> workingRowOfCard(std::optional<std::int32_t> shownKey) const;
    void markWorkingRow(std::optional<int> row);

    // main_window_windows.cpp: the windows opened from here.
    void connectWindowOpeners();
    void N5Click();
    void N6Click();
    void nPoiskClick();
    void N43Click();
    TForm5* form5_ = nullptr;
    TFormNastr* formNastr_ = nullptr;
    TPoisk* poisk_ = nullptr;
    TPervay* pervay_ = nullptr;

    QToolButton* NonGur;
    QToolButton* PoVhodNom;
    TdxfColorButton* nPoisk;
    QToolButton* nGlRab;
    QToolButton* RabZero;
    QLineEdit* NaidRab;
    QToolButton* DelRab;
    QToolButton* RabExc;
    TdxfColorButton* SpisPrint;
    TdxfColorButton* PaketPRN;
    TdxfColorButton* PRNKniga;
    QAction* N5;
    QAction* N6;
    QAction* N43;

    // main_window_maintenance.cpp: removals, compression, cut-off, emptying, import of older
    // card files, backup, restore and the exit command.
    void buildMaintenance();
    void connectMaintenanceHandlers();
    bool hasRightsZ();
    void nDeleteClick();
    void N20Click();
    void N13Click();
    void N18Click();
    void N19Click();
    void N11Click();
    void N12Click();
    void emptyCardFile(RecordFile& file, const QString& question, const QString& caption);
    void N821Click();
    void N52Click();
    void importOldCards(RecordFile& target, const QString& title);
    void N4Click();
    void savePickLists();
    void SdelatClick();
    void NeDelatClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void Bacup1Click();
    // While a backup or restore runs, no command of this window or of any other window of the
    // program can be given (the other windows would write to the closed data files).
    void setBusy(bool busy);
    void showExitPanel();
    backup::Progress zipProgress();
    // Closes the data files and the windows closed with this one, then this window: the run ends.
    void endProgram();
    QList<QPointer<QWidget>> closedOnExit_;
    QList<QPointer<QWidget>> disabledWhileBusy_;
    TdxfColorButton* nDelete;
    QMenu* N1;
    QAction* N821;
    QAction* N52;
    QAction* N20;
    QAction* N13;
    QAction* N19;
    QAction* N18;
    QAction* N11;
    QAction* N12;
    QAction* Bacup1;
    QAction* N4;
    ExitPanel* ZipProgress;

    // main_window_directories.cpp: the directory links of the card.
    void buildDirectoryControls();
    void connectDirectoryHandlers();
    void FIOAvtorChange();
    void KomuPorChange();
    void SprKorClick();
    void nSprSotrClick();
    void KemOtpisKeyPress();
    void nPticaClick();
    void N63Click();
    void N64Click();
    void N61Click();
    void N65Click();
    // Shows a directory modally for a caller context, its top edge at `top`.
    void openDirectory(DirectoryWindow* directory, const QString& context, int top);
    void openForEditing(DirectoryWindow* directory);
    TSotrForm* sotrForm_ = nullptr;
    TRekvForm* rekvForm_ = nullptr;
    // The correspondent whose code nKod holds, as the look-up or the directory's insert found it.
    directory::FoundEntry foundFirm_;
    QLineEdit* nKod;
    QToolButton* SprKor;
    QToolButton* nPtica;
    QToolButton* nSprSotr;
    QMenu* N62;
    QAction* N63;
    QAction* N64;
    QAction* N61;
    QAction* N65;

    // main_window_history.cpp: co-executors and history snapshots.
    void buildHistoryControls();
    void connectHistoryHandlers();
    void DobSoispClick();
    void UdalSoispClick();
    void Istor1Click();
    void IstoriyaSelectCell(int row);
    void UdalKartIstorClick();
    // The snapshots of the card shown; none for a new card.
    void showHistory();
    // The history rows of the card with this key (none for no key), read; then shown.
    static std::vector<QStringList> historyRows(std::optional<std::int32_t> shownKey);
    void showHistory(std::vector<QStringList> rows);
    QToolButton* DobSoisp;
    QToolButton* UdalSoisp;
    TdxfColorButton* SoispZap;
    TdxfColorButton* Istor1;
    TdxfColorButton* UdalKartIstor;

    // main_window_pick_lists.cpp: the pick lists edited from the window.
    void buildPickListControls();
    void connectPickListHandlers();
    // After the start: every pick-list box joins the program's registry with the list it loaded.
    void registerPickLists();
    void editPickList(PickListCombo* box, const QString& caption);
    void SlovarKeyPress(PickListCombo* box);
    void ownListKeyPress(PickListCombo* box);
    QMenu* N23;
    PickListCombo* Slovar;

    // main_window_print_selection.cpp: the print-selection window and what it asks of this one.
    void buildPrintSelectionItem();
    void N17Click();
    TPrintWibor* printWibor_ = nullptr;
    QAction* N17;

    // main_window_documents.cpp: attachments, letters' values, templates, e-mail link, the
    // outgoing list, colours, field visibility and help.
    void buildDocumentControls();
    void PuskDokKartClick();
    void nEMailClick();
    void ZapolnSpIshClick();
    void WstawIshodClick();
    void nMarkerClick();
    void chooseColour(QWidget* target, const QString& key);
    void showAttachmentCount();
    TDokKart* dokKart_ = nullptr;
    QDialog* shabloniDok_ = nullptr;
    QDialog* whodPogas_ = nullptr;
    QColor lastColour_;
    TdxfColorButton* PuskDokKart;
    TdxfColorButton* nEMail;
    TdxfColorButton* nMarker;
    QComboBox* SpisIshod;
    QToolButton* ZapolnSpIsh;
    QToolButton* WstawIshod;
    QAction* N24;
    QMenu* N54;
    QAction* N55;
    QAction* N56;
    QAction* N57;
    QAction* N58;
    QAction* N9;
    QAction* N10;

    // main_window_outgoing.cpp: the outgoing register opened from here.
    void N60Click();
    QAction* N60;
    TIshod* ishod_ = nullptr;
};

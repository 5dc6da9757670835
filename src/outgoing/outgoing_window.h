#pragma once
// The outgoing card window: one outgoing card, the list of every card of "Baza\KartIsh.dat" and
// the outgoing working selection. Created once at start and alive for the run; the main window
// shows it without waiting, the reminder modally.
//
// The window's code is spread over several files: construction and layout
// (outgoing_window.cpp, outgoing_window_layout.cpp), start, display and navigation
// (outgoing_window_display.cpp), editing (outgoing_window_edit.cpp), links to the directories
// and to the incoming register (outgoing_window_links.cpp) and the working selection
// (outgoing_window_working.cpp).

#include "core/directories/directory.h"
#include "core/outgoing/outgoing_card_fields.h"
#include "core/outgoing/outgoing_links.h"
#include "core/records/ishod_rec.h"
#include "core/shared/shown_card.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/record_keys.h"
#include "core/storage/records.h"
#include "foundation/card_window.h"
#include "reports/attachments_window.h"
#include "reports/envelope_window.h"

#include <QDialog>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class DatePicker;
class DirectoryWindow;
class TRekvForm;
class TSotrForm;
class MaskedDateEdit;
class PhoneEdit;
class PickListCombo;
class StringGrid;
class TdxfColorButton;
class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QStatusBar;
class QTabWidget;
class QToolButton;

class TIshod : public QDialog, public CardWindow {
    Q_OBJECT
public:
    explicit TIshod(QWidget* parent = nullptr);
    // Hides while it is whole: the focus leaving one of its boxes as the window goes reaches the
    // window's handlers, which must not run on a window already half destroyed.
    ~TIshod() override;

    // Shows UnitGlo::TekIshod in the card controls with the count of the files attached under
    // its key, read before; VtorIshod gets a copy. Reads no file, so that a show whose reads went
    // through is whole. Which stored card the window edits does not change.
    void ShowRecord(int attachments);
    // Reads the card at `position` (past the end: the last card; below 0: the first) into
    // TekIshod and shows it; that card becomes the one the window edits, in mode "Korr".
    // Everything the show needs is read before anything changes: when a read fails (IoError; an
    // empty card file too), the window stays on the card it was on, whole.
    void Scatter(int position);
    // The card count and the running number of the card shown.
    void Kakay();
    // The blank card with every default; neither the file nor the card edited changes.
    void ClearOkna();
    // Refills the working grid from "Temp\RabIsh.dat" and brings its tab to the front.
    void TabSheet2Show();

    // The window's own colours ("Ishod", "IsNas", "Polu4" of "CwetFona.ozt").
    QColor formColour() const;

    // CardWindow: what the search and table windows ask of this one.
    void showCardAt(int index) override;
    void refreshWorkingTab() override;
    void setWorkingCount(const QString& text) override;
    int listRowCount() const override;
    void selectListRow(int row) override;
    QStringList comboItems(const QString& name) const override;

    // How the card opens another window (by its class name: "TIshPoisk", "TIshodTabl",
    // "TIshodPogas", "TShabloniDok", "TKonverti", "TDokKart"); those windows are created after
    // this one. A command whose window is not given stays disabled.
    void setOpener(const QString& name, std::function<void()> open);
    // The directories: opened from the card with the outgoing caller contexts, writing the chosen
    // entry back into the card, and pushing their name lists into its boxes after a save. Until
    // they are given, their buttons stay disabled.
    void setDirectoryWindows(TSotrForm* sotrForm, TRekvForm* rekvForm);

    // The addressee of an envelope as the card's controls show it (N12).
    TKonverti::Adresat envelopeAddressee() const;

    // The card as the attachments window shows it (PuskDokKart), its letters filled from this
    // card's correspondent and executor (outgoing_window_documents.cpp).
    TDokKart::Card attachmentsCard() const;

    // The position in the card file the window stands on.
    int position() const { return shown_.index(); }

    // The activation handler (run by the window's Activation helper).
    void FormActivate();


private:
    // outgoing_window_layout.cpp
    void buildWindow();
    QWidget* buildCardPanel();
    QGroupBox* buildNashInfa();
    QGroupBox* buildRekvizPol();
    QWidget* buildCommandRow();
    QTabWidget* buildTabs();
    void buildMenu(QMenuBar* bar);

    // outgoing_window.cpp
    void connectHandlers();
    void runOpener(const QString& name);
    // The commands that open the window of that name.
    std::vector<QObject*> openerCommands(const QString& name) const;

    // outgoing_window_display.cpp
    void FormCreate();
    void loadLists();
    void fillSpisok();
    void showPosition(int position);
    void setNashInfaColour(const QColor& colour);
    void SpeedButBegClick();
    void SpeedButPredClick();
    void SpeedButNextClick();
    void SpeedButEndClick();
    void SpisokMouseDown(int col, int row);
    void SpisokSelectCell(int row);
    // A list row pressed or moved to by a key shows its card.
    void showListRow(int row);
    void NazwIshChange();
    void NazwDokKorChange();
    void FabIshChange();

    // outgoing_window_edit.cpp
    void nNewClick();
    void nSaveClick();
    void nOtmenaClick();
    void nCopiyClick();
    void nVstavkaClick();
    void nWstavitClick();
    void nDeleteClick();
    void OtmetkaDblClick();
    // What the controls hold, as a save reads them. ConvertError for a masked date that is no date.
    OutgoingCardFields cardFields() const;
    // The index of the stored card the window edits, checked by its key; nothing (after telling
    // the person) when no stored card is shown or it is gone from the file.
    std::optional<int> editedCardIndex();
    void showCardCommands(bool shown);
    void enterEmptyFileState();

    // outgoing_window_links.cpp
    void FIOKorChange(const QString& text);
    void FIOIspolnChange(const QString& text);
    void KemPodpisChange(const QString& text);
    void SprKorClick();
    void nSpravispolClick();
    void SprPodpisantovClick();
    void nPticaClick();
    void ZapolnSpVhodClick();
    void WstawWhodClick();
    void N3Click();
    void chooseColour(const QString& key);
    void nMarkerClick();
    void N6Click();
    void countAttachments();

    // outgoing_window_working.cpp
    void nGlRabClick();
    void RabZeroClick();
    void RabTabSelectCell(int row);
    void DelRabClick();
    void RabExcClick();
    void KnigaIshRabClick();
    void NonGurClick();
    void BitBtn3Click();
    void showFound(const Records<IshodRec>& cards, const std::vector<int>& hits);
    void workingFileChanged();
    void rememberWorkingRow();
    // The working grid highlights the card shown, as the tab does when it comes up.
    void markShownCard();
    // The working row of the card with this key, read while the tab is up (0: none); nothing
    // while it is not up: it is marked as it comes up.
    std::optional<int> workingRowOfCard(std::optional<std::int32_t> shownKey) const;
    void markWorkingRow(std::optional<int> row, std::optional<std::int32_t> shownKey);

    ShownCard<IshodRec, OutgoingCardFields> shown_;
    // The keys of the card file, for the save's check that a new card's key is not there yet.
    RecordKeys cardKeys_{UnitGlo::FKartIsh, int(offsetof(IshodRec, Klu4))};
    // The working row selected, as it was when selected (index and key): DelRab removes it only
    // if that record is still there.
    std::optional<std::pair<int, std::int32_t>> selectedWorking_;
    QColor nashColour_;
    std::map<QString, std::function<void()>> openers_;
    TSotrForm* sotrForm_ = nullptr;
    TRekvForm* rekvForm_ = nullptr;
    // The correspondent whose code nKod holds, as the look-up or the directory's insert found it.
    directory::FoundEntry foundFirm_;
    void openDirectory(DirectoryWindow* directory, const QString& context, int top);

    // Card controls.
    QLineEdit* Klu4Ishod;
    QLineEdit* GurN;
    QLineEdit* NashIshNom;
    DatePicker* NashaIshDat;
    PickListCombo* NazwIsh;
    QPlainTextEdit* FabIsh;
    PickListCombo* KemPodpis;
    PickListCombo* DolgnPodp;
    PickListCombo* ZvanPodp;
    PickListCombo* FIOIspoln;
    PickListCombo* OtdelIspoln;
    PhoneEdit* TelIspoln;
    DatePicker* KogdaIspol;
    PickListCombo* NositelIsh;
    QLineEdit* IshNomKor;
    DatePicker* IshDatKor;
    MaskedDateEdit* IshDatKorN;
    PickListCombo* NazwDokKor;
    PickListCombo* FIOKor;
    PickListCombo* DolgnKor;
    PickListCombo* ZvanKor;
    PickListCombo* PredprKor;
    QLineEdit* zIndex;
    PickListCombo* zGorod;
    PickListCombo* zKrai;
    QLineEdit* zRaion;
    PickListCombo* zUlDomKv;
    PhoneEdit* TelKor;
    QLineEdit* EMail;
    QLineEdit* AdminFIO;
    QLineEdit* DWKorr;
    QLineEdit* DaWrSozd;
    QLineEdit* Otmetka;
    QLineEdit* DeloNom;
    DatePicker* DeloDat;
    MaskedDateEdit* DeloDatN;
    QLineEdit* NashWxodGN;
    QLineEdit* NashWxodNom;
    DatePicker* NashaWxodDat;
    MaskedDateEdit* NashaWxodDatN;
    PickListCombo* Rezult;
    QComboBox* Kontrol;
    DatePicker* KontrolDate;
    MaskedDateEdit* KontrolDateN;
    PickListCombo* Wagnost;
    QLineEdit* nKod;
    QComboBox* SpisVhod;

    // Groups.
    QGroupBox* NashInfa;
    QGroupBox* RekvizPol;
    QGroupBox* DKont;
    QGroupBox* nWagnOkno;
    QGroupBox* DeloNomer;
    QWidget* CardPanel;

    // Information controls.
    QLineEdit* WsegoKarto4ek;
    QLineEdit* NNaidena;
    QLineEdit* vRab;
    QLineEdit* SkolPrik;
    QLineEdit* OstSim;
    QLineEdit* wOstSim;
    QLineEdit* OstFab;
    QLineEdit* ZapGurN;

    // Commands.
    TdxfColorButton* nNew;
    TdxfColorButton* nSave;
    TdxfColorButton* nPoisk;
    TdxfColorButton* nOtmena;
    TdxfColorButton* nDelete;
    TdxfColorButton* nWstavit;
    TdxfColorButton* nCopiy;
    TdxfColorButton* nVstavka;
    QToolButton* SpeedButBeg;
    QToolButton* SpeedButPred;
    QToolButton* SpeedButNext;
    QToolButton* SpeedButEnd;
    QToolButton* NonGur;
    QToolButton* BitBtn3;
    QToolButton* SprKor;
    QToolButton* nSpravispol;
    QToolButton* SprPodpisantov;
    QToolButton* nPtica;
    QToolButton* ZapolnSpVhod;
    QToolButton* WstawWhod;
    QToolButton* nMarker;
    QToolButton* PuskDokKart;
    QToolButton* nGlRab;
    QToolButton* RabZero;
    QToolButton* DelRab;
    QToolButton* RabExc;
    QToolButton* KnigaIshRab;

    // List and tabs.
    QTabWidget* Zakl;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    StringGrid* Spisok;
    StringGrid* RabTab;

    // Menus and status bar.
    QMenuBar* MainMenu;
    QAction* N3;
    QAction* N5;
    QAction* N6;
    QAction* N7;
    QAction* N9;
    QAction* N10;
    QAction* N11;
    QAction* N12;
    QAction* N13;
    QStatusBar* StatusBar1;
    QProgressBar* Gauge1;
};

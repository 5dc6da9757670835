#pragma once
// The reminder of the incoming register: the watched cards overdue within the last month, due
// today, tomorrow and on each of the seven days after, a chart of those ten days, and prints of
// these selections through the working file "Temp\RabAnket.dat". Rebuilt at every opening; its
// scans read the card file through a buffer of their own. The lists keep the positions of their
// cards and make a line from its card when it is drawn, so their memory does not grow with them.

#include <QByteArray>
#include <QColor>
#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BarChart;
class IncomingCardWindow;
class LineList;
class RecordKeys;
class RecordView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class RadioGroup;
class TdxfColorButton;

class TPervay : public QDialog {
    Q_OBJECT
public:
    explicit TPervay(IncomingCardWindow& mainWindow, QWidget* parent = nullptr);
    ~TPervay() override;

    // How `IshWKL` shows the outgoing card window (modally); the button stays disabled until
    // it is given.
    void setShowIshod(std::function<void()> show);

    // The keys of the card file, which the next opening fills from its own pass when they are not
    // current: the start then reads the card file once.
    void fillKeysAtNextOpening(RecordKeys& keys) { keysToFill_ = &keys; }

    // The window's background; the main window's colour menu sets it.
    QColor color() const;
    void setColor(const QColor& colour);

    void FormCreate();
    void FormActivate();
    void ProsrPrClick();
    void SegodPrClick();
    void ZavtrPrClick();
    void BitBtn1Click();
    void Na10dneiClick();
    // Fills the working file with the cards not executed that are due on today + n.
    void WibNaDat(int n);
    void GirClick();
    void IshWKLClick();
    void WhodWKLClick();

protected:
    // Every showing puts the window over the main window, wholly on the screen.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void connectHandlers();
    // Replaces the working file with a selection and tells the main window its size.
    void fillWorkingFile(const QByteArray& cards);
    // The common tail of the print buttons: optional sort, then the report kind of TipPrint, of
    // the working file or, when given, of these cards (AnketaRec records; the file is left alone).
    void pechat(const QString& title, std::optional<QByteArray> cards = std::nullopt);
    // Shows the cards at these positions in a list, each line made from its card when drawn.
    void showLines(LineList* list, std::vector<int> positions, bool withControlDate);

    IncomingCardWindow& main_;
    std::function<void()> showIshod_;
    RecordKeys* keysToFill_ = nullptr;
    // What the lists draw their lines from.
    std::unique_ptr<RecordView> cards_;

    QLabel* Label4;
    QGroupBox* GroupBox1;
    QLineEdit* KDPosch;
    QLineEdit* Prost;
    QPushButton* ProsrPr;
    QToolButton* Gir;
    QLabel* Label1;
    LineList* Prosr;
    QGroupBox* GroupBox2;
    QLineEdit* KDSeg;
    QLineEdit* Sego;
    QPushButton* SegodPr;
    QLabel* Label2;
    LineList* Segodnya;
    QGroupBox* GroupBox3;
    QLineEdit* KDZavtr;
    QLineEdit* Zavtrak;
    QPushButton* ZavtrPr;
    QLabel* Label3;
    LineList* Zavtra;
    RadioGroup* rg;
    std::array<QGroupBox*, 7> gb;
    std::array<QLabel*, 7> l;
    std::array<QLineEdit*, 7> KD;
    QPushButton* BitBtn1;
    RadioGroup* TipPrint;
    QCheckBox* SortirDK;
    TdxfColorButton* Na10dnei;
    TdxfColorButton* WhodWKL;
    TdxfColorButton* IshWKL;
    BarChart* Chart1;
    QLabel* Label5;
    QProgressBar* Gauge1;
};

#pragma once
// The exit panel of the main incoming window (" Выход из программы "): leave with a ZIP copy of
// the data folder, leave without one, or go back to work; its two meters show the progress of
// the backup and of the restore. The main window reads and drives its controls.

#include <QGroupBox>

class QLabel;
class QProgressBar;
class QPushButton;

class ExitPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ExitPanel(QWidget* parent = nullptr);

    QLabel* Label11;
    QLabel* Nadpis;
    QLabel* Gdems;
    QPushButton* Sdelat;
    QPushButton* NeDelat;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QProgressBar* AbMeter1;   // the current file
    QProgressBar* AbMeter2;   // the whole archive

    // The folders as they are on this computer, not as the settings spell them.
    void showFolders(const QString& dataFolder, const QString& backupFolder);
    // The meters at a share of 0..1 each.
    void showProgress(double item, double whole);
    // While a backup or restore runs, the buttons cannot be pressed.
    void setButtonsEnabled(bool enabled);
};

#pragma once
// What differs between the two directories, the employees ("Baza\SotrKod.dat", SotrRec) and the
// correspondents ("Baza\FirmKod.dat", FirmRec): the card's controls and the record fields they
// show, the grid, the sort key, the fields a copy marks, the export. Everything else is one
// mechanism (directory.h) working on records as bytes through this description.

#include <QString>
#include <QStringList>

#include <vector>

// A text field of a directory record and the card control that shows it.
struct DirectoryField {
    QString control;  // objectName of the card control
    int offset;       // of the length byte in the record
    int capacity;     // N of text[N]
};

struct DirectoryKind {
    QString fileName;     // the directory file as the program names it
    QString scratchName;  // its scratch file
    int recordSize;
    int daWrSozdOffset;   // creation stamp (a double)
    // The card's text controls, in the order of the card (the code control KodF is apart).
    std::vector<DirectoryField> fields;
    QString nameControl;       // FIOSotr / FIORuk
    QString secondControl;     // matched with the name at activation: NazPodraz / NazPredp
    QString sortSecondControl; // after the name in the sort key: NazPodraz / GorodRuk
    // Grid columns 2 and 3 (0 is the code, 1 the name).
    QString gridColumn2, gridColumn3;
    QStringList gridHeadings;
    QList<int> gridWidths;
    // Controls that a copy marks with "????".
    QStringList copyMarks;
    QString exportHeader;
    QStringList exportControls;  // after the code, in the order of the export line

    const DirectoryField& field(const QString& control) const;
};

namespace directorykinds {
const DirectoryKind& employees();
const DirectoryKind& correspondents();
}  // namespace directorykinds

#pragma once
// Every combo box of the program that shows a pick list of "Baza", by its list. A list written
// from one box is merged with the file as it stands against the list as that box loaded it
// (core/settings/pick_list_merge.h), and the result reaches every box of the list: an entry
// added in one window shows in all, and nobody's removals come back.

#include <QHash>
#include <QString>
#include <QStringList>

class PickListCombo;

class PickListBoxes {
public:
    // The box shows the list `list` ("Baza\Zvania.txt"; letter case does not matter). Its items
    // at this moment are the list as it was loaded. A box leaves the registry when destroyed.
    void add(PickListCombo* box, const QString& list);
    // The list of a registered box; empty for any other box.
    QString listOf(const PickListCombo* box) const;

    // Fills the box from its file (a missing file is an empty list) and takes that as its base.
    void load(PickListCombo* box);
    // Writes the box's items to its file, merged with what the file holds now; every box of the
    // list then shows the result. IoError leaves the file and every box as they were.
    QStringList writeMerged(PickListCombo* box);
    // Every box of the list shows `items`, which its file holds now.
    void show(const QString& list, const QStringList& items);
    // The box's items differ from the list as it was loaded.
    bool changed(const PickListCombo* box) const;

private:
    struct Entry {
        QString list;
        QStringList base;
    };
    static QString keyOf(const QString& list) { return list.toLower(); }
    QHash<PickListCombo*, Entry> boxes_;
};

// The one registry of the program.
PickListBoxes& pickListBoxes();

#pragma once
// The moves of a restore between its staging folder and the data folder, as the restore takes them
// and as the next start takes them again after a kill. Each step looks at what is on disk, so that
// it can be taken again however far it got: "new/<entry>" present means the entry is not in yet;
// "old/<entry>" present means the file it replaces is kept there.

#include "core/storage/intent.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace backup {

// Which way a restore is going, set in its intent record before each phase.
inline const QString PhaseExtract = QStringLiteral("extract");  // entries being extracted; the data folder untouched
inline const QString PhaseForward = QStringLiteral("forward");  // every entry on disk; moving them in
inline const QString PhaseBack = QStringLiteral("back");        // a move failed; putting the old files back

class RestoreMoves {
public:
    struct Item {
        QString entry;   // its name in the archive and in the staging folder
        QString target;  // the file of the data folder it becomes, by its name there
        bool replaces;   // that file existed when the restore began
    };
    RestoreMoves(const QString& staging, const QString& dataFolder, std::vector<Item> items);

    // The intent record of the restore in `phase`; the moves it names, checked against the real data
    // folder (a staging folder of the program's form beside it, entry names a backup may hold).
    intent::Record record(const QString& phase) const;
    static std::optional<RestoreMoves> fromRecord(const intent::Record& record, const QString& dataFolder);

    std::size_t size() const { return items_.size(); }
    const Item& item(std::size_t i) const { return items_[i]; }
    const QString& staging() const { return staging_; }
    QString fresh(std::size_t i) const;

    // Moves entry i into the data folder, the file it replaces kept in "old" first. True when the
    // entry is in; false with errno set when a rename fails (the data folder as it was then).
    bool moveIn(std::size_t i) const;
    // Every entry put back, last first; the names of the files that could not be, with the reasons.
    QStringList putBackAll() const;
    void syncData() const;

private:
    // Puts back the file entry i replaced, or removes the file it added. True when the data folder
    // holds that file as before; false with errno set.
    bool putBack(std::size_t i) const;

    QString staging_;
    QString data_;
    std::vector<Item> items_;
};

// The moment a roll-back has put back the file of one entry.
inline constexpr const char* EntryPutBack = "restore: an old file put back";

}  // namespace backup

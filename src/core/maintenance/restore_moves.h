#pragma once
// The moves of a restore between its staging folder and the data folder, as the restore takes them
// and as the next start takes them again after a kill. Each step looks at what is on disk, so that
// it can be taken again however far it got: "new/<entry>" present means the entry is not in yet;
// "old/<entry>" present means the file it replaces is kept there. Going back undoes a move step by
// step (the entry back into "new", then the old file back), so every moment is one of these states;
// any other (a damaged disk) stops the restore before it touches a file. Once every entry is
// extracted, the record holds each one's print (intent::fingerprint) and the checksum of its whole
// content taken as it was extracted: an entry is moved in only while its file, read whole, is the
// one extracted, and counts as in only while its print is.

#include "core/storage/intent.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace backup {

// Which way a restore is going, set in its intent record before each phase.
inline const QString PhaseExtract = QStringLiteral("extract");  // entries being extracted; the data folder untouched
inline const QString PhaseForward = QStringLiteral("forward");  // every entry on disk; moving them in
inline const QString PhaseBack = QStringLiteral("back");        // a move failed; putting the old files back
// The start has settled it and empties the staging folder: what the data folder holds is known.
inline const QString PhaseDone = QStringLiteral("done");        // every entry in
inline const QString PhaseUndone = QStringLiteral("undone");    // every old file back

// A value of the record in PhaseBack: the old files a put-back could not return, with why, so that
// the next start says the put-back failed rather than that the program was cut off.
inline const QString NotPutBack = QStringLiteral("not-put-back");

class RestoreMoves {
public:
    struct Item {
        QString entry;   // its name in the archive and in the staging folder
        QString target;  // the file of the data folder it becomes, by its name there
        bool replaces;   // that file existed when the restore began
        QString print;   // its extracted file's fingerprint; empty until every entry is extracted
        QString sum;     // the checksum of its whole content taken as it was extracted; empty with the print
    };
    RestoreMoves(const QString& staging, const QString& dataFolder, std::vector<Item> items);

    // The intent record of the restore in `phase`; the moves it names, checked against the real data
    // folder (a staging folder of the program's form beside it, entry names a backup may hold).
    intent::Record record(const QString& phase) const;
    // The record going back after a put-back that failed for `notBack`.
    intent::Record notPutBack(const QStringList& notBack) const;
    static std::optional<RestoreMoves> fromRecord(const intent::Record& record, const QString& dataFolder);

    std::size_t size() const { return items_.size(); }
    const Item& item(std::size_t i) const { return items_[i]; }
    const QString& staging() const { return staging_; }
    const QString& dataFolder() const { return data_; }
    QString fresh(std::size_t i) const;
    // Every extracted entry's print taken, on disk as it is now (IoError for a file that cannot be
    // read), beside `sums`, each entry's checksum taken as it was extracted: the record of every
    // phase after the extraction holds both.
    void takePrints(const QStringList& sums);

    // Where an entry stands: not in (its file in "new"; the file it replaces in the data folder or
    // kept in "old"), in (gone from "new", its target there, the file extracted, and not the file
    // kept in "old"; an added entry: its target there, the file extracted), or neither.
    enum class State { Out, In, InDoubt };
    State state(std::size_t i) const;
    // The files of the data folder, by their names there, whose entries are not in `wanted`.
    QStringList notAll(State wanted) const;
    // Which way the entries are about to go.
    enum class Way { In, Back };
    // The files in doubt, by their names there; going in, also those whose entry is not in and is
    // not the file extracted, every byte of it read (IoError when one cannot be read: a read error,
    // not a doubt); going back, such a file is only left in the staging folder.
    QStringList inDoubt(Way way) const;
    // What lies where for entry i ("new", the data folder, "old"), said to the person.
    QString found(std::size_t i) const;

    // Moves entry i into the data folder, the file it replaces kept in "old" first. True when the
    // entry is in; false with errno set when a rename fails (the data folder as it was then).
    bool moveIn(std::size_t i) const;
    // Every entry put back, last first; the names of the files that could not be, with the reasons.
    QStringList putBackAll() const;
    void syncData() const;

private:
    // Puts entry i back into "new", then the file it replaced back into the data folder. True when
    // the data folder holds that file as before; false with errno set.
    bool putBack(std::size_t i) const;
    // The targets of the entries taken.
    QStringList targets(const std::function<bool(std::size_t)>& taken) const;
    // The file at `path` has the print of entry i as extracted.
    bool proves(std::size_t i, const QString& path) const;
    // The file of entry i in "new" is the entry as extracted, read whole (IoError when it cannot be).
    bool intact(std::size_t i) const;

    QString staging_;
    QString data_;
    std::vector<Item> items_;
};

// What the name of a staging folder kept in doubt adds to the data folder's name (a number after
// it when that name is taken: "-2", "-3", ...).
inline const QString KeptInDoubt = QStringLiteral(".незавершённое-восстановление");

// A restore stops with entries in `doubt` (a damaged disk): its staging folder is moved out of the
// program's form, so that no sweep takes it, and its record set aside. What the user must read:
// the files in doubt, where the old files and the archive's lie, where the record lies.
QString keptInDoubt(const RestoreMoves& moves, const QStringList& doubt);
// Sets the restore's record aside; where it now lies, said to the user, or that it could not be
// moved (then it stays, and later commands are refused naming why).
QString recordSetAside();

// The moment a roll-back has put back the file of one entry.
inline constexpr const char* EntryPutBack = "restore: an old file put back";

}  // namespace backup

#pragma once
// The checks an archive passes before a restore takes anything from it, and the rule for file
// names the backup shares, so that it never writes an archive the restore would refuse.

#include <QString>

#include <zip.h>

#include <vector>

namespace recorddefects {
struct Layout;
}

namespace backup {

// The most files a backup holds and a restore takes.
inline constexpr int maxFiles = 1000;

// Why a file of this name can be neither backed up nor restored; empty when it can. Besides what
// no name may hold, a name is refused that reads as nothing or as the name of a file of the program
// it is not (readAs), and a name of the program's temporary form.
QString nameRefusal(const QString& name);
// A name as a person reads it: without the characters that show nothing (default-ignorable), the
// combining marks left standing alone once the name is composed, and blanks at either end; letter
// case aside. Two names that read alike cannot both be backed up or restored.
QString readAs(const QString& name);
// Two names of one file of the data folder, as a restore takes them: composed, letter case aside
// (an entry replaces the file of its name however either spells it).
bool sameName(const QString& a, const QString& b);

// One entry of a checked archive.
struct Entry {
    zip_uint64_t index;
    QString name;                             // composed (Unicode NFC)
    qint64 size;                              // as the archive declares it
    quint32 crc;                              // the CRC-32 of its content, as the archive declares it
    const recorddefects::Layout* layout;      // a record file of a known name, else null
    QString target;                           // the file of the data folder it becomes, by its name there
    bool replaces;                            // that file exists
};

// The refusal of an archive for one of its entries (AppError).
[[noreturn]] void refuse(const QString& archive, const QString& name, const QString& reason);

// The whole archive checked (names, links, encryption, duplicates, sizes, free space, the record
// files of known names); its entries in order, each with the file of the data folder it becomes
// (the existing file of its name in any letter case, or a new one). AppError says what is wrong.
std::vector<Entry> checkedEntries(zip_t* za, const QString& archive, const QString& dataFolder);

}  // namespace backup

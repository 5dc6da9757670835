#pragma once
// The staging folder of a restore: beside the real data folder (on its disk, so that every move
// is a rename) under a temporary name of the program's; "new" receives the entries, "old" keeps
// the files they replace by a second name until the restore has ended.

#include <QString>

namespace backup {

class Staging {
public:
    // Creates the staging folder beside `dataFolder`, a real folder (no link). IoError when it cannot.
    explicit Staging(const QString& dataFolder);
    // Removes the folder, unless kept.
    ~Staging();
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    const QString& path() const { return path_; }
    // The restore could not undo its moves: the folder stays for the next start.
    void keep() { kept_ = true; }

    // Empties a staging folder file by file (a kill can stop it at any file), leaving the folder
    // and its empty "new", which the restore's record names, so the record still holds.
    static void empty(const QString& path);
    // Removes what is left of it; once its record is gone.
    static void drop(const QString& path);

private:
    QString path_;
    bool kept_ = false;
};

// The moment the removal of a staging folder has removed one of its files.
inline constexpr const char* StagingFileRemoved = "restore: a file of the staging folder removed";

}  // namespace backup

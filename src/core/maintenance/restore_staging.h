#pragma once
// The staging folder of a restore: on the data folder's own disk, so that every move is a rename
// (tempnames::stagingFolderFor: beside the real folder, or inside it when it is a mount point),
// under a temporary name of the program's; "new" receives the entries, "old" keeps the files they
// replace by a second name until the restore has ended.

#include <QString>

namespace backup {

class Staging {
public:
    // The staging folder of that path, not made yet: the restore's record names it first (but out
    // of an unfinished command, whose record stands until everything is extracted).
    explicit Staging(const QString& path) : path_(path) {}
    // Removes the folder once made, unless kept or the restore's own record still stands.
    ~Staging();
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    const QString& path() const { return path_; }
    // Creates the folder with its "new" and "old". IoError when it cannot.
    void make();
    // The restore's own record names the folder from now on (another command's record may stand
    // before it).
    void named() { named_ = true; }
    // The restore could not end: the folder stays, for the next start or for the user.
    void keep() { kept_ = true; }

    // Empties a staging folder file by file (a kill can stop it at any file), leaving the folder
    // and its empty "new", which the restore's record names, so the record still holds.
    static void empty(const QString& path);
    // Removes what is left of it; once its record is gone.
    static void drop(const QString& path);
    // Moves `folder` (the staging folder or a part of it) out of the program's form, so that no
    // sweep takes it, to "<data folder's name><suffix>" beside the staging folder: where it now
    // lies (`folder` itself when it cannot be moved).
    static QString setAside(const QString& folder, const QString& staging, const QString& dataFolder,
                            const QString& suffix);

private:
    QString path_;
    bool made_ = false;
    bool named_ = false;
    bool kept_ = false;
};

// The moment the removal of a staging folder has removed one of its files.
inline constexpr const char* StagingFileRemoved = "restore: a file of the staging folder removed";

}  // namespace backup

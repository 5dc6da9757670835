// What the start's sweep takes: the program's temporary files of the exact form, and folders only
// where a restore makes its staging folder; a person's look-alikes and what the start keeps stay.
#include "core/maintenance/start_recovery.h"
#include "core/storage/program_folder.h"
#include "core/storage/temp_names.h"

#include "temp_program_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(TempNames, TheFormTheProgramWritesIsTheFormItTakes)
{
    for (int i = 0; i < 50; ++i) {
        const QString made = QFile::decodeName(tempnames::beside("Anketi.dat"));
        EXPECT_TRUE(tempnames::isOurs(made)) << made.toStdString();
        EXPECT_EQ(tempnames::targetOf(made), QStringLiteral("Anketi.dat"));
        EXPECT_EQ(made.size(), QStringLiteral("Anketi.dat.~tmp-000000000000~").size());
    }
    // The whole name, to its very end; the library's suffix only where the backup is written.
    const struct {
        const char* name;
        bool exact;
        bool inBackups;
    } rows[] = {
        {"a.~tmp-0000000abcde~", true, true},
        {"a.~tmp-0000000abcde~.y3vqrj", false, true},
        {"a.~tmp-0000000abcde~\n", false, false},
        {"a.~tmp-0000000abcde~.y3vqrj\n", false, false},
        {"a.~tmp-0000000abcde~.Backup", false, false},
        {"a.~tmp-0000000abcde~.y3vqrj.y3vqrj", false, false},
    };
    for (const auto& row : rows) {
        const QString name = QString::fromUtf8(row.name);
        EXPECT_EQ(tempnames::isOurs(name), row.exact) << row.name;
        EXPECT_EQ(tempnames::isOurs(name, tempnames::Form::WithLibrarySuffix), row.inBackups) << row.name;
        // Only the exact form stands beside a file (or is a staging folder) of the program's.
        EXPECT_EQ(tempnames::targetOf(name), row.exact ? QStringLiteral("a") : QString()) << row.name;
    }
}

TEST(TempNames, TheSweepTakesOnlyTheProgramsFilesAndStagingFolders)
{
    TempProgramFolder folder;
    const QStringList own = startrecovery::ownFolders();
    ASSERT_GE(own.size(), 7);
    // In every folder the program writes in: a person's folder and files near the program's form.
    // The archive library's suffix is the program's only in the backup folder, the last of them.
    const QString backups = own.back();
    const QString suffixed = QStringLiteral("a.~tmp-0000000abcde~.backup");
    const QStringList persons{"a.~tmp-000000000001~", "letter.~tmp-draft", "notes.~tmp-2024.backup",
                              "notes.~tmp-0000000abcde~\n"};
    for (const QString& place : own) {
        QDir().mkpath(place);
        QDir(place).mkpath(persons[0] + QStringLiteral("/inner"));
        for (const QString& name : persons.mid(1) + QStringList{suffixed})
            QFile(place + QLatin1Char('/') + name).open(QIODevice::WriteOnly);
        QFile(place + QStringLiteral("/Kniga1.xlsx.~tmp-0000000abcde~")).open(QIODevice::WriteOnly);
    }
    // Staging folders: the data folder's beside it and inside it are ours; another folder's is not.
    QDir root(folder.path({}));
    root.mkpath(QStringLiteral("Baza.~tmp-000000000002~/old"));
    root.mkpath(QStringLiteral("Baza/Baza.~tmp-000000000003~/new"));
    root.mkpath(QStringLiteral("Temp.~tmp-000000000004~/new"));
    root.mkpath(QStringLiteral("Temp/Baza.~tmp-000000000005~/new"));
    // The archive library's form is no staging folder: a person's folder, whatever it holds.
    root.mkpath(QStringLiteral("Baza.~tmp-000000000006~.backup/new"));
    QFile(folder.path("Baza.~tmp-000000000006~.backup/new/letter.txt")).open(QIODevice::WriteOnly);

    startrecovery::sweep(own);
    for (const QString& place : own) {
        SCOPED_TRACE(place.toStdString());
        for (const QString& name : persons)
            EXPECT_TRUE(QFileInfo::exists(place + QLatin1Char('/') + name)) << name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(place + QLatin1Char('/') + persons[0] + QStringLiteral("/inner")));
        EXPECT_FALSE(QFileInfo::exists(place + QStringLiteral("/Kniga1.xlsx.~tmp-0000000abcde~")));
        EXPECT_EQ(QFileInfo::exists(place + QLatin1Char('/') + suffixed), place != backups);
    }
    EXPECT_FALSE(QFileInfo::exists(folder.path("Baza.~tmp-000000000002~")));
    EXPECT_FALSE(QFileInfo::exists(folder.path("Baza/Baza.~tmp-000000000003~")));
    EXPECT_TRUE(QFileInfo::exists(folder.path("Temp.~tmp-000000000004~")));
    EXPECT_TRUE(QFileInfo::exists(folder.path("Temp/Baza.~tmp-000000000005~")));
    EXPECT_TRUE(QFileInfo::exists(folder.path("Baza.~tmp-000000000006~.backup/new/letter.txt")));
}

TEST(TempNames, WhatTheStartKeepsIsNotSwept)
{
    TempProgramFolder folder;
    QDir(folder.path({})).mkpath(QStringLiteral("Baza.~tmp-000000000002~/old"));
    folder.write("Baza.~tmp-000000000002~/old/Anketi.dat", "the only copy");
    folder.write("Baza/Anketi.dat.~tmp-000000000abc~", "pending");
    folder.write("Baza/ArhAnket.dat.~tmp-000000000abc~", "not kept");
    const QStringList spare{folder.path("Baza.~tmp-000000000002~/old/Anketi.dat"),
                            folder.path("Baza/Anketi.dat.~tmp-000000000abc~")};
    tempnames::sweep(folder.path({}), spare);
    tempnames::sweep(folder.path("Baza"), spare);
    tempnames::sweepStaging(folder.path("Baza"), spare);
    EXPECT_EQ(folder.bytes("Baza.~tmp-000000000002~/old/Anketi.dat"), "the only copy");
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat.~tmp-000000000abc~"), "pending");
    EXPECT_FALSE(QFileInfo::exists(folder.path("Baza/ArhAnket.dat.~tmp-000000000abc~")));

    // A record left at the start: nothing is swept until it is settled.
    folder.write("Tamrex.jrn", "a record the start kept");
    startrecovery::sweep(startrecovery::ownFolders());
    EXPECT_EQ(folder.bytes("Baza.~tmp-000000000002~/old/Anketi.dat"), "the only copy");
    QFile::remove(folder.path("Tamrex.jrn"));
    startrecovery::sweep(startrecovery::ownFolders());
    EXPECT_FALSE(QFileInfo::exists(folder.path("Baza.~tmp-000000000002~")));
}

}  // namespace

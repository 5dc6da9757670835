// What an installation holds, and how a program folder is laid out from it.
#include "core/settings/pick_lists.h"
#include "core/storage/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString sourcePath(const QString& relative)
{
    // Resolves a path against the source tree, three folders above this test file's folder.
    return QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../../../") + relative);
}

QString installed(const QString& name)
{
    // Pick list names may hold backslashes; they are turned into slashes under install/.
    return sourcePath(QStringLiteral("install/") + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives empty bytes, so a missing file fails the checks and does
    // not throw.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool layOut(const QString& folder)
{
    QProcess script;
    // Runs scripts/install_folder.sh with bash, passing the target folder.
    script.start(QStringLiteral("bash"), {sourcePath(QStringLiteral("scripts/install_folder.sh")), folder});
    // True only if the script finished within 30 seconds, exited normally and returned 0.
    return script.waitForFinished(30000) && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

}  // namespace

TEST(Installation, EveryPickListWithTypicalEntries)
{
    for (const QLatin1String name : picklists::All) {
        SCOPED_TRACE(name.data());
        const QByteArray bytes = bytesOf(installed(name));
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        // Equal counts mean no line ends with a bare LF.
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "every line ends with CR LF";
        EXPECT_GE(picklists::read(installed(name)).size(), 3);
    }
    EXPECT_TRUE(picklists::read(installed(picklists::Rezultat)).contains(QStringLiteral("Исполнено")));
    EXPECT_TRUE(picklists::read(installed(picklists::Rezultat)).contains(QStringLiteral("Нет")));
    EXPECT_TRUE(picklists::read(installed(picklists::Nositel)).contains(QStringLiteral("Бумага")));
}

TEST(Installation, AHelpPageForEveryTopicTheProgramOpens)
{
    for (const char* topic : {"index", "Работа_в_сети", "Шаблоны_документов"})
        EXPECT_TRUE(QFileInfo(installed(QStringLiteral("Help/%1.html").arg(QString::fromUtf8(topic)))).isFile()) << topic;
}

TEST(Installation, ANewFolderIsLaidOutAndAnExistingOneOnlyCompleted)
{
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("Tamrex"));
    ASSERT_TRUE(layOut(fresh));
    for (const char* folder : {"Baza", "Temp", "report", "Help", "Backup"})
        EXPECT_TRUE(QFileInfo(QDir(fresh).filePath(QString::fromLatin1(folder))).isDir()) << folder;
    // The new folder's Rezultat list is a byte-for-byte copy of the installed one.
    EXPECT_EQ(bytesOf(QDir(fresh).filePath(QStringLiteral("Baza/Rezultat.txt"))), bytesOf(installed(picklists::Rezultat)));
    EXPECT_TRUE(QFileInfo(QDir(fresh).filePath(QStringLiteral("report/KartSPic.rtf"))).isFile());
    for (const char* letter : {"WhodWord/Blank.doc", "Otveti/BlankFirma.doc"})
        EXPECT_TRUE(QFileInfo(QDir(fresh).filePath(QString::fromLatin1(letter))).isFile()) << letter;

    // An older installation spells its folders otherwise and has lists of its own.
    const QString old = dir.filePath(QStringLiteral("old"));
    QDir(old).mkpath(QStringLiteral("REPORT"));
    QDir(old).mkpath(QStringLiteral("BAZA"));
    // An older installation: folder names in capitals and a list of its own, named in small
    // letters.
    QFile own(QDir(old).filePath(QStringLiteral("BAZA/rezultat.txt")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("Own\r\n");
    own.close();
    ASSERT_TRUE(layOut(old));
    // The list that was already there is left as it was.
    EXPECT_EQ(bytesOf(own.fileName()), QByteArray("Own\r\n"));
    const QStringList entries = QDir(old).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // No second Baza or report appears next to BAZA and REPORT, so the script matches existing
    // folders without regard to case. The missing folders are added.
    EXPECT_EQ(QSet<QString>(entries.begin(), entries.end()),
              (QSet<QString>{QStringLiteral("BAZA"), QStringLiteral("Backup"), QStringLiteral("Help"),
                             QStringLiteral("REPORT"), QStringLiteral("Temp"), QStringLiteral("WhodWord"),
                             QStringLiteral("Otveti")}));
    EXPECT_TRUE(QFileInfo(QDir(old).filePath(QStringLiteral("REPORT/KartSPic.rtf"))).isFile());
    // Missing files are put into the existing capitalized folders.
    EXPECT_TRUE(QFileInfo(QDir(old).filePath(QStringLiteral("BAZA/WidDoc.txt"))).isFile());
}

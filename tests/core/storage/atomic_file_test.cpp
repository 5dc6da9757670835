#include "core/storage/atomic_file.h"

#include "core/storage/errors.h"
#include "core/storage/file_io.h"

#include "temp_program_folder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

mode_t modeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// What a replacement must keep besides the bytes: the file's mode, a link in its place, and no
// temporary file left behind when the write fails.
TEST(AtomicFile, KeepsTheModeAndTheLinkAndLeavesNothingBehindOnFailure)
{
    TempProgramFolder folder;
    const QString file = folder.path("Baza/Nastr.txt");
    folder.write("Baza/Nastr.txt", "old");
    ::chmod(QFile::encodeName(file).constData(), 0640);
    atomicfile::replace(file, "new", QStringLiteral("запись"));
    EXPECT_EQ(folder.bytes("Baza/Nastr.txt"), "new");
    EXPECT_EQ(modeOf(file), 0640u);

    const QString link = folder.path("Temp/link.txt");
    ASSERT_TRUE(QFile::link(file, link));
    atomicfile::replace(link, "through the link", QStringLiteral("запись"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(folder.bytes("Baza/Nastr.txt"), "through the link");

    fileio::setFaultHook([](fileio::Op, const QString&) { return fileio::Fault{2, ENOSPC}; });
    try {
        atomicfile::replace(file, "newer", QStringLiteral("запись"));
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Ошибка ввода-вывода: запись \"%1\": нет места на диске").arg(file));
    }
    fileio::setFaultHook({});
    EXPECT_EQ(folder.bytes("Baza/Nastr.txt"), "through the link");
    EXPECT_EQ(QDir(folder.path("Baza")).entryList(QDir::Files), QStringList{"Nastr.txt"});
}

// What makes a replacement survive a power cut is the order of its calls: the new bytes written,
// synced, renamed over the file, and the folder synced so that the rename is on disk too.
TEST(AtomicFile, WritesSyncsRenamesAndSyncsTheFolderInThatOrder)
{
    TempProgramFolder folder;
    const QString file = folder.path("Baza/Nastr.txt");
    folder.write("Baza/Nastr.txt", "old");
    QStringList calls;
    fileio::setFaultHook([&calls](fileio::Op op, const QString& path) -> std::optional<fileio::Fault> {
        calls << (op == fileio::Op::Write ? QStringLiteral("write ") : QStringLiteral("resize ")) + path;
        return std::nullopt;
    });
    fileio::setCallHook([&calls](fileio::Call call, const QString& path) {
        const char* names[] = {"sync ", "rename to ", "sync folder "};
        calls << QString::fromLatin1(names[int(call)]) + path;
        return 0;
    });
    atomicfile::replace(file, "new", QStringLiteral("запись"));
    fileio::setFaultHook({});
    fileio::setCallHook({});
    EXPECT_EQ(calls, QStringList({"write " + file, "sync " + file, "rename to " + file,
                                  "sync folder " + folder.path("Baza")}));
    EXPECT_EQ(folder.bytes("Baza/Nastr.txt"), "new");
}

// A sync that fails leaves the old file and no temporary one.
TEST(AtomicFile, AFailedSyncLeavesTheOldFile)
{
    TempProgramFolder folder;
    folder.write("Baza/Nastr.txt", "old");
    fileio::setCallHook([](fileio::Call call, const QString&) { return call == fileio::Call::SyncData ? EIO : 0; });
    EXPECT_THROW(atomicfile::replace(folder.path("Baza/Nastr.txt"), "new", QStringLiteral("запись")), IoError);
    fileio::setCallHook({});
    EXPECT_EQ(folder.bytes("Baza/Nastr.txt"), "old");
    EXPECT_EQ(QDir(folder.path("Baza")).entryList(QDir::Files), QStringList{"Nastr.txt"});
}

}  // namespace

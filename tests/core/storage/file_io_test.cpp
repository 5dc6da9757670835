#include "core/storage/file_io.h"

#include "core/storage/record_file.h"
#include "core/storage/record_output.h"

#include "copy_in_parts.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <functional>

// The cause of a failure is often the only explanation a message has: it is never the system's
// English text.
TEST(FileIoTest, EveryCauseOfAFailureIsWordedInRussian)
{
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (int error = 1; error < 134; ++error) {
        const QString reason = fileio::reason(error);
        EXPECT_FALSE(reason.contains(latin)) << error << ": " << reason.toStdString();
    }
    // A move to another disk, as a data folder linked elsewhere once met, is said in words.
    EXPECT_FALSE(fileio::reason(EXDEV).startsWith(QStringLiteral("системная ошибка")));
}

namespace {

// Write calls the process has made so far; -1 when the system does not say.
qint64 writeCalls()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    const auto match = QRegularExpression(QStringLiteral("^syscw:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                           .match(QString::fromLatin1(io.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

}  // namespace

// A large write reaches the system in chunks of at most kWriteChunk, whichever way it goes: a
// plain write, a replacement, appended records, the copy when the system cannot copy by itself.
TEST(FileIoTest, LargeWritesReachTheSystemInChunks)
{
    if (writeCalls() < 0)
        GTEST_SKIP() << "the system does not count this process's writes";
    constexpr int kSize = 64;
    constexpr qint64 kBytes = 3 * fileio::kWriteChunk + 1000 * kSize;
    QByteArray bytes(kBytes, Qt::Uninitialized);
    for (qint64 i = 0; i < kBytes; ++i)
        bytes[i] = char(i * 7 / 5);
    TempProgramFolder folder;
    RecordFile source(QStringLiteral("Baza\\Source.dat"), kSize);
    source.openOrCreate();
    RecordFile file(QStringLiteral("Baza\\Anketi.dat"), kSize);
    file.openOrCreate();
    const struct {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"write at", [&] { EXPECT_EQ(fileio::writeAt(file.handle(), file.path(), 0, bytes.constData(), kBytes), 0); }},
        {"append", [&] { file.appendAll(bytes); }},
        {"replacement", [&] { file.replaceAll(bytes); }},
        {"records appended", [&] {
             RecordOutput out(file, RecordOutput::Mode::Append);
             out.add(bytes.constData(), int(kBytes / kSize));
             out.commit();
         }},
        {"copy without the system's copy", [&] {
             source.replaceAll(bytes);
             const qint64 before = writeCalls();
             fileio::setFaultHook([](fileio::Op, const QString&) { return std::nullopt; });
             EXPECT_EQ(fileio::copyRange(source.handle(), 0, file.handle(), file.path(), 0, kBytes), 0);
             fileio::setFaultHook({});
             EXPECT_GE(writeCalls() - before, kBytes / fileio::kWriteChunk + 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        file.truncate(0);
        const qint64 before = writeCalls();
        c.write();
        EXPECT_GE(writeCalls() - before, kBytes / fileio::kWriteChunk + 1);
        EXPECT_TRUE(folder.bytes(QStringLiteral("Baza/Anketi.dat")) == bytes);
    }
}

// A file system that copies in parts: every copy call stops short of what was asked, the copy goes
// on where it stopped and every byte arrives in its place, behind bytes already in the file. The
// system's copy stays on under the test seam that caps it, even with a fault seam set.
TEST(FileIoTest, ACopyInPartsIsTakenUpWhereEachPartStopped)
{
    constexpr qint64 kBytes = 3 * fileio::kWriteChunk + 777;
    constexpr qint64 kCap = 100003;
    QByteArray bytes(kBytes, Qt::Uninitialized);
    for (qint64 i = 0; i < kBytes; ++i)
        bytes[i] = char(i * 13 / 7);
    TempProgramFolder folder;
    folder.write(QStringLiteral("Baza/Source.dat"), "head" + bytes);
    folder.write(QStringLiteral("Baza/Anketi.dat"), "kept");
    QFile source(folder.path(QStringLiteral("Baza/Source.dat")));
    QFile target(folder.path(QStringLiteral("Baza/Anketi.dat")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    ASSERT_TRUE(target.open(QIODevice::ReadWrite));
    fileio::setReadFaultHook([](const QString&, qint64, qint64) { return std::nullopt; });
    {
        CopyInParts parts(kCap);
        EXPECT_EQ(fileio::copyRange(source.handle(), 4, target.handle(), target.fileName(), 4, kBytes), 0);
        EXPECT_GE(parts.calls(), kBytes / kCap + 1);
    }
    fileio::setReadFaultHook({});
    target.close();
    EXPECT_TRUE(folder.bytes(QStringLiteral("Baza/Anketi.dat")) == "kept" + bytes);
}

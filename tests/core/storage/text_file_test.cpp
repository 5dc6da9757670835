/*
 * Checks the Windows-1251 text layer. textfile::readLines splits lines on CR LF, LF or a lone CR,
 * and writeLines replaces a file whole through atomicfile, keeping the old bytes when a step
 * fails. picklists reads and writes the program's choice lists. Pick lists also accept UTF-8 from
 * other editors but are always saved back as Windows-1251 with CR LF after every line. Plain text
 * files are decoded as Windows-1251 whatever they hold.
 */
#include "core/storage/atomic_file.h"
#include "core/text/cp1251.h"
#include "core/storage/errors.h"
#include "core/settings/pick_lists.h"
#include "core/storage/text_file.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so a missing file compares equal to one with no
// bytes.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(TextFile, LineEnds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    // A final line end adds no empty line, so "a\r\nb\r\n" and "a\r\nb" both give two lines.
    // "\r\n" alone gives one empty line and no bytes give none, and CR LF counts as one break, not
    // two.
    const struct { QByteArray bytes; QStringList lines; } cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc\r\n\r\nd", {"a", "b", "c", "", "d"}},
        {"\xC8\xF1\xEF\xEE\xEB\xED\xE5\xED\xEE\r\n", {QStringLiteral("Исполнено")}},
    };
    for (const auto& c : cases) {
        writeBytes(path, c.bytes);
        EXPECT_EQ(textfile::readLines(path), c.lines) << c.bytes.toStdString();
    }
}

TEST(TextFile, MissingFileOrFolderIsAnIoErrorNamingTheFile)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("nothing.txt");
    try {
        textfile::readLines(missing);
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.file(), missing);
    }
    // A missing folder fails the write with IoError; the folder is not made.
    EXPECT_THROW(textfile::writeLines(dir.filePath("no/such/folder.txt"), {"x"}), IoError);
}

TEST(TextFile, FailedWriteKeepsTheOldContent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    textfile::writeLines(path, {"old"});
    for (atomicfile::Step failing : {atomicfile::Step::Write, atomicfile::Step::Commit}) {
        // The hook fails only the chosen step, and it is cleared after each try so no later write
        // in the process is faulted.
        atomicfile::setFaultHook([&](atomicfile::Step step, const QString&) { return step == failing; });
        EXPECT_THROW(textfile::writeLines(path, {"new", "content"}), IoError);
        atomicfile::setFaultHook({});
        EXPECT_EQ(readBytes(path), QByteArray("old\r\n"));
        // Only t.txt remains, so a failed write leaves no temporary file beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"t.txt"});
    }
}

TEST(PickLists, RoundTripInWindows1251WithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Rezultat.txt");
    const QStringList entries = {QStringLiteral("Исполнено"), QStringLiteral("На исполнении"), QString(),
                                 QStringLiteral("Ёлка № 5 «В»")};
    picklists::write(path, entries);
    QByteArray expected;
    // The empty entry still gets its own CR LF, so it comes back as an empty line.
    for (const QString& e : entries)
        expected += cp1251::encode(e) + "\r\n";
    EXPECT_EQ(readBytes(path), expected);
    EXPECT_EQ(picklists::read(path), entries);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Rezultat.txt"});
}

TEST(PickLists, SeventeenDistinctFilesUnderBaza)
{
    QSet<QString> names;
    for (const QLatin1String name : picklists::All) {
        EXPECT_TRUE(QString(name).startsWith("Baza\\")) << name.data();
        // Names are lowercased before counting, so two spellings that differ only in letter case
        // count once.
        names.insert(QString(name).toLower());
    }
    EXPECT_EQ(names.size(), 17);
}

TEST(PickLists, ADesktopEditorsUtf8IsReadAsSuchAndSavedBackInWindows1251)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Rezultat.txt");
    const QStringList entries = {QStringLiteral("Исполнено"), QStringLiteral("Ёлка № 5")};
    const struct { const char* what; QByteArray bytes; } cases[] = {
        {"UTF-8 with LF", QStringLiteral("Исполнено\nЁлка № 5\n").toUtf8()},
        {"UTF-8 with a byte-order mark and CR LF", "\xEF\xBB\xBF" + QStringLiteral("Исполнено\r\nЁлка № 5").toUtf8()},
        {"Windows-1251", cp1251::encode(QStringLiteral("Исполнено\r\nЁлка № 5\r\n"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.bytes);
        const QStringList read = picklists::read(path);
        EXPECT_EQ(read, entries);
        // Whatever the input's encoding or line ends, writing what was read gives Windows-1251
        // with CR LF after every line, the last included.
        picklists::write(path, read);
        EXPECT_EQ(readBytes(path), cp1251::encode(QStringLiteral("Исполнено\r\nЁлка № 5\r\n")));
    }
    // Other text files stay Windows-1251 whatever they hold.
    writeBytes(path, QStringLiteral("Ё").toUtf8());
    // textfile does no UTF-8 detection, so the two UTF-8 bytes of the letter read as two
    // Windows-1251 characters.
    EXPECT_EQ(textfile::readLines(path), QStringList{cp1251::decode(QByteArray("\xD0\x81"))});
}

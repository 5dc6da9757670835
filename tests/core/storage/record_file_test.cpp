#include "core/storage/record_file.h"

#include "core/storage/errors.h"
#include "core/records/anketa_rec.h"
#include "core/records/soisp_rec.h"

#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

SoispRec coExecutor(int key, const QString& name)
{
    SoispRec r;
    std::memset(&r, 0xA5, sizeof r);  // unused bytes hold something, as they do in real files
    r.Klu4 = key;
    r.FIO.set(name);
    r.Otdel.set(QStringLiteral("Отдел"));
    return r;
}

QByteArray bytesOf(const SoispRec& r) { return QByteArray(reinterpret_cast<const char*>(&r), sizeof r); }

template <class F>
IoError ioErrorOf(F f)
{
    try {
        f();
    } catch (const IoError& e) {
        return e;
    }
    ADD_FAILURE() << "no IoError";
    return IoError({}, {});
}

class RecordFileTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    TypedFile<SoispRec> file{QStringLiteral("Baza\\SpSoisp.dat")};
};

TEST_F(RecordFileTest, AppendReadWriteAndCount)
{
    file.openOrCreate();
    EXPECT_TRUE(folder.bytes(QStringLiteral("Baza/SpSoisp.dat")).isEmpty());
    EXPECT_EQ(file.count(), 0);
    EXPECT_EQ(file.append(coExecutor(1, QStringLiteral("Иванов"))), 0);
    EXPECT_EQ(file.append(coExecutor(2, QStringLiteral("Петров"))), 1);
    file.write(0, coExecutor(3, QStringLiteral("Сидоров")));
    file.write(2, coExecutor(4, QStringLiteral("Козлов")));  // at the count: appends

    EXPECT_EQ(file.count(), 3);
    EXPECT_EQ(file.at(0).FIO.get(), QStringLiteral("Сидоров"));
    EXPECT_EQ(file.at(1).Klu4, 2);
    EXPECT_EQ(file.at(2).Klu4, 4);
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/SpSoisp.dat")),
              bytesOf(coExecutor(3, QStringLiteral("Сидоров"))) + bytesOf(coExecutor(2, QStringLiteral("Петров")))
                  + bytesOf(coExecutor(4, QStringLiteral("Козлов"))));
    EXPECT_EQ(file.readAll(), folder.bytes(QStringLiteral("Baza/SpSoisp.dat")));

    file.truncate(1);
    EXPECT_EQ(file.count(), 1);
    file.recreate();
    EXPECT_EQ(file.count(), 0);
    EXPECT_TRUE(file.isOpen());
}

TEST_F(RecordFileTest, OpenKeepsAnExistingFileAndItsBytes)
{
    const QByteArray existing = bytesOf(coExecutor(7, QStringLiteral("Орлов")));
    folder.write(QStringLiteral("Baza/SpSoisp.dat"), existing);
    file.openOrCreate();
    EXPECT_EQ(file.count(), 1);
    EXPECT_EQ(bytesOf(file.at(0)), existing);  // unused bytes included
}

TEST_F(RecordFileTest, PartialTrailingRecordIsNotCountedAndAnAppendOverwritesIt)
{
    const QByteArray two = bytesOf(coExecutor(1, QStringLiteral("А"))) + bytesOf(coExecutor(2, QStringLiteral("Б")));
    folder.write(QStringLiteral("Baza/SpSoisp.dat"), two + QByteArray(50, 'x'));
    file.openOrCreate();
    EXPECT_EQ(file.count(), 2);
    EXPECT_EQ(file.readAll(), two);
    EXPECT_THROW(file.at(2), IoError);

    EXPECT_EQ(file.append(coExecutor(3, QStringLiteral("В"))), 2);
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/SpSoisp.dat")), two + bytesOf(coExecutor(3, QStringLiteral("В"))));
}

TEST_F(RecordFileTest, FailuresNameTheFileAndTheOperation)
{
    file.openOrCreate();
    file.append(coExecutor(1, QStringLiteral("А")));
    const QString path = folder.path(QStringLiteral("Baza/SpSoisp.dat"));

    const IoError pastEnd = ioErrorOf([&] { file.at(1); });
    EXPECT_EQ(pastEnd.file(), path);
    EXPECT_EQ(pastEnd.operation(), QStringLiteral("чтение"));
    EXPECT_TRUE(pastEnd.message().contains(path));
    EXPECT_THROW(file.at(-1), IoError);
    EXPECT_EQ(ioErrorOf([&] { file.write(5, coExecutor(2, {})); }).operation(), QStringLiteral("запись"));
    EXPECT_EQ(file.count(), 1);

    file.close();
    EXPECT_FALSE(file.isOpen());
    EXPECT_THROW(file.count(), IoError);
    EXPECT_THROW(file.append(coExecutor(2, {})), IoError);
    EXPECT_THROW(file.readAll(), IoError);
}

TEST_F(RecordFileTest, MissingFolderIsNotCreated)
{
    QDir(folder.path({})).rmdir(QStringLiteral("Temp"));
    TypedFile<AnketaRec> work(QStringLiteral("Temp\\RabAnket.dat"));
    const IoError e = ioErrorOf([&] { work.recreate(); });
    EXPECT_EQ(e.file(), folder.path(QStringLiteral("Temp/RabAnket.dat")));
    EXPECT_EQ(e.operation(), QStringLiteral("создание"));
    EXPECT_THROW(work.openOrCreate(), IoError);
    EXPECT_FALSE(work.isOpen());
    EXPECT_FALSE(QDir(folder.path(QStringLiteral("Temp"))).exists());
}

TEST_F(RecordFileTest, NameFindsTheFileWhateverItsLetterCase)
{
    QDir(folder.path({})).rename(QStringLiteral("REPORT"), QStringLiteral("report"));
    folder.write(QStringLiteral("report/shablon.DAT"), QByteArray(448, '\0'));
    RecordFile templates(QStringLiteral("REPORT\\Shablon.dat"), 448);
    templates.openOrCreate();
    EXPECT_EQ(templates.path(), folder.path(QStringLiteral("report/shablon.DAT")));
    EXPECT_EQ(templates.count(), 1);
}

TEST_F(RecordFileTest, ACardCopiedFromOneFileToAnotherKeepsEveryByte)
{
    AnketaRec card;
    for (std::size_t i = 0; i < sizeof card; ++i)
        reinterpret_cast<unsigned char*>(&card)[i] = static_cast<unsigned char>(i * 13 + 5);
    TypedFile<AnketaRec> work(QStringLiteral("Temp\\RabAnket.dat"));
    TypedFile<AnketaRec> main(QStringLiteral("Baza\\Anketi.dat"));
    work.recreate();
    main.openOrCreate();
    work.append(card);
    main.append(work.at(0));

    AnketaRec changed = main.at(0);  // read-modify-write of one field
    changed.Otmetka.set(QStringLiteral("уд"));
    main.write(0, changed);

    const QByteArray before(reinterpret_cast<const char*>(&card), sizeof card);
    const QByteArray after = folder.bytes(QStringLiteral("Baza/Anketi.dat"));
    ASSERT_EQ(after.size(), 1176);
    EXPECT_EQ(after.left(48), before.left(48));
    EXPECT_EQ(after.mid(48, 3), QByteArray("\x02\xF3\xE4", 3));  // "уд"
    EXPECT_EQ(after.mid(51), before.mid(51));
}

}  // namespace

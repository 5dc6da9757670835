#pragma once
// Small records of known keys (co-executor records) in a co-executor file of a program folder of
// its own: what the tests of record views, lists and key sets work on.

#include "core/records/soisp_rec.h"
#include "core/storage/record_bytes.h"
#include "core/storage/record_file.h"

#include "temp_program_folder.h"

#include <initializer_list>

inline SoispRec keyedRecord(int key)
{
    SoispRec r{};
    r.Klu4 = key;
    r.FIO.set(QStringLiteral("Сотрудник %1").arg(key));
    return r;
}

inline QByteArray keyedRecords(std::initializer_list<int> keys)
{
    QByteArray all;
    for (const int k : keys)
        all += recordbytes::of(keyedRecord(k));
    return all;
}

// Keys first, first + 1, ... (n records).
inline QByteArray keyedRecords(int first, int n)
{
    QByteArray all;
    for (int i = 0; i < n; ++i)
        all += recordbytes::of(keyedRecord(first + i));
    return all;
}

struct KeyedFile {
    TempProgramFolder folder;
    TypedFile<SoispRec> file{QStringLiteral("Baza\\SpSoisp.dat")};
    KeyedFile() { file.recreate(); }
};

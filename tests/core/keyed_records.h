/*
 * Builds co-executor records whose key is the only field that varies, plus file fixtures over
 * them. KeyedFile pairs a temporary program folder with a freshly recreated SpSoisp.dat.
 * SeveralBlocks fills that file past three rebuild blocks and hands out named rewrites, each a
 * function of the file and a scratch file, for the tests to run in turn.
 */
#pragma once
// Small records of known keys (co-executor records) in a co-executor file of a program folder of
// its own: what the tests of record views, lists and key sets work on.

#include "core/records/soisp_rec.h"
#include "core/storage/atomic_file.h"
#include "core/storage/errors.h"
#include "core/storage/rebuild.h"
#include "core/storage/record_bytes.h"
#include "core/storage/record_file.h"
#include "core/storage/record_output.h"
#include "core/storage/record_view.h"

#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

inline SoispRec keyedRecord(int key)
{
    SoispRec r{};
    r.Klu4 = key;
    // The name repeats the key, so a record read back can be matched by either field.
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
    // For first 5 and n 3 the keys are 5, 6 and 7, in that order.
    QByteArray all;
    for (int i = 0; i < n; ++i)
        all += recordbytes::of(keyedRecord(first + i));
    return all;
}

struct KeyedFile {
    // Declared before file, so the folder exists when the file is built and is removed only after
    // the file is destroyed.
    TempProgramFolder folder;
    TypedFile<SoispRec> file{QStringLiteral("Baza\\SpSoisp.dat")};
    KeyedFile() { file.recreate(); }
};

// A file of more records than a rewrite reads at once, and the rewrites the key sets over it
// must learn from the rewrite's own stream (the scratch file takes a rebuild's leftovers).
struct SeveralBlocks {
    // Three whole blocks' worth of records plus 123, so a rewrite must read at least four blocks,
    // the last of them partial.
    static constexpr int kRecords = int(3 * rebuild::kBlockBytes / qint64(sizeof(SoispRec))) + 123;
    KeyedFile keyed;
    TypedFile<SoispRec> scratch{QStringLiteral("Temp\\RabSoisp.dat")};
    SeveralBlocks()
    {
        keyed.file.appendAll(keyedRecords(1, kRecords));
        // The scratch file is recreated empty so a rebuild starts with no leftovers from earlier
        // steps.
        scratch.recreate();
    }

    struct Step {
        const char* what;
        std::function<void(TypedFile<SoispRec>& file, RecordFile& scratch)> change;
    };
    // Each step changes the file in another way, through rebuild, a streamed output, a failing
    // commit or plain writes.
    static std::vector<Step> rewrites()
    {
        using File = TypedFile<SoispRec>;
        const SoispRec inserted = keyedRecord(-7);
        return {
            {"every third record removed",
             [](File& f, RecordFile& s) { rebuild::remove(f, [](int i, const SoispRec&) { return i % 3 != 0; }, s); }},
            {"keys changed in a streamed rewrite",
             [](File& f, RecordFile&) {
                 // View and output run in one stream: every fifth record from position 0 gets key
                 // -i-100, so position 5 becomes -105 and no new key meets a positive original.
                 RecordView view(f);
                 RecordOutput out(f, RecordOutput::Mode::Replace);
                 view.scan([&out](int i, const char* bytes) {
                     SoispRec r = recordbytes::from<SoispRec>(bytes);
                     if (i % 5 == 0)
                         r.Klu4 = -i - 100;
                     out.add(reinterpret_cast<const char*>(&r));
                     return true;
                 });
                 out.commit();
             }},
            {"a rewrite that fails at its commit",
             [](File& f, RecordFile&) {
                 // The hook fails the commit step, so the rewrite throws IoError; the hook is
                 // cleared at once so later steps run without it.
                 atomicfile::setFaultHook([](atomicfile::Step step, const QString&) { return step == atomicfile::Step::Commit; });
                 EXPECT_THROW(rebuild::rewrite(f, [](int i, const char*) { return i > 1000; }), IoError);
                 atomicfile::setFaultHook({});
             }},
            {"the records gathered last to first",
             [](File& f, RecordFile&) {
                 RecordView view(f);
                 std::vector<int> order;
                 // Positions from last to first, so gather writes the records in reverse order.
                 for (int i = view.count() - 1; i >= 0; --i)
                     order.push_back(i);
                 rebuild::gather<SoispRec>(f, view, order);
             }},
            {"a record inserted in the middle",
             [inserted](File& f, RecordFile& s) { EXPECT_TRUE(rebuild::insert(f, f.count() / 2, &inserted, s).isEmpty()); }},
            {"a record inserted past the end",
             [](File& f, RecordFile& s) {
                 const SoispRec last = keyedRecord(-8);
                 // Position -1 places the record past the end; an empty returned text is expected
                 // here as with the middle insertion.
                 EXPECT_TRUE(rebuild::insert(f, -1, &last, s).isEmpty());
             }},
            {"writes after an insertion, around it",
             [](File& f, RecordFile&) {
                 // Overwrites the records just before and just after the middle and appends one,
                 // all outside any rewrite.
                 f.write(f.count() / 2 - 1, keyedRecord(-9));
                 f.write(f.count() / 2 + 1, keyedRecord(-10));
                 f.append(keyedRecord(-11));
             }},
        };
    }
};

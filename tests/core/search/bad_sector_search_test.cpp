#include "core/search/record_search.h"
#include "core/search/working_finds.h"
#include "core/storage/file_io.h"

#include "keyed_records.h"
#include "reads_stop.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// A bad sector under the cards a search, a find or a read of one card goes over is an error the
// person sees, not a shorter file: a search that says "not found", a list that looks whole without
// the cards past the sector, or a card read as missing would be taken for the truth. A file
// shortened underneath ends where it now ends.
TEST(BadSectorSearch, FailsEverySearchFindAndReadThatMeetsIt)
{
    KeyedFile keyed;
    TypedFile<SoispRec>& file = keyed.file;
    const int n = 3 * (4 << 20) / int(sizeof(SoispRec));  // three blocks of a scan
    file.appendAll(keyedRecords(0, n));
    RecordView view(file);
    const Records<SoispRec> cards(view);
    const RecordConditions<SoispRec> all;
    RecordConditions<SoispRec> none;  // a key no card has: every search goes over the whole file
    none.equals(&SoispRec::Klu4, -5);

    // `bad`: the record under the sector.
    const struct {
        const char* what;
        std::function<void(int bad)> run;
    } reads[] = {
        {"step forward", [&](int) { recordsearch::forward<SoispRec>(cards, 0, none); }},
        {"step back", [&](int) { recordsearch::backward<SoispRec>(cards, n - 1, none); }},
        {"search of all", [&](int) { recordsearch::indices<SoispRec>(cards, all); }},
        {"find by number", [&](int) { workingfinds::byNumber<SoispRec>(cards, &SoispRec::Klu4, -5); }},
        {"one record", [&](int bad) { view.record(bad); }},
        {"one card", [&](int bad) { cards.at(bad); }},
        {"cards gathered", [&](int bad) { cards.gather({0, bad}); }},
    };
    for (const int bad : {10, n - 3}) {
        stopReadsAt(file.path(), qint64(bad) * qint64(sizeof(SoispRec)), true);
        for (const auto& r : reads) {
            SCOPED_TRACE(r.what);
            EXPECT_THROW(r.run(bad), IoError);
        }
        fileio::setReadFaultHook({});
    }

    // Shortened underneath: what is left is found, and no error; a card past the end is none.
    view.count();
    QFile::resize(file.path(), qint64(sizeof(SoispRec)) * 40);
    EXPECT_EQ(recordsearch::indices<SoispRec>(cards, all).size(), 40u);
    EXPECT_FALSE(cards.at(45).has_value());
    EXPECT_EQ(cards.gather({39, 45}), recordbytes::of(keyedRecord(39)));
}

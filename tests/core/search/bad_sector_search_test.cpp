#include "core/search/record_search.h"
#include "core/search/working_finds.h"
#include "core/storage/file_io.h"

#include "keyed_records.h"
#include "reads_stop.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// A bad sector under the cards a search or a find goes over is an error the person sees, not a
// shorter file: a search that says "not found", or a list that looks whole without the cards past
// the sector, would be taken for the truth. A file shortened underneath ends where it now ends.
TEST(BadSectorSearch, FailsEverySearchAndFindThatMeetsIt)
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

    const struct {
        const char* what;
        std::function<void()> run;
    } searches[] = {
        {"step forward", [&] { recordsearch::forward<SoispRec>(cards, 0, none); }},
        {"step back", [&] { recordsearch::backward<SoispRec>(cards, n - 1, none); }},
        {"search of all", [&] { recordsearch::indices<SoispRec>(cards, all); }},
        {"find by number", [&] { workingfinds::byNumber<SoispRec>(cards, &SoispRec::Klu4, -5); }},
    };
    for (const qint64 bad : {qint64(10) * qint64(sizeof(SoispRec)), qint64(n - 3) * qint64(sizeof(SoispRec))}) {
        stopReadsAt(file.path(), bad, true);
        for (const auto& s : searches) {
            SCOPED_TRACE(s.what);
            EXPECT_THROW(s.run(), IoError);
        }
        fileio::setReadFaultHook({});
    }

    // Shortened underneath: what is left is found, and no error.
    view.count();
    QFile::resize(file.path(), qint64(sizeof(SoispRec)) * 40);
    EXPECT_EQ(recordsearch::indices<SoispRec>(cards, all).size(), 40u);
}

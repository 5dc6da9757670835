/*
 * Opens the incoming register's record files through the UnitGlo file objects and seeds empty
 * directories and a new card file with samples from incomingsamples. Each batch is written with
 * one appendAll of the records' bytes laid end to end. A file owned by an unfinished command
 * (intent::owned) is never seeded. cwetFonaAtStart separately reads the lines of the text file
 * named by cwetfona::ImaCwetFona, or creates it empty.
 */
#include "core/incoming/incoming_startup.h"

#include "core/incoming/incoming_samples.h"
#include "core/storage/intent.h"
#include "core/storage/program_folder.h"
#include "core/storage/record_bytes.h"
#include "core/settings/settings_cwetfona.h"
#include "core/storage/text_file.h"
#include "core/shared/unitglo_keys.h"
#include "core/shared/unitglo_state.h"

#include <QFileInfo>

namespace incomingstartup {
namespace {

// Concatenates recordbytes::of for each record in array order, so the file receives the samples in
// the order they were built.
template <class R, std::size_t N>
QByteArray bytesOf(const std::array<R, N>& records)
{
    QByteArray all;
    for (const R& r : records)
        all += recordbytes::of(r);
    return all;
}

// A directory that holds no entries (new or emptied) gets the samples again, but not one an
// unfinished command owns: what it holds is for the next start's settling to say.
template <class R, std::size_t N>
void openDirectory(TypedFile<R>& file, const std::array<R, N>& samples)
{
    file.openOrCreate();
    // The count is checked after openOrCreate, so a new file and an existing empty one are handled
    // alike.
    if (file.count() == 0 && !intent::owned(file.path()))
        file.appendAll(bytesOf(samples));
}

}  // namespace

int openDataFiles(const QDateTime& now)
{
    using namespace UnitGlo;
    FSpisFil.openOrCreate();
    FSpSoisp.openOrCreate();
    openDirectory(FSotrKod, incomingsamples::employees());
    FRabSotr.recreate();
    openDirectory(FFirmKod, incomingsamples::correspondents());
    FRabFirm.recreate();
    FArhAnket.openOrCreate();
    FRabAnket.recreate();
    FShablon.openOrCreate();
    FIstor.openOrCreate();
    // Existence is read before openOrCreate, because openOrCreate would create the file. Only a
    // card file that did not exist gets samples; unlike the directories, an existing empty card
    // file is left as it is.
    const bool existed = FAnketi.exists();
    FAnketi.openOrCreate();
    if (!existed && !intent::owned(FAnketi.path())) {
        // Four keys are drawn one after another from NovyKlu4, so card i gets the i-th key drawn.
        std::array<std::int32_t, 4> keys{};
        for (std::int32_t& key : keys)
            key = NovyKlu4();
        FAnketi.appendAll(bytesOf(incomingsamples::cards(now, keys)));
    }
    // The count is read after any samples were appended, so a new file reports 4.
    return FAnketi.count();
}

std::optional<QStringList> cwetFonaAtStart()
{
    const QString path = programfolder::resolve(cwetfona::ImaCwetFona);
    if (!QFileInfo::exists(path)) {
        textfile::writeLines(path, {});
        return std::nullopt;
    }
    return textfile::readLines(path);
}

}  // namespace incomingstartup

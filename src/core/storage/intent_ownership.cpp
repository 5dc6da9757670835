/*
 * Decides which files belong to a standing intent record, and refuses writes to them by any other
 * command. Two process-wide depth counters, raised by Journal::Running and Settling for their
 * lifetime, switch the checks off while the record's own command or the start's settling runs.
 * `named` re-reads and parses the record on each call. A record that fails to parse, or names no
 * import, move or cut-off, claims every record file of the data folder.
 */
#include "core/storage/intent_ownership.h"

#include "core/storage/errors.h"
#include "core/storage/intent.h"
#include "core/storage/intent_format.h"
#include "core/storage/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace intent {
namespace {

using format::native;

int& settling()
{
    // A depth rather than a flag, so nested guards work; the checks stay off until every guard is
    // gone.
    static int depth = 0;
    return depth;
}

int& running()
{
    static int depth = 0;
    return depth;
}

// What the standing record names: its files, or every record file of the data folder.
struct Named {
    QStringList files;
    bool wholeDataFolder = false;
};

Named named()
{
    Named n;
    QFile file(path());
    // An absent or unopenable record gives a default Parsed with an empty command, which falls
    // into the whole-folder case below.
    const format::Parsed p = QFileInfo(path()).isFile() && file.open(QIODevice::ReadOnly) ? format::parsed(file.readAll())
                                                                                          : format::Parsed{};
    const QString& command = p.record.command;
    const bool cutOff = command == QLatin1String("cut-off");
    if (!p.failure.isEmpty() || !(cutOff || command == QLatin1String("import") || command == QLatin1String("move"))) {
        n.wholeDataFolder = true;
        return n;
    }
    for (const auto& a : p.record.appends)
        n.files << a.file;
    n.files << p.record.found;
    bool staged = false;
    // Only the file a rename replaces is added; a staging folder is not a record file.
    if (const QString base = p.record.pending.isEmpty() ? QString() : format::baseOf(p.record.pending, &staged);
        !base.isEmpty() && !staged)
        n.files << base;
    if (cutOff)
        for (const char* name : {"Anketi.dat", "ArhAnket.dat", "KartIsh.dat", "ArhIsh.dat"})
            n.files << programfolder::resolve(QStringLiteral("Baza\\") + QLatin1String(name));
    return n;
}

// One file under both names: the same file where either exists, else the same path as the
// resolver spells it (a record file not made yet).
bool sameFile(const QString& a, const QString& b)
{
    const QString realA = QFileInfo(a).canonicalFilePath();
    const QString realB = QFileInfo(b).canonicalFilePath();
    // When either path exists their real paths decide, so an existing file never matches a path
    // that does not exist.
    if (!realA.isEmpty() || !realB.isEmpty())
        return realA == realB;
    // Neither exists: cleaned absolute paths are compared without regard to letter case, matching
    // how resolve spells new names.
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath())
               .compare(QDir::cleanPath(QFileInfo(b).absoluteFilePath()), Qt::CaseInsensitive)
           == 0;
}

bool namedBy(const Named& n, const QString& file)
{
    if (n.wholeDataFolder)
        return format::inDataFolder(file);
    return std::any_of(n.files.cbegin(), n.files.cend(), [&](const QString& f) { return sameFile(f, file); });
}

// A record stands that neither the start's settling nor its own command is writing.
bool standsApart()
{
    return settling() == 0 && running() == 0 && stands();
}

}  // namespace

Journal::Running::Running()
{
    ++running();
}

Journal::Running::~Running()
{
    --running();
}

Settling::Settling()
{
    ++settling();
}

Settling::~Settling()
{
    --settling();
}

bool owned(const QString& file)
{
    return standsApart() && namedBy(named(), file);
}

void refuseWriting(const QStringList& files)
{
    if (!standsApart())
        return;
    // Parsed once for the whole list; the first owned file throws before the caller writes
    // anything.
    const Named n = named();
    for (const QString& file : files)
        if (namedBy(n, file))
            throw AppError(standing()
                           + QStringLiteral("\nФайл \"%1\" принадлежит этой команде: пока она не завершена, другие "
                                            "команды в него не пишут. Ничего не записано. ")
                                 .arg(native(file))
                           + untilSettled());
}

void refuseWhileUnfinished()
{
    // The start settling a record left on disk goes on with it.
    if (settling() > 0)
        return;
    if (const std::optional<QString> message = unfinished())
        throw AppError(*message);
}

QString waitingFiles()
{
    if (!stands())
        return {};
    const Named n = named();
    QString files;
    if (n.wholeDataFolder) {
        files = QStringLiteral("файлы записей папки данных \"%1\"").arg(native(format::dataFolder()));
    } else {
        QStringList names;
        for (auto file = n.files.cbegin(); file != n.files.cend(); ++file)
            if (std::none_of(n.files.cbegin(), file, [&](const QString& earlier) { return sameFile(earlier, *file); }))
                names << QStringLiteral("\"%1\"").arg(native(*file));
        // One name takes the singular wording and several the plural; the second argument below
        // follows the same choice.
        files = (names.size() == 1 ? QStringLiteral("файл ") : QStringLiteral("файлы ")) + names.join(QStringLiteral(", "));
    }
    return QStringLiteral("Пока эта команда не завершена, в %1 ничего не записывается: карточки в %2 не сохраняются, "
                          "не вставляются, не удаляются и не помечаются. Её завершит следующий запуск программы, когда "
                          "причина будет устранена, или восстановление базы из резервной копии.")
        .arg(files, files.startsWith(QStringLiteral("файл ")) ? QStringLiteral("нём") : QStringLiteral("них"));
}

}  // namespace intent

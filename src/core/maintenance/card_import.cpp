#include "core/maintenance/card_import.h"

#include "core/maintenance/closed_data_files.h"
#include "core/records/record_defects.h"
#include "core/storage/crash_point.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/intent.h"
#include "core/storage/record_bytes.h"
#include "core/storage/record_view.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace cardimport {

namespace {

constexpr qint64 kOldSize = sizeof(AnketaStarRec);
constexpr qint64 kNewSize = sizeof(AnketaRec);
// Cards a block: the new cards of one block take about 4 MB, the old ones a little less.
constexpr int kBlockCards = int((4 << 20) / kNewSize);

bool isOwnFile(const QString& path)
{
    const QString chosen = QFileInfo(path).canonicalFilePath();
    for (const RecordFile* file : maintenance::allRecordFiles()) {
        const QString own = QFileInfo(file->path()).canonicalFilePath();
        if (!own.isEmpty() && own == chosen)
            return true;
    }
    return false;
}

// The old file, only read, a block of cards at a time.
class OldFile {
public:
    explicit OldFile(const QString& path) : file_(path)
    {
        if (!file_.open(QIODevice::ReadOnly))
            throw IoError(path, operation(), file_.errorString());
    }
    qint64 size() const { return file_.size(); }
    int cards() const
    {
        const qint64 n = size() / kOldSize;
        if (n > INT_MAX - 1)
            throw IoError(file_.fileName(), operation(), QStringLiteral("файл слишком велик"));
        return int(n);
    }
    // Cards first .. first + n - 1 (n at most kBlockCards), valid until the next call.
    const char* read(int first, int n)
    {
        block_.resize(qsizetype(n) * kOldSize);
        if (const int error = fileio::readAt(file_.handle(), first * kOldSize, block_.data(), block_.size()))
            throw IoError(file_.fileName(), operation(), fileio::reason(error));
        return block_.constData();
    }

private:
    static QString operation() { return QStringLiteral("чтение старой картотеки"); }

    QFile file_;
    QByteArray block_;
};

// Card `index` (from 0) of the old file, refused when defective.
AnketaStarRec checked(const char* bytes, int index, const QString& oldFile)
{
    const auto card = recordbytes::from<AnketaStarRec>(bytes);
    const QString defect = defectOf(card);
    if (!defect.isEmpty())
        throw AppError(QStringLiteral("Карточка %1 файла \"%2\" испорчена: %3. Ничего не долито.")
                           .arg(index + 1)
                           .arg(oldFile, defect));
    return card;
}

// The keys of the target, sorted: four bytes a card.
std::vector<std::int32_t> sortedKeys(const RecordFile& target)
{
    std::vector<std::int32_t> keys;
    RecordView view(target);
    keys.reserve(std::size_t(view.count()));
    view.failOnReadError(view.scan([&keys](int, const char* bytes) {
        keys.push_back(recordbytes::fieldAt<std::int32_t>(bytes, offsetof(AnketaRec, Klu4)));
        return true;
    }));
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Takes the target back to the records it had; what to add to the error's message when it cannot.
QString cutBack(RecordFile& target, int count)
{
    try {
        target.truncate(count);
    } catch (const AppError& error) {
        return QStringLiteral("\nДолитые карточки не удалось убрать из картотеки (прежних карточек: %1). %2")
            .arg(count)
            .arg(error.message());
    }
    return {};
}

}  // namespace

AnketaRec fromOld(const AnketaStarRec& old)
{
    static_assert(offsetof(AnketaRec, Marker) == sizeof(AnketaStarRec) - 1);
    AnketaRec card{};
    std::memcpy(&card, &old, offsetof(AnketaRec, Marker));
    card.Marker.set(QStringLiteral("$00FF80FF"));
    return card;
}

QString defectOf(const AnketaStarRec& r)
{
    if (QString defect = recorddefects::defectOf(reinterpret_cast<const char*>(&r), recorddefects::anketaStar());
        !defect.isEmpty())
        return defect;
    if (r.Kontrol < -1 || r.Kontrol > 2)
        return QStringLiteral("состояние контроля %1").arg(r.Kontrol);
    return {};
}

Plan prepare(const QString& oldFile, const RecordFile& target)
{
    if (isOwnFile(oldFile))
        throw AppError(QStringLiteral("Файл \"%1\" - это файл самой программы, а не картотека старой версии. "
                                      "Доливать не буду!")
                           .arg(oldFile));
    OldFile old(oldFile);
    Plan plan{oldFile, old.size(), old.cards(), 0};
    const std::vector<std::int32_t> keys = sortedKeys(target);
    for (int first = 0; first < plan.cards; first += kBlockCards) {
        const int n = std::min(kBlockCards, plan.cards - first);
        const char* block = old.read(first, n);
        for (int i = 0; i < n; ++i) {
            const AnketaStarRec card = checked(block + i * kOldSize, first + i, oldFile);
            if (std::binary_search(keys.begin(), keys.end(), card.Klu4))
                ++plan.keysInTarget;
        }
    }
    return plan;
}

void pour(RecordFile& target, const Plan& plan)
{
    OldFile old(plan.oldFile);
    if (old.size() != plan.oldSize)
        throw AppError(QStringLiteral("Файл \"%1\" изменился после проверки. Ничего не долито.").arg(plan.oldFile));
    const int before = target.count();
    intent::Record record;
    record.command = QStringLiteral("import");
    record.appends.push_back({target.path(), before * kNewSize, qint64(plan.cards) * kNewSize});
    intent::Journal journal(record);
    crashpoint::reach(IntentRecorded);
    try {
        QByteArray cards(qsizetype(kBlockCards) * kNewSize, Qt::Uninitialized);
        for (int first = 0; first < plan.cards; first += kBlockCards) {
            const int n = std::min(kBlockCards, plan.cards - first);
            const char* block = old.read(first, n);
            // Checked again: the file may have been changed since, and a part is taken back.
            for (int i = 0; i < n; ++i)
                recordbytes::put(cards, i, fromOld(checked(block + i * kOldSize, first + i, plan.oldFile)));
            target.appendAll(n == kBlockCards ? cards : QByteArray::fromRawData(cards.constData(), n * kNewSize));
            crashpoint::reach(BlockAppended);
        }
        // On disk before the record that would take them back goes.
        target.sync();
        crashpoint::reach(Appended);
        // The record goes for good, or the cards go too: a record a power cut brings back would
        // take them back at the next start.
        journal.keep();
        if (const QString failure = intent::clear(); !failure.isEmpty()) {
            intent::stoppedBy(failure);
            throw AppError(QStringLiteral("Долив не завершён: %1.").arg(failure));
        }
    } catch (const AppError& error) {
        const QString notCutBack = cutBack(target, before);
        if (notCutBack.isEmpty())
            throw;
        // The next start tries the cut-back again.
        journal.keep(notCutBack.trimmed());
        throw AppError(error.message() + notCutBack);
    }
}

}  // namespace cardimport

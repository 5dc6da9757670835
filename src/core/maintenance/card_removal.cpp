#include "core/maintenance/card_removal.h"

#include "core/incoming/incoming_list.h"
#include "core/records/ishod_rec.h"
#include "core/shared/unitglo_dates.h"
#include "core/shared/unitglo_state.h"
#include "core/shared/unitglo_text.h"
#include "core/storage/crash_point.h"
#include "core/storage/errors.h"
#include "core/storage/intent.h"
#include "core/storage/rebuild.h"
#include "core/text/cp1251.h"
#include "core/text/date_value.h"

#include <QFile>

#include <optional>
#include <vector>

namespace maintenance {

namespace {

template <class R>
struct Files {
    TypedFile<R>& main;
    TypedFile<R>& archive;
    TypedFile<R>& scratch;
};

Files<AnketaRec> incoming() { return {UnitGlo::FAnketi, UnitGlo::FArhAnket, UnitGlo::FRabAnket}; }
Files<IshodRec> outgoing() { return {UnitGlo::FKartIsh, UnitGlo::FArhIsh, UnitGlo::FRabIsh}; }

// Opens what the command needs and is not open yet; closes again, on the way out, what it opened.
class OpenedHere {
public:
    void need(RecordFile& file)
    {
        if (file.isOpen())
            return;
        file.openOrCreate();
        opened_.push_back(&file);
    }
    ~OpenedHere()
    {
        for (RecordFile* file : opened_)
            file->close();
    }

private:
    std::vector<RecordFile*> opened_;
};

// The main file := the records `keep` accepts; the others go to the archive when asked
// (core/storage/rebuild.h: a failure or a kill leaves a card in one of the two files).
template <class R, class Keep>
rebuild::Result commit(const Files<R>& files, Keep keep, Disposal disposal, const rebuild::Pass* pass = nullptr)
{
    TypedFile<R>* archive = disposal == Disposal::ToArchive ? &files.archive : nullptr;
    return rebuild::remove(files.main, keep, files.scratch, archive, pass);
}

template <class R>
void prepare(const Files<R>& files, Disposal disposal, OpenedHere& opened)
{
    // A move writes a record: refused before any file is opened (or an archive made) while one stands.
    // Any removal rewrites the card file, which a record that stands may own.
    if (disposal == Disposal::ToArchive)
        intent::refuseWhileUnfinished();
    intent::refuseWriting({files.main.path()});
    opened.need(files.main);
    opened.need(files.scratch);
    if (disposal == Disposal::ToArchive)
        opened.need(files.archive);
}

bool markedForRemoval(const AnketaRec& card)
{
    static const QByteArray ud = cp1251::encode(QStringLiteral("уд"));
    return card.Otmetka.bytes() == ud;
}

}  // namespace

std::optional<Disposal> disposalOf(int answer)
{
    if (answer == 1)
        return Disposal::Drop;
    if (answer == 2)
        return Disposal::ToArchive;
    return std::nullopt;
}

std::optional<ListedCard> cardOfListRow(const Records<AnketaRec>& cards, const QStringList& row)
{
    const int number = UnitGlo::CeloeIzTeksta(row.value(1));
    const std::optional<AnketaRec> card = cards.at(number - 1);
    if (!card || incominglist::spisokRow(*card, number) != row)
        return std::nullopt;
    return ListedCard{number - 1, *card};
}

QString removeCard(int index, std::int32_t key, Disposal disposal)
{
    const auto files = incoming();
    OpenedHere opened;
    prepare(files, disposal, opened);
    if (index < 0 || index >= files.main.count() || files.main.at(index).Klu4 != key)
        throw AppError(QStringLiteral("Карточки с ключом %1 на месте %2 в картотеке нет. Ничего не удалено.")
                           .arg(key)
                           .arg(index + 1));
    return commit(files, [index](int i, const AnketaRec&) { return i != index; }, disposal).warning;
}

int compress(Disposal disposal)
{
    const auto files = incoming();
    OpenedHere opened;
    prepare(files, disposal, opened);
    // The program ends after a compression and its next start empties the working file, so a
    // working file left full here needs no word.
    return commit(files, [](int, const AnketaRec& card) { return !markedForRemoval(card); }, disposal).removed;
}

namespace {

// The cut-off's record names the day and the answer, and which register is being cut: a kill
// before the incoming register is replaced is undone, one after it is finished with the outgoing.
const QString kCutOff = QStringLiteral("cut-off");
const QString kIncomingPass = QStringLiteral("incoming");
const QString kOutgoingPass = QStringLiteral("outgoing");
const QString kDay = QStringLiteral("day");
const QString kDisposal = QStringLiteral("disposal");

intent::Record cutOffRecord(double last, Disposal disposal, const QString& pass)
{
    intent::Record record;
    record.command = kCutOff;
    record.phase = pass;
    record.values[kDay] = QStringList{QString::number(last, 'g', 17)};
    record.values[kDisposal] = QStringList{QString::number(int(disposal))};
    return record;
}

// The record between the passes names the outgoing register's card file and archive as the
// outgoing pass will find them (or their absence): the start cuts that register only while they
// still are, never another folder's files that its record was copied beside.
intent::Record betweenPasses(double last, Disposal disposal)
{
    intent::Record record = cutOffRecord(last, disposal, kOutgoingPass);
    const auto out = outgoing();
    record.found = {out.main.path(), out.archive.path()};
    return record;
}

int cutIncoming(double last, Disposal disposal, const rebuild::Pass& pass)
{
    return commit(incoming(), [last](int, const AnketaRec& card) { return datevalue::dayOf(card.NashaWxodDat) > last; },
                  disposal, &pass)
        .removed;
}

// The outgoing pass, with the incoming register already cut and the record kept: whatever fails,
// the record on disk is one the next start finishes (a pass that failed before its rename leaves
// its temporary file gone and the outgoing register as it found it).
int cutOutgoing(double last, Disposal disposal, intent::Journal& journal)
{
    const rebuild::Pass pass{journal, cutOffRecord(last, disposal, kOutgoingPass)};
    return commit(outgoing(), [last](int, const IshodRec& card) { return datevalue::dayOf(card.NashaIshDat) > last; },
                  disposal, &pass)
        .removed;
}

bool hasOutgoing(OpenedHere& opened, Disposal disposal)
{
    const auto out = outgoing();
    if (!out.main.isOpen() && !out.main.exists())
        return false;
    prepare(out, disposal, opened);
    return true;
}

}  // namespace

CutOffResult cutOff(double cutOffDate, Disposal disposal)
{
    const double last = datevalue::dayOf(cutOffDate);
    intent::refuseWhileUnfinished();  // a cut-off writes its record whatever the answer
    OpenedHere opened;
    prepare(incoming(), disposal, opened);
    const bool withOutgoing = hasOutgoing(opened, disposal);

    // Each register streams through its rebuild in turn, so only one is ever being rewritten, both
    // under one record. As after a compression, the program ends and its next start empties the
    // working files.
    intent::Journal journal(cutOffRecord(last, disposal, kIncomingPass));
    CutOffResult result;
    try {
        result.incomingRemoved = cutIncoming(last, disposal, {journal, cutOffRecord(last, disposal, kIncomingPass)});
    } catch (const AppError& error) {
        // A failure after the rename (the file reopened) still leaves the incoming register cut.
        const std::optional<bool> cut = journal.committed();
        if (cut == false)
            throw;
        journal.keep(error.message());
        if (!cut)
            throw CutOffIncomplete(QStringLiteral("Убраны ли входящие карточки по %1, узнать не удалось: входящую "
                                                  "картотеку не прочесть. Это выяснит и завершит следующий запуск "
                                                  "программы.\n%2")
                                       .arg(UnitGlo::Data10(last), error.message()));
        throw CutOffIncomplete(QStringLiteral("Входящие карточки по %1 уже убраны, исходящие остались как были; "
                                              "их уберёт следующий запуск программы.\n%2")
                                   .arg(UnitGlo::Data10(last), error.message()));
    }
    // The incoming register is cut: from here the record stays until the outgoing one is cut too.
    journal.keep();
    try {
        journal.advance(betweenPasses(last, disposal));
        crashpoint::reach(IncomingCut);
        if (withOutgoing)
            result.outgoingRemoved = cutOutgoing(last, disposal, journal);
    } catch (const AppError& error) {
        intent::stoppedBy(error.message());
        const std::optional<bool> cut = journal.committed();
        if (!cut)
            throw CutOffIncomplete(QStringLiteral("Входящие карточки по %1 уже убраны; убраны ли исходящие, узнать не "
                                                  "удалось: исходящую картотеку не прочесть. Это выяснит и завершит "
                                                  "следующий запуск программы.\n%2")
                                       .arg(UnitGlo::Data10(last), error.message()));
        if (*cut)
            throw CutOffIncomplete(QStringLiteral("Карточки по %1 убраны из обеих картотек, но после записи исходящей "
                                                  "картотеки случилась ошибка; запись команды уберёт следующий запуск "
                                                  "программы.\n%2")
                                       .arg(UnitGlo::Data10(last), error.message()));
        throw CutOffIncomplete(QStringLiteral("Входящие карточки по %1 уже убраны, исходящие остались как были; "
                                              "их уберёт следующий запуск программы.\n%2")
                                   .arg(UnitGlo::Data10(last), error.message()));
    }
    // Both registers are cut; a record that cannot be removed is found so by the next start.
    result.recordStays = intent::cleared();
    return result;
}

QString settleCutOff(const intent::Record& record)
{
    bool dayRead = false;
    const double last = record.values.value(kDay).value(0).toDouble(&dayRead);
    const auto disposal = disposalOf(record.values.value(kDisposal).value(0).toInt());
    const QString day = UnitGlo::Data10(last);
    const QString cut = QStringLiteral("Удаление старых карточек по %1 было прервано").arg(day);
    const QString archived = disposal == Disposal::ToArchive ? QStringLiteral(" Убранные карточки лежат в архивах.")
                                                             : QString();
    const QString later = intent::triedAgainLater();
    if (!dayRead || !disposal || (record.phase != kIncomingPass && record.phase != kOutgoingPass))
        return QStringLiteral("Удаление старых карточек было прервано, но его запись не удалось прочитать: "
                              "картотеки не тронуты, проверьте их.")
            + intent::cleared();
    const bool replaced = intent::committed(record);
    if (record.phase == kIncomingPass && !replaced) {
        const QStringList notCutBack = intent::undoAppends(record);
        if (!notCutBack.isEmpty()) {
            const QString why = QStringLiteral("архив не удалось вернуть к прежней длине (%1)")
                                    .arg(notCutBack.join(QStringLiteral("; ")));
            intent::stoppedBy(why);
            return cut + QStringLiteral(" до записи входящей картотеки, и %1.").arg(why) + later;
        }
        const QString kept = intent::cleared();
        if (kept.isEmpty() && !record.pending.isEmpty())
            QFile::remove(record.pending);
        return cut + QStringLiteral(": входящая и исходящая картотеки и их архивы оставлены такими, какими были до него.")
            + kept;
    }
    if (record.phase == kOutgoingPass && replaced)
        return cut + QStringLiteral(", когда обе картотеки уже были записаны: удаление завершено, обе картотеки "
                                    "обрезаны по %1.")
                         .arg(day)
            + archived + intent::cleared();
    // The incoming register is cut: the outgoing one is cut now, from the start of its pass. The
    // record stays until it is.
    const QString incomingCut = cut + QStringLiteral(": входящие карточки по %1 уже убраны").arg(day);
    const QStringList notCutBack = record.phase == kOutgoingPass ? intent::undoAppends(record) : QStringList();
    if (!notCutBack.isEmpty()) {
        const QString why = QStringLiteral("архив исходящих не удалось вернуть к прежней длине (%1)")
                                .arg(notCutBack.join(QStringLiteral("; ")));
        intent::stoppedBy(why);
        return incomingCut + QStringLiteral(", исходящие остались как были, и %1.").arg(why) + later;
    }
    std::optional<intent::Journal> journal;
    try {
        // Opened first: a missing archive is made before the record names the files as found.
        OpenedHere opened;
        const bool withOutgoing = hasOutgoing(opened, *disposal);
        journal.emplace(betweenPasses(last, *disposal));
        journal->keep();
        if (!record.pending.isEmpty())
            QFile::remove(record.pending);
        if (!withOutgoing)
            return incomingCut + QStringLiteral("; исходящей картотеки нет, так что удаление завершено.") + archived
                + intent::cleared();
        cutOutgoing(last, *disposal, *journal);
    } catch (const AppError& error) {
        intent::stoppedBy(error.message());
        // A failure after the outgoing rename (the file reopened) leaves that register cut too.
        const std::optional<bool> outgoingCut = journal ? journal->committed() : std::optional(false);
        if (!outgoingCut)
            return incomingCut + QStringLiteral("; убраны ли исходящие, узнать не удалось: исходящую картотеку не "
                                                "прочесть (%1). Это выяснит и завершит следующий запуск программы.")
                                     .arg(error.message());
        if (*outgoingCut)
            return cut + QStringLiteral(": обе картотеки уже обрезаны по %1, но после записи исходящей картотеки случилась "
                                        "ошибка (%2); запись команды уберёт следующий запуск программы.")
                             .arg(day, error.message())
                + archived;
        return incomingCut + QStringLiteral(", а исходящие убрать не удалось (%1).").arg(error.message()) + later;
    }
    return cut + QStringLiteral(" после входящей картотеки: исходящие карточки убраны при этом запуске, и теперь "
                                "обе картотеки обрезаны по %1.")
                     .arg(day)
        + archived + intent::cleared();
}

void emptyFile(RecordFile& file)
{
    OpenedHere opened;
    if (!file.isOpen()) {
        if (!file.exists())
            return;
        opened.need(file);
    }
    file.replaceAll(QByteArray());
}

}  // namespace maintenance

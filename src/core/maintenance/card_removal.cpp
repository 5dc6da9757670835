#include "core/maintenance/card_removal.h"

#include "core/incoming/incoming_list.h"
#include "core/records/ishod_rec.h"
#include "core/shared/unitglo_dates.h"
#include "core/shared/unitglo_state.h"
#include "core/shared/unitglo_text.h"
#include "core/storage/errors.h"
#include "core/storage/rebuild.h"
#include "core/text/cp1251.h"
#include "core/text/date_value.h"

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
rebuild::Result commit(const Files<R>& files, Keep keep, Disposal disposal)
{
    TypedFile<R>* archive = disposal == Disposal::ToArchive ? &files.archive : nullptr;
    return rebuild::remove(files.main, keep, files.scratch, archive);
}

template <class R>
void prepare(const Files<R>& files, Disposal disposal, OpenedHere& opened)
{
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

CutOffResult cutOff(double cutOffDate, Disposal disposal)
{
    const double last = datevalue::dayOf(cutOffDate);
    OpenedHere opened;
    const auto in = incoming();
    prepare(in, disposal, opened);
    const auto out = outgoing();
    const bool withOutgoing = out.main.isOpen() || out.main.exists();
    if (withOutgoing)
        prepare(out, disposal, opened);

    // Each register streams through its rebuild in turn, so only one is ever being rewritten. As
    // after a compression, the program ends and its next start empties the working files.
    CutOffResult result;
    result.incomingRemoved =
        commit(in, [last](int, const AnketaRec& card) { return datevalue::dayOf(card.NashaWxodDat) > last; }, disposal)
            .removed;
    if (!withOutgoing)
        return result;
    try {
        result.outgoingRemoved =
            commit(out, [last](int, const IshodRec& card) { return datevalue::dayOf(card.NashaIshDat) > last; },
                   disposal)
                .removed;
    } catch (const AppError& error) {
        throw CutOffIncomplete(QStringLiteral("Входящие карточки по %1 уже убраны, исходящие остались как были.\n%2")
                           .arg(UnitGlo::Data10(last), error.message()));
    }
    return result;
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

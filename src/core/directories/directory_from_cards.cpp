#include "core/directories/directory_from_cards.h"

#include "core/directories/directory.h"
#include "core/records/anketa_rec.h"
#include "core/records/directory_recs.h"
#include "core/storage/record_bytes.h"

#include <QSet>

#include <cstring>
#include <utility>

namespace directoryfromcards {
namespace {

using Key = std::pair<QString, QString>;

// A directory text as the card's field of the same person holds it: cut to the card field's
// width, then trimmed, so that a department longer than the card's field matches its cut form.
template <class CardField, class EntryField>
QString keyText(const EntryField& entry)
{
    return cp1251::decode(entry.bytes().left(CardField::capacity)).trimmed();
}

// makeEntry(card, code) -> the new record, or nothing for a card to pass over.
template <class R, class KeyOfEntry, class KeyOfCard, class Fill>
int addFrom(RecordFile& file, const DirectoryKind& kind, RecordView& cards, double now,
            const std::function<void(int)>& progress, KeyOfEntry keyOfEntry, KeyOfCard keyOfCard, Fill fill)
{
    const QByteArray all = file.readAll();
    QSet<Key> known;
    for (int i = 0; i < recordbytes::count<R>(all); ++i)
        known.insert(keyOfEntry(recordbytes::at<R>(all, i)));
    std::int32_t code = directory::nextCode(kind, all);
    QByteArray added;
    AnketaRec card;
    // Entries from the cards read before a bad sector would look like the whole directory.
    cards.failOnReadError(cards.scan([&](int c, const char* bytes) {
        std::memcpy(&card, bytes, sizeof card);
        const Key key = keyOfCard(card);
        if (!key.first.isEmpty() && !known.contains(key)) {
            known.insert(key);
            R entry{};
            entry.Kod = code++;
            entry.DaWrSozd = now;
            fill(entry, card);
            added += recordbytes::of(entry);
        }
        if (progress)
            progress(c + 1);
        return true;
    }));
    if (!added.isEmpty())
        file.appendAll(added);
    return recordbytes::count<R>(added);
}

}  // namespace

int addCorrespondents(RecordFile& firms, RecordView& cards, double now, const std::function<void(int)>& progress)
{
    return addFrom<FirmRec>(
        firms, directorykinds::correspondents(), cards, now, progress,
        [](const FirmRec& e) {
            return Key{keyText<decltype(AnketaRec::FIOAvtor)>(e.FIO), keyText<decltype(AnketaRec::Otpravitel)>(e.Predpr)};
        },
        [](const AnketaRec& a) { return Key{a.FIOAvtor.get().trimmed(), a.Otpravitel.get().trimmed()}; },
        [](FirmRec& e, const AnketaRec& a) {
            e.Predpr = a.Otpravitel;
            e.FIO = a.FIOAvtor;
            e.Dolgn = a.DolgnAvt;
            e.Zvan = a.ZvanAft;
            e.Index = a.zIndex;
            e.Gorod = a.zGorod;
            e.Krai = a.zKrai;
            e.Raion = a.zRaion;
            e.UlDomKv = a.zUlDomKv;
            e.Telefon = a.Telefon;
            e.EMail = a.EMail;
        });
}

int addEmployees(RecordFile& staff, RecordView& cards, double now, const std::function<void(int)>& progress)
{
    return addFrom<SotrRec>(
        staff, directorykinds::employees(), cards, now, progress,
        [](const SotrRec& e) {
            return Key{keyText<decltype(AnketaRec::KomuPor)>(e.FIO), keyText<decltype(AnketaRec::Otdel)>(e.Podrazd)};
        },
        [](const AnketaRec& a) { return Key{a.KomuPor.get().trimmed(), a.Otdel.get().trimmed()}; },
        [](SotrRec& e, const AnketaRec& a) {
            e.FIO.set(a.KomuPor.get());
            e.Podrazd.set(a.Otdel.get());
            e.Telefon.set(a.TelIspoln.get());
        });
}

}  // namespace directoryfromcards

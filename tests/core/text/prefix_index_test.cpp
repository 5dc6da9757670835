#include "core/text/prefix_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// What the index stands for: the first position, below the limit, whose text begins with the prefix.
int firstByScan(const QStringList& texts, const QString& prefix, int limit, Qt::CaseSensitivity cs)
{
    const int n = limit < 0 ? int(texts.size()) : std::min(limit, int(texts.size()));
    for (int i = 0; i < n; ++i)
        if (texts[i].startsWith(prefix, cs))
            return i;
    return -1;
}

}  // namespace

// Texts written over one by one and many at once, added at the end, in both letter-case modes;
// the parts mix letter case, blanks, "ё" and a letter beyond 16 bits.
TEST(PrefixIndex, FindsWhatReadingEveryTextFindsThroughRandomChanges)
{
    const QStringList parts = {"А", "а", "Б", "аб", " ", "Ё", "ё", "Ба", "x", "X", QStringLiteral("\U00010400"),
                               QStringLiteral("\U00010428")};
    for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        std::mt19937 random(cs == Qt::CaseSensitive ? 3 : 5);
        const auto someText = [&] {
            QString text;
            for (int k = int(random() % 4); k >= 0; --k)
                text += parts[int(random() % parts.size())];
            return text;
        };
        QStringList texts;
        for (int i = 0; i < 50; ++i)
            texts.append(someText());
        PrefixIndex index(texts, cs);
        for (int round = 0; round < 300; ++round) {
            // Mostly a text or two written, now and then more than are moved one by one; every
            // third round a text put in or taken out, the texts after it moving.
            const int from = int(random() % (texts.size() + 1));
            if (round % 3 == 1) {
                const QString text = someText();
                index.insert(from, text);
                texts.insert(from, text);
            } else if (round % 3 == 2 && from < texts.size()) {
                index.remove(from);
                texts.removeAt(from);
            } else {
                const int count = round % 40 == 0 ? 70 + int(random() % 80) : 1 + int(random() % 3);
                QStringList written;
                for (int i = 0; i < count; ++i)
                    written.append(someText());
                index.set(from, written);
                for (int i = 0; i < count; ++i) {
                    if (from + i < texts.size())
                        texts[from + i] = written[i];
                    else
                        texts.append(written[i]);
                }
            }
            ASSERT_EQ(index.size(), texts.size());
            const QString whole = someText();
            const auto equal = std::find_if(texts.begin(), texts.end(), [&](const QString& t) {
                return QString::compare(t, whole, cs) == 0;
            });
            ASSERT_EQ(index.firstEqual(whole), equal == texts.end() ? -1 : int(equal - texts.begin()))
                << cs << " round " << round << " '" << whole.toStdString() << "'";
            for (int probe = 0; probe < 5; ++probe) {
                const QString prefix = someText().left(int(random() % 4));
                const int limit = int(random() % (texts.size() + 2)) - 1;
                ASSERT_EQ(index.first(prefix, limit), firstByScan(texts, prefix, limit, cs))
                    << cs << " round " << round << " '" << prefix.toStdString() << "' " << limit;
            }
        }
    }
}

#include "core/settings/settings_cwetfona.h"

#include "core/storage/text_file.h"

#include <vector>

namespace cwetfona {
namespace {

constexpr int kValueStart = 6;  // character 7
constexpr int kLength = 20;     // keys and values are text[20]

const QString* lastLineOf(const QStringList& lines, const QString& key)
{
    const QString* found = nullptr;
    for (const QString& line : lines)
        if (line.startsWith(key))
            found = &line;
    return found;
}

// One line of the file as the store sees it.
struct Entry {
    bool parsed = false;  // false: a line without a blank, written back as it was
    QString key;
    QString value;
    QString line;
};

}  // namespace

std::optional<QString> value(const QStringList& lines, const QString& key)
{
    if (const QString* line = lastLineOf(lines, key))
        return line->mid(kValueStart, kLength).trimmed();
    return std::nullopt;
}

std::optional<bool> shown(const QStringList& lines, const QString& key)
{
    if (const QString* line = lastLineOf(lines, key))
        return line->size() > kValueStart && line->at(kValueStart) == QLatin1Char('1');
    return std::nullopt;
}

void store(const QString& path, const QString& value, const QString& key)
{
    std::vector<Entry> entries;
    for (const QString& line : textfile::readLines(path)) {
        Entry e;
        e.line = line;
        if (const qsizetype blank = line.indexOf(QLatin1Char(' ')); blank >= 0) {
            e.parsed = true;
            e.key = line.left(blank).left(kLength);
            e.value = line.mid(blank + 1, kLength).trimmed();
        }
        entries.push_back(e);
    }

    auto it = entries.begin();
    while (it != entries.end() && !(it->parsed && it->key.startsWith(key)))
        ++it;
    if (it == entries.end())
        it = entries.insert(it, Entry{true, {}, {}, {}});
    it->key = key.left(kLength);
    it->value = value.left(kLength);

    QStringList lines;
    for (const Entry& e : entries)
        lines << (e.parsed ? e.key.trimmed() + QLatin1Char(' ') + e.value.trimmed() : e.line);
    textfile::writeLines(path, lines);
}

}  // namespace cwetfona

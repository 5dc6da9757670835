/*
 * Reads and rewrites the key-value lines of the colour and visibility file. value and shown both
 * take the last line that starts with the key. store rewrites every such line, so the readers find
 * the new value whichever match they pick.
 */
#include "core/settings/settings_cwetfona.h"

#include "core/storage/text_file.h"

namespace cwetfona {
namespace {

constexpr int kValueStart = 6;  // character 7
constexpr int kLength = 20;     // keys and values are text[20]

// Keeps the last match, so a later duplicate of a key wins; a key that is a prefix of another key
// also matches that key's lines.
const QString* lastLineOf(const QStringList& lines, const QString& key)
{
    const QString* found = nullptr;
    for (const QString& line : lines)
        if (line.startsWith(key))
            found = &line;
    return found;
}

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
    const QString keyLine = key.left(kLength).trimmed() + QLatin1Char(' ') + value.left(kLength).trimmed();
    QStringList lines;
    bool stored = false;
    for (const QString& line : textfile::readLines(path)) {
        // Every line of the key, as the readers find them, so that the one they take is this one.
        if (line.startsWith(key)) {
            lines << keyLine;
            stored = true;
        } else if (const qsizetype blank = line.indexOf(QLatin1Char(' ')); blank >= 0) {
            lines << line.left(blank).left(kLength).trimmed() + QLatin1Char(' ') +
                         line.mid(blank + 1, kLength).trimmed();
        } else {
            lines << line;
        }
    }
    if (!stored)
        lines << keyLine;
    textfile::writeLines(path, lines);
}

}  // namespace cwetfona

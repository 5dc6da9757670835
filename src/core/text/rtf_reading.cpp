/*
 * Scans RTF byte by byte without building a tree: isDocument checks the header and brace balance,
 * and visibleText collects the characters that are shown. Both use controlWord to step over a
 * control word, its number and one ending blank. Both also jump over \bin data by its byte count,
 * so braces inside binary data are not counted. visibleText keeps one hidden flag per open group,
 * each inherited from the enclosing group.
 */
#include "core/text/rtf_reading.h"

#include "core/text/cp1251.h"

#include <QVector>

namespace rtf {
namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A control word at `i` (the backslash): its letters, its number and the index after it (the
// blank that ends it belongs to it).
struct ControlWord {
    QByteArray word;
    int number = 0;
    bool hasNumber = false;
    qsizetype end = 0;
};

ControlWord controlWord(const QByteArray& rtf, qsizetype i)
{
    ControlWord w;
    qsizetype j = i + 1;
    while (j < rtf.size() && isLetter(rtf[j]))
        ++j;
    w.word = rtf.mid(i + 1, j - i - 1);
    qsizetype k = j;
    // A minus counts only when a digit follows it, so "\li-" leaves the word without a number.
    if (k < rtf.size() && rtf[k] == '-' && k + 1 < rtf.size() && isDigit(rtf[k + 1]))
        ++k;
    while (k < rtf.size() && isDigit(rtf[k]))
        ++k;
    w.hasNumber = k > j;
    w.number = w.hasNumber ? rtf.mid(j, k - j).toInt() : 0;
    // A single blank ends the word and is consumed; any further blank is text.
    if (k < rtf.size() && rtf[k] == ' ')
        ++k;
    w.end = k;
    return w;
}

bool hiddenDestination(const QByteArray& word)
{
    static const QByteArray hidden[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object",
                                        "listtable", "listoverridetable", "themedata", "datastore",
                                        "latentstyles", "rsidtbl", "generator", "xmlnstbl"};
    for (const QByteArray& h : hidden)
        if (word == h)
            return true;
    return false;
}

}  // namespace

bool isDocument(const QByteArray& rtf)
{
    qsizetype start = 0;
    while (start < rtf.size() && (rtf[start] == ' ' || rtf[start] == '\r' || rtf[start] == '\n' || rtf[start] == '\t'))
        ++start;
    if (!rtf.mid(start, 5).startsWith("{\\rtf"))
        return false;
    int depth = 0;
    for (qsizetype i = start; i < rtf.size();) {
        const char c = rtf[i];
        if (c == '\\' && i + 1 < rtf.size() && isLetter(rtf[i + 1])) {
            const ControlWord w = controlWord(rtf, i);
            // Binary data may hold any byte, braces too.
            i = w.end + (w.word == "bin" ? w.number : 0);
        } else if (c == '\\') {
            // Any other escape, such as \{ or \', takes two bytes, so an escaped brace never
            // changes the depth.
            i += 2;
        } else {
            if (c == '{')
                ++depth;
            else if (c == '}' && --depth < 0)
                return false;
            ++i;
        }
    }
    // Groups left open at the end fail, just as a closing brace without a matching opening one
    // fails above.
    return depth == 0;
}

QString visibleText(const QByteArray& rtf)
{
    QString text;
    QVector<bool> hidden{false};  // per open group: inside a part that is not shown
    int skipAfterUnicode = 1;     // \ucN: the characters that stand in for a \u character
    bool groupStart = false;
    for (qsizetype i = 0; i < rtf.size();) {
        const char c = rtf[i];
        // A destination word hides its group only when it is the group's first token, as in
        // "{\fonttbl ...}".
        const bool firstInGroup = groupStart;
        groupStart = false;
        if (c == '{') {
            // A new group starts with its parent's flag, so everything nested inside a hidden part
            // stays hidden.
            hidden.append(hidden.last());
            groupStart = true;
            ++i;
        } else if (c == '}') {
            // The bottom entry is never popped, so an unmatched closing brace leaves the text
            // shown.
            if (hidden.size() > 1)
                hidden.removeLast();
            ++i;
        } else if (c == '\\' && i + 1 < rtf.size() && isLetter(rtf[i + 1])) {
            const ControlWord w = controlWord(rtf, i);
            i = w.end;
            if (firstInGroup && hiddenDestination(w.word))
                hidden.last() = true;
            if (w.word == "bin")
                i += w.number;
            else if (w.word == "uc")
                skipAfterUnicode = w.number;
            if (hidden.last())
                continue;
            if (w.word == "par" || w.word == "line")
                text += QLatin1Char('\n');
            else if (w.word == "tab")
                text += QLatin1Char('\t');
            else if (w.word == "u") {
                // A negative N, which RTF uses for values above 32767, wraps to the same 16-bit
                // unit.
                text += QChar(char16_t(w.number));
                for (int k = 0; k < skipAfterUnicode && i < rtf.size(); ++k)
                    i += rtf[i] == '\\' && i + 1 < rtf.size() && rtf[i + 1] == '\'' ? 4 : 1;
            }
        } else if (c == '\\' && i + 1 < rtf.size()) {
            const char next = rtf[i + 1];
            // "\'xx" spans four bytes and any other control symbol two, so the hex digits are the
            // two bytes before i.
            i += next == '\'' ? 4 : 2;
            // \* hides the rest of this group, whatever destination follows it.
            if (next == '*')
                hidden.last() = true;
            if (hidden.last())
                continue;
            if (next == '\'')
                text += cp1251::toUnicode(uchar(rtf.mid(i - 2, 2).toUInt(nullptr, 16)));
            else if (next == '\\' || next == '{' || next == '}')
                text += QLatin1Char(next);
            else if (next == '~')
                text += QChar(0xA0);
        } else {
            // Line ends in the source are layout, not text; only \par and \line make lines.
            if (c != '\r' && c != '\n' && !hidden.last())
                text += cp1251::toUnicode(uchar(c));
            ++i;
        }
    }
    return text;
}

}  // namespace rtf

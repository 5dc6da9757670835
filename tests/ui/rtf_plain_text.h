#pragma once
// Test helper: the visible text of an RTF document, as far as the report templates use RTF.
// Paragraph and line ends become "\n", cell ends " | ", "\'xx" is read as Windows-1251.

#include "core/text/cp1251.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <cctype>

// True when every group that opens also closes, and nothing closes that did not open.
inline bool rtfGroupsBalanced(const QByteArray& rtf)
{
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\')
            ++i;
        else if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}' && --depth < 0)
            return false;
    }
    return depth == 0;
}

inline QString rtfPlainText(const QByteArray& rtf)
{
    QString text;
    QVector<bool> skipped{false};  // per open group: inside a destination that is not shown
    bool skipNextGroupWord = false;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        const bool skip = skipped.last();
        if (c == '{') {
            skipped.append(skip);
            skipNextGroupWord = true;
            continue;
        }
        const bool firstInGroup = skipNextGroupWord;
        skipNextGroupWord = false;
        if (c == '}') {
            if (skipped.size() > 1)
                skipped.removeLast();
        } else if (c == '\\' && i + 1 < rtf.size()) {
            const char next = rtf[i + 1];
            if (next == '\\' || next == '{' || next == '}') {
                if (!skip)
                    text += QLatin1Char(next);
                ++i;
            } else if (next == '\'') {
                if (!skip)
                    text += cp1251::toUnicode(uchar(rtf.mid(i + 2, 2).toUInt(nullptr, 16)));
                i += 3;
            } else if (next == '*') {
                skipped.last() = true;
                ++i;
            } else {
                qsizetype j = i + 1;
                while (j < rtf.size() && std::isalpha(uchar(rtf[j])))
                    ++j;
                const QByteArray word = rtf.mid(i + 1, j - i - 1);
                qsizetype k = j;
                if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(uchar(rtf[k]))))
                    ++k;
                while (k < rtf.size() && std::isdigit(uchar(rtf[k])))
                    ++k;
                const int number = rtf.mid(j, k - j).toInt();
                if (k < rtf.size() && rtf[k] == ' ')
                    ++k;
                i = k - 1;
                if (firstInGroup && (word == "fonttbl" || word == "colortbl" || word == "info" || word == "stylesheet"))
                    skipped.last() = true;
                else if (skip)
                    continue;
                else if (word == "par" || word == "line" || word == "row")
                    text += QLatin1Char('\n');
                else if (word == "cell")
                    text += QStringLiteral(" | ");
                else if (word == "tab")
                    text += QLatin1Char('\t');
                else if (word == "u") {
                    text += QChar(char16_t(number));
                    ++i;  // the substitute for readers without Unicode
                }
            }
        } else if (c != '\r' && c != '\n' && !skip) {
            text += QLatin1Char(c);
        }
    }
    return text;
}

#include "core/text/rtf_text.h"

#include "core/text/cp1251.h"

namespace rtf {

QByteArray rtfText(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const char16_t u = ch.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\r' || u == u'\n') {
            // CR LF makes a single \line, as do a lone CR and a lone LF.
            if (u == u'\r' && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += "\\line ";
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u < 0x20) {
            continue;  // other control characters do not print
        } else if (u < 0x80) {
            out += char(u);
        } else {
            const unsigned char byte = cp1251::fromUnicode(ch);
            if (byte == '?')
                // Not in the code page: the Unicode form, "?" for readers that lack it.
                out += "\\u" + QByteArray::number(qint16(u)) + '?';
            else
                out += "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
        }
    }
    return out;
}

}  // namespace rtf

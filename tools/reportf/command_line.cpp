#include "reportf/command_line.h"

#include <QRegularExpression>

namespace reportf {
namespace {

// The names the registry builds end in "Dat.txt", "Pic.rtf" and "Rep.rtf"; splitting after those
// endings keeps a name with blanks whole (the template list takes any file name).
QStringList splitNames(const QString& text)
{
    static const QRegularExpression named(
        QStringLiteral(R"(^(.+?Dat\.txt) (.+?Pic\.rtf)(?: (.+?Rep\.rtf))?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = named.match(text);
    if (match.hasMatch()) {
        QStringList names{match.captured(1), match.captured(2)};
        if (match.hasCaptured(3))
            names.append(match.captured(3));
        return names;
    }
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace

std::optional<Command> parseCommandLine(const QStringList& arguments)
{
    static const QString mergeSwitch = QStringLiteral(" - /m");
    static const QString printSwitch = QStringLiteral(" - /p");

    QString text = arguments.join(QLatin1Char(' ')).trimmed();
    Mode mode = Mode::Show;
    if (text.endsWith(mergeSwitch)) {
        mode = Mode::Merge;
        text.chop(mergeSwitch.size());
    } else if (text.endsWith(printSwitch)) {
        mode = Mode::Print;
        text.chop(printSwitch.size());
    }

    const QStringList names = splitNames(text.trimmed());
    if (names.size() == 3)
        return Command{mode, names[0], names[1], names[2]};
    if (names.size() == 2 && mode == Mode::Show)
        return Command{Mode::EditTemplate, names[0], names[1], {}};
    return std::nullopt;
}

}  // namespace reportf

/*
 * Reads the template whole, refuses one that is not RTF with a warning, writes the filled letter
 * with atomicfile::replace, warns about placeholders left unfilled, and hands the finished letter
 * to the launcher for opening.
 */
#include "platform/rtf_letter_maker.h"

#include "core/storage/atomic_file.h"
#include "core/storage/errors.h"
#include "core/text/rtf_reading.h"

#include <QFile>

bool RtfLetterMaker::make(const QString& templatePath, const QString& document,
                          const std::vector<letters::Placeholder>& placeholders)
{
    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly))
        throw IoError(templatePath, QStringLiteral("Чтение шаблона"), source.errorString());
    const QByteArray rtf = source.readAll();
    // The read error is checked after readAll as well as after open, so a template read only in
    // part is not filled.
    if (source.error() != QFileDevice::NoError)
        throw IoError(templatePath, QStringLiteral("Чтение шаблона"), source.errorString());
    // Filled as RTF, anything else would come out as a damaged letter.
    if (!rtf::isDocument(rtf)) {
        services().messages->warn(
            QStringLiteral("Шаблон \"%1\" не является документом RTF или испорчен. Откройте его в текстовом "
                           "процессоре и сохраните в формате RTF под тем же именем.")
                .arg(templatePath),
            QStringLiteral("Письмо не составлено"));
        // Returns before anything is written, so a refused template leaves no letter file.
        return false;
    }
    atomicfile::replace(document, letters::fill(rtf, placeholders), QStringLiteral("Запись письма"));
    // The unfilled placeholders are looked up in the template itself; the warning comes only after
    // the letter is written, and the letter is still opened below.
    if (const QStringList left = letters::unreplaced(rtf, placeholders); !left.isEmpty())
        services().messages->warn(
            QStringLiteral("В письме остались незаполненными: %1. В шаблоне \"%2\" внутри этих меток сменяется "
                           "оформление; наберите каждую метку в шаблоне заново одним куском.")
                .arg(left.join(QStringLiteral(", ")), templatePath),
            QStringLiteral("Письмо заполнено не полностью"));
    // The result is the launcher's own: false when the installed launcher could not open the
    // written letter.
    return services().launcher->open(document);
}

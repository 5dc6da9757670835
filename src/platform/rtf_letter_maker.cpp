#include "platform/rtf_letter_maker.h"

#include "core/storage/atomic_file.h"
#include "core/storage/errors.h"

#include <QFile>

bool RtfLetterMaker::make(const QString& templatePath, const QString& document,
                          const std::vector<letters::Placeholder>& placeholders)
{
    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly))
        throw IoError(templatePath, QStringLiteral("Чтение шаблона"), source.errorString());
    const QByteArray rtf = source.readAll();
    if (source.error() != QFileDevice::NoError)
        throw IoError(templatePath, QStringLiteral("Чтение шаблона"), source.errorString());
    atomicfile::replace(document, letters::fill(rtf, placeholders), QStringLiteral("Запись письма"));
    return services().launcher->open(document);
}

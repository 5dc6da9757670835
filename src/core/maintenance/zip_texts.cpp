/*
 * Turns libzip errors into the program's Russian texts and adds the system's reason when the error
 * carries one. zipMessage and zipOpenMessage both end in zipReason: one starts from an open
 * archive, the other from the bare code of a failed open.
 */
#include "core/maintenance/zip_texts.h"

#include "core/storage/file_io.h"

namespace backup {
namespace {

QString zipText(int code)
{
    switch (code) {
    case ZIP_ER_MULTIDISK: return QStringLiteral("многотомные архивы не поддерживаются");
    case ZIP_ER_RENAME: return QStringLiteral("не удалось переименовать временный файл");
    case ZIP_ER_CLOSE: return QStringLiteral("не удалось закрыть архив");
    case ZIP_ER_SEEK: return QStringLiteral("ошибка перехода по файлу");
    case ZIP_ER_READ: return QStringLiteral("ошибка чтения");
    case ZIP_ER_WRITE: return QStringLiteral("ошибка записи");
    case ZIP_ER_CRC: return QStringLiteral("контрольная сумма не совпадает: архив испорчен");
    case ZIP_ER_ZIPCLOSED: return QStringLiteral("архив уже закрыт");
    case ZIP_ER_NOENT: return QStringLiteral("нет такого файла");
    case ZIP_ER_EXISTS: return QStringLiteral("файл уже существует");
    case ZIP_ER_OPEN: return QStringLiteral("не удалось открыть файл");
    case ZIP_ER_TMPOPEN: return QStringLiteral("не удалось создать временный файл");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: return QStringLiteral("сжатые данные испорчены");
    case ZIP_ER_MEMORY: return QStringLiteral("не хватает памяти");
    case ZIP_ER_COMPNOTSUPP: return QStringLiteral("неизвестный способ сжатия");
    case ZIP_ER_EOF: return QStringLiteral("файл кончился раньше времени: архив обрезан");
    case ZIP_ER_NOZIP: return QStringLiteral("это не архив ZIP");
    case ZIP_ER_INCONS: return QStringLiteral("оглавление архива не сходится с его содержимым: архив испорчен");
    case ZIP_ER_REMOVE: return QStringLiteral("не удалось удалить файл");
    // All three encryption codes share one text, so the user sees only that the file is encrypted.
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return QStringLiteral("файл зашифрован");
    case ZIP_ER_TELL: return QStringLiteral("не удалось узнать место в файле");
    // An unknown code keeps its number: code 99, for example, gives the library-error text ending
    // "(код 99)".
    default: return QStringLiteral("ошибка библиотеки архивов (код %1)").arg(code);
    }
}

}  // namespace

QString zipReason(const zip_error_t* error)
{
    const QString text = zipText(zip_error_code_zip(error));
    const int system = zip_error_code_system(error);
    // The system reason is added only for system-type errors with a nonzero code; the code of a
    // zlib-type error is not an errno, so it is left out.
    return zip_error_system_type(error) == ZIP_ET_SYS && system != 0 ? text + QStringLiteral(": ") + fileio::reason(system)
                                                                     : text;
}

QString zipMessage(zip_t* za)
{
    return zipReason(zip_get_error(za));
}

QString zipOpenMessage(int code)
{
    zip_error_t error;
    // For a system-type code the library takes errno as it stands, so this belongs right after the
    // failed open; zip_error_fini releases the error once the text is built.
    zip_error_init_with_code(&error, code);
    const QString text = zipReason(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace backup

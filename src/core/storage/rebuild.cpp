#include "core/storage/rebuild.h"

#include "core/storage/errors.h"

namespace rebuild {

namespace {

void replace(RecordFile& target, const QByteArray& content, RecordFile& scratch, RecordFile* archive,
             const QByteArray& archived)
{
    if (scratch.recordSize() != target.recordSize() || (archive && archive->recordSize() != target.recordSize()))
        throw IoError(target.path(), QStringLiteral("перезапись"),
                      QStringLiteral("рабочий или архивный файл другого типа"));
    std::function<void()> toArchive;
    if (archive && !archived.isEmpty())
        toArchive = [archive, &archived] { archive->appendAll(archived); };
    target.replaceAll(content, toArchive);
}

QString scratchWarning(const IoError& error)
{
    return QStringLiteral("Картотека изменена, но рабочий файл не приведён в порядок. %1").arg(error.message());
}

}  // namespace

QString byRename(RecordFile& target, const QByteArray& content, RecordFile& scratch, RecordFile* archive,
                 const QByteArray& archived)
{
    replace(target, content, scratch, archive, archived);
    try {
        scratch.recreate();
    } catch (const IoError& error) {
        return scratchWarning(error);
    }
    return {};
}

QString byCopyBack(RecordFile& target, const QByteArray& content, RecordFile& scratch, RecordFile* archive,
                   const QByteArray& archived)
{
    replace(target, content, scratch, archive, archived);
    try {
        // Written over its old content: emptying a large file first makes the system flush it.
        if (!scratch.isOpen())
            scratch.openOrCreate();
        scratch.overwriteAll(content);
    } catch (const IoError& error) {
        return scratchWarning(error);
    }
    return {};
}

}  // namespace rebuild

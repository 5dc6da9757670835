/*
 * Converts template-list records to Template values and back, finds a record by path with
 * storedpath::same, and decides how a template is opened. store and remove read the whole file
 * first. store overwrites the matching record or appends a new one. remove cuts the matching
 * record's bytes and rewrites the file with replaceAll. exportLines and opening touch no file.
 */
#include "core/documents/doc_templates.h"

#include "core/documents/stored_path.h"
#include "core/storage/program_folder.h"
#include "core/storage/record_bytes.h"
#include "core/storage/records.h"

#include <QDir>
#include <QFileInfo>

namespace doctemplates {

namespace {

ShablonRec record(const Template& entry)
{
    ShablonRec r{};
    r.ImaDok.set(entry.name);
    r.PutFil.set(entry.path.trimmed());
    r.SodFil.set(entry.comment);
    return r;
}

int indexOfPath(const QByteArray& records, const QString& path)
{
    int found = -1;
    Records<ShablonRec>(records).scan([&](int i, const ShablonRec& r) {
        if (storedpath::same(r.PutFil.get(), path))
            found = i;
        // Returning false once a match is found stops the scan at the first record with the path.
        return found < 0;
    });
    return found;
}

}  // namespace

std::vector<Template> load(const QByteArray& records)
{
    std::vector<Template> list;
    Records<ShablonRec>(records).scan([&](int, const ShablonRec& r) {
        list.push_back({r.ImaDok.get(), r.PutFil.get(), r.SodFil.get()});
        return true;
    });
    return list;
}

int store(TypedFile<ShablonRec>& file, const Template& entry)
{
    // An existing path keeps its place in the list; its name and comment are overwritten.
    const int found = indexOfPath(file.readAll(), entry.path);
    if (found >= 0) {
        file.write(found, record(entry));
        return found;
    }
    return file.append(record(entry));
}

bool remove(TypedFile<ShablonRec>& file, const QString& path)
{
    const QByteArray all = file.readAll();
    const int found = indexOfPath(all, path);
    if (found < 0)
        return false;
    QByteArray kept = all;
    // Record i starts at byte i times the record size; the records after it move up by one.
    kept.remove(qsizetype(found) * qsizetype(sizeof(ShablonRec)), qsizetype(sizeof(ShablonRec)));
    file.replaceAll(kept);
    return true;
}

QStringList exportLines(const std::vector<QStringList>& rows)
{
    // The empty first line stands for the heading row.
    QStringList lines{QString()};
    int number = 0;
    for (const QStringList& row : rows) {
        // Example: the first row with cells "a" and "b" becomes "1 ;a ;b ;".
        QString line = QString::number(++number) + QStringLiteral(" ;");
        for (const QString& cell : row)
            line += cell + QStringLiteral(" ;");
        lines.append(line.left(250));
    }
    return lines;
}

Opening opening(const QString& path)
{
    const QFileInfo file(programfolder::resolve(path.trimmed()));
    const QFileInfo reportFolder(programfolder::resolve(QStringLiteral("report")));
    const QString name = file.fileName();
    // The directories are compared as QDir values, so only a file directly in "report" counts, not
    // one in a subfolder.
    const bool inReport = QDir(file.absolutePath()) == QDir(reportFolder.absoluteFilePath());
    if (inReport && name.endsWith(QLatin1String("pic.rtf"), Qt::CaseInsensitive)) {
        // 7 is the length of "pic.rtf". Example: "TestPic.rtf" gives base "Test" and the arguments
        // "TestDat.txt" and "TestPic.rtf", both given without a folder.
        const QString base = name.left(name.size() - 7);
        return {true, {base + QStringLiteral("Dat.txt"), base + QStringLiteral("Pic.rtf")}, {}};
    }
    return {false, {}, file.absoluteFilePath()};
}

}  // namespace doctemplates

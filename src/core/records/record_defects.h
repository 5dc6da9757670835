#pragma once
// What makes a stored record unreadable as its type: a text whose length byte is beyond its field,
// or a date that no date picker can hold. Filler and unused bytes are never looked at, since their
// content is undefined. The record files of the data folder are known by name, so that a file
// brought in from outside (an older card file, a backup archive) is checked before it is used.

#include <QByteArray>
#include <QString>

#include <vector>

namespace recorddefects {

// The fields of a record type that can be checked.
struct Layout {
    int size = 0;
    struct Text {
        int offset;
        int capacity;
    };
    std::vector<Text> texts;
    std::vector<int> dates;
};

const Layout& anketa();      // AnketaRec
const Layout& anketaStar();  // AnketaStarRec, the older card: the first fields of AnketaRec
const Layout& ishod();       // IshodRec
const Layout& sotr();        // SotrRec
const Layout& firm();        // FirmRec
const Layout& spisFil();     // SpisFilRec
const Layout& soisp();       // SoispRec

// From 01.01.0100 to 31.12.9999, the dates a date picker can hold.
bool isDate(double value);

// What is wrong with the record at `record` (layout.size bytes); empty when nothing is.
QString defectOf(const char* record, const Layout& layout);

// The layout of a record file lying directly in the data folder, by its name in any letter case
// ("Anketi.dat", "KartIsh.dat", ...); null for any other file.
const Layout* ofDataFile(const QString& fileName);

// Checks the records of a file as its bytes come, in pieces of any size. A trailing part shorter
// than a record is never read, as the record files never read it.
class Checker {
public:
    explicit Checker(const Layout& layout) : layout_(layout) {}
    // Empty, or what is wrong with the first defective record (its number counted from 1).
    QString add(const char* data, qint64 size);
    // Once every byte has come: a file that is not empty but holds no whole record is defective.
    QString finish() const;

private:
    const Layout& layout_;
    QByteArray partial_;
    qint64 records_ = 0;
    qint64 bytes_ = 0;
};

}  // namespace recorddefects

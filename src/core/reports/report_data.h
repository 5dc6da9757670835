#pragma once
// Report data files for the report printer: "report\<kind>Dat.txt", Windows-1251, CR LF.
// A "|0:" line holds one key and value; "|1:" segments of one record follow each other on one
// line. Values are written as they stand, nothing escaped.

#include <QString>
#include <QStringList>

namespace UnitGlo {

// One data file being written. The lines are gathered and Zakryt writes the file whole, so the
// report printer never finds half a file and a failed print leaves the previous file as it was.
class OtchetDat {
public:
    explicit OtchetDat(QString kind) : kind_(std::move(kind)) {}

    const QString& kind() const { return kind_; }

    // "|0:" and s as one line, cut to 250 characters with the prefix.
    void PishiStroku(const QString& s);
    // "|1:" and s, cut to 250 characters with the prefix, with no line end.
    void PishiPole(const QString& s);
    // Ends the line of segments; with nothing written since the last line end, an empty line.
    void KonecStroki();
    // Writes "report\<kind>Dat.txt" in the program folder (a line of segments left open is
    // ended first); IoError when it cannot be written.
    void Zakryt();

    // What has been written so far, one entry per line.
    const QStringList& lines() const { return lines_; }

private:
    QString kind_;
    QStringList lines_;
    QString current_;
};

}  // namespace UnitGlo

namespace otchet {

inline constexpr int MaxStroka = 250;

// "report\PolnDat.txt" for the kind "Poln".
QString dataFileName(const QString& kind);
// "PolnDat.txt PolnPic.rtf PolnRep.rtf - /m": the first run, which merges the data file into the template.
QString firstRunParameters(const QString& kind);
// "PolnDat.txt PolnPic.rtf PolnRep.rtf", followed by " - /p" unless the mode is exactly "Prosm".
QString secondRunParameters(const QString& kind, const QString& regimPechati);

}  // namespace otchet

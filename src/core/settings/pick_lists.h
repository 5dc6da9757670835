#pragma once
// The pick lists under "Baza" that fill the drop-down lists of the card and directory fields:
// one entry a line, no header, in the order of the box that wrote the file last.

#include <QString>
#include <QStringList>

#include <array>

namespace picklists {

inline constexpr QLatin1String WidDoc{"Baza\\WidDoc.txt"};
inline constexpr QLatin1String Nositel{"Baza\\Nositel.txt"};
inline constexpr QLatin1String SotrDolg{"Baza\\SotrDolg.txt"};
inline constexpr QLatin1String Otpravit{"Baza\\Otpravit.txt"};
inline constexpr QLatin1String DolgnAvt{"Baza\\DolgnAvt.txt"};
inline constexpr QLatin1String Zvania{"Baza\\Zvania.txt"};
inline constexpr QLatin1String MestoNah{"Baza\\MestoNah.txt"};
inline constexpr QLatin1String Period{"Baza\\Period.txt"};
inline constexpr QLatin1String Uto4n{"Baza\\Uto4n.txt"};
inline constexpr QLatin1String Rezultat{"Baza\\Rezultat.txt"};
inline constexpr QLatin1String Otdel{"Baza\\Otdel.txt"};
inline constexpr QLatin1String Rezoluc{"Baza\\Rezoluc.txt"};
inline constexpr QLatin1String Goroda{"Baza\\Goroda.txt"};
inline constexpr QLatin1String Oblasti{"Baza\\Oblasti.txt"};
inline constexpr QLatin1String Ulici{"Baza\\Ulici.txt"};
inline constexpr QLatin1String NazvDoc{"Baza\\NazvDoc.txt"};
inline constexpr QLatin1String Wagnost{"Baza\\Wagnost.txt"};

// All 17, in the order the main window loads and saves them.
inline constexpr std::array<QLatin1String, 17> All = {
    WidDoc, Nositel, SotrDolg, Otpravit, DolgnAvt, Zvania, MestoNah, Period, Uto4n,
    Rezultat, Otdel, Rezoluc, Goroda, Oblasti, Ulici, NazvDoc, Wagnost,
};

// What the person calls a list (the editor's caption), for one of the 17 list files; any other
// name is returned as it is.
QString title(const QString& list);

// The entries of a list file: Windows-1251, or UTF-8 when a desktop editor saved it so. IoError
// when it is missing or cannot be read.
QStringList read(const QString& path);

// Writes the entries, one a line, atomically, always in Windows-1251.
void write(const QString& path, const QStringList& entries);

}  // namespace picklists

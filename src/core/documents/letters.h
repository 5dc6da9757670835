#pragma once
// The two letters of a card, made from the word-processor templates of the program folder: the
// document kept with the incoming papers ("WhodWord") and the reply on our letterhead ("Otveti").
// A letter is named by the card's key and filled with the correspondent's details by replacing
// placeholders of the template.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace letters {

enum class Kind { WordEst, Otvet };

// "WhodWord\<key>.doc" or "Otveti\<key>.doc", the key text trimmed.
QString documentName(Kind kind, const QString& keyText);
// "WhodWord\Blank.doc" or "Otveti\BlankFirma.doc".
QString templateName(Kind kind);
// The caption of the three-way question about an existing letter.
QString choiceCaption(Kind kind);

// What a letter is filled from, as the card window that opened the attachments shows it.
struct Source {
    QString position;      // "#dolgnost#"
    QString organisation;  // "#firma#"
    QString name;          // "#zayvitel#" and "#io#"
    QString index, city, region, street;  // "#adres#"
    QString theirNumber;   // "#ihish#"
    double theirDate = 0;  // "#ihdat#"
    QString title;         // "#nwd#"
    QString contents;      // "#swd#"
    QString executor;      // "#ispolnitel#"
    QString executorPhone; // "#IspolnTel#"
};

struct Placeholder {
    QString text;
    QString value;
};

// The placeholders the letter fills, in the order they are replaced, with their values.
std::vector<Placeholder> placeholders(Kind kind, const Source& source);

// Index, city, region and street joined by ", ", empty parts keeping their separators.
QString address(const QString& index, const QString& city, const QString& region, const QString& street);

// The RTF template with every occurrence of each placeholder replaced by its value as RTF text,
// in one pass: a value is never searched for placeholders again.
QByteArray fill(const QByteArray& rtfTemplate, const std::vector<Placeholder>& placeholders);

// The placeholders of the list that the fill leaves in the letter's visible text: typed into the
// template with formatting in the middle ("#i{\b o}#"), they are not one piece of the RTF text.
QStringList unreplaced(const QByteArray& rtfTemplate, const std::vector<Placeholder>& placeholders);

}  // namespace letters

#pragma once
// Test double of the letter service: records the letters asked for with their placeholders and
// values, and writes a small stand-in file at the letter's path (so the letter exists, as after
// the real service), or fails as a failed write would, leaving no file.

#include "core/storage/errors.h"
#include "platform/services.h"

#include <QFile>
#include <QList>

class LetterMakerDouble : public LetterMaker {
public:
    struct Letter {
        QString templatePath;
        QString document;
        std::vector<letters::Placeholder> placeholders;
    };

    bool make(const QString& templatePath, const QString& document,
              const std::vector<letters::Placeholder>& placeholders) override
    {
        made.append({templatePath, document, placeholders});
        QFile file(document);
        if (fail || !file.open(QIODevice::WriteOnly))
            throw IoError(document, QStringLiteral("Запись письма"));
        file.write("letter");
        return opens;
    }

    QList<Letter> made;
    bool fail = false;   // true: no letter is written (IoError)
    bool opens = true;   // false: the letter is made but could not be opened
};

#pragma once
// A text condition of the search windows: the typed text, trimmed and lower-cased, found
// anywhere in a stored field lower-cased the same way (Cyrillic included). An empty text
// imposes nothing. Matching works on the stored Windows-1251 bytes, so a scan of a whole card
// file decodes no text.

#include <QString>

#include <string>

class TextCondition {
public:
    explicit TextCondition(const QString& text = {});

    // No condition: the trimmed text is empty.
    bool isEmpty() const { return !impossible_ && needle_.empty(); }
    bool holdsFor(const char* field, int length) const;

    // The lower case of a Windows-1251 byte, by the rules of the character it stands for.
    static unsigned char lower(unsigned char byte);

private:
    std::string needle_;     // lower-cased Windows-1251 bytes
    bool impossible_ = false;  // the text holds a character no stored field can hold
};

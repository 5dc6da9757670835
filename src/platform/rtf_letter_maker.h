#pragma once
// The letter service of the program: the templates are RTF documents of ours; the placeholders
// are replaced in the RTF text, the letter is written in one atomic step and opened with the
// desktop's program through the launcher.

#include "platform/services.h"

class RtfLetterMaker : public LetterMaker {
public:
    bool make(const QString& templatePath, const QString& document,
              const std::vector<letters::Placeholder>& placeholders) override;
};

#pragma once
// The e-mail link to a card's correspondent: address, subject the document title, body the
// correspondent's position, organisation and a greeting with the name. Each part is trimmed and
// percent-encoded as UTF-8, so "&", "?", "#" or "%" in a name stay part of it.

#include <QString>

namespace mailto {

QString link(const QString& address, const QString& subject, const QString& position, const QString& organisation,
             const QString& name);

}  // namespace mailto

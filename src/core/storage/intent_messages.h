#pragma once
// What is said of a record that stands (core/storage/intent.h): to the person who asks for another
// command, and by the start that keeps it.

#include <QString>

#include <optional>

namespace intent {

// What stops a command whose record stands, said to the person who asks for another command.
void stoppedBy(const QString& why);
// The unfinished command whose record stands and what stops it; empty when none stands.
QString standing();
// The way out when what stops the unfinished command cannot be removed: the restore from a
// backup, which sets the record aside first.
QString wayOut();
// Said by the start when it keeps a record: it tries again at the next start, what waits until
// then, and the way out.
QString triedAgainLater();
// How every refusal ends while a record stands: what the person can do about it.
QString untilSettled();
// The message refusing a command that would write a record while one stands (it names the
// unfinished command, what stops it and the way out); nothing when none stands.
std::optional<QString> unfinished();

}  // namespace intent

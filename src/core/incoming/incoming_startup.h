#pragma once
// The start of the data layer, done by the main incoming window when it is created: every
// record file of the incoming register, the directories, attachments, co-executors and
// templates is opened, or created with its sample data, in a fixed order.

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace incomingstartup {

// Opens or creates, in this order: SpisFil, SpSoisp, SotrKod (six sample employees when it holds
// none), RabSotr (always emptied), FirmKod (six sample correspondents when it holds none),
// RabFirm (emptied), ArhAnket, RabAnket (emptied), Shablon, Istor and Anketi. A missing card
// file is created with four sample cards made at `now`; an existing empty one stays empty.
// Returns the number of cards. IoError at the step that fails; the files opened before it stay
// open and nothing after it is done.
int openDataFiles(const QDateTime& now);

// The lines of "CwetFona.ozt"; nothing when the file was missing, in which case it is created
// empty. IoError when it can be neither read nor created.
std::optional<QStringList> cwetFonaAtStart();

}  // namespace incomingstartup

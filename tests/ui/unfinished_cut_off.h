#pragma once
// The record of a cut-off whose outgoing pass the start could not finish: while it stands it owns
// the card files and archives of both registers. Removed when the guard goes.

#include "core/storage/intent.h"

#include <QScopeGuard>
#include <QString>

[[nodiscard]] inline auto unfinishedCutOff()
{
    intent::Record record;
    record.command = QStringLiteral("cut-off");
    record.phase = QStringLiteral("outgoing");
    intent::Journal(record).keep(QStringLiteral("нет места на диске"));
    return qScopeGuard([] { intent::clear(); });
}

// How every refusal of a write to its files begins.
inline QString refusedByCutOff()
{
    return QStringLiteral("Не завершена команда \"Удаление старых карточек\". Ей мешает: нет места на диске.");
}

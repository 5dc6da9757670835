#pragma once
// How the other windows open the outgoing card window: the main window without waiting, so that
// both registers stay usable; the reminder modally, unless the outgoing window is already open
// beside the main window, in which case the reminder closes and that window comes to the front
// (a modal show of a window already shown would leave it blocked under the reminder). Either
// way a minimised outgoing window comes back as it was before, in front.

class QDialog;
class TIshod;

namespace outgoingopening {

void withoutWaiting(TIshod& ishod);
void fromReminder(QDialog& reminder, TIshod& ishod);

}  // namespace outgoingopening

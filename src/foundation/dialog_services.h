#pragma once
// The program's own dialogs as the three-way choice, date dialog and pick-list editor services.
// The dialogs are the ones created at start and must outlive their use; a second call replaces
// the services of the first.

class TDataDialog;
class TRedak;
class TWibor;

void installDialogServices(TWibor& wibor, TDataDialog& dataDialog, TRedak& redak);

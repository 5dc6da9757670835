#pragma once
// Installs the Qt implementations of the desktop services into services() for the program's run.
// The spreadsheet is installed with its own implementation.

void installQtServices();

#pragma once
// Installs the Qt implementations of the desktop services into services() for the program's run;
// the program folder must be known first (the workbooks go to its "Temp").

void installQtServices();

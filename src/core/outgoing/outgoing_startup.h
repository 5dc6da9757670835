#pragma once
// The record files of the outgoing register, opened when the outgoing card window is created.

namespace outgoingstartup {

// Opens "Baza\KartIsh.dat" and "Baza\ArhIsh.dat" (created empty when missing) and empties
// "Temp\RabIsh.dat". Returns the number of outgoing cards. IoError at the step that fails.
int openDataFiles();

}  // namespace outgoingstartup

#pragma once
// A masked date edit with the date picker beside it, as a card shows a stored date.

class DatePicker;
class MaskedDateEdit;

// The edit shows the date ("__.__.____" for none), the picker the same date, or today when there
// is none, so that its calendar opens on today.
void showMaskedDate(MaskedDateEdit* edit, DatePicker* picker, double value);

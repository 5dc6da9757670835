/*
 * Puts one stored date value into an edit and its picker together; for an empty value the picker
 * gets today's date from the application clock instead.
 */
#include "widgets/masked_date_pair.h"

#include "core/shared/clock.h"
#include "core/text/date_value.h"
#include "widgets/date_picker.h"
#include "widgets/masked_date_edit.h"

void showMaskedDate(MaskedDateEdit* edit, DatePicker* picker, double value)
{
    edit->setValue(value);
    picker->setValue(datevalue::isEmpty(value) ? datevalue::fromDate(appclock::current().today()) : value);
}

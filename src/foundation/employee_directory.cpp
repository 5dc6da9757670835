/*
 * Builds the employee directory window by handing the shared directory window four things: the
 * employee directory kind, the employee file UnitGlo::FSotrKod with UnitGlo::FRabSotr as its
 * scratch file, twelve card controls, and the eight captions, hints and question texts.
 */
#include "foundation/employee_directory.h"

#include "core/settings/pick_lists.h"
#include "core/shared/unitglo_state.h"

// FIOSotr is the one combo without a pick list, so it shows the name list. NazPodraz, DolgnSotr
// and ZvanSotr set quickEdit, so Enter edits their pick lists. The last text is the delete
// question, which is followed by the entry's code and name.
TSotrForm::TSotrForm(QWidget* parent)
    : DirectoryWindow(directorykinds::employees(), true, UnitGlo::FSotrKod, UnitGlo::FRabSotr,
                      {
                          {"NazPodraz", "Подразделение", Control::SortedCombo, QString(picklists::Otdel), true},
                          {"KodPodr", "Код подразд."},
                          {"FIOSotr", "ФИО", Control::SortedCombo},
                          {"TelefonSotr", "Телефон"},
                          {"DolgnSotr", "Должность", Control::SortedCombo, QString(picklists::SotrDolg), true},
                          {"ZvanSotr", "Звание", Control::Combo, QString(picklists::Zvania), true},
                          {"GorodSotr", "Город", Control::SortedCombo, QString(picklists::Goroda)},
                          {"KraiSotr", "Край, обл.", Control::SortedCombo, QString(picklists::Oblasti)},
                          {"RaionSotr", "Район"},
                          {"UlDomKvSotr", "Улица, дом", Control::SortedCombo, QString(picklists::Ulici)},
                          {"IndexSotr", "Индекс"},
                          {"EMailSotr", "E-mail"},
                      },
                      {"Сотрудники Справочник", "PoiskFio", "Добавить сотрудника", "Сделать копию сотрудника",
                       "Удалить сотрудника", "Сортировка по ФИО+Отдел",
                       "Вставить выбранного сотрудника в карточку Документа", "Удалить карточку сотрудника"},
                      parent)
{
    setObjectName(QStringLiteral("SotrForm"));
}

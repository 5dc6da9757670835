/*
 * Makes the correspondent directory window out of the shared directory window: the correspondents'
 * kind, the correspondent file with FRabFirm as the second file its removals use, the card's
 * controls from top to bottom, and the texts of its caption, search box and commands. Each control
 * entry gives the control name, its label, its box kind, the pick-list file its items come from
 * and whether Enter in it starts the quick edit of that list.
 */
#include "foundation/correspondent_directory.h"

#include "core/shared/unitglo_state.h"

// The false picks the correspondents' names for the look-up and the correspondents' write-back for
// the insertion into the card, not the employees'.
TRekvForm::TRekvForm(QWidget* parent)
    : DirectoryWindow(directorykinds::correspondents(), false, UnitGlo::FFirmKod, UnitGlo::FRabFirm,
                      {
                          {"NazPredp", "Организация", Control::SortedCombo, QStringLiteral("Baza\\Otpravit.txt"), true},
                          {"FIORuk", "ФИО", Control::SortedCombo},
                          {"DolgnRuk", "Должность", Control::SortedCombo, QStringLiteral("Baza\\DolgnAvt.txt"), true},
                          {"ZvanRuk", "Звание", Control::Combo, QStringLiteral("Baza\\Zvania.txt"), true},
                          {"GorodRuk", "Город", Control::SortedCombo, QStringLiteral("Baza\\goroda.txt")},
                          {"KraiRuk", "Край, обл.", Control::SortedCombo, QStringLiteral("Baza\\oblasti.txt")},
                          {"RaionRuk", "Район"},
                          {"UlDomKvRuk", "Улица, дом", Control::SortedCombo, QStringLiteral("Baza\\Ulici.txt")},
                          {"IndexRuk", "Индекс"},
                          {"TelefonRuk", "Телефон"},
                          {"EMailRuk", "E-mail"},
                      },
                      {"Корреспонденты Справочник ", "PoiskFIO", "Добавить корреспондента",
                       "Сделать копию корреспондента", "Удалить корреспондента", "Сортировка по ФИО+Город",
                       "Вставить выбранного корреспондента в карточку Документа", "Удалить карточку корреспондента"},
                      parent)
{
    // The base constructor has already built the window and filled its grid by the time the name
    // is set.
    setObjectName(QStringLiteral("RekvForm"));
}

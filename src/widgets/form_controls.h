#pragma once
// Makers of the controls the card windows are built from: each control gets its name as its
// objectName, and the sizes the windows share.

#include <QGridLayout>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "widgets/named.h"

#include <initializer_list>

class DatePicker;
class MaskedDateEdit;
class MaskedTimeEdit;
class PickListCombo;
class StringGrid;
class TdxfColorButton;
class QGroupBox;
class QLineEdit;
class QMenuBar;
class QSpinBox;
class QToolButton;
class QVBoxLayout;

namespace formcontrols {

QLineEdit* lineEdit(const char* name, int maxLength = 0, const QString& hint = {});
// A read-only edit of the information controls, as wide as `characters` digits.
QLineEdit* infoEdit(const char* name, const QString& hint, int characters);
PickListCombo* pickList(const char* name, int maxLength);
DatePicker* datePicker(const char* name);
MaskedDateEdit* maskedDate(const char* name);
MaskedTimeEdit* maskedTime(const char* name);
QSpinBox* spinBox(const char* name);
TdxfColorButton* colourButton(const char* name, const QString& caption, const QColor& colour, const QString& hint);
QToolButton* toolButton(const char* name, const QString& text, const QString& hint);
QToolButton* speedButton(const char* name, Qt::ArrowType arrow, const QString& hint);
QGroupBox* group(const char* name, const QString& title);
// A label before a field; the label gives the field's name to screen readers too.
void addField(QGridLayout* grid, int row, int col, const QString& caption, QWidget* field, int span = 1);
// Several widgets side by side in one cell.
QWidget* inRow(std::initializer_list<QWidget*> widgets, bool stretch = false);
QGridLayout* gridOf(QGroupBox* box);
// Column widths as given, widened where a heading would not be readable; the lists keep the
// compact type of their column widths.
void setColumns(StringGrid* grid, const QStringList& headings, const QList<int>& widths);
// The frame of a card window: its menu over the card panel, with the tabs beside it taking the
// width left. The window's column, to which the window adds what runs under it.
QVBoxLayout* cardWindowFrame(QWidget* window, QMenuBar* menu, QWidget* cardPanel, QWidget* tabs);

}  // namespace formcontrols

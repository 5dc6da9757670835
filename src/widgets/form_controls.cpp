/*
 * Factory functions for the card windows' controls. Each one creates a widget, names it through
 * named, and sizes it from the current font's metrics plus a fixed pixel allowance, so sizes
 * follow the font in effect at creation. The layout helpers build label-field pairs, rows of
 * widgets, box grids and the card window's outer frame, and return the new holder or layout for
 * the caller to place.
 */
#include "widgets/form_controls.h"

#include "widgets/color_button.h"
#include "widgets/date_picker.h"
#include "widgets/masked_date_edit.h"
#include "widgets/masked_time_edit.h"
#include "widgets/named.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace formcontrols {

QLineEdit* lineEdit(const char* name, int maxLength, const QString& hint)
{
    auto* e = named(new QLineEdit, name);
    // A limit of 0 or less leaves QLineEdit's default maximum length in place.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setToolTip(hint);
    return e;
}

// A read-only edit of the information controls, as wide as `characters` digits.
QLineEdit* infoEdit(const char* name, const QString& hint, int characters)
{
    auto* e = lineEdit(name, 0, hint);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    // The width is measured on a run of zeros plus 12 pixels and fixed, so a later font change
    // does not resize the edit.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0'))) + 12);
    return e;
}

PickListCombo* pickList(const char* name, int maxLength)
{
    auto* c = named(new PickListCombo, name);
    c->lineEdit()->setMaxLength(maxLength);
    c->setMinimumContentsLength(8);
    // With this policy the minimum contents length of 8 characters decides the width, so long list
    // entries do not widen the combo.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

DatePicker* datePicker(const char* name)
{
    auto* p = named(new DatePicker, name);
    // A minimum rather than a fixed width, so the picker may grow with its layout cell.
    p->setMinimumWidth(p->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 34);
    return p;
}

MaskedDateEdit* maskedDate(const char* name)
{
    auto* e = named(new MaskedDateEdit, name);
    // Fixed to the mask's sample text, so the edit never stretches in a grid cell.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 14);
    return e;
}

MaskedTimeEdit* maskedTime(const char* name)
{
    auto* e = named(new MaskedTimeEdit, name);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 14);
    return e;
}

QSpinBox* spinBox(const char* name)
{
    auto* s = named(new QSpinBox, name);
    // The range is set before the size hint is read, since QSpinBox derives its hint from the
    // range's limits.
    s->setRange(0, std::numeric_limits<int>::max());
    // Wide enough for the largest number it accepts.
    s->setMinimumWidth(s->sizeHint().width());
    return s;
}

TdxfColorButton* colourButton(const char* name, const QString& caption, const QColor& colour, const QString& hint)
{
    auto* b = roundButton(name, caption, colour, hint);
    // The height is fixed at 30 pixels; the width is the caption's advance plus 34.
    b->setFixedSize(b->fontMetrics().horizontalAdvance(caption) + 34, 30);
    return b;
}

QToolButton* toolButton(const char* name, const QString& text, const QString& hint)
{
    auto* b = named(new QToolButton, name);
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

QToolButton* speedButton(const char* name, Qt::ArrowType arrow, const QString& hint)
{
    auto* b = named(new QToolButton, name);
    b->setArrowType(arrow);
    b->setToolTip(hint);
    // With auto-raise off the button's frame is drawn at all times, not only under the mouse.
    b->setAutoRaise(false);
    return b;
}

QGroupBox* group(const char* name, const QString& title)
{
    auto* g = named(new QGroupBox, name);
    g->setTitle(title);
    return g;
}

// A label before a field; the label gives the field's name to screen readers too.
void addField(QGridLayout* grid, int row, int col, const QString& caption, QWidget* field, int span)
{
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    grid->addWidget(label, row, col);
    // The field starts one column right of its label and may span several columns.
    grid->addWidget(field, row, col + 1, 1, span);
}

// Several widgets side by side in one cell.
QWidget* inRow(std::initializer_list<QWidget*> widgets, bool stretch)
{
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    // Zero margins let the row line up with the single widgets in neighbouring grid cells.
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    for (QWidget* w : widgets)
        row->addWidget(w);
    if (stretch)
        row->addStretch(1);
    return holder;
}

QGridLayout* gridOf(QGroupBox* box)
{
    // Constructing the grid on the box installs it as the box's layout, so callers only add
    // widgets to it.
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    return grid;
}

// Column widths as given, widened where a heading would not be readable.
void setColumns(StringGrid* grid, const QStringList& headings, const QList<int>& widths)
{
    // The lists keep the compact type of their column widths.
    QFont compact = grid->font();
    compact.setPointSizeF(compact.pointSizeF() * 0.8);
    grid->setFont(compact);
    grid->horizontalHeader()->setFont(compact);
    // The row height follows the compact font: its line height plus 4 pixels.
    grid->setDefaultRowHeight(QFontMetrics(compact).height() + 4);
    grid->setColCount(int(headings.size()));
    // Row 0 holds the headings, matching the grid's numbering in which data rows start at 1.
    grid->setRowCells(0, headings);
    const QFontMetrics metrics = grid->horizontalHeader()->fontMetrics();
    for (int c = 0; c < headings.size(); ++c)
        grid->setColWidth(c, std::max(widths.value(c), metrics.horizontalAdvance(headings[c]) + 6));
}

QVBoxLayout* cardWindowFrame(QWidget* window, QMenuBar* menu, QWidget* cardPanel, QWidget* tabs)
{
    auto* top = new QVBoxLayout(window);
    top->setContentsMargins(3, 0, 3, 0);
    top->setSpacing(2);
    top->setMenuBar(menu);
    auto* body = new QHBoxLayout;
    body->addWidget(cardPanel, 0);
    body->addWidget(tabs, 1);
    // Only the body takes vertical stretch, so whatever the window adds below it keeps its natural
    // height.
    top->addLayout(body, 1);
    return top;
}

}  // namespace formcontrols

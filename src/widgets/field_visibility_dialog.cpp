/*
 * Builds one checkable entry per item and ties each entry, by position, to a child of the card
 * window found by its objectName. At creation FormCreate reads the stored lines if the file
 * exists, applies them to the controls and sets each mark. Afterwards every itemChanged runs
 * CheckListBox1ClickCheck, which applies the marks of all items to their controls and stores them.
 */
#include "widgets/field_visibility_dialog.h"

#include "core/settings/settings_cwetfona.h"
#include "core/settings/settings_files.h"
#include "core/storage/program_folder.h"
#include "platform/handler_guard.h"

#include <QFileInfo>
#include <QListWidget>
#include <QVBoxLayout>

FieldVisibilityDialog::FieldVisibilityDialog(QWidget& window, std::vector<Item> items, QWidget* parent)
    : QDialog(parent), window_(window), items_(std::move(items))
{
    setWindowTitle(QStringLiteral("Погасить"));
    CheckListBox1 = new QListWidget;
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    for (const Item& item : items_) {
        auto* entry = new QListWidgetItem(QString::fromUtf8(item.text), CheckListBox1);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    }
    (new QVBoxLayout(this))->addWidget(CheckListBox1);
    // This must run after the entries exist, because FormCreate indexes the list by the same
    // positions as items_. The click handler is connected only after it, so the initial marks are
    // not stored as clicks.
    guarded(this, [this] { FormCreate(); });
    connectGuarded(CheckListBox1, &QListWidget::itemChanged, this, &FieldVisibilityDialog::CheckListBox1ClickCheck);
}

QWidget* FieldVisibilityDialog::control(int item) const
{
    // Returns null when the window has no child of that name; both callers then skip the control
    // but still handle its mark.
    return window_.findChild<QWidget*>(QLatin1String(items_[std::size_t(item)].control));
}

void FieldVisibilityDialog::FormCreate()
{
    QStringList lines;
    if (QFileInfo::exists(programfolder::resolve(cwetfona::ImaCwetFona)))
        lines = UnitGlo::ChitatCwetFona();
    // Keeps the marks set here from reporting as itemChanged, so setting them never runs the
    // store-everything click handler.
    const QSignalBlocker quiet(CheckListBox1);
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        QWidget* c = control(i);
        const auto shown = cwetfona::shown(lines, QLatin1String(items_[std::size_t(i)].key));
        if (shown && c)
            c->setVisible(*shown);
        // Without a stored line the mark says what the window really shows, so that a click on
        // another item does not hide this control.
        const bool visible = shown ? *shown : (c && !c->isHidden());
        CheckListBox1->item(i)->setCheckState(visible ? Qt::Checked : Qt::Unchecked);
    }
}

void FieldVisibilityDialog::CheckListBox1ClickCheck()
{
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const bool checked = CheckListBox1->item(i)->checkState() == Qt::Checked;
        if (QWidget* c = control(i))
            c->setVisible(checked);
        // The value is stored even when the window lacks the control, so the file still records
        // every item's mark.
        UnitGlo::ZapomniNastr(checked ? QStringLiteral("1") : QStringLiteral("0"),
                              QLatin1String(items_[std::size_t(i)].key));
    }
}

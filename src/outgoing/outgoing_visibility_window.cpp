#include "outgoing/outgoing_visibility_window.h"

#include "core/settings/settings_cwetfona.h"
#include "core/settings/settings_files.h"
#include "core/storage/program_folder.h"
#include "platform/handler_guard.h"

#include <QFileInfo>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

struct Item {
    const char* text;
    const char* control;
    const char* key;
};
constexpr Item kItems[] = {
    {"Носитель", "NositelIsh", "iNosi"}, {"Дата контроля", "DKont", "iDKon"}, {"Важность", "nWagnOkno", "iWagn"},
    {"Контроль", "Kontrol", "iKont"},   {"Дело № Дата", "DeloNomer", "iDeNo"},
};

}  // namespace

TIshodPogas::TIshodPogas(QWidget& ishod, QWidget* parent) : QDialog(parent), ishod_(ishod)
{
    setObjectName(QStringLiteral("IshodPogas"));
    setWindowTitle(QStringLiteral("Погасить"));
    CheckListBox1 = new QListWidget;
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    for (const Item& item : kItems) {
        auto* entry = new QListWidgetItem(QString::fromUtf8(item.text), CheckListBox1);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    }
    (new QVBoxLayout(this))->addWidget(CheckListBox1);
    guarded(this, [this] { FormCreate(); });
    connectGuarded(CheckListBox1, &QListWidget::itemChanged, this, &TIshodPogas::CheckListBox1ClickCheck);
}

QWidget* TIshodPogas::control(int item) const
{
    return ishod_.findChild<QWidget*>(QLatin1String(kItems[item].control));
}

void TIshodPogas::FormCreate()
{
    QStringList lines;
    if (QFileInfo::exists(programfolder::resolve(cwetfona::ImaCwetFona)))
        lines = UnitGlo::ChitatCwetFona();
    const QSignalBlocker quiet(CheckListBox1);
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        QWidget* c = control(i);
        const auto shown = cwetfona::shown(lines, QLatin1String(kItems[i].key));
        if (shown && c)
            c->setVisible(*shown);
        // Without a stored line the mark says what the window really shows, so that a click on
        // another item does not hide this control.
        const bool visible = shown ? *shown : (c && !c->isHidden());
        CheckListBox1->item(i)->setCheckState(visible ? Qt::Checked : Qt::Unchecked);
    }
}

void TIshodPogas::CheckListBox1ClickCheck()
{
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const bool checked = CheckListBox1->item(i)->checkState() == Qt::Checked;
        if (QWidget* c = control(i))
            c->setVisible(checked);
        UnitGlo::ZapomniNastr(checked ? QStringLiteral("1") : QStringLiteral("0"), QLatin1String(kItems[i].key));
    }
}

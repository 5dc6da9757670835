// The dialogs the outgoing window opens, with the program's window keeper installed: each stands
// over the outgoing window while it is open and gives the focus back to it when it closes, though
// the main window owns the shared ones.
#include "directory_fixture.h"

#include "core/records/ishod_rec.h"
#include "foundation/choice_dialog.h"
#include "foundation/date_dialog.h"
#include "foundation/dialog_services.h"
#include "foundation/pick_list_editor.h"
#include "outgoing/outgoing_window.h"
#include "widgets/window_keeper.h"

#include <QAbstractButton>
#include <QAction>
#include <QWindow>

#include <functional>

TEST_F(DirectoryTest, TheOutgoingWindowsDialogsStandOverItAndGiveTheFocusBackToIt)
{
    writeFirms({{1, "Петров", "Тула", "ООО Ромашка"}});
    writeStaff({{1, "Орлов", "ОК", "12"}});
    IshodRec card{};
    card.Klu4 = 700001;
    card.GurN = 1;
    folder.write("Baza/KartIsh.dat", recordbytes::of(card));
    openAll();
    placement::WindowKeeper keeper;
    qApp->installEventFilter(&keeper);
    {
        TIshod ishod(window.get());
        ishod.setDirectoryWindows(sotr.get(), rekv.get());
        // The shared dialogs as the program creates them: the attachments window owned by the main
        // window, the envelope and the three-way choice by none.
        TKonverti konverti;
        TDokKart dokKart(window.get());
        TWibor wibor;
        TDataDialog dataDialog;
        TRedak redak;
        installDialogServices(wibor, dataDialog, redak);
        ishod.setOpener(QStringLiteral("TKonverti"), [&] {
            konverti.fill(ishod.envelopeAddressee());
            konverti.exec();
        });
        ishod.setOpener(QStringLiteral("TDokKart"), [&] {
            dokKart.fill(ishod.attachmentsCard());
            dokKart.exec();
        });
        ishod.show();

        const auto press = [&](const char* name) { return [&ishod, name] { in<QAbstractButton>(&ishod, name)->click(); }; };
        const std::pair<const char*, std::function<void()>> commands[] = {
            {"the delete question", press("nDelete")},
            {"Файлы", press("PuskDokKart")},
            {"Конверт", [&] { in<QAction>(&ishod, "N12")->trigger(); }},
            {"the correspondents", press("SprKor")},
            {"the employees", press("nSpravispol")},
        };
        for (const auto& [what, command] : commands) {
            SCOPED_TRACE(what);
            QApplication::setActiveWindow(&ishod);
            const QWindow* transientParent = nullptr;
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                transientParent = dialog->windowHandle()->transientParent();
                dialog->reject();
            });
            command();
            EXPECT_EQ(transientParent, ishod.windowHandle());
            QApplication::processEvents();
            EXPECT_EQ(QApplication::activeWindow(), &ishod);
        }
        EXPECT_EQ(folder.bytes("Baza/KartIsh.dat"), recordbytes::of(card));
    }
    qApp->removeEventFilter(&keeper);
    for (RecordFile* f : {static_cast<RecordFile*>(&UnitGlo::FArhIsh), static_cast<RecordFile*>(&UnitGlo::FKartIsh)})
        f->close();
}

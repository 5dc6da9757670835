/*
 * A fixture on top of MainWindowTest that writes correspondent and employee directory files as
 * records set back to back from Person rows. It opens the main window with both directory windows
 * attached, and it offers helpers that act on a modal dialog and read records back from the files.
 * Tests write the files first and then call openAll. The fixture owns both directory windows and
 * destroys them before the base fixture's teardown.
 */
#pragma once
// The main incoming window with both directory windows, as the program wires them, over
// directory files the test writes.

#include "core/records/directory_recs.h"
#include "foundation/correspondent_directory.h"
#include "foundation/employee_directory.h"
#include "main_window_fixture.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include "widgets/phone_edit.h"

#include <QApplication>
#include <QTimer>

#include <functional>

// Each writer puts second and third into different record fields, as the field comments say.
struct Person {
    int code;
    const char* name;
    const char* second;  // city of a correspondent, department of an employee
    const char* third;   // organisation of a correspondent, telephone of an employee
};

class DirectoryTest : public MainWindowTest {
protected:
    // Resetting here destroys the directory windows while the base class, and the main window that
    // was given pointers to them, still exist.
    ~DirectoryTest() override
    {
        rekv.reset();
        sotr.reset();
    }
    void writeFirms(const std::vector<Person>& people)
    {
        QByteArray bytes;
        for (const Person& p : people) {
            FirmRec r{};
            r.Kod = p.code;
            r.FIO.set(QString::fromUtf8(p.name));
            r.Gorod.set(QString::fromUtf8(p.second));
            r.Predpr.set(QString::fromUtf8(p.third));
            r.Dolgn.set(QStringLiteral("Должность %1").arg(p.code));
            // DaWrSozd and a byte of unused352 are derived from the code so a test can prove a
            // save keeps them. For code 4 they are 40004 and 4.
            r.DaWrSozd = 40000 + p.code;
            r.unused352[5] = char(p.code);
            bytes += recordbytes::of(r);
        }
        // Records go in the order given, so record index i has the (i+1)-th Person.
        folder.write("Baza/FirmKod.dat", bytes);
    }
    void writeStaff(const std::vector<Person>& people)
    {
        QByteArray bytes;
        for (const Person& p : people) {
            SotrRec r{};
            r.Kod = p.code;
            r.FIO.set(QString::fromUtf8(p.name));
            r.Podrazd.set(QString::fromUtf8(p.second));
            r.Telefon.set(QString::fromUtf8(p.third));
            r.Dolgn.set(QStringLiteral("Должность %1").arg(p.code));
            r.Gorod.set(QStringLiteral("Город %1").arg(p.code));
            // Employees get 41000 + code, so their stamps never equal a correspondent's.
            r.DaWrSozd = 41000 + p.code;
            bytes += recordbytes::of(r);
        }
        folder.write("Baza/SotrKod.dat", bytes);
    }
    // The main window and both directories, wired.
    void openAll()
    {
        open();
        rekv = std::make_unique<TRekvForm>();
        sotr = std::make_unique<TSotrForm>();
        // The windows are passed as raw pointers while the fixture keeps ownership through the
        // unique_ptr members.
        window->setDirectoryWindows(sotr.get(), rekv.get());
    }
    template <class W = QWidget>
    static W* in(QWidget* window, const char* name)
    {
        return namedControl<W>(*window, name);
    }
    // While the next modal window runs: `action`, then the window closes.
    static void whileModal(std::function<void(QDialog&)> action)
    {
        // The timer fires only after the dialog's modal loop has started. action is copied into
        // the lambda because the parameter is gone by the time the timer fires.
        QTimer::singleShot(0, [action] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            action(*dialog);
            // done(0) ends the modal loop, so the call that opened the dialog returns to the test.
            dialog->done(0);
        });
    }
    // index counts records from 0 in file order.
    SotrRec employee(int index) const { return recordbytes::at<SotrRec>(folder.bytes("Baza/SotrKod.dat"), index); }
    QStringList firmColumn(int col) const
    {
        QStringList out;
        const QByteArray all = folder.bytes("Baza/FirmKod.dat");
        for (int i = 0; i < recordbytes::count<FirmRec>(all); ++i) {
            const FirmRec r = recordbytes::at<FirmRec>(all, i);
            // Column 0 gives the code, column 1 the name, and any other value the city.
            out.append(col == 0 ? QString::number(r.Kod) : col == 1 ? r.FIO.get() : r.Gorod.get());
        }
        return out;
    }

    std::unique_ptr<TRekvForm> rekv;
    std::unique_ptr<TSotrForm> sotr;
};

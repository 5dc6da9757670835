/*
 * Gives each test a temporary program folder, the clock fixed at one instant, desktop-service
 * doubles and three empty card files. It then builds the print-selection window over a double of
 * the main card window, and the filter window over both. Members are built in the order they are
 * declared, so the files and the clock exist before the windows and outlive them. The helpers find
 * controls by object name, press grid cells the way the grid reports them, and read a grid column
 * for checks.
 */
#pragma once
// The print-selection window and its filter over a program folder of their own, the main
// incoming window doubled, the desktop services doubled and the clock fixed.

#include "core/shared/unitglo_state.h"
#include "core/storage/record_bytes.h"
#include "platform/service_doubles.h"
#include "reports/print_selection_window.h"
#include "reports/selection_filter_window.h"
#include "widgets/string_grid.h"

#include "../core/installed_clock.h"
#include "../core/temp_program_folder.h"
#include "card_window_double.h"
#include "incoming_cards.h"
#include "window_controls.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

class PrintSelectionTest : public ::testing::Test {
protected:
    // Today: 05.03.2024, 10:00.
    static constexpr double T = 45356.0;

    // Every test starts with the rights letter Z, which the archive removal requires; a test that
    // needs a refusal switches it itself.
    PrintSelectionTest() { UnitGlo::PolzDostup = QStringLiteral("Z"); }
    ~PrintSelectionTest() override
    {
        // The destructor body runs before any member is destroyed, so both windows are hidden
        // while the card files, the clock and the folder they use still exist.
        filtr.hide();
        window.hide();
    }

    // The three card files, empty, open while the windows live.
    struct CardFiles {
        CardFiles()
        {
            // Recreating leaves each file empty at the start of every test, so fill only ever
            // appends to a known empty file.
            for (auto* f : all())
                f->recreate();
        }
        ~CardFiles()
        {
            for (auto* f : all())
                f->close();
        }
        static std::vector<TypedFile<AnketaRec>*> all()
        {
            return {&UnitGlo::FAnketi, &UnitGlo::FRabAnket, &UnitGlo::FArhAnket};
        }
    };

    // Appends one card per number, in the order given, so the file order can differ from the
    // journal order. Each card is named after its number, and its control date is T+1, which the
    // overdue test calls due tomorrow.
    static void fill(TypedFile<AnketaRec>& file, std::initializer_list<int> gurNs)
    {
        for (int g : gurNs) {
            AnketaRec card = incomingCard(g, T + 1, T - 1);
            card.NazwDok.set(QStringLiteral("Документ %1").arg(g));
            file.append(card);
        }
    }

    // Looks the control up by object name; the overload without an owner searches the
    // print-selection window.
    template <class W = QWidget>
    W* control(QWidget& owner, const char* name)
    {
        return namedControl<W>(owner, name);
    }
    template <class W = QWidget>
    W* control(const char* name) { return control<W>(window, name); }
    StringGrid* grid(const char* name) { return control<StringGrid>(name); }
    QString text(const char* name) { return control<QLineEdit>(name)->text(); }
    void click(const char* name) { control<QAbstractButton>(name)->click(); }
    void showPage(int page) { control<QTabWidget>("Zakl")->setCurrentIndex(page); }
    // A press on a cell, as the grid reports it after moving its selection.
    void press(const char* gridName, int col, int row)
    {
        StringGrid* g = grid(gridName);
        // The row is set before the signal is emitted, so a handler that reads the grid's current
        // row sees the pressed row.
        g->setRow(row);
        emit g->mousePressed(col, row);
    }
    std::vector<QString> column(const char* gridName, int col)
    {
        std::vector<QString> cells;
        StringGrid* g = grid(gridName);
        // Row 0 holds the titles, so reading starts at row 1; a table that has only its titles
        // gives an empty vector.
        for (int row = 1; row < g->rowCount(); ++row)
            cells.push_back(g->cells(col, row));
        return cells;
    }
    // Removes the message boxes shown so far from the doubles, so a later call sees only newer
    // boxes.
    QStringList takeBoxes() { return ::takeBoxes(doubles.messages); }

    ServiceDoubles doubles;
    TempProgramFolder folder;
    InstalledClock clock{at("2024-03-05T10:00:00")};
    CardFiles cardFiles;
    CardWindowDouble main;
    TPrintWibor window{main};
    // The filter takes the window and the main double, and is parented to the window.
    TFiltr filtr{window, main, &window};
};

#pragma once
// A card window over a program folder of its own, with the desktop services doubled, the clock
// fixed and an administrator signed in; the card file read back as stored. The window goes
// first at the end, then the data files close.

#include "core/records/anketa_rec.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"
#include "platform/service_doubles.h"

#include "../core/installed_clock.h"
#include "../core/temp_program_folder.h"
#include "window_controls.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

template <class Window, class Rec>
class CardWindowFixture : public ::testing::Test {
protected:
    // `alsoClosed`: the files the window opens that closing the data files leaves open.
    CardWindowFixture(const char* cardFile, std::initializer_list<RecordFile*> alsoClosed)
        : cardFile_(cardFile), alsoClosed_(alsoClosed)
    {
        UnitGlo::PolzFIO = QStringLiteral("Администратор");
        UnitGlo::PolzDostup = QStringLiteral("Z");
    }
    ~CardWindowFixture() override
    {
        window.reset();
        UnitGlo::CloseDataFiles();
        for (RecordFile* f : alsoClosed_)
            f->close();
    }

    static double day(int y, int m, int d) { return datevalue::fromDate(QDate(y, m, d)); }

    QByteArray cardBytes(int index) const
    {
        return folder.bytes(cardFile_).mid(qsizetype(index) * qsizetype(sizeof(Rec)), sizeof(Rec));
    }
    // A card's bytes without the stamps every save writes: the moment DWKorr, and for an incoming
    // card the user AdminFIO (an outgoing card keeps the user who made it).
    static QByteArray withoutStamps(QByteArray card)
    {
        if constexpr (std::is_same_v<Rec, AnketaRec>)
            std::memset(card.data() + offsetof(Rec, AdminFIO), 0, sizeof(Rec::AdminFIO));
        std::memset(card.data() + offsetof(Rec, DWKorr), 0, sizeof(double));
        return card;
    }
    Rec storedCard(int index) const { return recordbytes::at<Rec>(folder.bytes(cardFile_), index); }
    int storedCount() const { return int(folder.bytes(cardFile_).size() / qsizetype(sizeof(Rec))); }

    template <class W = QWidget>
    W* find(const char* name) const
    {
        return namedControl<W>(*window, name);
    }
    QString text(const char* name) const { return find<QLineEdit>(name)->displayText(); }
    void click(const char* name) const { find<QAbstractButton>(name)->click(); }

    ServiceDoubles doubles;
    TempProgramFolder folder;
    InstalledClock clock{at("2024-03-05T10:15:30")};
    std::unique_ptr<Window> window;

private:
    const char* cardFile_;
    std::vector<RecordFile*> alsoClosed_;
};

#pragma once
// A card window over a program folder of its own, with the desktop services doubled, the clock
// fixed and an administrator signed in; the card file read back as stored. The window goes
// first at the end, then the data files close.

#include "core/records/anketa_rec.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"
#include "platform/program_title.h"
#include "platform/service_doubles.h"

#include "../core/installed_clock.h"
#include "../core/temp_program_folder.h"
#include "window_controls.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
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
    ~CardWindowFixture() override { closeCase(); }

    // The window and every file it opened closed, for the next case to open them anew.
    void closeCase()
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

    // Every file of the data folder, by name.
    std::map<QString, QByteArray> dataFiles() const
    {
        std::map<QString, QByteArray> files;
        for (const QString& name : QDir(folder.path("Baza")).entryList(QDir::Files))
            files[name] = folder.bytes(QStringLiteral("Baza/") + name);
        return files;
    }
    // `command` refused, while an unfinished command owns the card file, by the guard's one box that
    // begins with `refusal` and names the card file; no file of the data folder changed.
    void expectRefused(const std::function<void()>& command, const QString& refusal)
    {
        const auto before = dataFiles();
        const qsizetype boxes = doubles.messages.boxes.size();
        command();
        ASSERT_EQ(doubles.messages.boxes.size(), boxes + 1);
        const auto& box = doubles.messages.boxes.back();
        EXPECT_EQ(box.caption, programTitle());
        EXPECT_TRUE(box.text.startsWith(refusal)) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(folder.path(cardFile_)))) << box.text.toStdString();
        EXPECT_EQ(dataFiles(), before);
    }

    ServiceDoubles doubles;
    TempProgramFolder folder;
    InstalledClock clock{at("2024-03-05T10:15:30")};
    std::unique_ptr<Window> window;

private:
    const char* cardFile_;
    std::vector<RecordFile*> alsoClosed_;
};

#pragma once
// The steps of the search windows over a card file, shared by the incoming and the outgoing
// search: forward and backward from the window's own places, from the first or the last card,
// all at once, emptying the working file, and showing the card found. Each card found is
// appended to the working file and shown in the card window. The window reads the card file
// through a buffer of its own, so the card window's card changes only when a card is shown there.

#include "core/search/record_search.h"
#include "core/shared/unitglo_text.h"
#include "core/storage/record_file.h"
#include "core/storage/record_view.h"
#include "foundation/card_window.h"
#include "platform/services.h"

#include <QDialog>
#include <QLineEdit>

#include <algorithm>

template <class R>
class CardSearchSteps {
public:
    // `emptyFileText`: the message when the card file holds no card to show.
    CardSearchSteps(QDialog& window, CardWindow& cards, TypedFile<R>& cardFile, TypedFile<R>& workingFile,
                    QString emptyFileText)
        : window_(window), main_(cards), cardFile_(cardFile), working_(workingFile),
          emptyFileText_(std::move(emptyFileText))
    {
    }

    // The found-counter KRab and the number of the card found last NPosNai.
    void setCounters(QLineEdit* kRab, QLineEdit* nPosNai)
    {
        KRab = kRab;
        NPosNai = nPosNai;
    }

    // Activation: both places unset, the counters reset.
    void reset()
    {
        NPosNai->setText(QStringLiteral("0"));
        backward_ = -2;
        forward_ = 0;
        KRab->setText(QString::number(working_.count()));
    }

    void next(const RecordConditions<R>& conditions)
    {
        RecordView cards(cardFile_);
        const int count = cards.count();
        const int found = recordsearch::forward<R>(cards, forward_, conditions);
        if (found >= 0) {
            take(cards, found);
            forward_ = found + 1;
        } else {
            forward_ = count;
        }
        refreshCardWindow();
        if (forward_ >= count)
            endMessage();
    }

    void previous(const RecordConditions<R>& conditions)
    {
        RecordView cards(cardFile_);
        if (backward_ == -2)
            backward_ = cards.count() - 1;
        const int found = backward_ >= 0 ? recordsearch::backward<R>(cards, backward_, conditions) : -1;
        if (found >= 0) {
            take(cards, found);
            backward_ = found - 1;
            forward_ = found + 1;
        } else {
            backward_ = -1;
        }
        refreshCardWindow();
        if (backward_ == -1)
            endMessage();
    }

    void begin()
    {
        if (!haveCards(cardFile_.count()))
            return;
        working_.recreate();
        main_.showCardAt(0);
        forward_ = 0;
        restartCounters();
    }

    void end()
    {
        const int count = cardFile_.count();
        if (!haveCards(count))
            return;
        working_.recreate();
        main_.showCardAt(count - 1);
        forward_ = count - 1;
        backward_ = -2;
        restartCounters();
    }

    // Every card that meets the conditions, in file order: in place of what the working file
    // held, or after it.
    enum class Found { Replace, Append };
    void all(const RecordConditions<R>& conditions, Found found)
    {
        RecordView cards(cardFile_);
        recordsearch::writeMatching<R>(cards, conditions, working_,
                                       found == Found::Replace ? RecordOutput::Mode::Replace
                                                               : RecordOutput::Mode::Append);
        forward_ = cards.count();
        refreshCardWindow();
    }

    void zero()
    {
        KRab->clear();
        main_.setWorkingCount(QString());
        working_.recreate();
        forward_ = 0;
        NPosNai->setText(QStringLiteral("0"));
    }

    // Shows the card whose running number NPosNai holds (0 or less: the card the search stands
    // at) and closes the window.
    void show()
    {
        const int n = UnitGlo::CeloeIzTeksta(NPosNai->text());
        if (n > main_.listRowCount() - 1) {
            services().messages->warn(QStringLiteral("Нет такого номера! Исправьте номер"),
                                      QStringLiteral("Нет такого номера!"), &window_);
            return;
        }
        const int count = cardFile_.count();
        if (!haveCards(count))
            return;
        int index;
        if (n > 0) {
            index = n - 1;
            main_.selectListRow(n);
        } else {
            index = std::min(forward_, count - 1);
        }
        main_.showCardAt(index);
        main_.setWorkingCount(QString::number(working_.count()));
        window_.accept();
    }

private:
    void take(RecordView& cards, int index)
    {
        // Always appended: cards found earlier in the working file stay.
        R card;
        if (!cards.read(index, card))
            return;
        working_.append(card);
        NPosNai->setText(QString::number(index + 1));
        main_.showCardAt(index);
    }

    void refreshCardWindow()
    {
        KRab->setText(QString::number(working_.count()));
        main_.refreshWorkingTab();
        main_.setWorkingCount(KRab->text());
    }

    void restartCounters()
    {
        NPosNai->setText(QStringLiteral("0"));
        KRab->clear();
        main_.setWorkingCount(QString());
    }

    void endMessage()
    {
        services().messages->warn(QStringLiteral("Поиск окончен. %1 шт. в Рабочей картотеке").arg(KRab->text()),
                                  QStringLiteral("Поиск окончен"), &window_);
    }

    // False, with a message, when the card file holds no card to show.
    bool haveCards(int count)
    {
        if (count > 0)
            return true;
        services().messages->warn(emptyFileText_, QStringLiteral("Картотека пуста"), &window_);
        return false;
    }

    QDialog& window_;
    CardWindow& main_;
    TypedFile<R>& cardFile_;
    TypedFile<R>& working_;
    QString emptyFileText_;
    QLineEdit* KRab = nullptr;
    QLineEdit* NPosNai = nullptr;
    // Where the next forward step starts reading: after the card last shown.
    int forward_ = 0;
    // Where the next backward step starts reading; -2 unset (the last card), -1 past the first card.
    int backward_ = -2;
};

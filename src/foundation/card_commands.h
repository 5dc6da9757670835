#pragma once
// What the incoming and the outgoing card windows do alike around the card they edit: the boxes
// of their card commands, the stamps of a card that gets a new key and the places of the
// commands in their row.

#include <QString>

#include <cstdint>
#include <initializer_list>

class QLineEdit;
class QWidget;

namespace cardcommands {

// A new card whose key the card file already holds is not saved.
void keyTaken(std::int32_t key, QWidget* parent);
// Insertion after the card at `index` of `count` cards: refused at the last card (the new blank
// and the save serve there), otherwise asked. True: insert.
bool insertAfter(int index, int count, QWidget* parent);
// A new card not saved yet does not go to the working file.
void notSavedForWorking(QWidget* parent);
// No card carries the journal number looked for.
void noSuchJournalNumber(QWidget* parent);
// The three-way choice for the removal of a card, named on a line of its own by its place in the
// list (from 1), its journal number (an insertion repeats it) and its title: 1 for good, 2 into
// the archive, 3 or 0 (closed) nothing.
int askRemoval(int place, std::int32_t gurN, const QString& title);
// The correspondent a look-up found is no longer in the directory as it was found (deleted, or
// its name or organisation changed): its requisites are not filled in.
void correspondentGone(const QString& name, const QString& organisation, QWidget* parent);

// A new key and the number of files attached under it, read before any control shows them.
struct NewKey {
    std::int32_t key = 0;
    int attachments = 0;
};
NewKey newKey();
// The person signed in as the card's administrator, the new key and its moment as the creation,
// and the count of the files attached under that key.
void stampNewKey(QLineEdit* adminFIO, QLineEdit* key, QLineEdit* created, QLineEdit* attachments, const NewKey& k);
// A card being made (window mode "New") shows the person signed in as its administrator: the
// window was made, and its blank card cleared, before the sign-in.
void showNewCardMaker(QLineEdit* adminFIO, const QString& mode);
// A card just stored shows the stamps it was stored with: who saved it, when, and when it was made.
void showSaveStamps(QLineEdit* adminFIO, QLineEdit* saved, QLineEdit* created, const QString& admin,
                    double savedAt, double createdAt);
// The number of files attached to the card of that key ("Baza\SpisFil.dat").
int attachmentCount(std::int32_t key);
void showAttachmentCount(QLineEdit* attachments, std::int32_t key);

// Commands that come and go keep their places, so that no other command slides under the
// pointer between two clicks.
void keepPlacesWhenHidden(std::initializer_list<QWidget*> commands);

}  // namespace cardcommands

/*
 * Holds the card window's shared dialogs and field stamping. The message helpers only show text
 * through services().messages or services().choice and return the user's answer where there is
 * one. The stamping helpers fill a card's line edits from UnitGlo state. Attachment counts are
 * read from incominglist for UnitGlo::SpisFilIndex.
 */
#include "foundation/card_commands.h"

#include "core/incoming/incoming_list.h"
#include "core/shared/unitglo_keys.h"
#include "core/shared/unitglo_dates.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/record_view.h"
#include "platform/program_title.h"
#include "platform/services.h"

#include <QLineEdit>
#include <QWidget>

namespace cardcommands {

void keyTaken(std::int32_t key, QWidget* parent)
{
    services().messages->warn(
        QStringLiteral("Карточка с уникальным номером %1 уже есть в картотеке; вторую с тем же номером "
                       "не запишу. Откройте новый бланк или скопируйте карточку.")
            .arg(key),
        QStringLiteral("Карточка не записана"), parent);
}

bool insertAfter(int index, int count, QWidget* parent)
{
    // index is zero-based: with count 5, index 4 (the last card) or anything higher warns and
    // returns false, while index 2 asks about inserting after card 3.
    if (index >= count - 1) {
        services().messages->warn(QStringLiteral("Вы находитесь в конце таблицы. "
                                                 "Воспользуйтесь кнопками Новый чистый бланк и Запомнить"),
                                  QStringLiteral("Вы находитесь в конце таблицы"), parent);
        return false;
    }
    return services().messages->ask(QStringLiteral("Вставить карточку после карточки %1?").arg(index + 1),
                                    QStringLiteral("После карточки ") + QString::number(index + 1), parent);
}

void notSavedForWorking(QWidget* parent)
{
    services().messages->warn(QStringLiteral("Новая карточка ещё не записана. Запишите её, затем копируйте "
                                             "в Рабочую картотеку."),
                              QStringLiteral("Карточка не записана"), parent);
}

void noSuchJournalNumber(QWidget* parent)
{
    services().messages->show(QStringLiteral("Такого номера по журналу нет!"), programTitle(), MsgIcon::Information,
                              MsgButtons::Ok, parent);
}

int askRemoval(int place, std::int32_t gurN, const QString& title)
{
    // The result of VyborIzTreh goes back unchanged; place, gurN and the trimmed title identify
    // the card in the question.
    return services().choice->VyborIzTreh(
        QStringLiteral("Удалить окончательно"), QStringLiteral("Удалить в Архив"), QStringLiteral("Ничего не делать"),
        QStringLiteral("Действие с Карточкой"),
        QStringLiteral("Карточка п/п %1, № по журналу %2: «%3»").arg(place).arg(gurN).arg(title.trimmed()));
}

void correspondentGone(const QString& name, const QString& organisation, QWidget* parent)
{
    // Name and organisation are trimmed before they are placed in the message.
    services().messages->warn(QStringLiteral("Корреспондента \"%1\" (%2) в справочнике больше нет: найдите его заново.")
                                  .arg(name.trimmed(), organisation.trimmed()),
                              QStringLiteral("Реквизиты не вставлены"), parent);
}

NewKey newKey()
{
    const std::int32_t k = UnitGlo::NovyKlu4();
    // The attachment count is looked up for the key just returned, and the two travel together to
    // stampNewKey.
    return {k, attachmentCount(k)};
}

void stampNewKey(QLineEdit* adminFIO, QLineEdit* key, QLineEdit* created, QLineEdit* attachments, const NewKey& k)
{
    // Fills the maker's name, the key, the text UnitGlo::Klu4VDatu gives for that key, and the
    // attachment count carried in k.
    adminFIO->setText(UnitGlo::PolzFIO);
    key->setText(QString::number(k.key));
    created->setText(UnitGlo::Klu4VDatu(k.key));
    attachments->setText(QString::number(k.attachments));
}

void showSaveStamps(QLineEdit* adminFIO, QLineEdit* saved, QLineEdit* created, const QString& admin,
                    double savedAt, double createdAt)
{
    adminFIO->setText(admin);
    saved->setText(UnitGlo::DataWremya(savedAt));
    created->setText(UnitGlo::DataWremya(createdAt));
}

void showNewCardMaker(QLineEdit* adminFIO, const QString& mode)
{
    // Only mode "New" stamps the current user; any other mode leaves the field as it is.
    if (mode == QLatin1String("New"))
        adminFIO->setText(UnitGlo::PolzFIO);
}

int attachmentCount(std::int32_t key) { return incominglist::attachmentCount(UnitGlo::SpisFilIndex, key); }

void showAttachmentCount(QLineEdit* attachments, std::int32_t key)
{
    attachments->setText(QString::number(attachmentCount(key)));
}

void keepPlacesWhenHidden(std::initializer_list<QWidget*> commands)
{
    for (QWidget* command : commands) {
        QSizePolicy policy = command->sizePolicy();
        // A widget keeps its layout space while hidden, so hiding or showing one command does not
        // move the others.
        policy.setRetainSizeWhenHidden(true);
        command->setSizePolicy(policy);
    }
}

}  // namespace cardcommands

/*
 * Builds the search command widgets shared by the search windows. Step buttons and counters are
 * made here at fixed widths, while the round buttons come from the caller's factory so each window
 * gives them its own size. The struct is filled field by field and returned, and connectTo then
 * wires it to a window.
 */
#include "foundation/search_commands.h"

#include "widgets/named.h"

namespace {

// Step buttons are 30 pixels wide, which fits the short captions such as "|<" and ">|".
QToolButton* stepButton(const char* name, const QString& text, const QString& hint)
{
    auto* b = named(new QToolButton, name, hint);
    b->setText(text);
    b->setFixedWidth(30);
    return b;
}

// A 60-pixel line edit for a count or a card number; named() gives it its object name and hint.
QLineEdit* counter(const char* name, const QString& hint)
{
    auto* e = named(new QLineEdit, name, hint);
    e->setFixedWidth(60);
    return e;
}

}  // namespace

SearchCommands SearchCommands::create(RoundButton round, const QString& showHint)
{
    SearchCommands c;
    c.Obnovit = round("Obnovit", QStringLiteral("Исходные"), QStringLiteral("Установить исходные условия поиска"));
    c.sBegin = stepButton("sBegin", QStringLiteral("|<"), QStringLiteral("С первой начать"));
    c.sNext = stepButton("sNext", QStringLiteral(">"), QStringLiteral("Следующая"));
    c.sPred = stepButton("sPred", QStringLiteral("<"), QStringLiteral("Предыдущая"));
    c.sEnd = stepButton("sEnd", QStringLiteral(">|"), QStringLiteral("С последней начать"));
    c.WsehSrazu = round("WsehSrazu", QStringLiteral("Найти"), QStringLiteral("сразу"));
    c.KRab = counter("KRab", QStringLiteral("найдено и передано в Рабочую картотеку"));
    c.RabZero = stepButton("RabZero", QStringLiteral("0"), QStringLiteral("Очистить Рабочую картотеку"));
    c.NPosNai = counter("NPosNai", QStringLiteral("Последняя найденная п/п"));
    c.nWihod = round("nWihod", QStringLiteral("Показать"), showHint);
    return c;
}

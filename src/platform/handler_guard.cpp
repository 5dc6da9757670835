/*
 * Turns the exception a guarded handler threw into the standard error box: it is rethrown to pick
 * the text by kind, then shown through the message service, or logged when there is none or
 * showing fails.
 */
#include "platform/handler_guard.h"

#include "core/storage/errors.h"
#include "platform/program_title.h"
#include "platform/services.h"

#include <QtGlobal>

#include <exception>

void showErrorBox(const QString& text, QWidget* owner) noexcept
{
    try {
        if (Messages* messages = services().messages) {
            messages->show(text, programTitle(), MsgIcon::Error, MsgButtons::Ok, owner);
            return;
        }
    } catch (...) {
        // The box itself failed; the log below is all that is left.
    }
    qCritical("%s", qUtf8Printable(text));
}

namespace handlerguard {

void reportCurrentException(QWidget* owner) noexcept
{
    try {
        // Rethrown only to sort it by kind; with no exception being handled, this would end the
        // program.
        throw;
    } catch (const AppError& e) {
        showErrorBox(e.message(), owner);
    } catch (const std::exception& e) {
        showErrorBox(QString::fromLocal8Bit(e.what()), owner);
    } catch (...) {
        showErrorBox(QStringLiteral("Непредвиденная ошибка"), owner);
    }
}

}  // namespace handlerguard

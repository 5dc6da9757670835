#pragma once
// Errors that end a handler: the guard around every handler turns them into the error box.

#include <QString>

#include <stdexcept>

class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// An input/output failure: names the file and the operation.
class IoError : public AppError {
public:
    IoError(const QString& file, const QString& operation, const QString& reason = {})
        : AppError(QStringLiteral("Ошибка ввода-вывода: %1 \"%2\"%3")
                       .arg(operation, file, reason.isEmpty() ? QString() : QStringLiteral(": ") + reason)),
          file_(file), operation_(operation) {}
    const QString& file() const { return file_; }
    const QString& operation() const { return operation_; }

private:
    QString file_;
    QString operation_;
};

// A text that should have been a number or a time.
class ConvertError : public AppError {
public:
    explicit ConvertError(const QString& text)
        : AppError(QStringLiteral("\"%1\" не является правильным значением").arg(text)) {}
};

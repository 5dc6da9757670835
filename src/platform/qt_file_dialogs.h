#pragma once
// File, folder and colour dialogs of Qt. Filters are in Qt's form: "Текст (*.txt);;Все (*)".
// Qt's dialogs leave the current folder alone, so nothing has to be set back afterwards.

#include "platform/services.h"

class QtFileDialogs : public FileDialogs {
public:
    QString openFile(const QString& caption, const QString& folder, const QString& filter,
                     QWidget* parent = nullptr) override;
    QString saveFile(const QString& caption, const QString& folder, const QString& filter,
                     QWidget* parent = nullptr) override;
    QString folder(const QString& caption, const QString& start, QWidget* parent = nullptr) override;
    QColor colour(const QColor& initial, QWidget* parent = nullptr) override;
};

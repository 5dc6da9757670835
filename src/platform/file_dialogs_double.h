#pragma once
// Test double of the file, folder and colour dialogs: records every call and answers from a script.

#include "platform/services.h"

#include <QList>

class FileDialogsDouble : public FileDialogs {
public:
    enum class Kind { OpenFile, SaveFile, Folder, Colour };
    struct Call {
        Kind kind;
        QString caption;
        QString folder;  // the start folder
        QString filter;
        QColor initial;
    };

    QString openFile(const QString& caption, const QString& folder, const QString& filter,
                     QWidget*) override
    {
        calls.append({Kind::OpenFile, caption, folder, filter, {}});
        return nextPath();
    }
    QString saveFile(const QString& caption, const QString& folder, const QString& filter,
                     QWidget*) override
    {
        calls.append({Kind::SaveFile, caption, folder, filter, {}});
        return nextPath();
    }
    QString folder(const QString& caption, const QString& start, QWidget*) override
    {
        calls.append({Kind::Folder, caption, start, {}, {}});
        return nextPath();
    }
    QColor colour(const QColor& initial, QWidget*) override
    {
        calls.append({Kind::Colour, {}, {}, {}, initial});
        return colours.isEmpty() ? QColor() : colours.takeFirst();
    }

    QList<Call> calls;
    QStringList paths;     // answers of the file and folder dialogs in order; when empty, cancelled
    QList<QColor> colours; // answers of the colour dialog in order; when empty, cancelled

private:
    QString nextPath() { return paths.isEmpty() ? QString() : paths.takeFirst(); }
};

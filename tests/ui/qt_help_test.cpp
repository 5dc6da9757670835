/*
 * Checks that QtHelp turns a topic into a page under a Help folder and opens it through the
 * launcher double, opening the index page when the topic is empty. A topic without a page opens
 * nothing and shows one message naming it. HelpFolder builds a temporary root holding two empty
 * pages and gives QtHelp a resolver that maps each name it asks for to a path under that root.
 */
#include "platform/qt_help.h"
#include "platform/service_doubles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct HelpFolder {
    QTemporaryDir root;
    HelpFolder()
    {
        QDir(root.path()).mkdir(QStringLiteral("Help"));
        for (const QString& page : {QStringLiteral("index"), QStringLiteral("Работа_в_сети")}) {
            QFile file(root.filePath(QStringLiteral("Help/%1.html").arg(page)));
            file.open(QIODevice::WriteOnly);
        }
    }
    // The resolver turns every backslash in the requested name into a slash before joining it to
    // the temporary root.
    QtHelp help{[this](const QString& name) { return root.filePath(QString(name).replace(u'\\', u'/')); }};
};

}  // namespace

TEST(QtHelp, OpensTheTopicPage)
{
    ServiceDoubles doubles;
    HelpFolder folder;

    EXPECT_TRUE(folder.help.showTopic(QStringLiteral("Работа_в_сети")));
    // An empty topic opens the index page, the second path expected below.
    EXPECT_TRUE(folder.help.showTopic(QString()));

    EXPECT_EQ(doubles.launcher.opened,
              QStringList({folder.root.filePath(QStringLiteral("Help/Работа_в_сети.html")),
                           folder.root.filePath(QStringLiteral("Help/index.html"))}));
    EXPECT_TRUE(doubles.messages.boxes.isEmpty());
}

TEST(QtHelp, MissingTopicIsReported)
{
    ServiceDoubles doubles;
    HelpFolder folder;

    // No page exists for this topic, so showTopic returns false, nothing is opened and a single
    // box names the topic.
    EXPECT_FALSE(folder.help.showTopic(QStringLiteral("Шаблоны_документов")));

    EXPECT_TRUE(doubles.launcher.opened.isEmpty());
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_TRUE(doubles.messages.boxes.front().text.contains(QStringLiteral("Шаблоны_документов")));
}

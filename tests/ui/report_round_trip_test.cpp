// What the registry writes for each report, merged into the installed template by the report
// printer: every key written has its place in the template, and no placeholder is left over.
#include "../core/report_fixtures.h"
#include "../core/temp_program_folder.h"
#include "core/text/cp1251.h"
#include "core/reports/report_cards.h"
#include "core/reports/report_data.h"
#include "core/reports/report_lists.h"
#include "core/settings/settings_nokor.h"
#include "core/shared/unitglo_state.h"
#include "reportf/report_data.h"
#include "reportf/rtf_merge.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using namespace reportfixtures;

namespace {

QByteArray installedTemplate(const QString& kind)
{
    QFile file(QFileInfo(QStringLiteral(__FILE__))
                   .dir()
                   .absoluteFilePath(QStringLiteral("../../install/report/%1Pic.rtf").arg(kind)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QSet<QString> placeholders(const QByteArray& rtf)
{
    QSet<QString> keys;
    // Only names of ASCII letters and digits match, so the markers <<#ROW>> and <<#END>> are never
    // counted as keys; Latin-1 decoding keeps one character per byte, and the set drops repeats.
    static const QRegularExpression placeholder(QStringLiteral("<<([A-Za-z0-9]+)>>"));
    for (const auto& m : placeholder.globalMatch(QString::fromLatin1(rtf)))
        keys.insert(m.captured(1));
    return keys;
}

}  // namespace

TEST(ReportRoundTrip, EveryWrittenKeyHasItsPlaceInTheInstalledTemplate)
{
    TempProgramFolder folder;
    UnitGlo::Wladelec = QStringLiteral("Администрация района");
    // Both working files get three cards each before any case runs, so the kinds that list records
    // have more than a header to write.
    UnitGlo::FRabAnket.recreate();
    UnitGlo::FRabIsh.recreate();
    for (int i = 0; i < 3; ++i) {
        UnitGlo::FRabAnket.append(incomingCard());
        UnitGlo::FRabIsh.append(outgoingCard());
    }

    // The kind names both the data file REPORT/<kind>Dat.txt and the installed template
    // <kind>Pic.rtf.
    const struct {
        const char* kind;
        std::function<void()> write;
    } cases[] = {
        {"Poln", [] { UnitGlo::PishiPolnKart(QStringLiteral("Poln"), incomingCard()); }},
        {"KUGiZ", [] { UnitGlo::PishiPolnKart(QStringLiteral("KUGiZ"), incomingCard()); }},
        {"KKUkr", [] { UnitGlo::PishiPolnKart(QStringLiteral("KKUkr"), incomingCard()); }},
        {"Kontr", [] { UnitGlo::PishiPolnKart(QStringLiteral("Kontr"), incomingCard()); }},
        {"IsPol", [] { UnitGlo::PishiIsPolKart(outgoingCard()); }},
        {"KartS", [] { UnitGlo::PishiKartS(); }},
        {"Kniga", [] { UnitGlo::PishiKniga(true); }},
        {"PakKK", [] { UnitGlo::PishiPakKK(); }},
        {"SidSk", [] { UnitGlo::PishiSidSk(QStringLiteral("Просроченные дела")); }},
        {"Albom", [] { UnitGlo::PishiAlbom(QStringLiteral("Карточки")); }},
        {"KniIs", [] { UnitGlo::PishiKniIs(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString kind = QString::fromLatin1(c.kind);
        c.write();
        const reportf::ReportData data =
            reportf::parseReportData(folder.bytes(QStringLiteral("REPORT/%1Dat.txt").arg(kind)));
        const QByteArray rtf = installedTemplate(kind);
        ASSERT_FALSE(rtf.isEmpty());

        const QSet<QString> inTemplate = placeholders(rtf);
        // A key written by several records counts once.
        QSet<QString> written(data.header.keyBegin(), data.header.keyEnd());
        for (const reportf::Fields& record : data.records)
            written.unite(QSet<QString>(record.keyBegin(), record.keyEnd()));
        // More than one key is required, so a kind that writes nothing, or a lone key, cannot pass
        // the containment check trivially.
        ASSERT_GT(written.size(), 1);
        // Only this direction is checked here: the template may hold placeholders no key fills,
        // and the merge below must still leave none of them.
        for (const QString& key : written)
            EXPECT_TRUE(inTemplate.contains(key)) << "no place for " << key.toStdString();

        const QByteArray report = reportf::mergeTemplate(rtf, data);
        EXPECT_FALSE(report.contains("<<")) << "a placeholder was left in the report";
    }
    // Clearing the shared state keeps later tests from seeing these cards and this owner name.
    UnitGlo::FRabAnket.close();
    UnitGlo::FRabIsh.close();
    UnitGlo::Wladelec.clear();
}

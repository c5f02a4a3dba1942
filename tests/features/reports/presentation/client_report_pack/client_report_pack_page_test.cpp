// The public report pack page as a client without an account sees it, against packs in the local
// backend: a pack with PDFs, an empty pack, an unknown token and a backend out of reach.
#include "backend/support/backend_fixture.h"
#include "core/backend/supabase_client.h"
#include "features/reports/presentation/client_report_pack/client_report_pack_page.h"
#include "support/platform/recording_url_launcher.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::reports {
namespace {
namespace CORVANE_UNIT_ID {

using testing::BackendEnvironment;
using testing::BackendFixture;
using testing::saveScreenshot;
using testing::waitFor;

// Set up before the tests start and held for the whole run, because issue times are shown in local
// time.
const testing::ZoneScope kLondon("Europe/London");

// Replaces the shared client with one that has the public key and no signed-in user, as a visitor
// from a link would have. Tests call it again to move the page to another address.
void connectAnonymously(const QString& url) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::setSupabase(std::make_unique<backend::SupabaseClient>(options));
}

// A missing label gives a visible marker instead of a null pointer, so the test fails with a
// readable difference and does not crash.
QString labelText(QWidget* page, const char* name) {
    auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// The cards reuse the same object names, so this collects the text of every match, one for each
// card.
QStringList labelTexts(QWidget* page, const char* name) {
    QStringList texts;
    for (QLabel* label : page->findChildren<QLabel*>(QString::fromLatin1(name))) {
        texts.append(label->text());
    }
    return texts;
}

// Writes packs straight into the local backend as their owner's data, then opens the page through
// an anonymous client. Links are caught by a recording launcher, so no browser starts.
class ClientReportPackPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = fixture.createUser(QStringLiteral("pack-page-owner"));
        workspace = fixture.createWorkspace(owner);
        project = fixture.createProject(workspace, QStringLiteral("Harbour Road"), Json{{"site_address", "12 Mill Lane, York"}});
        connectAnonymously(BackendEnvironment::get().url);
        launcher = std::make_shared<testing::RecordingUrlLauncher>();
        // The launcher is shared: the page's links reach it through the global setting, and the
        // test reads the opened addresses from its own pointer.
        setUrlLauncher(launcher);
    }
    void TearDown() override {
        // The launcher and the client are global, so both are cleared to keep them from leaking
        // into the next test.
        setUrlLauncher(nullptr);
        backend::setSupabase(nullptr);
    }

    // A pack written as the backend would hold it; returns its token.
    QString storePack(const std::optional<QString>& weekLabel, const QList<QPair<QString, QString>>& files) const {
        // The share token is not supplied; the database makes it and RETURNING hands it back. A
        // missing week label is bound as null.
        const Json pack = fixture.sql(QStringLiteral("INSERT INTO client_report_packs (project_id, workspace_id, title, week_label)"
                                                     " VALUES ($1::uuid, $2::uuid, 'Site visit', $3)"
                                                     " RETURNING id::text AS id, share_token, created_at::text AS at"),
                                      {project, workspace, weekLabel});
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and an empty token returned.
        if (pack.empty()) {
            ADD_FAILURE() << "the pack was not stored";
            return {};
        }
        const QString packId = json::textOr(pack[0]["id"]);
        const QString token = json::textOr(pack[0]["share_token"]);
        // The insert leaves created_at to the database, so it is set afterwards to a known moment.
        // 13:45 UTC in June is 14:45 in London, which is the time the page must show.
        fixture.sql(QStringLiteral("UPDATE client_report_packs SET created_at = '2026-06-01T13:45:00Z' WHERE id = $1::uuid RETURNING id"), {packId});
        for (const auto& [title, fileName] : files) {
            // The title doubles as the report key and as the name of the stored file. It goes into
            // the path unescaped, so a title with a blank or a # sign tests how the page builds
            // the address.
            fixture.sql(QStringLiteral("INSERT INTO client_report_pack_files (pack_id, report_key, title, file_name, storage_path)"
                                       " VALUES ($1::uuid, $2, $2, $3, $4) RETURNING id"),
                        {packId, title, fileName, project + QLatin1Char('/') + token + QStringLiteral("/") + title + QStringLiteral(".pdf")});
        }
        return token;
    }

    // The caller owns the page. At 1000 wide it leaves room to see that the content column keeps
    // to its own limit.
    std::unique_ptr<ClientReportPackPage> show(const QString& token) {
        auto page = std::make_unique<ClientReportPackPage>(token);
        page->resize(1000, 760);
        page->show();
        return page;
    }

    BackendFixture fixture;
    testing::TestUser owner;
    QString workspace;
    QString project;
    std::shared_ptr<testing::RecordingUrlLauncher> launcher;
};

TEST_F(ClientReportPackPageTest, aPackShowsItsHeadingAndOneCardAPdfWhoseDownloadOpensThePublicAddress) {
    // Long enough to need more than two lines on a card, which forces the name to be cut.
    const QString longName = QStringLiteral("Harbour Road - Site meeting notes - Week 7 - 01-06-2026 - with a very long name that "
                                            "runs on well past the width of one line on the card and further still past two.pdf");
    const QString token = storePack(QStringLiteral("Week 7"), {{QStringLiteral("Programme PDF"), QStringLiteral("Harbour Road - Programme.pdf")},
                                                               {QStringLiteral("Site notes #1"), longName}});
    auto page = show(token);
    // Looked at before the first wait, so the page must be in this state from the start and not
    // only once a reply is due.
    EXPECT_EQ(page->state(), ClientReportPackPage::State::Loading);
    EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("clientReportPackProgress")), nullptr);
    ASSERT_TRUE(waitFor([&] { return page->state() != ClientReportPackPage::State::Loading; }));
    // The failure text is added to the message, so a load that goes wrong tells its reason here.
    ASSERT_EQ(page->state(), ClientReportPackPage::State::Loaded) << labelText(page.get(), "clientReportPackFailure").toStdString();

    EXPECT_EQ(labelText(page.get(), "clientReportPackHeading"), QStringLiteral("Week 7 progress report pack"));
    EXPECT_EQ(labelText(page.get(), "clientReportPackProject"), QStringLiteral("Harbour Road"));
    EXPECT_EQ(labelText(page.get(), "clientReportPackAddress"), QStringLiteral("12 Mill Lane, York"));
    EXPECT_EQ(labelText(page.get(), "clientReportPackIssued"), QStringLiteral("Issued 01 June 2026, 14:45"));
    EXPECT_EQ(labelTexts(page.get(), "clientReportPackFileTitle"), (QStringList{QStringLiteral("Programme PDF"), QStringLiteral("Site notes #1")}));
    const QStringList names = labelTexts(page.get(), "clientReportPackFileName");
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0], QStringLiteral("Harbour Road - Programme.pdf"));
    // One line break means two lines, and the ellipsis shows that the rest was cut off.
    EXPECT_EQ(names[1].count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(names[1].endsWith(QStringLiteral("…"))) << names[1].toStdString();
    EXPECT_EQ(labelText(page.get(), "clientReportPackNote"),
              QStringLiteral("This secure link contains only the reports selected for this progress update."));
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("clientReportPackEmpty")), nullptr);
    // The page is 1000 wide, so the column must be held back and not simply fill it.
    EXPECT_LE(page->findChild<QWidget*>(QStringLiteral("clientReportPackColumn"))->width(), 760);
    saveScreenshot(page.get(), QStringLiteral("client-report-pack-loaded"));

    const QList<QPushButton*> downloads = page->findChildren<QPushButton*>(QStringLiteral("clientReportPackDownload"));
    ASSERT_EQ(downloads.size(), 2);
    // The second file is clicked because its title has blanks and a # sign. Left as it is, the #
    // would start a fragment and cut the address short, so it has to arrive as %23.
    QTest::mouseClick(downloads[1], Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !launcher->opened.isEmpty(); }));
    // FullyEncoded is needed for the comparison, since the default form of a QUrl shows %20 as a
    // plain blank.
    EXPECT_EQ(launcher->opened.first().toString(QUrl::FullyEncoded),
              BackendEnvironment::get().url + QStringLiteral("/storage/v1/object/public/client-report-packs/") + project +
                  QLatin1Char('/') + token + QStringLiteral("/Site%20notes%20%231.pdf"));
    // The file opens in the browser; the page itself stores nothing.
    const testing::HttpReply file = testing::BackendClient(QByteArray()).get(QStringLiteral("/rest/v1/client_report_packs"));
    EXPECT_NE(file.status, 200);
}

TEST_F(ClientReportPackPageTest, aPackWithoutWeekLabelOrFilesSaysSo) {
    // No week label takes the week out of the heading, and no files puts a notice where the cards
    // would be. Such a pack still counts as loaded, not as failed.
    auto page = show(storePack(std::nullopt, {}));
    ASSERT_TRUE(waitFor([&] { return page->state() == ClientReportPackPage::State::Loaded; }));
    EXPECT_EQ(labelText(page.get(), "clientReportPackHeading"), QStringLiteral("Progress report pack"));
    EXPECT_EQ(labelText(page.get(), "clientReportPackEmpty"), QStringLiteral("No PDF reports are attached to this pack."));
    EXPECT_TRUE(page->findChildren<QWidget*>(QStringLiteral("clientReportPackFileCard")).isEmpty());
    saveScreenshot(page.get(), QStringLiteral("client-report-pack-empty"));
}

TEST_F(ClientReportPackPageTest, anUnknownTokenIsUnavailableAndAFailedLoadCanBeTriedAgain) {
    // A token that matches no pack ends in the failed state with a message of its own, and is not
    // shown as an empty pack.
    auto unknown = show(QStringLiteral("no-such-token"));
    ASSERT_TRUE(waitFor([&] { return unknown->state() == ClientReportPackPage::State::Failed; }));
    EXPECT_EQ(labelText(unknown.get(), "clientReportPackUnavailableTitle"), QStringLiteral("Report pack unavailable"));
    EXPECT_EQ(labelText(unknown.get(), "clientReportPackFailure"), QStringLiteral("This report-pack link is unavailable or has expired."));
    saveScreenshot(unknown.get(), QStringLiteral("client-report-pack-unavailable"));

    // The pack is real and its token valid, so the failure that follows comes from the connection
    // alone. The fixture writes it by its own route, not through the client the page uses.
    const QString token = storePack(QStringLiteral("Week 9"), {{QStringLiteral("Photo log PDF"), QStringLiteral("Photos.pdf")}});
    // Nothing normally listens on port 1 of the local machine, so the connection is refused at
    // once and the test has no timeout to sit through.
    connectAnonymously(QStringLiteral("http://127.0.0.1:1"));
    auto page = show(token);
    ASSERT_TRUE(waitFor([&] { return page->state() == ClientReportPackPage::State::Failed; }));
    EXPECT_EQ(labelText(page.get(), "clientReportPackUnavailableTitle"), QStringLiteral("Report pack unavailable"));
    // The exact wording comes from the network layer, so only the one word is looked for, in
    // either case.
    EXPECT_TRUE(labelText(page.get(), "clientReportPackFailure").contains(QStringLiteral("refused"), Qt::CaseInsensitive))
        << labelText(page.get(), "clientReportPackFailure").toStdString();

    // The client is replaced while the page is open. Trying again succeeds only if the page asks
    // for the current client each time and does not hold on to the one it started with.
    connectAnonymously(BackendEnvironment::get().url);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("clientReportPackTryAgain")), Qt::LeftButton);
    // The click itself must bring back the loading state and its progress sign, before any reply
    // arrives, so the old failure does not stay on screen.
    EXPECT_EQ(page->state(), ClientReportPackPage::State::Loading);
    EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("clientReportPackProgress")), nullptr);
    ASSERT_TRUE(waitFor([&] { return page->state() == ClientReportPackPage::State::Loaded; }));
    EXPECT_EQ(labelText(page.get(), "clientReportPackHeading"), QStringLiteral("Week 9 progress report pack"));
}

} // namespace CORVANE_UNIT_ID
} // namespace

} // namespace corvane::reports

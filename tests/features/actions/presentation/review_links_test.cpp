/*
 * Checks the wording and addresses of review links, then the whole flow that sends them from the
 * page. The rule tests call plain functions with tables of cases. The page tests insert records,
 * open the page, press a link button and wait for the snack bar, then compare what the stubbed
 * share step received with the journals stored in the database. Clock, time zone, web origin and
 * share step are process-wide settings, so the fixture sets them for each test and puts them back
 * or clears them afterwards. The hook run during the share lets a test look at, or disturb, the
 * state between fetching the token and recording the issue.
 */
#include "project_actions_page_fixture.h"

#include "core/async/tasks.h"
#include "core/config/app_config.h"
#include "features/actions/data/review/review_links.h"
#include "features/actions/domain/client_review_links.h"
#include "features/actions/domain/snag_meta.h"
#include "features/actions/presentation/review_link_flows.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QBuffer>
#include <QImage>
#include <QUrlQuery>

// Review links sent from the site records page, with the records on the local backend and a
// share step that records what it was given.
namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::snackBarText;
using corvane::testing::waitFor;

const QString kOrigin = QStringLiteral("https://app.corvane.example");
// Holds characters that have a meaning of their own in a URL, together with a space and a
// non-ASCII letter, so a link that does not encode its token will not read back the same.
const QString kAwkwardToken = QStringLiteral("t+k&n=1/\u00e9 %#?");

// Returns a list and not a map, so comparisons also cover the order of the parameters and would
// show a repeated one.
QList<std::pair<QString, QString>> queryOf(const QString& link) {
    QList<std::pair<QString, QString>> items;
    for (const auto& [key, value] : QUrlQuery(QUrl(link)).queryItems(QUrl::FullyDecoded)) {
        items.append({key, value});
    }
    return items;
}

// A snag list's title is trimmed and takes the place of the section name, while a blank title
// falls back to "Snag List". The title may carry a date of its own: "Level 2 - 09.06.2026" sent on
// 1 March becomes "Level 2 - 09.06.2026 Sign-off - 01.03.2026".
TEST(ReviewLinkRules, labelsReadAsTheSectionAndDayGiveThem) {
    const QDate day(2026, 3, 1);
    struct Case {
        const char* section;
        std::optional<QString> title;
        const char* link;
        const char* scope;
    };
    const Case cases[] = {
        {"RFIs", std::nullopt, "RFI Schedule - 01.03.2026", "RFI"},
        {"Actions", std::nullopt, "Action Tracker - 01.03.2026", "Actions"},
        {"Snag List", QStringLiteral("  Level 2 - 09.06.2026 "), "Level 2 - 09.06.2026 Sign-off - 01.03.2026", "Level 2 - 09.06.2026"},
        {"Snag List", QStringLiteral(" "), "Snag List Sign-off - 01.03.2026", "Snag List"},
        {"All", std::nullopt, "Client Review - 01.03.2026", "action/RFI"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clientActionLinkLabel(QLatin1String(c.section), c.title, day), QLatin1String(c.link)) << c.section;
        EXPECT_EQ(clientReviewScopeLabel(QLatin1String(c.section), c.title), QLatin1String(c.scope)) << c.section;
    }
}

// The path, query and fragment of the given address are dropped: "/old/path?x=1#top" after the
// origin still yields a link starting "/?clientActionsReview=". A list key passed along with the
// RFIs section is left out of the link, so that query has three items and not four.
TEST(ReviewLinkRules, linksParseBackToTheirParametersWhateverTheyHold) {
    const QString token = QStringLiteral("a+b&c=d/é %#?");
    const QString key = QStringLiteral("level 2 & roof|2026-06-09");
    const QString client = clientReviewLink(kOrigin + QStringLiteral("/old/path?x=1#top"), QStringLiteral("p-1"), token,
                                            QStringLiteral("Snag List"), key);
    EXPECT_TRUE(client.startsWith(kOrigin + QStringLiteral("/?clientActionsReview="))) << client.toStdString();
    const QList<std::pair<QString, QString>> clientQuery{
        {"clientActionsReview", "p-1"}, {"token", token}, {"type", "snag"}, {"snagList", key}};
    EXPECT_EQ(queryOf(client), clientQuery);
    const QList<std::pair<QString, QString>> rfiQuery{{"clientActionsReview", "p-1"}, {"token", token}, {"type", "rfi"}};
    EXPECT_EQ(queryOf(clientReviewLink(kOrigin, QStringLiteral("p-1"), token, QStringLiteral("RFIs"), key)), rfiQuery);
    const QList<std::pair<QString, QString>> tradeQuery{
        {"tradeSnagList", "p-1"}, {"token", token}, {"type", "trade-snag"}, {"snagList", key}};
    EXPECT_EQ(queryOf(tradeSnagListLink(kOrigin, QStringLiteral("p-1"), token, key)), tradeQuery);
}

// The names are tried in the order manager, surveyor, company, and then the word "Contractor".
// Names are trimmed, and "TBC" or "to be confirmed" counts as no name whatever its case. With
// manager "TBC" and surveyor "Quinn Surveyor", the surveyor is the issuer.
TEST(ReviewLinkRules, theIssuingPartyIsTheFirstUsableName) {
    struct Case {
        std::optional<QString> manager;
        std::optional<QString> surveyor;
        std::optional<QString> createdBy;
        const char* company;
        const char* expected;
    };
    // The creator is a user id: it once named the issuer ("issued by d53e0fe5-...").
    const QString creator = QStringLiteral("d53e0fe5-dbec-4183-b226-025584e325a1");
    const Case cases[] = {
        {QStringLiteral(" Pat Manager "), QStringLiteral("Quinn"), creator, "Acme Build", "Pat Manager"},
        {QStringLiteral("TBC"), QStringLiteral("Quinn Surveyor"), creator, "Acme Build", "Quinn Surveyor"},
        {QStringLiteral("to be confirmed"), QStringLiteral("tbc"), creator, " Acme Build ", "Acme Build"},
        {QStringLiteral("to be confirmed"), QStringLiteral("tbc"), creator, "", "Contractor"},
        {QStringLiteral("TBC"), QStringLiteral("TBC"), std::nullopt, "", "Contractor"},
    };
    for (const Case& c : cases) {
        projects::Project project;
        project.projectManagerName = c.manager;
        project.quantitySurveyorName = c.surveyor;
        project.createdBy = c.createdBy;
        EXPECT_EQ(reviewLinkIssuingParty(project, QString::fromUtf8(c.company)), QLatin1String(c.expected));
    }
}

// What the page handed to the share step. The address is taken as the last line of the message, so
// text added after it would break the query checks.
struct SharedLink {
    QString subject;
    QString message;
    QString link() const { return message.section(QLatin1Char('\n'), -1); }
};

// The page fixture for link tests. Set the clock, project columns, token and records before
// opening the page, so that its first load already sees them.
class ReviewLinksTest : public ProjectActionsPageTest {
protected:
    void SetUp() override {
        ProjectActionsPageTest::SetUp();
        // Starts from a copy of the saved configuration, so settings other than the web origin
        // keep their values.
        AppConfig config = m_savedConfig;
        config.webOrigin = kOrigin;
        setAppConfig(config);
        // Counts token requests as they pass through the proxy, which shows whether the page asked
        // at all, whatever the outcome was.
        m_company.proxy.setObserver([this](const corvane::testing::FaultProxy::Exchange& exchange) {
            if (exchange.request.target.contains("ensure_project_action_review_token")) {
                ++m_tokenRequests;
            }
        });
        // Stands in for the real share step. The link is stored before the hook runs, so it is
        // kept even when the hook deletes the page, and the result tells the page whether to claim
        // that the text was copied.
        setReviewLinkShareForTesting([this](QWidget*, QString subject, QString message) -> QCoro::Task<ExternalReviewLinkShareResult> {
            m_shared.append({subject, message});
            if (m_onShare) {
                m_onShare();
            }
            co_return ExternalReviewLinkShareResult{m_clipboardWritten};
        });
    }
    // The share stub holds a pointer to this fixture and the global clock points at a member of
    // it, so both are cleared before the fixture is destroyed.
    void TearDown() override {
        setReviewLinkShareForTesting({});
        setAppConfig(m_savedConfig);
        Clock::setInstanceForTesting(nullptr);
        ProjectActionsPageTest::TearDown();
    }
    // The text has no offset and is read as local time, so the wanted zone must be in force before
    // this call. The fixture owns the clock, because the global setter is given a bare pointer.
    void setToday(const char* localTime) {
        m_clock = std::make_unique<corvane::testing::FakeClock>(DateTime::parse(QLatin1String(localTime)).value());
        Clock::setInstanceForTesting(m_clock.get());
    }
    // The project id is added to each short name, so records of different tests do not share an id
    // in the database.
    QString rid(const char* name) const { return QLatin1String(name) + u'-' + m_projectId; }
    void insert(const char* id, const char* title, const char* category, Json extra = Json::object()) {
        extra["id"] = rid(id).toStdString();
        insertRecord(QString::fromUtf8(title), QLatin1String(category), std::move(extra));
    }
    // A column name cannot be a bound parameter, so it is placed into the SQL text, while the id
    // is bound. The cast to text lets the same helper read statuses, times and JSON.
    QString column(const char* id, const char* name) const {
        return m_company.fixture.sqlValue(QStringLiteral("SELECT %1::text FROM project_action_items WHERE id = $1").arg(QLatin1String(name)),
                                          {rid(id)});
    }
    Json journal(const char* id) const { return Json::parse(column(id, "client_journal").toStdString()); }
    // The journal's entries of `status`, as JSON text.
    QStringList entries(const char* id, const char* status) const {
        // Entries are compared as dumped text, so an expectation fixes the order of the keys and
        // the form of the timestamp as well as the values.
        QStringList found;
        for (const Json& entry : journal(id)) {
            if (entry.value("status", std::string()) == status) {
                found << QString::fromStdString(entry.dump());
            }
        }
        return found;
    }
    // The token the backend holds for the link of `kind` over `records`, which it then hands out
    // for that list. Tokens are unique across projects: an earlier test's project gives this one up.
    void setReviewToken(const QString& token, const char* kind, const QStringList& records) {
        // Builds a PostgreSQL array literal: each id is quoted, then sorted and joined inside
        // braces, so the ids b and a become {"a","b"}. Sorting makes the stored list independent
        // of the order the caller used.
        QStringList ids;
        for (const QString& id : records) {
            ids << QLatin1Char('"') + id + QLatin1Char('"');
        }
        ids.sort();
        m_company.fixture.sql(QStringLiteral("DELETE FROM project_action_review_tokens WHERE token = $1 RETURNING project_id"), {token});
        m_company.fixture.sql(QStringLiteral("INSERT INTO project_action_review_tokens (project_id, token, link_kind, record_ids)"
                                             " VALUES ($1::uuid, $2, $3, $4::text[]) RETURNING project_id"),
                              {m_projectId, token, QLatin1String(kind), QLatin1Char('{') + ids.join(QLatin1Char(',')) + QLatin1Char('}')});
    }
    int tokenRequests() const { return m_tokenRequests; }
    // The assignments go into the SQL as they are, so the caller writes the quotes around text
    // values and can also pass NULL.
    void setProjectColumns(const QString& assignments) {
        m_company.fixture.sql(QStringLiteral("UPDATE projects SET %1 WHERE id = $1::uuid RETURNING id").arg(assignments), {m_projectId});
    }
    void openAndWait(const char* path) {
        open(QStringLiteral("/projects/%1/%2").arg(m_projectId, QLatin1String(path)));
        ASSERT_TRUE(waitFor([&] { return loaded(); }));
    }
    // The button is looked up again on each poll and must be enabled as well as present, since a
    // click on a disabled button does nothing.
    void clickWhenShown(const char* name) {
        QPushButton* target = nullptr;
        ASSERT_TRUE(waitFor([&] { return (target = button(name)) && target->isEnabled(); })) << name;
        QTest::mouseClick(target, Qt::LeftButton);
    }
    // A snag list's link first renders its plan pictures and saves each snag's journal: on a loaded
    // machine that alone can take more than ten seconds. Ends as soon as the text shows.
    bool snackSays(const QString& text) { return waitFor([&] { return snackBarText(&m_host) == text; }, 30000); }

    // Set during construction, so the zone holds before SetUp parses a time, and given back when
    // the fixture is destroyed.
    const corvane::testing::ZoneScope m_zone{"Europe/London"};
    // Read during construction, before SetUp changes the origin, so tear-down can restore the
    // earlier configuration.
    const AppConfig m_savedConfig = appConfig();
    std::unique_ptr<corvane::testing::FakeClock> m_clock;
    QList<SharedLink> m_shared;
    bool m_clipboardWritten = true;
    // Runs inside the share step, after the token has been fetched and before the issue is
    // recorded. Empty unless a test sets it.
    std::function<void()> m_onShare;
    int m_tokenRequests = 0;
};

TEST_F(ReviewLinksTest, anRfiLinkSendsTheOpenRfisOnlyAndRecordsTheIssueOnThem) {
    setToday("2026-03-01T10:00:00");
    // The manager's "TBC" is passed over, which is why the journal entry below names the surveyor
    // as responder.
    setProjectColumns(QStringLiteral("project_manager_name = 'TBC', quantity_surveyor_name = 'Quinn Surveyor'"));
    // The token is stored for exactly the one open RFI. If the page also sent the closed RFI or
    // the action, its set of records would differ from the one held here.
    setReviewToken(kAwkwardToken, "rfi-schedule", {rid("open")});
    insert("open", "Door schedule", "RFI");
    insert("closed", "Slab levels", "RFI", Json{{"status", "Closed"}});
    insert("action", "Order steel", "Action");
    openAndWait("actions");
    clickWhenShown("projectActionsRfiLink");
    ASSERT_TRUE(snackSays(QStringLiteral("RFI Schedule - 01.03.2026 is ready to send and has also been copied.")))
        << snackBarText(&m_host).toStdString();
    ASSERT_EQ(m_shared.size(), 1);
    EXPECT_EQ(m_shared[0].subject, QStringLiteral("Riverside Depot - RFI Schedule - 01.03.2026"));
    EXPECT_TRUE(m_shared[0].message.startsWith(QStringLiteral("RFI Schedule - 01.03.2026\n") + kOrigin + QStringLiteral("/?")));
    // The token must come back character for character, which shows that it was encoded when the
    // link was put together.
    const QList<std::pair<QString, QString>> query = queryOf(m_shared[0].link());
    ASSERT_EQ(query.size(), 3);
    EXPECT_EQ(query[0], std::make_pair(QStringLiteral("clientActionsReview"), m_projectId));
    EXPECT_EQ(query[1], std::make_pair(QStringLiteral("token"), kAwkwardToken));
    EXPECT_EQ(query[2], std::make_pair(QStringLiteral("type"), QStringLiteral("rfi")));
    // London is on UTC on 1 March, so 10:00 local time is stored as 10:00Z.
    EXPECT_EQ(entries("open", "Client link issued"),
              QStringList{QStringLiteral("{\"type\":\"contractor\",\"status\":\"Client link issued\",\"comment\":\"RFI Schedule - "
                                         "01.03.2026 issued to the client for RFI review.\",\"responder\":\"Quinn Surveyor\","
                                         "\"created_at\":\"2026-03-01T10:00:00.000Z\"}")});
    EXPECT_TRUE(entries("closed", "Client link issued").isEmpty());
    EXPECT_TRUE(entries("action", "Client link issued").isEmpty());
    // The busy flag must be down again at the end, or the page could not start another link.
    EXPECT_FALSE(m_page->busy());
}

TEST_F(ReviewLinksTest, farFromLondonTheLinkIsNamedByTheLocalDayAndItsIssueStoredInUtc) {
    // In Auckland (13 hours ahead in March) the morning of 2 March is still 1 March in UTC.
    const corvane::testing::ZoneScope auckland("Pacific/Auckland");
    // Must follow the change of zone, since the text is read as local time: 08:30 on 2 March less
    // 13 hours is 19:30 on 1 March in UTC.
    setToday("2026-03-02T08:30:00");
    setProjectColumns(QStringLiteral("quantity_surveyor_name = 'Quinn Surveyor'"));
    setReviewToken(kAwkwardToken, "rfi-schedule", {rid("open")});
    insert("open", "Door schedule", "RFI");
    openAndWait("actions");
    clickWhenShown("projectActionsRfiLink");
    ASSERT_TRUE(snackSays(QStringLiteral("RFI Schedule - 02.03.2026 is ready to send and has also been copied.")))
        << snackBarText(&m_host).toStdString();
    ASSERT_EQ(m_shared.size(), 1);
    EXPECT_EQ(m_shared[0].subject, QStringLiteral("Riverside Depot - RFI Schedule - 02.03.2026"));
    // One entry holds both days: the comment names the local 02.03.2026 while created_at is still
    // on 1 March.
    EXPECT_EQ(entries("open", "Client link issued"),
              QStringList{QStringLiteral("{\"type\":\"contractor\",\"status\":\"Client link issued\",\"comment\":\"RFI Schedule - "
                                         "02.03.2026 issued to the client for RFI review.\",\"responder\":\"Quinn Surveyor\","
                                         "\"created_at\":\"2026-03-01T19:30:00.000Z\"}")});
}

TEST_F(ReviewLinksTest, anActionTrackerHoldsOnlyActionsAndWordsItsMessageOnTheClipboard) {
    setToday("2026-03-01T10:00:00");
    setProjectColumns(QStringLiteral("project_manager_name = 'TBC', quantity_surveyor_name = 'tbc', created_by = NULL"));
    insert("first", "Order steel", "Action");
    insert("second", "Book crane", "Action");
    // The category is matched with its exact case, so "action" is not taken for "Action" and this
    // record gets no entry.
    insert("lower", "Sweep site", "action");
    insert("rfi", "Door schedule", "RFI");
    // With nothing copied, the snack bar must leave out the words about copying and name the kind
    // of review instead.
    m_clipboardWritten = false;
    openAndWait("actions");
    clickWhenShown("projectActionsActionLink");
    ASSERT_TRUE(snackSays(QStringLiteral("Action Tracker - 01.03.2026 is ready to send for Actions review.")))
        << snackBarText(&m_host).toStdString();
    ASSERT_EQ(m_shared.size(), 1);
    EXPECT_EQ(queryOf(m_shared[0].link()).value(2).second, QStringLiteral("action"));
    // No person named on the project: the link is issued by the company.
    const QString expected = QStringLiteral(
        "{\"type\":\"contractor\",\"status\":\"Client link issued\",\"comment\":\"Action Tracker - 01.03.2026 issued to the client "
        "for Actions review.\",\"responder\":\"Acme\",\"created_at\":\"2026-03-01T10:00:00.000Z\"}");
    // Both records carry the same text, so the label, issuer and time do not differ from one
    // record of a link to the next.
    EXPECT_EQ(entries("first", "Client link issued"), QStringList{expected});
    EXPECT_EQ(entries("second", "Client link issued"), QStringList{expected});
    EXPECT_TRUE(entries("lower", "Client link issued").isEmpty());
    EXPECT_TRUE(entries("rfi", "Client link issued").isEmpty());
}

// The closed RFI is filtered out before the backend is asked, so the list is empty and the flow
// ends with a message and no token request.
TEST_F(ReviewLinksTest, nothingOpenToSendSaysSoWithoutAskingForAToken) {
    insert("closed", "Slab levels", "RFI", Json{{"status", "Closed"}});
    openAndWait("actions");
    clickWhenShown("projectActionsRfiLink");
    ASSERT_TRUE(snackSays(QStringLiteral("There are no open RFIs to send to the client."))) << snackBarText(&m_host).toStdString();
    EXPECT_EQ(tokenRequests(), 0);
    EXPECT_TRUE(m_shared.isEmpty());
    EXPECT_FALSE(m_page->busy());
}

TEST_F(ReviewLinksTest, aBlankTokenFailsWithNothingSharedOrRecorded) {
    // Three spaces are a stored token but not a usable one: the page must treat blank text as a
    // failure and not build a link from it.
    setReviewToken(QStringLiteral("   "), "rfi-schedule", {rid("open")});
    insert("open", "Door schedule", "RFI");
    openAndWait("actions");
    clickWhenShown("projectActionsRfiLink");
    ASSERT_TRUE(snackSays(QStringLiteral("Client link failed: The client action review link could not be created. Please apply the "
                                         "action review Supabase update and try again.")))
        << snackBarText(&m_host).toStdString();
    EXPECT_TRUE(m_shared.isEmpty());
    // The journal is still the empty array the record began with, so nothing was written before
    // the token was checked.
    EXPECT_EQ(column("open", "client_journal"), QStringLiteral("[]"));
    EXPECT_FALSE(m_page->busy());
}

TEST_F(ReviewLinksTest, twoQuickPressesMakeOneLink) {
    insert("open", "Door schedule", "RFI");
    openAndWait("actions");
    QPushButton* rfi = button("projectActionsRfiLink");
    ASSERT_TRUE(rfi);
    QTest::mouseClick(rfi, Qt::LeftButton);
    // Checked without letting the event loop run, so the flag must be raised within the click
    // itself. Raised any later, a second press could slip in.
    EXPECT_TRUE(m_page->busy());
    // The flow is called directly, so the guard is tested in the method itself and not just
    // through the state of the button.
    fireAndForget(m_page->copyClientReviewLink(QStringLiteral("RFIs")));
    ASSERT_TRUE(waitFor([&] { return !m_page->busy(); }));
    // The condition is never true, so this just runs the event loop for 300 ms and gives a second
    // link time to show up before the counts are taken.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(m_shared.size(), 1);
    EXPECT_EQ(tokenRequests(), 1);
    EXPECT_EQ(entries("open", "Client link issued").size(), 1);
}

TEST_F(ReviewLinksTest, aPageClosedWhileTheTokenIsFetchedSharesAndRecordsNothing) {
    insert("open", "Door schedule", "RFI");
    openAndWait("actions");
    // The page is deleted while its own request is in progress, so the flow has to notice that the
    // page is gone when it goes on.
    m_company.proxy.setObserver([this](const corvane::testing::FaultProxy::Exchange& exchange) {
        if (exchange.request.target.contains("ensure_project_action_review_token")) {
            delete m_page;
        }
    });
    clickWhenShown("projectActionsRfiLink");
    ASSERT_TRUE(waitFor([&] { return !m_page; }));
    // Lets the event loop run for half a second, so that a share or a save made by the remaining
    // flow would be seen by the checks below.
    waitFor([] { return false; }, 500);
    EXPECT_TRUE(m_shared.isEmpty());
    EXPECT_EQ(column("open", "client_journal"), QStringLiteral("[]"));
}

TEST_F(ReviewLinksTest, aPageClosedAfterTheShareStillRecordsTheIssue) {
    insert("open", "Door schedule", "RFI");
    openAndWait("actions");
    // Here the page goes while the share step is still running. The link has already left, so its
    // issue must be recorded even without a page; the message is the part that is dropped.
    m_onShare = [this] { delete m_page; };
    clickWhenShown("projectActionsRfiLink");
    ASSERT_TRUE(waitFor([&] { return entries("open", "Client link issued").size() == 1; }));
    EXPECT_FALSE(snackBarText(&m_host).contains(QStringLiteral("is ready to send")));
}

TEST_F(ReviewLinksTest, aRefusedSaveWhileRecordingStopsWithTheFailureAndClearsTheBusyFlag) {
    insert("first", "Order steel", "Action", Json{{"raised_at", "2026-02-01T09:00:00Z"}});
    insert("second", "Book crane", "Action", Json{{"raised_at", "2026-02-02T09:00:00Z"}});
    openAndWait("actions");
    // The rule is set during the share, so the page loads and fetches its token normally and the
    // refusal hits the saves that record the issue. Reads pass, because the rule refuses PATCH
    // requests to the records table and nothing else.
    m_onShare = [this] {
        m_company.proxy.setRule([](const corvane::testing::FaultProxy::Request& request) {
            return request.method == "PATCH" && request.isTable("project_action_items") ? corvane::testing::FaultProxy::Fault::Refuse
                                                                                        : corvane::testing::FaultProxy::Fault::None;
        });
    };
    clickWhenShown("projectActionsActionLink");
    ASSERT_TRUE(waitFor([&] { return snackBarText(&m_host).startsWith(QStringLiteral("Client link failed: ")); }))
        << snackBarText(&m_host).toStdString();
    // A failed save must also lower the busy flag, not just a completed run.
    EXPECT_FALSE(m_page->busy());
    EXPECT_TRUE(entries("first", "Client link issued").isEmpty());
    EXPECT_TRUE(entries("second", "Client link issued").isEmpty());
}

// Adds one snag list, "Level 2" of 9 June 2026, with a plan drawing and three snags in different
// states: completed, signed off, and placed on the drawing.
class SnagReviewLinksTest : public ReviewLinksTest {
protected:
    // Encodes a real PNG as a data URL, so the plan can be decoded and drawn without fetching a
    // file.
    static QString drawingPng() {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
    }
    // Wraps the details in a one-element array, the form in which a journal is stored. Title and
    // date put a snag on the list, and the caller can pass further keys, such as its place on a
    // drawing.
    static Json listMeta(Json extra = Json::object()) {
        extra["type"] = "snag-meta";
        extra["list_title"] = "Level 2";
        extra["list_date"] = "2026-06-09";
        return Json::array({extra});
    }
    void SetUp() override {
        ReviewLinksTest::SetUp();
        // London is on summer time in June, so 09:30 here is 08:30 in UTC.
        setToday("2026-06-12T09:30:00");
        insertRecord(QStringLiteral("Level 2 plan"), QStringLiteral("Project drawing"),
                     Json{{"id", rid("plan").toStdString()},
                          {"reference", "DRG-001"},
                          {"status", "Closed"},
                          {"tags", Json::array({"project-drawing"})},
                          {"photo_urls", Json::array({drawingPng().toStdString()})}});
        insert("done", "Paint skirting", "Snag", Json{{"status", "Completed"}, {"client_journal", listMeta()}});
        insert("signed", "Ease door", "Snag", Json{{"status", "Closed"}, {"client_status", "Signed off"}, {"client_journal", listMeta()}});
        // The one snag that refers to the drawing, and so the one whose pictures have to be made
        // before the link goes out.
        insert("placed", "Fix socket", "Snag",
               Json{{"client_journal", listMeta(Json{{"drawing_id", rid("plan").toStdString()}, {"location_x", 0.5}, {"location_y", 0.5}})}});
        // Built from the same title and date as listMeta gives the snags; if the two differ, the
        // page opens a list without them.
        m_listKey = snagListKeyForTitleAndDate(QStringLiteral("Level 2"), QDate(2026, 6, 9));
    }
    void openList() {
        openAndWait("snag-list");
        m_page->openSnagList(m_listKey);
    }
    QString m_listKey;
};

TEST_F(SnagReviewLinksTest, aSignOffLinkSendsTheWholeListWithPlanPicturesEmbeddedFirst) {
    // Read before the page opens, to compare with the value seen during the share.
    const QString doneUpdatedAt = column("done", "updated_at");
    QString doneUpdatedAtWhenShared;
    Json placedMetaWhenShared;
    m_onShare = [&] {
        // Reads the database in the middle of the flow. After the share each issued snag is saved
        // anyway, so a check at the end could not tell which saves came earlier.
        doneUpdatedAtWhenShared = column("done", "updated_at");
        placedMetaWhenShared = journal("placed");
    };
    openList();
    clickWhenShown("snagListClientLink");
    const QString label = QStringLiteral("Level 2 - 09.06.2026 Sign-off - 12.06.2026");
    ASSERT_TRUE(snackSays(label + QStringLiteral(" is ready to send and has also been copied."))) << snackBarText(&m_host).toStdString();
    ASSERT_EQ(m_shared.size(), 1);
    EXPECT_EQ(m_shared[0].subject, QStringLiteral("Riverside Depot - ") + label);
    const QList<std::pair<QString, QString>> query = queryOf(m_shared[0].link());
    ASSERT_EQ(query.size(), 4);
    EXPECT_EQ(query[2].second, QStringLiteral("snag"));
    EXPECT_EQ(query[3], std::make_pair(QStringLiteral("snagList"), m_listKey));

    EXPECT_EQ(doneUpdatedAtWhenShared, doneUpdatedAt) << "a snag without a drawing is not saved before the share";
    // The first entry is read next, so an empty journal has to stop the test here.
    ASSERT_TRUE(placedMetaWhenShared.is_array() && !placedMetaWhenShared.empty());
    const Json& meta = placedMetaWhenShared.at(0);
    // The pictures must already be stored when the link is handed over, since a client may open it
    // straight away.
    EXPECT_TRUE(meta.contains("plan_image") && meta.contains("plan_full_image") && meta.contains("plan_marker_x")) << meta.dump(1).substr(0, 400);

    // Sending for sign-off reopens a completed snag, so "Completed" becomes "Open". The snag the
    // client has already signed off stays closed and gets no entry.
    EXPECT_EQ(column("done", "status"), QStringLiteral("Open"));
    EXPECT_EQ(column("signed", "status"), QStringLiteral("Closed"));
    EXPECT_TRUE(entries("signed", "Client link issued").isEmpty());
    const QStringList done = entries("done", "Client link issued");
    ASSERT_EQ(done.size(), 1);
    EXPECT_TRUE(done[0].contains(QStringLiteral("\"comment\":\"Sign-off link issued to the client for Level 2 - 09.06.2026.\"")));
    EXPECT_TRUE(done[0].contains(QStringLiteral("\"created_at\":\"2026-06-12T08:30:00.000Z\"")));
    EXPECT_EQ(entries("placed", "Client link issued").size(), 1);
}

TEST_F(SnagReviewLinksTest, aTradeLinkIsRecordedOnEverySnagWithStatusesKept) {
    openList();
    clickWhenShown("snagListTradeLink");
    ASSERT_TRUE(snackSays(QStringLiteral("Level 2 - 09.06.2026 trade link is ready to send and has also been copied.")))
        << snackBarText(&m_host).toStdString();
    ASSERT_EQ(m_shared.size(), 1);
    EXPECT_EQ(m_shared[0].subject, QStringLiteral("Riverside Depot - Level 2 - 09.06.2026 trade snagging"));
    EXPECT_TRUE(m_shared[0].message.startsWith(QStringLiteral("Level 2 - 09.06.2026 Trade Snagging\n") + kOrigin + QStringLiteral("/?tradeSnagList=")));
    const QList<std::pair<QString, QString>> query = queryOf(m_shared[0].link());
    ASSERT_EQ(query.size(), 4);
    EXPECT_EQ(query[2].second, QStringLiteral("trade-snag"));
    EXPECT_EQ(query[3].second, m_listKey);
    // Unlike the sign-off link, the trade link is recorded on the signed-off snag too.
    for (const char* id : {"done", "signed", "placed"}) {
        const QStringList found = entries(id, "Trade link issued");
        ASSERT_EQ(found.size(), 1) << id;
        EXPECT_TRUE(found[0].contains(QStringLiteral("\"comment\":\"Trade snag completion link issued for Level 2 - 09.06.2026.\""))) << id;
    }
    // Still "Completed": the reopening belongs to the sign-off link, and a trade link leaves
    // statuses as they were.
    EXPECT_EQ(column("done", "status"), QStringLiteral("Completed"));
    EXPECT_EQ(column("signed", "status"), QStringLiteral("Closed"));
}

TEST_F(ReviewLinksTest, aMemberOfAnotherWorkspaceIsRefusedTheProjectsTokens) {
    const corvane::testing::TestUser stranger = m_company.fixture.createUser(QStringLiteral("stranger"));
    // The stranger is a proper signed-in user with a workspace, so the refusal comes from not
    // belonging to this project's workspace.
    m_company.fixture.createWorkspace(stranger, QStringLiteral("Other"));
    std::unique_ptr<backend::SupabaseClient> client = m_company.clientThroughProxy();
    corvane::testing::callAs(*client, stranger.token);
    insert("open", "Door schedule", "RFI");
    const ReviewLinkScope scope{QStringLiteral("rfi-schedule"), {rid("open")}, std::nullopt};
    EXPECT_ANY_THROW(async::runToCompletion(getProjectActionReviewToken(*client, m_projectId, scope)));
    // The same project and scope succeed for the company's own client, which shows that the
    // refusal above is due to the caller and not to a malformed request.
    EXPECT_FALSE(async::runToCompletion(getProjectActionReviewToken(*m_company.client, m_projectId, scope)).value_or(QString()).isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions

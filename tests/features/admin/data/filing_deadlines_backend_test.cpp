// The operator's filing deadlines against the local backend: the rules that keep everyone but a
// platform admin out and nobody deletes, the column checks, and the repository's retried save,
// edit of a deadline gone, completion and list order. The table is platform-wide: these tests clear
// it first and hold its lock so no other test writes it meanwhile.
#include "features/admin/data/admin_filing_deadlines.h"

#include "core/backend/backend_error.h"
#include "core/backend/backend_test_client.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace corvane::admin {
namespace {

using testing::BackendFixture;
using testing::HttpReply;
using testing::TestUser;

// The caller picks the id before the row exists. The form without braces is the one used in the
// URL filters and compared with the ids read back.
QString freshDeadlineId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A body that is valid by default, so a case can spoil one thing. It leaves out is_complete, which
// the backend then fills in with false.
Json deadlineBody(const QString& id, const QString& title, const char* kind = "vat_return",
                  const char* due = "2026-04-07") {
    return Json{{"id", id.toStdString()}, {"kind", kind}, {"title", title.toStdString()}, {"due_on", due}};
}

class FilingDeadlinesBackend : public ::testing::Test {
protected:
    // The table is emptied first because the tests check exact counts. The admin must exist before
    // the client takes over its token, and the repository is built last, on that client.
    void SetUp() override {
        fixture.execute(QStringLiteral("DELETE FROM public.platform_filing_deadlines;"));
        admin = fixture.createUser(QStringLiteral("filing-admin"));
        fixture.makePlatformAdmin(admin);
        client = testing::makeClient();
        testing::callAs(*client, admin.token);
        repository = std::make_unique<AdminFilingDeadlineRepository>(*client);
    }

    // Counts through SQL instead of the REST interface, so a row that the access rules hide from a
    // user is still counted.
    int storedRows() const {
        return fixture.sqlValue(QStringLiteral("SELECT count(*) FROM public.platform_filing_deadlines"))
            .toInt();
    }
    // Posts past the repository, so the answer is the backend's own. The extra header asks for the
    // stored row in the reply, which the tests read as json()[0].
    HttpReply insertAs(const TestUser& who, const Json& body) const {
        return who.client().post(QStringLiteral("/rest/v1/platform_filing_deadlines"), body,
                                 {testing::kReturnRepresentation});
    }

    BackendFixture fixture;
    TestUser admin;
    // The repository is built on this client, so the client is declared first and destroyed after
    // it.
    std::unique_ptr<backend::SupabaseClient> client;
    std::unique_ptr<AdminFilingDeadlineRepository> repository;
};

// Some refusals show in the status and others just leave the table unchanged, so the test looks at
// both: statuses where an error is due, and the stored row at the end for the rest.
TEST_F(FilingDeadlinesBackend, onlyAPlatformAdminReadsAndWritesAndNobodyDeletes) {
    const QString id = freshDeadlineId();
    // The title goes in with two spaces on either side and is stored trimmed.
    const HttpReply made = insertAs(admin, deadlineBody(id, QStringLiteral("  VAT Q1  ")));
    ASSERT_EQ(made.status, 201) << made.body.toStdString();
    EXPECT_FALSE(made.json()[0]["is_complete"].get<bool>());
    EXPECT_EQ(json::textOr(made.json()[0]["title"]), QStringLiteral("VAT Q1"));

    const TestUser outsider = fixture.createUser(QStringLiteral("filing-outsider"));
    fixture.createWorkspace(outsider);
    const HttpReply read =
        outsider.client().get(QStringLiteral("/rest/v1/platform_filing_deadlines?select=id"));
    EXPECT_EQ(read.status, 200);
    // For a signed-in outsider the read succeeds with an empty list: the rows are hidden, the
    // request is not refused.
    EXPECT_EQ(read.json().size(), 0u) << read.body.toStdString();
    EXPECT_GE(insertAs(outsider, deadlineBody(freshDeadlineId(), QStringLiteral("Forged"))).status, 400);
    // The status is not looked at here, because an update that matches no visible row need not be
    // an error. The title read at the end shows whether it had any effect.
    outsider.client().patch(QStringLiteral("/rest/v1/platform_filing_deadlines?id=eq.") + id,
                            Json{{"title", "Changed"}});
    const HttpReply anonymous =
        testing::BackendClient::anon().get(QStringLiteral("/rest/v1/platform_filing_deadlines?select=id"));
    // Without a session, either a refusal or an empty list will do, so long as no row comes back.
    EXPECT_TRUE(anonymous.status >= 400 || anonymous.json().empty()) << anonymous.body.toStdString();

    // The admin is in this loop too: being allowed to write does not include deleting. The row
    // count below gives the result.
    for (const TestUser* who : std::initializer_list<const TestUser*>{&outsider, &admin}) {
        who->client().remove(QStringLiteral("/rest/v1/platform_filing_deadlines?id=eq.") + id);
    }
    // Even the service key gets an error status for a delete.
    const HttpReply serviceRemove = testing::BackendClient::service().remove(
        QStringLiteral("/rest/v1/platform_filing_deadlines?id=eq.") + id);
    EXPECT_GE(serviceRemove.status, 400) << serviceRemove.body.toStdString();
    EXPECT_EQ(storedRows(), 1);
    EXPECT_EQ(
        fixture.sqlValue(
            QStringLiteral("SELECT title FROM public.platform_filing_deadlines WHERE id = $1::uuid"), {id}),
        QStringLiteral("VAT Q1"));
}

// These bodies are posted by the admin, so a refusal comes from the column checks and not from
// missing rights.
TEST_F(FilingDeadlinesBackend, blankOrOverlongTitlesAndUnknownKindsAreRefused) {
    struct Case {
        const char* name;
        Json body;
    };
    const Case cases[] = {
        {"blank title", deadlineBody(freshDeadlineId(), QStringLiteral("   "))},
        {"121 characters", deadlineBody(freshDeadlineId(), QString(121, QLatin1Char('x')))},
        {"unknown kind", deadlineBody(freshDeadlineId(), QStringLiteral("Payroll"), "payroll")},
        {"no due date",
         Json{{"id", freshDeadlineId().toStdString()}, {"kind", "other"}, {"title", "Undated"}}},
        {"null complete flag",
         [] {
             Json body = deadlineBody(freshDeadlineId(), QStringLiteral("Flagless"));
             // A null flag is refused, whereas a flag left out is accepted and becomes false, as
             // the other bodies show.
             body["is_complete"] = nullptr;
             return body;
         }()},
    };
    for (const Case& bad : cases) {
        const HttpReply reply = insertAs(admin, bad.body);
        EXPECT_GE(reply.status, 400) << bad.name << ": " << reply.body.toStdString();
    }
    EXPECT_EQ(storedRows(), 0);
    // A title of 120 characters is the longest accepted, one less than the refused case above.
    const HttpReply longest =
        insertAs(admin, deadlineBody(freshDeadlineId(), QString(120, QLatin1Char('x'))));
    EXPECT_EQ(longest.status, 201) << longest.body.toStdString();
}

// The third argument marks the deadline as new. Saving a new one again under the same id replaces
// the first row instead of failing on the duplicate, so a retry after a lost answer is harmless.
TEST_F(FilingDeadlinesBackend, aNewDeadlineSavedAgainAfterALostAnswerLeavesOneRowWithTheSecondTitle) {
    const QString id = freshDeadlineId();
    testing::run(repository->save(QDate(2026, 5, 7), id, true, QStringLiteral("vat_return"),
                                  QStringLiteral(" VAT return ")));
    // The kind, title and date all differ from the first save, so the checks below can tell which
    // save the row came from.
    testing::run(repository->save(QDate(2026, 5, 8), id, true, QStringLiteral("vat_payment"),
                                  QStringLiteral("VAT payment Q2")));
    const QList<FilingDeadline> deadlines = testing::run(repository->load());
    ASSERT_EQ(deadlines.size(), 1);
    EXPECT_EQ(deadlines[0].id, id);
    EXPECT_EQ(deadlines[0].title, QStringLiteral("VAT payment Q2"));
    EXPECT_EQ(deadlines[0].kind, QStringLiteral("vat_payment"));
    EXPECT_EQ(deadlines[0].dueOn, QDate(2026, 5, 8));
    EXPECT_FALSE(deadlines[0].isComplete);

    // Completion is a separate call from save and works in both directions.
    testing::run(repository->setComplete(id, true));
    EXPECT_TRUE(testing::run(repository->load())[0].isComplete);
    testing::run(repository->setComplete(id, false));
    EXPECT_FALSE(testing::run(repository->load())[0].isComplete);
}

// With the new flag false, a save must find its row. An id that is not there is an error in both
// calls, and the final count shows that neither of them created the row instead.
TEST_F(FilingDeadlinesBackend, editingOrCompletingADeadlineThatIsGoneFails) {
    const QString gone = freshDeadlineId();
    EXPECT_THROW(testing::run(repository->save(QDate(2026, 5, 7), gone, false, QStringLiteral("other"),
                                               QStringLiteral("Gone"))),
                 backend::BackendError);
    EXPECT_THROW(testing::run(repository->setComplete(gone, true)), backend::BackendError);
    EXPECT_EQ(storedRows(), 0);
}

TEST_F(FilingDeadlinesBackend, openDeadlinesListFirstThenByDueDateThenById) {
    // Two fixed ids that differ in the last digit, so the order of a tie on the due date is known
    // beforehand.
    const QString low = QStringLiteral("00000000-0000-4000-8000-000000000001");
    const QString high = QStringLiteral("00000000-0000-4000-8000-000000000002");
    const QString later = freshDeadlineId();
    const QString done = freshDeadlineId();
    testing::run(repository->save(QDate(2026, 6, 1), later, true, QStringLiteral("annual_accounts"),
                                  QStringLiteral("Accounts")));
    // This one has the earliest date, 1 January, but is completed below, so it must come last.
    testing::run(repository->save(QDate(2026, 1, 1), done, true, QStringLiteral("other"),
                                  QStringLiteral("Done early")));
    testing::run(repository->setComplete(done, true));
    // The higher id is saved before the lower one, so the order of insertion cannot produce the
    // expected list.
    testing::run(repository->save(QDate(2026, 3, 1), high, true, QStringLiteral("vat_return"),
                                  QStringLiteral("VAT B")));
    testing::run(repository->save(QDate(2026, 3, 1), low, true, QStringLiteral("vat_return"),
                                  QStringLiteral("VAT A")));
    QStringList order;
    for (const FilingDeadline& deadline : testing::run(repository->load())) {
        order << deadline.id;
    }
    // The two deadlines of 1 March come first in id order, then the one of 1 June, then the
    // completed one.
    EXPECT_EQ(order, (QStringList{low, high, later, done}));
}

} // namespace
} // namespace corvane::admin

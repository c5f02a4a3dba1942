// The commercial statement's storage against the local backend: revision-checked saves, the
// device's copy, drafts, bulk loads, the live watch, and a device that is cut off.
#include "features/commercial/data/statement_device.h"

#include "features/commercial/data/commercial_statement_storage.h"
#include "features/commercial/data/commercial_statement_watch.h"

#include "support/fake_clock.h"
#include "support/wait_for.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::commercial;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Given when the document has no read-revision key at all and a row already exists. Compared
// whole, so a change of wording in the storage code has to be made here too.
const char* const kNoRevisionRefusal =
    "Open the latest Financial Statement before saving this draft. Its original server version is unavailable, so it "
    "has not been overwritten.";
// Ends at the open bracket on purpose: the backend's own error text follows it and then a closing
// bracket, so tests match the start, the end and the error code separately.
const char* const kChangedElsewherePrefix =
    "This Financial Statement was created or changed by someone else. Reload it before saving your changes. (";
// Given when the document names a revision but the row has since moved on to another one.
const char* const kChangedSinceOpened =
    "This Financial Statement has changed since it was opened. This may include an earlier save or a background "
    "update. Reload the latest version before saving again.";

// Carries no read-revision key, so saved as it stands it counts as a document without a known
// server version. The rate is text, which is why the tests compare it with "20" and not with a
// number.
Json statementWithVat(const char* vat) {
    return Json{{"vat_rate", vat}, {"variations", Json::array({Json{{"id", 1}, {"item", "1"}, {"add", "100"}}})}};
}
QString text(const Json& value) {
    return json::dump(value);
}
// Nothing becomes a JSON null, so a missing copy or document shows up as a failed comparison
// against the expected value.
Json parsed(const std::optional<QString>& text) {
    return text ? json::parse(*text) : Json();
}
// `document` as read at `revision` (null for a document never read from the backend).
QString readAt(Json document, const std::optional<QString>& revision) {
    document[kCommercialReadRevisionKey] = revision ? Json(revision->toStdString()) : Json();
    return text(document);
}
// Returns the revision the save produced. A refused save throws through here and fails the test,
// so expected refusals go through saveFailure instead.
std::optional<QString> save(const QString& projectId, const QString& document) {
    return awaitDone(saveCommercialStatementJson(projectId, document));
}
// Gives the conflict's text bare, any other standard exception's text behind a prefix, and an
// empty string when the save went through. An exact match with one of the refusals above therefore
// also proves that the exception was a conflict.
QString saveFailure(const QString& projectId, const QString& document) {
    try {
        awaitDone(saveCommercialStatementJson(projectId, document));
    } catch (const CommercialStatementConflict& conflict) {
        return QString::fromUtf8(conflict.what());
    } catch (const std::exception& other) {
        return QStringLiteral("not a conflict: ") + QString::fromUtf8(other.what());
    }
    return {};
}

TEST(CommercialStatementSaving, aDocumentNeverReadIsInsertedOnlyWhereNoRowExists) {
    StatementDevice device;
    const QString site = device.project();

    const std::optional<QString> revision = save(site, text(statementWithVat("20")));
    ASSERT_TRUE(revision);
    // The database compares the two as timestamps, so a different spelling of the same instant
    // still matches.
    EXPECT_TRUE(device.rowHasRevision(site, *revision));
    EXPECT_EQ(knownCommercialStatementRevision(site), revision);
    const Json stored = device.row(site)["doc"];
    EXPECT_EQ(stored["vat_rate"], "20");
    EXPECT_FALSE(stored.contains(kCommercialReadRevisionKey)) << "the revision never reaches the backend";
    const Json cached = parsed(readCachedCommercialStatementJson(site));
    EXPECT_EQ(cached["vat_rate"], "20");
    EXPECT_EQ(cached[kCommercialReadRevisionKey], revision->toStdString()) << "the copy is stamped with the new revision";

    // A second device-fresh document over the row: refused, and nothing anywhere changes.
    const Json rowBefore = device.row(site);
    // The rate differs from the stored 20, so an overwrite would show in the row or in the copy.
    // The whole row is compared below, its updated_at included, which also catches a write that
    // left the document alone.
    EXPECT_EQ(saveFailure(site, text(statementWithVat("5"))), QString::fromUtf8(kNoRevisionRefusal));
    EXPECT_EQ(device.row(site), rowBefore);
    EXPECT_EQ(parsed(readCachedCommercialStatementJson(site)), cached);
    EXPECT_EQ(knownCommercialStatementRevision(site), revision);
}

TEST(CommercialStatementSaving, aStaleOrMissingRevisionIsRefusedAndOneOfTwoSavesFromOneRevisionWins) {
    StatementDevice device;
    const QString site = device.project();
    const std::optional<QString> first = save(site, text(statementWithVat("20")));
    ASSERT_TRUE(first);

    // A document that says it was never on the backend, where a row exists: the backend's own
    // refusal of the second row is in the brackets.
    const QString nullRevision = saveFailure(site, readAt(statementWithVat("0"), std::nullopt));
    EXPECT_TRUE(nullRevision.startsWith(QString::fromUtf8(kChangedElsewherePrefix))) << nullRevision.toStdString();
    EXPECT_TRUE(nullRevision.endsWith(QLatin1Char(')')));
    // 23505 is PostgreSQL's code for a unique violation: the insert did reach the table and was
    // turned down by the row already there.
    EXPECT_TRUE(nullRevision.contains(QStringLiteral("23505"))) << nullRevision.toStdString();

    // Two editors opened the same revision: the first save wins, the second is refused.
    const std::optional<QString> second = save(site, readAt(statementWithVat("17.5"), first));
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(saveFailure(site, readAt(statementWithVat("15"), first)), QString::fromUtf8(kChangedSinceOpened));
    EXPECT_EQ(device.row(site)["doc"]["vat_rate"], "17.5");
    EXPECT_EQ(parsed(readCachedCommercialStatementJson(site))["vat_rate"], "17.5");
    EXPECT_EQ(knownCommercialStatementRevision(site), second) << "a refused save records nothing";

    // Saving on from the returned revision goes on working.
    EXPECT_TRUE(save(site, readAt(statementWithVat("12"), second)));
}

TEST(CommercialStatementSaving, textThatIsNoObjectIsADecodingErrorAndWritesNothing) {
    StatementDevice device;
    const QString site = device.project();
    const int before = device.proxy.requestCount();
    // The first two are valid JSON of the wrong kind, the third does not parse. All three must
    // fail as something other than a conflict, and before any request leaves the device, which the
    // unchanged request count shows.
    for (const QString& bad : {QStringLiteral("[1,2]"), QStringLiteral("\"text\""), QStringLiteral("{not json")}) {
        EXPECT_TRUE(saveFailure(site, bad).startsWith(QStringLiteral("not a conflict: "))) << bad.toStdString();
    }
    EXPECT_EQ(device.proxy.requestCount(), before);
    EXPECT_TRUE(device.row(site).is_null());
}

TEST(CommercialStatementLoading, loadsStampTheRowAndFallBackToTheDevicesCopy) {
    StatementDevice device;
    const QString site = device.project();
    const QString asText = device.project();
    const QString withoutDocument = device.project();
    const QString withoutRow = device.project();
    device.storeRow(site, statementWithVat("20"));
    device.storeRow(asText, json::fromText(text(statementWithVat("5")))); // a document kept as JSON text
    // Stored as a JSON null: the row exists but holds no document, unlike the project below that
    // has no row at all.
    device.storeRow(withoutDocument, Json());
    const QString oldCopy = readAt(statementWithVat("1"), QStringLiteral("2020-01-01T00:00:00+00:00"));
    awaitDone(writeAppSetting(commercialStatementCacheKey(withoutDocument), oldCopy));
    awaitDone(writeAppSetting(commercialStatementCacheKey(withoutRow), oldCopy));

    const Json latest = parsed(awaitDone(loadLatestCommercialStatementJson(site)));
    EXPECT_EQ(latest["vat_rate"], "20");
    ASSERT_TRUE(latest[kCommercialReadRevisionKey].is_string());
    EXPECT_TRUE(device.rowHasRevision(site, QString::fromStdString(latest[kCommercialReadRevisionKey].get<std::string>())));
    // The load also writes what it returned to the device, stamp included, so the copy equals the
    // result exactly.
    EXPECT_EQ(parsed(readCachedCommercialStatementJson(site)), latest);
    EXPECT_EQ(parsed(awaitDone(loadCommercialStatementJson(asText)))["vat_rate"], "5");

    // For a row without a document the latest load gives nothing, while the ordinary load falls
    // back to the copy. Where there is no row, the latest load gives the copy as well.
    EXPECT_FALSE(awaitDone(loadLatestCommercialStatementJson(withoutDocument)));
    EXPECT_EQ(awaitDone(loadCommercialStatementJson(withoutDocument)), oldCopy);
    EXPECT_EQ(readCachedCommercialStatementJson(withoutDocument), oldCopy) << "a row without a document keeps the copy";
    EXPECT_EQ(awaitDone(loadLatestCommercialStatementJson(withoutRow)), oldCopy);

    // Cut off: the copy or none, and the latest load fails.
    device.connect(false);
    EXPECT_EQ(awaitDone(loadCommercialStatementJson(site)), readCachedCommercialStatementJson(site));
    // The new project comes from the fixture and not through the cut-off client. It has no copy,
    // so the ordinary load returns nothing instead of failing.
    EXPECT_FALSE(awaitDone(loadCommercialStatementJson(device.project())));
    EXPECT_FALSE(failureOf(loadLatestCommercialStatementJson(site)).isEmpty());
    EXPECT_FALSE(awaitDone(getCommercialReviewToken(site)));
}

TEST(CommercialStatementLoading, theLatestLoadGivesUpAfterFifteenSecondsOfSilence) {
    StatementDevice device;
    const QString site = device.project();
    QTcpServer silent; // accepts and never answers, as a stalled network does
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket*> held;
    // Keeping the sockets leaves the connections open without an answer, and a filled list tells
    // the test that the request has arrived.
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { held.append(silent.nextPendingConnection()); });
    device.connectTo(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));

    FakeClock clock;
    std::optional<QString> failure;
    // The id and the result pointer are parameters, not captures, because a coroutine keeps its
    // parameters in its own frame. The outcome stays unset while the load runs, becomes empty text
    // on success and the error text on failure.
    auto run = [](QString projectId, std::optional<QString>* outcome) -> QCoro::Task<void> {
        try {
            co_await loadLatestCommercialStatementJson(projectId);
            *outcome = QString();
        } catch (const std::exception& error) {
            *outcome = QString::fromUtf8(error.what());
        }
    };
    QCoro::Task<void> pending = run(site, &failure);
    // The load has to be under way before the clock moves, or the advance would not count towards
    // its limit.
    ASSERT_TRUE(waitFor([&] { return !held.isEmpty(); }));
    clock.advance(std::chrono::milliseconds(14900));
    // The result is ignored because running out is what should happen here: the wait gives a
    // timeout that fires too early the chance to show itself.
    waitFor([&] { return failure.has_value(); }, 200);
    EXPECT_FALSE(failure) << "still waiting before the limit";
    // 14,900 ms and 100 ms make exactly the 15 s limit.
    clock.advance(std::chrono::milliseconds(100));
    ASSERT_TRUE(waitFor([&] { return failure.has_value(); }));
    EXPECT_TRUE(failure->contains(QStringLiteral("timed out after 15 s"))) << failure->toStdString();
    // Finishes the coroutine while the variable its pointer refers to still exists.
    awaitDone(std::move(pending));
}

TEST(CommercialStatementLoading, theBulkLoadAsksOnceForTheUsableIdsAndFillsInFromTheDevice) {
    StatementDevice device;
    const QString a = device.project();
    const QString b = device.project();
    const QString onlyCached = device.project();
    device.storeRow(a, statementWithVat("20"));
    device.storeRow(b, json::fromText(text(statementWithVat("5"))));
    const QString copy = readAt(statementWithVat("1"), std::nullopt);
    awaitDone(writeAppSetting(commercialStatementCacheKey(onlyCached), copy));

    int before = device.proxy.requestCount();
    // One id is blank and the other null; neither is usable, so the result is empty.
    EXPECT_TRUE(awaitDone(loadCommercialStatementsJson({QStringLiteral("  "), QString()})).isEmpty());
    EXPECT_EQ(device.proxy.requestCount(), before) << "no usable id, no query";

    QList<QByteArray> targets;
    device.proxy.setObserver([&](const FaultProxy::Exchange& exchange) { targets.append(exchange.request.target); });
    const QMap<QString, QString> loaded =
        awaitDone(loadCommercialStatementsJson({a, QStringLiteral("  "), a, b, onlyCached}));
    // Five ids were passed, yet one request went out. The id given twice appears once in it, and
    // the result has three entries: the two rows and the project known only from its copy.
    ASSERT_EQ(targets.size(), 1);
    EXPECT_EQ(targets[0].count(a.toUtf8()), 1) << targets[0].toStdString();
    EXPECT_EQ(targets[0].count(b.toUtf8()), 1);
    EXPECT_EQ(loaded.size(), 3);
    EXPECT_EQ(parsed(loaded[a])["vat_rate"], "20");
    EXPECT_EQ(parsed(loaded[b])["vat_rate"], "5");
    EXPECT_EQ(loaded[onlyCached], copy);
    // The bulk load refreshes the device's copies and the known revisions just as a single load
    // does.
    EXPECT_EQ(readCachedCommercialStatementJson(b), loaded[b]);
    EXPECT_TRUE(knownCommercialStatementRevision(a));

    // A row whose document is no object costs only its own project, which takes the device's
    // copy; the rows after it in the same answer still load from the backend.
    const QString broken = device.project();
    const QString afterBroken = device.project();
    device.storeRow(broken, Json(42));
    device.storeRow(afterBroken, statementWithVat("7"));
    // Both projects get a copy with rate 1, so the 7 expected for the second can only have come
    // from its row.
    awaitDone(writeAppSetting(commercialStatementCacheKey(broken), copy));
    awaitDone(writeAppSetting(commercialStatementCacheKey(afterBroken), copy));
    const QMap<QString, QString> mixed = awaitDone(loadCommercialStatementsJson({broken, afterBroken}));
    EXPECT_EQ(mixed[broken], copy);
    EXPECT_EQ(parsed(mixed[afterBroken])["vat_rate"], "7");
}

TEST(CommercialStatementDrafts, draftsAreKeptApartFromTheCopyAndTheRow) {
    StatementDevice device;
    const QString site = device.project();
    awaitDone(saveCommercialStatementDraft(site, QStringLiteral("{\"vat_rate\":\"9\"}")));
    EXPECT_EQ(readCommercialStatementDraft(site), QStringLiteral("{\"vat_rate\":\"9\"}"));
    // A draft must not turn up as the device's copy, which loads fall back to.
    EXPECT_FALSE(readCachedCommercialStatementJson(site));
    awaitDone(clearCommercialStatementDraft(site));
    EXPECT_FALSE(readCommercialStatementDraft(site));
    EXPECT_TRUE(device.row(site).is_null());
}

TEST(CommercialStatementWatching, theWatchFollowsTheRowUntilItIsDeletedAndStopsWhenDestroyed) {
    StatementDevice device;
    const QString site = device.project();
    // Comes before the watch starts, because connecting replaces the shared client.
    device.connectDirectly();
    std::vector<QString> seen;
    // The callback writes to the list above, which is declared first and so outlives the watch.
    auto watch = watchCommercialStatementJson(site, [&](const QString& text) { seen.push_back(text); });
    ASSERT_TRUE(waitFor([&] { return !seen.empty(); }));
    EXPECT_EQ(seen.back(), QString()) << "no row yet";

    const std::optional<QString> revision = save(site, text(statementWithVat("20")));
    // Waits on the latest report and not on a number of reports, so extra ones in between do no
    // harm.
    ASSERT_TRUE(waitFor([&] { return !seen.back().isEmpty(); }));
    EXPECT_EQ(parsed(seen.back())[kCommercialReadRevisionKey], revision->toStdString());
    EXPECT_EQ(parsed(seen.back())["vat_rate"], "20");

    const HttpReply removal =
        BackendClient::service().remove(QStringLiteral("/rest/v1/commercial_statements?project_id=eq.") + site);
    EXPECT_LT(removal.status, 300) << removal.body.toStdString();
    // A deleted row is reported like one that never existed, as empty text.
    ASSERT_TRUE(waitFor([&] { return seen.back().isEmpty(); }));

    watch.reset();
    // Counted after the watch is gone, so the row stored next would show as one more report if the
    // watch were still alive.
    const size_t count = seen.size();
    device.storeRow(site, statementWithVat("5"));
    // The condition is never met, so this waits the full time and lets a late report arrive before
    // the count is checked.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(seen.size(), count);
}

TEST(CommercialReviewResult, onlyABooleanFalseIsARefusal) {
    struct Case {
        const char* name;
        const char* result;
        // No value means the review was not refused.
        std::optional<QString> refusal;
    };
    // The text "false" is not the boolean, so it passes as no refusal, as do a missing ok and a
    // null result. A refusal without a message gets the standard sentence.
    const Case cases[] = {
        {"false with a message", R"({"ok":false,"message":"Link closed."})", QStringLiteral("Link closed.")},
        {"false without a message", R"({"ok":false})", QStringLiteral("The review could not be submitted.")},
        {"true", R"({"ok":true})", std::nullopt},
        {"without ok", R"({"message":"ignored"})", std::nullopt},
        {"ok as text", R"({"ok":"false"})", std::nullopt},
        {"no object", R"(null)", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commercialReviewRefusal(Json::parse(c.result)), c.refusal) << c.name;
    }
}

// A padded id and one that is no uuid among good ones: before, the backend refused the whole
// query and every project showed its device copy.
TEST(CommercialStatementLoading, aPaddedOrMalformedIdLeavesTheOthersReadFromTheBackend) {
    StatementDevice device;
    const QString a = device.project();
    const QString b = device.project();
    const QString behindPadding = device.project();
    const QString padded = QStringLiteral(" %1  ").arg(behindPadding);
    const QString malformed = QStringLiteral("not-a-project");
    device.storeRow(a, statementWithVat("20"));
    device.storeRow(b, statementWithVat("5"));
    device.storeRow(behindPadding, statementWithVat("0"));
    const QString stale = readAt(statementWithVat("1"), std::nullopt);
    // The padded project gets no copy, so its 0 can only come from the backend. The other rows
    // differ from the copy's rate of 1, which tells a backend read from a fallback.
    for (const QString& id : {a, b, malformed}) {
        awaitDone(writeAppSetting(commercialStatementCacheKey(id), stale));
    }

    const QMap<QString, QString> loaded = awaitDone(loadCommercialStatementsJson({a, padded, b, malformed}));
    EXPECT_EQ(parsed(loaded.value(a))["vat_rate"], "20");
    EXPECT_EQ(parsed(loaded.value(b))["vat_rate"], "5");
    EXPECT_EQ(parsed(loaded.value(padded))["vat_rate"], "0") << "asked for trimmed, given back under the id as given";
    EXPECT_EQ(loaded.value(malformed), stale) << "never asked for, so its copy stands";
}

} // namespace CORVANE_UNIT_ID
} // namespace

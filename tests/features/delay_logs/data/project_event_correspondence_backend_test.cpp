// The correspondence store against the local backend's file storage.
#include "features/delay_logs/data/delay_logs_company.h"
#include "features/delay_logs/data/project_event_correspondence_repository.h"

#include "core/backend/backend_error.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::delay_logs;

namespace {
namespace CORVANE_UNIT_ID {

const QByteArray kLetterBytes = QByteArrayLiteral("%PDF-1.4\n% a letter\n%%EOF\n");

// Matches on the path prefix alone, so uploads, downloads and removals all count, whatever their
// method.
int storageRequests(const QList<FaultProxy::Request>& requests) {
    return int(std::count_if(requests.begin(), requests.end(),
                             [](const FaultProxy::Request& request) { return request.target.startsWith("/storage/"); }));
}

// Each run of other characters becomes one hyphen: in "Letter to CA (final).pdf" the blank and
// bracket before "final" give one, and the bracket after it gives another. Hyphens at the start
// are dropped, but one before the extension stays. A name with nothing usable left becomes
// contract-correspondence.pdf.
TEST(CorrespondenceFileNames, areMadeSafeKeepingCaseAndExtension) {
    const struct {
        const char* picked;
        const char* safe;
    } cases[] = {
        {"Letter to CA (final).pdf", "Letter-to-CA-final-.pdf"},
        {"  Notice_01 .PDF ", "Notice_01-.PDF"},
        {"(((  )))", "contract-correspondence.pdf"},
        {"", "contract-correspondence.pdf"},
        {"--EOT--claim--.pdf", "EOT-claim-.pdf"},
        {"Réponse à l'architecte.pdf", "R-ponse-l-architecte.pdf"},
    };
    for (const auto& testCase : cases) {
        // The names are decoded as UTF-8 because one case holds accented letters, each of which
        // must count as one character and not as two bytes.
        EXPECT_EQ(ProjectEventCorrespondenceRepository::safeFileName(QString::fromUtf8(testCase.picked)), QString::fromUtf8(testCase.safe))
            << testCase.picked;
    }
}

TEST(CorrespondenceStore, uploadsUnderTheProjectAndSegmentAndGivesTheSameBytesBack) {
    DelayLogsCompany company;
    const ProjectEventCorrespondenceRepository store;
    const QString path = run(store.uploadPdf(kLetterBytes, QStringLiteral("delay-7"), QStringLiteral("Letter to CA (final).pdf"), company.project));
    const QRegularExpression form(QStringLiteral("^%1/delay-7/(\\d{16})-Letter-to-CA-final-\\.pdf$").arg(company.project));
    const QRegularExpressionMatch match = form.match(path);
    ASSERT_TRUE(match.hasMatch()) << path.toStdString();
    const qint64 stamp = match.captured(1).toLongLong();
    // The stamp is in microseconds, so the clock's milliseconds are multiplied by 1000. The
    // allowed gap of 60 * 1000 * 1000 is one minute in that unit.
    EXPECT_LE(std::abs(stamp - QDateTime::currentMSecsSinceEpoch() * 1000), qint64(60) * 1000 * 1000);
    EXPECT_EQ(run(store.downloadPdf(path)), kLetterBytes);
    // The type is read from the storage table itself, so this checks what was recorded at upload
    // and not what a download reports.
    EXPECT_EQ(company.fixture.sqlValue(QStringLiteral("SELECT metadata->>'mimetype' FROM storage.objects WHERE bucket_id = $1 AND name = $2"),
                                       {QString::fromLatin1(kCorrespondenceBucket), path}),
              QStringLiteral("application/pdf"));

    // The same bytes, name and segment are uploaded twice in a row. Only the stamp can tell the
    // two paths apart, so neither upload may replace the other.
    const QString second = run(store.uploadPdf(kLetterBytes, QString::fromLatin1(kCompletionEvidenceSegment),
                                               QStringLiteral("Letter to CA (final).pdf"), company.project));
    const QString third = run(store.uploadPdf(kLetterBytes, QString::fromLatin1(kCompletionEvidenceSegment),
                                              QStringLiteral("Letter to CA (final).pdf"), company.project));
    EXPECT_NE(second, third);
    EXPECT_TRUE(second.startsWith(company.project + QStringLiteral("/completion-evidence/")));

    // The blank entry must be passed over without stopping the removal of the paths on either side
    // of it. The third file is not listed and has to survive.
    run(store.deleteFiles({path, QStringLiteral("  "), second}));
    EXPECT_THROW(run(store.downloadPdf(path)), backend::BackendError);
    EXPECT_THROW(run(store.downloadPdf(second)), backend::BackendError);
    EXPECT_EQ(run(store.downloadPdf(third)), kLetterBytes);
}

TEST(CorrespondenceStore, blankPathsAloneMakeNoRequest) {
    DelayLogsCompany company;
    QList<FaultProxy::Request> requests;
    company.proxy.setObserver([&requests](const FaultProxy::Exchange& exchange) { requests.append(exchange.request); });
    run(ProjectEventCorrespondenceRepository().deleteFiles({QString(), QStringLiteral("   "), QStringLiteral("\t")}));
    run(ProjectEventCorrespondenceRepository().deleteFiles({}));
    EXPECT_EQ(storageRequests(requests), 0);
}

TEST(CorrespondenceStore, aMemberOfAnotherWorkspaceCanNeitherReadNorRemoveTheFile) {
    DelayLogsCompany company;
    const ProjectEventCorrespondenceRepository store;
    const QString path = run(store.uploadPdf(kLetterBytes, QStringLiteral("delay-9"), QStringLiteral("Claim.pdf"), company.project));

    const TestUser stranger = company.stranger();
    // This replaces the process-wide client. The store was made earlier and was given no client,
    // so the checks below count on it using the current one at each call.
    DelayLogsCompany::useToken(stranger.token, company.proxy);
    EXPECT_THROW(run(store.downloadPdf(path)), backend::BackendError);
    EXPECT_THROW(run(store.uploadPdf(kLetterBytes, QStringLiteral("delay-9"), QStringLiteral("Claim.pdf"), company.project)),
                 backend::BackendError);
    try {
        run(store.deleteFiles({path}));
    } catch (const backend::BackendError&) {
        // refused outright, or answered with nothing removed: either way the file stays
    }

    // The file is read again as its owner, because a failed read by the stranger would not show
    // whether the file is still there. Equal bytes also show that the refused upload changed
    // nothing.
    DelayLogsCompany::useToken(company.owner.token, company.proxy);
    EXPECT_EQ(run(store.downloadPdf(path)), kLetterBytes);
}

} // namespace CORVANE_UNIT_ID
} // namespace

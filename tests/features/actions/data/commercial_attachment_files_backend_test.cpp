// Evidence files of statement lines and site records against the local backend's storage, and
// the address a client reviewer opens them through.
#include "features/commercial/data/statement_device.h"

#include "features/actions/data/commercial_breakdown_attachment_repository.h"

#include "core/backend/backend_error.h"
#include "support/fake_clock.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::commercial;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The two contents are uploaded with different types, so the stored type of a path tells which of
// them it holds.
const QByteArray kPdfBytes = QByteArrayLiteral("%PDF-1.4\n% a breakdown\n%%EOF\n");
const QByteArray kPhotoBytes = QByteArrayLiteral("\xFF\xD8\xFF\xE0 a photo");

struct Fetched {
    // Stays 0 when no HTTP answer arrived, because the missing attribute converts to 0.
    int status = 0;
    QByteArray body;
    QByteArray contentType;
};

// A plain GET with no key or session, as a browser opens an address.
Fetched fetch(const QString& address) {
    QNetworkAccessManager manager;
    // StrictMode does not repair bad encoding, so a wrongly built address fails here as it should
    // in a test.
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(address, QUrl::StrictMode)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The request only advances while an event loop runs; this blocks until the reply has
    // finished, with or without an error.
    loop.exec();
    Fetched fetched{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                    reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()};
    reply->deleteLater();
    return fetched;
}

int storageRequests(const QList<FaultProxy::Request>& requests) {
    // Counts by path prefix, so other backend traffic through the same proxy does not disturb the
    // number.
    return int(std::count_if(requests.begin(), requests.end(),
                             [](const FaultProxy::Request& request) { return request.target.startsWith("/storage/"); }));
}

QString storedContentType(const StatementDevice& device, const QString& path) {
    // Reads the storage table by SQL and not through the repository under test. The deletion test
    // takes an empty result to mean that the file is gone.
    return device.fixture.sqlValue(
        QStringLiteral("SELECT metadata->>'mimetype' FROM storage.objects WHERE bucket_id = $1 AND name = $2"),
        {QString::fromLatin1(kCommercialAttachmentBucket), path});
}

Json attachment(const QString& path) {
    // The file name is the same for each attachment, so only storage_path tells two of them apart.
    return Json{{"file_name", "Quote.pdf"}, {"storage_path", path.toStdString()}, {"content_type", "application/pdf"},
                {"uploaded_at", "2026-03-01T09:00:00Z"}};
}

TEST(CommercialAttachmentNames, areMadeSafeAndTypedByExtension) {
    const struct {
        const char* picked;
        const char* safe;
        // The two columns differ on purpose: evidence knows mail and office formats, while
        // breakdown documents know webp. An extension that a list does not know, or none, gives
        // image/jpeg.
        const char* evidenceType;
        const char* breakdownType;
    } cases[] = {
        {"Site Instruction (final) #2.PDF", "Site-Instruction-final-2.PDF", "application/pdf", "application/pdf"},
        {"photo.JPG", "photo.JPG", "image/jpeg", "image/jpeg"},
        {"scan.jpeg", "scan.jpeg", "image/jpeg", "image/jpeg"},
        {"plan.png", "plan.png", "image/png", "image/png"},
        {"site.WEBP", "site.WEBP", "image/jpeg", "image/webp"},
        {"approval.eml", "approval.eml", "message/rfc822", "image/jpeg"},
        {"approval.msg", "approval.msg", "application/vnd.ms-outlook", "image/jpeg"},
        {"letter.doc", "letter.doc", "application/msword", "image/jpeg"},
        {"letter.DOCX", "letter.DOCX", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", "image/jpeg"},
        {"rates.xls", "rates.xls", "application/vnd.ms-excel", "image/jpeg"},
        {"rates.xlsx", "rates.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "image/jpeg"},
        {"(((  )))", "breakdown-evidence.pdf", "image/jpeg", "image/jpeg"},
        {"", "breakdown-evidence.pdf", "image/jpeg", "image/jpeg"},
        {"--a--b--", "a-b", "image/jpeg", "image/jpeg"},
    };
    for (const auto& testCase : cases) {
        const QString picked = QString::fromUtf8(testCase.picked);
        // A run of other characters becomes one dash and dashes at the ends go, so ") #" turns
        // into "-" and "--a--b--" into "a-b". Letter case stays. When nothing is left, as with
        // "(((  )))", the fallback name is used.
        EXPECT_EQ(safeCommercialAttachmentName(picked), QString::fromUtf8(testCase.safe)) << testCase.picked;
        // The type comes from the picked name and not from the safe one: an empty name is stored
        // as breakdown-evidence.pdf but typed image/jpeg.
        EXPECT_EQ(commercialEvidenceContentType(picked), QString::fromUtf8(testCase.evidenceType)) << testCase.picked;
        EXPECT_EQ(breakdownDocumentContentType(picked), QString::fromUtf8(testCase.breakdownType)) << testCase.picked;
    }
    // The slash in a record id becomes a dash too, so an id cannot add a folder level or climb out
    // of one. In "../x_y-z" the run "../" gives a single dash, which follows the one in the
    // "action-" prefix.
    EXPECT_EQ(recordEvidenceFolder(QStringLiteral("rfi 12/a")), QStringLiteral("action-rfi-12-a"));
    EXPECT_EQ(recordEvidenceFolder(QStringLiteral("../x_y-z")), QStringLiteral("action--x_y-z"));
}

TEST(CommercialAttachmentFiles, uploadUnderTheLineOrRecordWithTheirTypesAndNeverOverwrite) {
    StatementDevice device;
    const QString site = device.project();
    const CommercialBreakdownAttachmentRepository files;

    const QString first = awaitDone(files.upload(kPdfBytes, QStringLiteral("application/pdf"),
                                                 QStringLiteral("Site Instruction (final) #2.PDF"), 20, site));
    // A path is the project, the line number, then the time in microseconds and the safe name.
    // Microseconds since 1970 have 16 digits at present: 1772355600 seconds is 1772355600000000.
    const QRegularExpression lineForm(QStringLiteral("^%1/20/(\\d{16})-Site-Instruction-final-2\\.PDF$").arg(site));
    const QRegularExpressionMatch match = lineForm.match(first);
    ASSERT_TRUE(match.hasMatch()) << first.toStdString();
    // The system clock gives milliseconds, hence the factor 1000. The stamp may be up to one
    // minute away, which is 60,000,000 microseconds.
    EXPECT_LE(std::abs(match.captured(1).toLongLong() - QDateTime::currentMSecsSinceEpoch() * 1000), qint64(60) * 1000 * 1000);
    EXPECT_EQ(storedContentType(device, first), QStringLiteral("application/pdf"));

    // Project, line, name and bytes are the same as before, so only the time in the path can make
    // the two differ.
    const QString second = awaitDone(files.upload(kPdfBytes, QStringLiteral("application/pdf"),
                                                  QStringLiteral("Site Instruction (final) #2.PDF"), 20, site));
    EXPECT_NE(first, second);

    // Evidence of a record goes into a folder made from the record's id, where a line's file has
    // the line number.
    const QString record = awaitDone(files.uploadRecordEvidence(kPhotoBytes, QStringLiteral("image/jpeg"),
                                                                QStringLiteral("photo.JPG"), site, QStringLiteral("rfi 12/a")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1/action-rfi-12-a/\\d{16}-photo\\.JPG$").arg(site)).match(record).hasMatch())
        << record.toStdString();
    EXPECT_EQ(storedContentType(device, record), QStringLiteral("image/jpeg"));

    // The same microsecond gives the same path: the stored file must stay as it was.
    FakeClock clock;
    const QString fixed = awaitDone(files.upload(kPdfBytes, QStringLiteral("application/pdf"), QStringLiteral("a.pdf"), 21, site));
    // Other bytes and another type are sent to the taken path. The upload has to fail, and had it
    // replaced the file, the stored type below would read image/jpeg.
    EXPECT_FALSE(failureOf(files.upload(kPhotoBytes, QStringLiteral("image/jpeg"), QStringLiteral("a.pdf"), 21, site)).isEmpty());
    EXPECT_EQ(storedContentType(device, fixed), QStringLiteral("application/pdf"));
}

TEST(CommercialAttachmentFiles, deleteFilesSendsOneRequestForTheNonBlankPathsAndNoneForBlanks) {
    StatementDevice device;
    const QString site = device.project();
    const CommercialBreakdownAttachmentRepository files;
    const QString kept = awaitDone(files.upload(kPdfBytes, QStringLiteral("application/pdf"), QStringLiteral("kept.pdf"), 20, site));
    const QString gone = awaitDone(files.upload(kPdfBytes, QStringLiteral("application/pdf"), QStringLiteral("gone.pdf"), 20, site));
    const QString alsoGone = awaitDone(files.upload(kPdfBytes, QStringLiteral("application/pdf"), QStringLiteral("also.pdf"), 21, site));

    QList<FaultProxy::Request> requests;
    // Set only after the three uploads, so that their own storage requests are not counted.
    device.proxy.setObserver([&requests](const FaultProxy::Exchange& exchange) { requests.append(exchange.request); });
    // Blank paths and an empty list both have to succeed without a request, so callers need not
    // filter first.
    awaitDone(files.deleteFiles({QString(), QStringLiteral("   "), QStringLiteral("\t")}));
    awaitDone(files.deleteFiles({}));
    EXPECT_EQ(storageRequests(requests), 0);

    // The blank between the two real paths is dropped and the rest go out together, not one
    // request per file.
    awaitDone(files.deleteFiles({gone, QStringLiteral(" "), alsoGone}));
    EXPECT_EQ(storageRequests(requests), 1);
    // The observer refers to requests, which is destroyed before device, so it is taken off while
    // the list still exists.
    device.proxy.setObserver({});
    EXPECT_TRUE(storedContentType(device, gone).isEmpty());
    EXPECT_TRUE(storedContentType(device, alsoGone).isEmpty());
    // This file lies in the same line folder as one of the deleted ones, which shows that deletion
    // goes by full path.
    EXPECT_EQ(storedContentType(device, kept), QStringLiteral("application/pdf"));
}

TEST(CommercialAttachmentFiles, aSignedAddressFetchesTheBytesWhenSignedInOrWithoutAUsableToken) {
    StatementDevice device;
    const QString site = device.project();
    const CommercialBreakdownAttachmentRepository files;
    const QString path = awaitDone(files.upload(kPdfBytes, QStringLiteral("application/pdf"), QStringLiteral("Quote.pdf"), 20, site));

    // The device stays signed in for all three pairs: nothing given, a project with a token, and a
    // project with a blank token. The second shows that a session wins over a token.
    for (const auto& [project, token] : std::vector<std::pair<std::optional<QString>, std::optional<QString>>>{
             {std::nullopt, std::nullopt}, {site, QStringLiteral("some-token")}, {site, QStringLiteral("   ")}}) {
        const QString address = awaitDone(files.createReviewUrl(path, project, token));
        EXPECT_TRUE(address.contains(QStringLiteral("/storage/v1/object/sign/"))) << address.toStdString();
        // The fetch sends no session, so the signed address has to grant access by itself.
        const Fetched fetched = fetch(address);
        EXPECT_EQ(fetched.status, 200);
        EXPECT_EQ(fetched.body, kPdfBytes);
    }
}

TEST(CommercialAttachmentFiles, anAnonymousReviewerGetsTheFunctionAddressWithItsQueryEncoded) {
    StatementDevice device;
    // Without a session, a project and a non-blank token lead to the function's address instead of
    // a signed storage one.
    device.signOut();
    const QString address = awaitDone(CommercialBreakdownAttachmentRepository().createReviewUrl(
        QStringLiteral("p 1/20/1-a&b.pdf"), QStringLiteral(" proj "), QStringLiteral(" t+k ")));
    const QUrl url(address, QUrl::StrictMode);
    ASSERT_TRUE(url.isValid()) << address.toStdString();
    EXPECT_EQ(url.path(), QStringLiteral("/functions/v1/project-evidence-file"));
    const QUrlQuery query(url);
    // Project and token come back trimmed, while the path is kept as given.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("projectId"), QUrl::FullyDecoded), QStringLiteral("proj"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), QStringLiteral("t+k"));
    // The path holds an ampersand: left unencoded it would end the value at "p 1/20/1-a" and make
    // "b.pdf" an item of its own.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded), QStringLiteral("p 1/20/1-a&b.pdf"));
}

TEST(ProjectEvidenceFunction, servesAnIssuedBreakdownsFileToTheLinksTokenAndRefusesEveryOtherRequest) {
    StatementDevice device;
    const QString site = device.project();
    const QString other = device.project(QStringLiteral("Other site"));
    const CommercialBreakdownAttachmentRepository files;
    const auto store = [&](const QString& project, const char* name) {
        return awaitDone(files.upload(kPdfBytes, QStringLiteral("application/pdf"), QString::fromLatin1(name), 20, project));
    };
    // These five files really exist in storage, so a refusal for one of them comes from the rules
    // and not from a missing file.
    const QString issued = store(site, "issued.pdf");
    const QString draftOnly = store(site, "draft.pdf");
    const QString evidenceOnly = store(site, "evidence.pdf");
    const QString unlisted = store(site, "unlisted.pdf");
    const QString otherIssued = store(other, "other.pdf");

    // The issued file is listed as a breakdown of V1, which has an issue time. The draft file
    // belongs to V2, whose issue time is blank and counts as not issued. The evidence file sits on
    // the issued V1, but in the approval list. The unlisted file appears nowhere.
    const Json document = {
        {"provisional_sums", Json::array()},
        {"variations",
         Json::array({Json{{"id", 20}, {"item", "V1"}, {"add", "600"}, {"breakdown_issued_at", "2026-03-01T09:00:00Z"},
                           {"breakdown_attachments", Json::array({attachment(issued)})},
                           {"approval_evidence_attachments", Json::array({attachment(evidenceOnly)})}},
                      Json{{"id", 21}, {"item", "V2"}, {"add", "100"}, {"breakdown_issued_at", " "},
                           {"breakdown_attachments", Json::array({attachment(draftOnly)})}}})}};
    device.storeRow(site, document);
    Json otherDocument = document;
    // Only the first variation's breakdown is swapped, so the other project has an issued file of
    // its own.
    otherDocument["variations"][0]["breakdown_attachments"] = Json::array({attachment(otherIssued)});
    device.storeRow(other, otherDocument);
    const QString token = device.reviewToken(site);
    const QString otherToken = device.reviewToken(other);
    // With an empty token the requests below would be refused for the wrong reason.
    ASSERT_FALSE(token.isEmpty());

    // Signing out comes after the uploads, rows and tokens, which are prepared with the device
    // signed in, and before the first open. With a session, createReviewUrl would return a signed
    // storage address and the function would not be reached.
    device.signOut();
    const auto open = [&](const QString& project, const QString& withToken, const QString& path) {
        return fetch(awaitDone(files.createReviewUrl(path, project, withToken)));
    };
    const Fetched served = open(site, token, issued);
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.body, kPdfBytes);
    EXPECT_EQ(served.contentType, QByteArrayLiteral("application/pdf"));
    // The project id matches in upper case as well, and spaces around the token do no harm.
    EXPECT_EQ(open(site.toUpper(), QStringLiteral("  ") + token + QStringLiteral(" "), issued).status, 200);

    const QString root = BackendEnvironment::get().url + QStringLiteral("/functions/v1/project-evidence-file");
    // Encodes slashes, ampersands and plus signs too, so the function receives each value exactly
    // as the table has it.
    const auto encoded = [](const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    const struct {
        const char* what;
        QString project;
        QString token;
        // For the dot segment, section('/', 1) drops the project id from the issued path, giving
        // project/./20/name. That would name the same issued file once normalised, so the path has
        // to be refused as written.
        QString path;
    } forged[] = {
        {"another project's path under this token", site, token, otherIssued},
        {"another project's file through its own folder", other, token, otherIssued},
        {"this project's path under another project's token", site, otherToken, issued},
        {"a draft-only breakdown file", site, token, draftOnly},
        {"a variation evidence file", site, token, evidenceOnly},
        {"an unlisted file", site, token, unlisted},
        {"a climb out of the folder", site, token, site + QStringLiteral("/../") + other + QStringLiteral("/20/x.pdf")},
        {"a dot segment", site, token, site + QStringLiteral("/./") + issued.section(QLatin1Char('/'), 1)},
        {"a wrong token", site, QStringLiteral("not-the-token"), issued},
        {"a blank token", site, QStringLiteral("   "), issued},
        {"no project", QString(), token, issued},
    };
    for (const auto& request : forged) {
        // The address is put together by hand because createReviewUrl trims its values and, for a
        // blank token, does not choose the function at all.
        const Fetched refused = fetch(root + QStringLiteral("?projectId=") + encoded(request.project) + QStringLiteral("&token=") +
                                      encoded(request.token) + QStringLiteral("&path=") + encoded(request.path));
        // Each refusal has the same status and body, so the answer does not tell a caller which
        // check failed or whether the file exists.
        EXPECT_EQ(refused.status, 404) << request.what;
        EXPECT_EQ(json::tryParse(refused.body), (Json{{"error", "This file is not available."}})) << request.what;
    }
    EXPECT_EQ(fetch(root).status, 404);
}

} // namespace CORVANE_UNIT_ID
} // namespace

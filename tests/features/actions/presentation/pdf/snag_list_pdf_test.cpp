// The client snag list built from a fixture project and read back as a reader and another
// program would: its numbers on cards, key and log, its pictures, the empty list and the refusal
// while photos are still loading.
#include "features/actions/presentation/pdf/action_register_pdf.h"
#include "features/actions/presentation/pdf/snag_list_pdf/project_snag_list_pdf.h"

#include "record_card_fixtures.h"
#include "support/wait_for.h"

#include <QDir>
#include <QRegularExpression>

#include <exception>
#include <optional>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// A fixed report date keeps the pages the same on every run day. Against it the due days split: 1
// to 9 March lie in the past, 12 to 15 March in the future.
const QDate kSnagPdfToday(2026, 3, 10);

projects::Project snagPdfProject() {
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.projectName = QStringLiteral("Mill Lane Homes");
    project.clientName = QStringLiteral("Acme Homes");
    project.siteAddress = QStringLiteral("12 Mill Lane, Leeds");
    return project;
}

// One call to arg with three values fills every marker in a single pass, so a percent sign inside
// a title or picture is not taken for another marker. The id also serves as the reference, and
// snags point at a drawing through it in drawing_id.
ProjectActionItem drawingRecord(const QString& id, const QString& title, const QString& picture) {
    return recordCardRecord(QStringLiteral(R"({"id":"%1","reference":"%1","category":"Project drawing","tags":["snag-drawing"],)"
                                           R"("status":"Closed","title":"%2","photo_urls":["%3"]})")
                                .arg(id, title, picture));
}

// A snag due on `dueDay` of March (0: no due date) on `drawing` at `location` ("" for none).
ProjectActionItem fixtureSnag(int index, int dueDay, const QString& drawing, const QString& location, const QString& trade,
                              const QString& extraMeta = {}) {
    // The metadata is built as JSON members joined by hand. This first one has no leading comma
    // and is always there, so each later piece can start with a comma and the object stays valid.
    QString metaMembers = QStringLiteral(R"("type":"snag-meta")");
    if (!drawing.isEmpty()) {
        metaMembers += QStringLiteral(R"(,"drawing_id":"%1")").arg(drawing);
    }
    // A location arrives from at() without a leading comma, so it is added here, while extraMeta
    // has to bring its own.
    if (!location.isEmpty()) {
        metaMembers += QLatin1Char(',') + location;
    }
    metaMembers += extraMeta;
    // The day is padded to two digits, so 9 becomes 2026-03-09. The trailing comma belongs to this
    // fragment, so with no due date the whole member disappears and the JSON still parses.
    const QString due = dueDay > 0 ? QStringLiteral(R"("due_at":"2026-03-%1T00:00:00",)").arg(dueDay, 2, 10, QLatin1Char('0')) : QString();
    // Each arg call replaces the lowest marker left, so the order of the calls has to follow the
    // numbers. Index 7 gives id s7, reference SG-107 and the title "Snag 7 in Room 2", as 7 % 3 +
    // 1 is 2. Trade and metadata go in together, so nothing in one is filled from the other.
    return recordCardRecord(QStringLiteral(R"({"id":"s%1","reference":"SG-%2","category":"Snag","tags":["snag-list"],%3)"
                                           R"("title":"Snag %1 in Room %4","details":"Make good item %1","owner_name":"%5",)"
                                           R"("client_journal":[{%6}]})")
                                .arg(index)
                                .arg(100 + index)
                                .arg(due)
                                .arg(index % 3 + 1)
                                .arg(trade, metaMembers));
}

QString at(double x, double y) { return QStringLiteral(R"("location_x":%1,"location_y":%2)").arg(x).arg(y); }

// Runs the asynchronous builder to its end and hands back plain bytes. The coroutine writes to
// bytes and failure by reference, so both, and the lambda that holds the references, have to stay
// in scope until it has finished.
QByteArray snagListPdf(const QList<ProjectActionItem>& snags, const QList<ProjectActionItem>& context, const QString& title) {
    std::optional<QByteArray> bytes;
    std::exception_ptr failure;
    auto run = [&]() -> QCoro::Task<void> {
        try {
            QCoro::Task<QByteArray> task = buildActionRegisterPdf({}, context, snags, snagPdfProject(), title, false, kSnagPdfToday);
            bytes = co_await std::move(task);
        } catch (...) {
            // The exception is carried out and rethrown below. That ends the wait at once and
            // shows the test the real error instead of a timeout.
            failure = std::current_exception();
        }
    };
    QCoro::Task<void> running = run();
    EXPECT_TRUE(waitFor([&] { return bytes.has_value() || failure != nullptr; }, 60000));
    if (failure) {
        std::rethrow_exception(failure);
    }
    // After a timeout this is an empty array: the expectation above has already failed, but the
    // calling test goes on.
    return bytes.value_or(QByteArray());
}

void keepPagesAndCheck(const QByteArray& bytes, const QString& name) {
    // Starts as a failure value, so an exit code that is never written cannot pass for success.
    int exitCode = -1;
    const QString check = popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")}, bytes, &exitCode);
    EXPECT_EQ(exitCode, 0) << check.toStdString();
    EXPECT_FALSE(check.contains(QStringLiteral("WARNING"))) << check.toStdString();
    const QString info = popplerOutput(QStringLiteral("pdfinfo"), {}, bytes);
    static const QRegularExpression pagesLine(QStringLiteral(R"(Pages:\s+(\d+))"));
    const int pages = pagesLine.match(info).captured(1).toInt();
    // Without a "Pages:" line the capture is empty and toInt gives 0, which stops here. ASSERT
    // leaves only this helper, not the test that called it.
    ASSERT_GT(pages, 0);
    const QString folder = qEnvironmentVariableIsSet("CORVANE_SCREENSHOT_DIR") ? qEnvironmentVariable("CORVANE_SCREENSHOT_DIR")
                                                                               : QDir::temp().filePath(QStringLiteral("corvane-snag-list"));
    QDir().mkpath(folder);
    for (int page = 0; page < pages; ++page) {
        // Pages are rendered counting from 0 but named from 1, so the first is
        // snag-list-fixture-page-1.png.
        EXPECT_TRUE(renderedPdfPage(bytes, page, 1.5).save(QDir(folder).filePath(QStringLiteral("%1-page-%2.png").arg(name).arg(page + 1))));
    }
}

TEST(SnagListPdf, aFixtureListPrintsEachSnagsNumberAlikeOnCardKeyAndLogWithPlansAtTheirPreparedSizes) {
    // Three kinds of plan picture: one large enough to be scaled down, one small enough to be
    // kept, and one whose data is no PNG.
    const QList<ProjectActionItem> drawings{drawingRecord(QStringLiteral("DRG-1"), QStringLiteral("Ground floor plan"), patternPicture(2400, 1600, 3)),
                                            drawingRecord(QStringLiteral("DRG-2"), QStringLiteral("First floor plan"), patternPicture(1000, 700, 4)),
                                            drawingRecord(QStringLiteral("DRG-3"), QStringLiteral("Roof plan"),
                                                          QStringLiteral("data:image/png;base64,AAAA"))};
    QList<ProjectActionItem> snags;
    // Nine on the ground floor, due 1 to 9 March in reverse index order, so index 9 is number 1.
    for (int index = 1; index <= 9; ++index) {
        // The markers run from x 0.1 to 0.9 at half height. Odd indexes go to one trade and even
        // ones to the other, so this plan's log has two trades to group.
        snags << fixtureSnag(index, 10 - index, QStringLiteral("DRG-1"), at(0.1 * index, 0.5),
                             index % 2 ? QStringLiteral("Bright Paints") : QStringLiteral("Oak Joinery"));
    }
    // Each of these covers another case: a placed snag, one on a drawing without a place, one on
    // the plan that does not decode, one whose drawing is not in the list but brings its own title
    // and picture, and one with no drawing or due date.
    snags << fixtureSnag(10, 12, QStringLiteral("DRG-2"), at(0.3, 0.3), QStringLiteral("Oak Joinery"))
          << fixtureSnag(11, 13, QStringLiteral("DRG-2"), QString(), QStringLiteral("Oak Joinery"))
          << fixtureSnag(12, 14, QStringLiteral("DRG-3"), at(0.5, 0.5), QStringLiteral("Bright Paints"))
          << fixtureSnag(13, 15, QStringLiteral("snap-1"), at(0.4, 0.6), QStringLiteral("Bright Paints"),
                         QStringLiteral(R"(,"drawing_title":"Garage plan","plan_full_image":"%1")").arg(patternPicture(900, 600, 5)))
          << fixtureSnag(14, 0, QString(), QString(), QStringLiteral("Oak Joinery"));
    const QByteArray bytes = snagListPdf(snags, drawings, QStringLiteral("Level 2 snag list"));
    keepPagesAndCheck(bytes, QStringLiteral("snag-list-fixture"));

    const QString text = pdfReadingText(bytes);
    for (const char* heading : {"Ground floor plan", "First floor plan", "Roof plan", "Garage plan", "No drawing selected",
                                "Plan key", "Snag action log by trade", "+ 1 more shown in the trade log below", "9 snags"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
    }
    // Three matches the plans whose pictures decode: ground floor, first floor and garage.
    EXPECT_EQ(text.count(QStringLiteral("Snag action log by trade")), 3) << "the roof plan's picture does not decode: no log";
    // A snag's own metadata entry is no client answer: no card reads as if the client had one pending.
    EXPECT_FALSE(text.contains(QStringLiteral("Client response - Pending."))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Client status"))) << text.toStdString();
    // Index 7 is due on 3 March: report number 3 everywhere.
    EXPECT_TRUE(text.contains(QStringLiteral("Item 3 |"))) << "on its card";
    // The printed number comes from the place in the report, padded to three digits, and not from
    // the record's own reference, which is SG-107 for this snag.
    EXPECT_TRUE(text.contains(QStringLiteral("SG-003 (Amber)"))) << "in the key";
    const qsizetype log = text.indexOf(QStringLiteral("Snag action log by trade"));
    // The search starts at the first log heading, so the same title on an earlier card does not
    // count. If the heading is missing, both positions are -1 and the check below fails.
    const qsizetype inLog = text.indexOf(QStringLiteral("Snag 7 in Room 2"), log);
    EXPECT_GT(inLog, log) << "in the log";
    // The 2400 × 1600 plan is embedded at three quarters, 1800 × 1200. The two smaller ones keep
    // their pixels, so they are not enlarged.
    const QList<QSize> sizes = pdfImageSizes(bytes);
    for (const QSize size : {QSize(1800, 1200), QSize(1000, 700), QSize(900, 600)}) {
        EXPECT_TRUE(sizes.contains(size)) << size.width() << "x" << size.height();
    }
}

TEST(SnagListPdf, anEmptyListShowsFourZeroTilesAndTheEmptyText) {
    const QByteArray bytes = snagListPdf({}, {}, QStringLiteral("Handover snag list"));
    keepPagesAndCheck(bytes, QStringLiteral("snag-list-empty"));
    const QString text = pdfReadingText(bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("No snag records are available for this list.")));
    for (const char* tile : {"Open", "Overdue", "Ready for client sign-off", "Client signed off"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(tile))) << tile;
    }
    // The pattern matches only lines that hold a single 0, one for each tile, so zeros inside
    // dates or longer numbers are not counted.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral(R"(^0$)"), QRegularExpression::MultilineOption)), 4);
}

TEST(SnagListPdf, buildingWhilePhotosAreStillLoadingFailsWithTheMessage) {
    // The photo is still a storage reference and not picture data, which is what the builder
    // refuses.
    const ProjectActionItem loading = recordCardRecord(
        QStringLiteral(R"({"id":"s1","category":"Snag","photo_urls":["storage://project-media/p1/s1/a.jpg"]})"));
    std::optional<QString> message;
    auto run = [&]() -> QCoro::Task<void> {
        try {
            QCoro::Task<QByteArray> task =
                buildProjectSnagListPdf(nullptr, {}, snagPdfProject(), {loading}, QStringLiteral("Snag list"), kSnagPdfToday);
            // The finished document is not needed. If the build succeeded, message would stay
            // empty and the wait below would fail.
            co_await std::move(task);
        } catch (const std::exception& error) {
            message = QString::fromUtf8(error.what());
        }
    };
    QCoro::Task<void> running = run();
    // ASSERT is needed here because the next line reads the optional, which must hold a value.
    ASSERT_TRUE(waitFor([&] { return message.has_value(); }));
    EXPECT_EQ(*message, QStringLiteral("Some photos are still loading. Retry photos before exporting this report."));
}

} // namespace CORVANE_UNIT_ID
} // namespace

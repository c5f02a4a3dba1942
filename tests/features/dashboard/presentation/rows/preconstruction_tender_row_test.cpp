// The dashboard's tender rows as a user sees them: a tender being priced, a submitted one, a won
// one and one reopened for revision, with their stage pill, return position, value, estimator,
// readiness or likelihood, the provisional pill, and the click that opens the tender.
#include "features/dashboard/presentation/rows/preconstruction_tender_row.h"
#include "features/dashboard/presentation/rows/row_stacks.h"
#include "features/dashboard/presentation/rows/row_text.h"
#include "features/dashboard/presentation/rows/tender_blocks.h"

#include "core/state/provider_container.h"
#include "features/dashboard/domain/tender_row_status.h"
#include "support/fake_clock.h"
#include "support/screenshot.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using corvane::preconstruction::PreconstructionTenderSummary;

namespace {
namespace CORVANE_UNIT_ID {

// The parse result is unwrapped without a check, so the text must be a valid date and time. The
// texts used here carry no zone offset, so the row tests open their London ZoneScope before
// calling this.
DateTime tenderRowTime(const char* text) {
    return DateTime::parse(QString::fromUtf8(text)).value();
}

// Estimator, margin, submission date, follow-up, probability and programme status stay unset, so a
// test that adds none of them gets the row's fallback texts. The record is returned by value, and
// each test changes its own copy.
PreconstructionTenderSummary tenderRowRecord(const char* status) {
    PreconstructionTenderSummary tender;
    tender.id = QStringLiteral("tender-42");
    tender.name = QStringLiteral("St Anne's Primary Extension");
    tender.client = QStringLiteral("Westshire Council");
    tender.workstream = QStringLiteral("Education");
    tender.status = QString::fromUtf8(status);
    tender.value = 1250000;
    tender.progress = 0.625;
    tender.returnDate = tenderRowTime("2026-05-04T12:00:00");
    return tender;
}

// Searches the whole subtree and takes the first stack with this label. The marker text for no
// match can't be confused with an empty value, so a test can also assert that a stack is absent,
// as the submitted rows do for "Tender value".
QString tenderSmallValue(QWidget* row, const QString& label) {
    for (auto* stack : row->findChildren<SmallStack*>()) {
        if (stack->label() == label) {
            return stack->value();
        }
    }
    return QStringLiteral("<missing>");
}

// The callback given to the row captures this object, so the host must stay where it is for as
// long as the row can be clicked. One host serves one row, because a widget takes a single layout
// and show() creates a new one on each call.
struct TenderRowHost {
    QWidget host;
    ProviderContainer container;
    QString opened;
    int openCount = 0;

    // The tender is taken by value and moved on to the row, so the caller's own record stays
    // intact for later comparisons. The returned pointer is borrowed: adding the row to the layout
    // makes the host widget its parent, which deletes it.
    PreconstructionTenderRow* show(PreconstructionTenderSummary tender) {
        auto* layout = new QVBoxLayout(&host);
        auto* row = new PreconstructionTenderRow(std::move(tender), container, [this](const QString& location, std::any) {
            opened = location;
            ++openCount;
        });
        layout->addWidget(row);
        host.resize(1640, row->sizeHint().height() + 24);
        host.show();
        // Runs the pending show, resize and layout events, so that the row has its final geometry
        // before a test computes a click position from its width and height.
        QApplication::processEvents();
        return row;
    }
};

TEST(TenderBlocks, stageLabelsPillsAndMeters) {
    EXPECT_EQ(tenderStageLabel(QStringLiteral("submitted")), QStringLiteral("Submitted"));
    EXPECT_EQ(tenderStageLabel(QStringLiteral("approved_to_contact")), QStringLiteral("Approved To Contact"));
    // Each underscore turns into its own space, so two in a row leave two spaces between the
    // capitalised words.
    EXPECT_EQ(tenderStageLabel(QStringLiteral("a__b")), QStringLiteral("A  B"));
    EXPECT_EQ(tenderStageLabel(QString()), QString());
    EXPECT_EQ(CompactTenderStagePill(QStringLiteral("submitted")).fillColour(), QColor::fromRgba(kTenderBlue));
    EXPECT_EQ(CompactTenderStagePill(QStringLiteral("won")).fillColour(), QColor::fromRgba(kTenderOrange));

    QWidget parent;
    struct Meter {
        double progress;
        double bar;
        const char* percent;
    };
    // Progress outside 0 to 1 is clamped: 1.4 fills the bar and reads 100%, -0.2 empties it and
    // reads 0%. The percentage rounds halves up, so 0.625 gives 62.5 and reads 63%, and 0.005
    // gives 0.5 and reads 1%, while the bar keeps the unrounded fraction.
    for (const Meter& meter : {Meter{1.4, 1.0, "100%"}, Meter{-0.2, 0.0, "0%"}, Meter{0.625, 0.625, "63%"},
                               Meter{0.005, 0.005, "1%"}}) {
        TenderMeterStack* stack = tenderProgressStack(meter.progress, &parent);
        EXPECT_EQ(stack->caption(), QStringLiteral("Readiness"));
        EXPECT_DOUBLE_EQ(stack->bar()->fraction(), meter.bar) << meter.progress;
        EXPECT_EQ(stack->percentText(), QString::fromLatin1(meter.percent)) << meter.progress;
    }
    // Likelihood is passed on a scale of 0 to 100, unlike progress, which is a fraction, so 130 is
    // clamped to a full bar. A missing likelihood leaves the bar empty but reads as not set, which
    // keeps it apart from a real 0%.
    TenderMeterStack* full = tenderLikelihoodStack(130, &parent);
    EXPECT_EQ(full->caption(), QStringLiteral("Likelihood of securing"));
    EXPECT_DOUBLE_EQ(full->bar()->fraction(), 1.0);
    EXPECT_EQ(full->percentText(), QStringLiteral("100%"));
    TenderMeterStack* none = tenderLikelihoodStack(std::nullopt, &parent);
    EXPECT_DOUBLE_EQ(none->bar()->fraction(), 0.0);
    EXPECT_EQ(none->percentText(), QStringLiteral("Not set"));

    PreconstructionTenderSummary tender = tenderRowRecord("submitted");
    tender.tenderMargin = 12.36;
    EXPECT_EQ(SubmittedTenderValueStack(tender).marginText(), QStringLiteral("Proposed margin · 12.4%"));
    // Zero is a real margin and prints as 0.0%; only an unset margin reads as not set. The tender
    // value differs, since zero there counts as no value.
    tender.tenderMargin = 0;
    EXPECT_EQ(SubmittedTenderValueStack(tender).marginText(), QStringLiteral("Proposed margin · 0.0%"));
    tender.tenderMargin.reset();
    tender.value = 0;
    SubmittedTenderValueStack bare(tender);
    EXPECT_EQ(bare.marginText(), QStringLiteral("Proposed margin · Not set"));
    EXPECT_EQ(bare.valueText(), QStringLiteral("Not set"));
}

TEST(PreconstructionTenderRow, aTenderBeingPricedShowsItsValueEstimatorAndReadiness) {
    const corvane::testing::ZoneScope london("Europe/London");
    // The clock is fixed before the row is built because the return note depends on the current
    // day: from 1 May to the return on 4 May is 3 days, which the row shows in amber.
    corvane::testing::FakeClock clock(tenderRowTime("2026-05-01T09:00:00"));
    TenderRowHost host;
    PreconstructionTenderSummary tender = tenderRowRecord("pricing");
    tender.masterProgrammeStatus = QStringLiteral("provisional");
    PreconstructionTenderRow* row = host.show(tender);

    EXPECT_EQ(row->findChild<ElidedLabel*>(QStringLiteral("tenderRowName"))->text(), tender.name);
    EXPECT_EQ(row->findChild<ElidedLabel*>(QStringLiteral("tenderRowClient"))->text(), QStringLiteral("Westshire Council"));
    EXPECT_EQ(row->findChild<ElidedLabel*>(QStringLiteral("tenderRowWorkstream"))->text(), QStringLiteral("Education"));
    auto* pill = row->findChild<CompactTenderStagePill*>();
    EXPECT_EQ(pill->text(), QStringLiteral("Pricing"));
    EXPECT_EQ(pill->fillColour(), QColor::fromRgba(kTenderOrange));
    auto* returnStack = row->findChild<TenderReturnStack*>();
    EXPECT_EQ(returnStack->heading(), QStringLiteral("Tender return"));
    EXPECT_EQ(returnStack->dateText(), QStringLiteral("4 May 2026 · 12:00"));
    EXPECT_EQ(returnStack->note()->text(), QStringLiteral("Due in 3 days"));
    EXPECT_EQ(returnStack->note()->colour(), QColor::fromRgba(kTenderStatusAmber));
    EXPECT_EQ(tenderSmallValue(row, QStringLiteral("Tender value")), QStringLiteral("GBP 1,250,000.00"));
    EXPECT_EQ(tenderSmallValue(row, QStringLiteral("Estimator")), QStringLiteral("Not allocated"));
    // While a tender is being priced the row has the readiness meter but no likelihood meter,
    // submitted value block or follow-up button. updateFollowUpButton() returns null in that
    // state, so callers must check it.
    EXPECT_NE(row->findChild<TenderMeterStack*>(QStringLiteral("tenderProgressStack")), nullptr);
    EXPECT_EQ(row->findChild<TenderMeterStack*>(QStringLiteral("tenderLikelihoodStack")), nullptr);
    EXPECT_EQ(row->findChild<SubmittedTenderValueStack*>(), nullptr);
    EXPECT_EQ(row->updateFollowUpButton(), nullptr);
    EXPECT_NE(row->findChild<TenderPill*>(), nullptr);
    corvane::testing::saveScreenshot(&host.host, QStringLiteral("tender_row_tendering"));

    // The position is in the row's own coordinates. The click is handled before mouseClick
    // returns, so the location can be checked at once.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 4, row->height() / 2));
    EXPECT_EQ(host.opened, QStringLiteral("/pre-construction?tender=tender-42"));
}

TEST(PreconstructionTenderRow, submittedAndWonTendersShowTheFollowUpAndLikelihood) {
    const corvane::testing::ZoneScope london("Europe/London");
    // The clock stands six days past the return date, yet the note must not say overdue: once a
    // submission date is recorded, the note compares that date with the deadline and not with
    // today.
    corvane::testing::FakeClock clock(tenderRowTime("2026-05-10T09:00:00"));
    struct Case {
        const char* status;
        const char* shot;
        quint32 pill;
    };
    for (const Case& kind : {Case{"submitted", "tender_row_submitted", kTenderBlue}, Case{"won", "tender_row_won", kTenderOrange}}) {
        TenderRowHost host;
        PreconstructionTenderSummary tender = tenderRowRecord(kind.status);
        // From 3 May 16:00 to the deadline on 4 May 12:00 is 20 hours, yet the row says 1 day
        // early, so the difference is counted in calendar dates and not in full 24-hour periods.
        tender.submittedAt = tenderRowTime("2026-05-03T16:00:00");
        tender.estimator = QStringLiteral("Jo Hart");
        tender.tenderMargin = 8.25;
        tender.masterProgrammeProbability = 65;
        tender.followUpStatus = QStringLiteral("Clarifications answered · awaiting decision");
        tender.nextFollowUpAt = tenderRowTime("2026-05-14T00:00:00");
        PreconstructionTenderRow* row = host.show(tender);

        EXPECT_EQ(row->findChild<CompactTenderStagePill*>()->fillColour(), QColor::fromRgba(kind.pill)) << kind.status;
        auto* returnStack = row->findChild<TenderReturnStack*>();
        EXPECT_EQ(returnStack->heading(), QStringLiteral("Tender deadline"));
        EXPECT_EQ(returnStack->note()->text(), QStringLiteral("Submitted 3 May 2026 · 1 day early"));
        EXPECT_EQ(returnStack->note()->colour(), QColor::fromRgba(kTenderStatusGreen));
        auto* value = row->findChild<SubmittedTenderValueStack*>();
        // ASSERT leaves the test at once, which keeps the next lines from using a null pointer;
        // the streamed status tells which of the two cases stopped it.
        ASSERT_NE(value, nullptr) << kind.status;
        EXPECT_EQ(value->valueText(), QStringLiteral("GBP 1,250,000.00"));
        EXPECT_EQ(value->marginText(), QStringLiteral("Proposed margin · 8.3%"));
        EXPECT_EQ(tenderSmallValue(row, QStringLiteral("Estimator")), QStringLiteral("Jo Hart"));
        EXPECT_EQ(tenderSmallValue(row, QStringLiteral("Tender value")), QStringLiteral("<missing>"));
        EXPECT_EQ(row->findChild<RowText*>(QStringLiteral("tenderFollowUpStatus"))->text(),
                  QStringLiteral("Clarifications answered · awaiting decision"));
        EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("tenderNextFollowUp"))->text(),
                  QStringLiteral("Next follow-up · 14 May 2026"));
        auto* likelihood = row->findChild<TenderMeterStack*>(QStringLiteral("tenderLikelihoodStack"));
        ASSERT_NE(likelihood, nullptr);
        EXPECT_EQ(likelihood->percentText(), QStringLiteral("65%"));
        EXPECT_EQ(row->findChild<TenderMeterStack*>(QStringLiteral("tenderProgressStack")), nullptr);
        ASSERT_NE(row->updateFollowUpButton(), nullptr);
        EXPECT_TRUE(row->updateFollowUpButton()->isEnabled());
        EXPECT_TRUE(row->viewJournalButton()->isEnabled());
        EXPECT_EQ(row->findChild<TenderPill*>(), nullptr);
        corvane::testing::saveScreenshot(&host.host, QString::fromLatin1(kind.shot));
    }
}

TEST(PreconstructionTenderRow, aReopenedTenderIsDueForResubmissionAndAnUnrecordedFollowUpAsksForOne) {
    const corvane::testing::ZoneScope london("Europe/London");
    // From the return on 4 May 12:00 to 6 May 09:00 is 45 hours, less than two full days, but the
    // dates are two apart, so the note counts 2 days overdue.
    corvane::testing::FakeClock clock(tenderRowTime("2026-05-06T09:00:00"));
    TenderRowHost host;
    PreconstructionTenderSummary tender = tenderRowRecord("reopened_for_revision");
    tender.followUpStatus = QStringLiteral("Reopened for revision: revised drawings issued");
    PreconstructionTenderRow* row = host.show(tender);
    auto* returnStack = row->findChild<TenderReturnStack*>();
    EXPECT_EQ(returnStack->heading(), QStringLiteral("Tender resubmission"));
    EXPECT_EQ(returnStack->note()->text(), QStringLiteral("2 days overdue"));
    EXPECT_EQ(returnStack->note()->colour(), QColor::fromRgba(kTenderStatusRed));
    EXPECT_EQ(row->findChild<CompactTenderStagePill*>()->text(), QStringLiteral("Reopened For Revision"));
    corvane::testing::saveScreenshot(&host.host, QStringLiteral("tender_row_reopened"));

    TenderRowHost submittedHost;
    PreconstructionTenderSummary submitted = tenderRowRecord("submitted");
    // With neither a return date nor a submission date, the status alone still makes this a
    // submitted row: the note reports the missing submission date, and the follow-up text falls
    // back to a request for an update.
    submitted.returnDate.reset();
    PreconstructionTenderRow* bare = submittedHost.show(submitted);
    EXPECT_EQ(bare->findChild<TenderReturnStack*>()->dateText(), QStringLiteral("Not set"));
    EXPECT_EQ(bare->findChild<TenderReturnStack*>()->note()->text(), QStringLiteral("Actual submission date not recorded"));
    EXPECT_EQ(bare->findChild<RowText*>(QStringLiteral("tenderFollowUpStatus"))->text(),
              QStringLiteral("Status update required"));
    EXPECT_EQ(bare->findChild<QLabel*>(QStringLiteral("tenderNextFollowUp"))->text(),
              QStringLiteral("Next follow-up · Not set"));
    EXPECT_EQ(bare->findChild<TenderMeterStack*>(QStringLiteral("tenderLikelihoodStack"))->percentText(),
              QStringLiteral("Not set"));
}

} // namespace CORVANE_UNIT_ID
} // namespace

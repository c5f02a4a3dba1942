/*
 * Decides what the mobile hub of one project offers and shows, without drawing anything. The
 * project's tender flag and status pick a workflow set, the set gives the cards, and the card
 * count with the text scale or width gives the grid sizes. A second group handles the defects
 * period: whether its notice is due, and a small editor that turns a chosen stage and date into a
 * new state to lay over the stored one. The rest picks which client responses still need attention
 * and builds the contact rows with their map, phone and email links. Apart from reading today's
 * date from the shared clock, results depend on the arguments and the editor's own fields.
 */
#include "features/mobile/domain/mobile_project_hub.h"

#include "core/time/clock.h"
#include "features/projects/domain/defects_workflow_stage.h"

#include <QLocale>
#include <QUrlQuery>

#include <algorithm>

namespace corvane::mobile {

using projects::DefectsWorkflowStage;
using projects::DefectsWorkflowState;
using projects::Project;
using projects::ProjectStatus;

// The tender flag is tested before the status, so a tender workspace whose status is the defects
// period still gets the tender set.
MobileWorkflowSet mobileWorkflowSetOf(const Project& project) {
    if (project.isTenderWorkspace) {
        return MobileWorkflowSet::TenderSurvey;
    }
    if (project.status == ProjectStatus::DefectsPeriod) {
        return MobileWorkflowSet::DefectsCloseOut;
    }
    return MobileWorkflowSet::Delivery;
}

// Delivery leaves the switch for the shared return at the end, so a value outside the named sets
// also gets the full list of eight.
QList<MobileWorkflowAction> mobileWorkflowActions(MobileWorkflowSet set) {
    const QString ruler = QStringLiteral("📐");
    const QString notes = QStringLiteral("✎");
    const QString snags = QStringLiteral("☑");
    switch (set) {
    case MobileWorkflowSet::TenderSurvey:
        return {{QStringLiteral("Initial Site Survey"), QStringLiteral("Tender site visit, photos and quantities"), ruler,
                 0xFF2DD4BF, MobileSiteScreen::SiteSurvey}};
    case MobileWorkflowSet::DefectsCloseOut:
        return {{QStringLiteral("Site Meeting Notes"), QStringLiteral("Actions, RFIs and variations"), notes, 0xFF38BDF8,
                 MobileSiteScreen::SiteNotes},
                {QStringLiteral("Snag List"), QStringLiteral("Defects close-out and client sign-off"), snags, 0xFFFBBF24,
                 MobileSiteScreen::SnagList}};
    case MobileWorkflowSet::Delivery:
        break;
    }
    return {
        {QStringLiteral("Initial Site Survey"), QStringLiteral("Photos, plans and quantities"), ruler, 0xFF2DD4BF,
         MobileSiteScreen::SiteSurvey},
        {QStringLiteral("Programme & Resources"), QStringLiteral("Progress, labour and team allocation"), QStringLiteral("↗"),
         0xFF4ADE80, MobileSiteScreen::Programme},
        {QStringLiteral("Daily Site Diary"), QStringLiteral("Daily progress and site impact"), QStringLiteral("▰"), 0xFF5B7CFA,
         MobileSiteScreen::DailyDiary},
        {QStringLiteral("Site Meeting Notes"), QStringLiteral("Notes, actions, RFIs and routed records"), notes, 0xFF38BDF8,
         MobileSiteScreen::SiteNotes},
        {QStringLiteral("Photo Log"), QStringLiteral("Progress photos"), QStringLiteral("▣"), 0xFFA78BFA,
         MobileSiteScreen::PhotoLog},
        {QStringLiteral("Snag List"), QStringLiteral("Snags and sign-off"), snags, 0xFFFBBF24, MobileSiteScreen::SnagList},
        {QStringLiteral("Change Control"), QStringLiteral("Check approval before proceeding"), QStringLiteral("£"), 0xFFF472B6,
         MobileSiteScreen::Variations},
        {QStringLiteral("Progress Reports"), QStringLiteral("PDF exports"), QStringLiteral("❐"), 0xFFFB7185,
         MobileSiteScreen::Reports},
    };
}

// Matches the exact title given by mobileWorkflowActions, so rewording it there without changing
// it here loses the line break.
QString mobileWorkflowCardTitleText(const QString& title) {
    if (title == QStringLiteral("Programme & Resources")) {
        return QStringLiteral("Programme\n& Resources");
    }
    return title;
}

// Two cards a row, rounded up: 7 cards give (7 + 1) / 2 = 4 rows, and zero or a negative count
// gives 0.
int mobileCompactWorkflowRows(int cardCount) { return (std::max(0, cardCount) + 1) / 2; }

// Only the text part grows with the scale: 43.2 + 54 = 97.2 at scale 1, 86.4 + 54 = 140.4 at scale
// 2.
double mobileCompactWorkflowCardHeight(double textScale) { return 18 * textScale * 2.4 + 54; }

// Gaps of 8 lie between rows only; the max keeps an empty block at 0 instead of -8. Eight cards at
// scale 1 take 4 * 97.2 + 3 * 8 = 412.8.
double mobileCompactWorkflowBlockHeight(int cardCount, double textScale) {
    const int rows = mobileCompactWorkflowRows(cardCount);
    return rows * mobileCompactWorkflowCardHeight(textScale) + std::max(0, rows - 1) * 8;
}

// The block leaves 40 of the window free and stops growing at 900. A window of 390 gives a block
// of 350, a gap of 8 and cards of 171; one of 420 gives 380, 10 and 185. A single card fills the
// whole block.
MobileRegularWorkflowGrid mobileRegularWorkflowGrid(double windowWidth, int cardCount) {
    MobileRegularWorkflowGrid grid;
    grid.blockWidth = std::min(900.0, std::max(0.0, windowWidth - 40));
    grid.gap = grid.blockWidth >= 380 ? 10 : 8;
    grid.cardWidth = cardCount == 1 ? grid.blockWidth : (grid.blockWidth - grid.gap) / 2;
    return grid;
}

// Two text parts scale and the 84 between them does not: 44.1 + 84 + 29.5 = 157.6 at scale 1.
double mobileRegularWorkflowCardHeight(double textScale) { return 21 * textScale * 2.1 + 84 + 12.5 * textScale * 2.36; }

// Being roomy depends on the cell, not the whole width: 400 is one roomy column, 420 splits into
// two cells of 203 that are not, and two columns are roomy again from 654. Text scale is held to
// 1..2, so cards stay between 144 and 288 high. Seven cards in two columns at scale 1 make 4 rows,
// 576 + 42 = 618.
MobileWideWorkflowGrid mobileWideWorkflowGrid(double availableWidth, int cardCount, double textScale) {
    MobileWideWorkflowGrid grid;
    grid.columns = availableWidth >= 420 ? 2 : 1;
    grid.cellWidth = (availableWidth - (grid.columns - 1) * 14) / grid.columns;
    grid.roomy = grid.cellWidth >= 320;
    grid.cardHeight = std::clamp(textScale, 1.0, 2.0) * 144;
    grid.rows = (std::max(0, cardCount) + grid.columns - 1) / grid.columns;
    grid.blockHeight = grid.cardHeight * grid.rows + std::max(0, grid.rows - 1) * 14;
    return grid;
}

bool isMobileHubCompact(bool wide, int windowWidth) { return !wide && windowWidth < 500; }

// True from 21 days before the end date onwards. A past end date gives a negative count and so
// stays due; 22 days ahead is not yet due, and no end date never is.
bool isMobileDefectsReviewNotificationDue(const Project& project) {
    if (!project.defectsEndDate) {
        return false;
    }
    const QDate today = Clock::instance().today();
    // Calendar days, so a clock change inside the span does not shift the count.
    const qint64 days = today.daysTo(project.defectsEndDate->toLocal().date());
    return days <= 21;
}

// Once due, the notice stays up past the end date until the stage is Completed or the project
// leaves the defects period.
bool showsMobileDefectsNotice(bool memberActive, const Project& project, const DefectsWorkflowState& state) {
    return memberActive && project.status == ProjectStatus::DefectsPeriod && isMobileDefectsReviewNotificationDue(project) &&
           state.stage != DefectsWorkflowStage::Completed;
}

// The locale is fixed, so day and month names stay English whatever the device uses, as in "Monday
// 2 March 2026".
QString mobileDefectsScheduledDateText(const QDate& date) {
    return QLocale(QLocale::English, QLocale::UnitedKingdom).toString(date, QStringLiteral("dddd d MMMM yyyy"));
}

// The one rule for which stages need a date; selectStage, canSave and result all go by it, so a
// new dated stage is added here.
bool isDatedDefectsStage(DefectsWorkflowStage stage) {
    return stage == DefectsWorkflowStage::MeetingScheduled || stage == DefectsWorkflowStage::SnaggingArranged;
}

// The stored moment is reduced to its local calendar day. The date is taken even when the given
// stage is not a dated one; result drops it then.
MobileDefectsStageChoice::MobileDefectsStageChoice(const DefectsWorkflowState& given)
    : m_given(given), m_stage(given.stage) {
    if (given.scheduledDate) {
        m_date = given.scheduledDate->toLocal().date();
    }
}

// Moving between the two dated stages keeps the date. Passing through any other stage clears it,
// so it must be picked again on return.
void MobileDefectsStageChoice::selectStage(DefectsWorkflowStage stage) {
    m_stage = stage;
    if (!isDatedDefectsStage(stage)) {
        m_date.reset();
    }
}

bool MobileDefectsStageChoice::canSave() const { return !isDatedDefectsStage(m_stage) || m_date.has_value(); }

std::optional<DefectsWorkflowState> MobileDefectsStageChoice::result(const DateTime& now) const {
    if (!canSave()) {
        return std::nullopt;
    }
    // Starts from the given state so that fields this editor does not handle carry through.
    DefectsWorkflowState state = m_given;
    state.stage = m_stage;
    // An undated stage is saved with no date, even if one came in with the given state.
    state.scheduledDate = isDatedDefectsStage(m_stage) && m_date ? std::optional<DateTime>(DateTime::fromDate(*m_date))
                                                                 : std::nullopt;
    state.updatedAt = now;
    return state;
}

// Only the three fields the editor sets are taken from the choice; all others keep their stored
// values, so changes stored since the editor opened are not overwritten by its older copy.
DefectsWorkflowState mobileDefectsStateOverStored(const DefectsWorkflowState& chosen, const DefectsWorkflowState& stored) {
    DefectsWorkflowState state = stored;
    state.stage = chosen.stage;
    state.scheduledDate = chosen.scheduledDate;
    state.updatedAt = chosen.updatedAt;
    return state;
}

// The response time is part of the key, so a later response from the same group has a new key and
// is not hidden by the review of an earlier one.
QString mobileClientSubmissionReviewKey(const QString& projectId, const QString& groupKey, const DateTime& respondedAt) {
    return QStringList{projectId, groupKey, respondedAt.toUtcIsoString()}.join(QLatin1Char('|'));
}

// Gives at most four responses, newest first and one per group. The list is taken by value because
// it is sorted here.
QList<MobileClientSubmission> mobileReturnedClientSubmissions(
    QList<MobileClientSubmission> submissions, const std::function<QString(const MobileClientSubmission&)>& groupKey,
    const QString& projectId, const QSet<QString>& reviewedKeys) {
    // Newest first makes the first entry met in a group its latest; the stable sort keeps the
    // incoming order for equal times.
    std::stable_sort(submissions.begin(), submissions.end(),
                     [](const MobileClientSubmission& a, const MobileClientSubmission& b) { return a.respondedAt > b.respondedAt; });
    QList<MobileClientSubmission> shown;
    QSet<QString> seen;
    for (const MobileClientSubmission& submission : submissions) {
        // Skipped before its group is marked as seen, so an older unreviewed response of the same
        // group can still be shown.
        if (submission.reviewed) {
            continue;
        }
        const QString group = groupKey(submission);
        if (seen.contains(group)) {
            continue;
        }
        // Marked before the key check: when the group's latest unreviewed response is in
        // reviewedKeys, the older ones stay hidden too.
        seen.insert(group);
        if (reviewedKeys.contains(mobileClientSubmissionReviewKey(projectId, group, submission.respondedAt))) {
            continue;
        }
        shown << submission;
        if (shown.size() == 4) {
            break;
        }
    }
    return shown;
}

// Snag is tested first, so a response that is both snag and commercial opens the snag list.
MobileSiteScreen mobileClientSubmissionScreen(const MobileClientSubmission& submission) {
    if (submission.snag) {
        return MobileSiteScreen::SnagList;
    }
    return submission.commercial ? MobileSiteScreen::Variations : MobileSiteScreen::SiteNotes;
}

// The job number is not counted: a project with nothing else recorded has no contact details.
bool MobileProjectContactTexts::hasContactDetails() const {
    for (const QString* text : {&siteAddress, &clientName, &clientContact, &clientPhone, &clientEmail, &clientAddress}) {
        if (!text->isEmpty()) {
            return true;
        }
    }
    return false;
}

// Absent and blank values both end up empty, so the code using these texts need only test isEmpty.
MobileProjectContactTexts mobileProjectContactTexts(const Project& project) {
    const auto trimmed = [](const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); };
    MobileProjectContactTexts texts;
    texts.siteAddress = trimmed(project.siteAddress);
    texts.jobNumber = trimmed(project.jobNumber);
    texts.clientName = trimmed(project.clientName);
    texts.clientContact = trimmed(project.clientContactName);
    texts.clientPhone = trimmed(project.clientPhone);
    texts.clientEmail = trimmed(project.clientEmail);
    texts.clientAddress = trimmed(project.clientAddress);
    return texts;
}

// Client name, telephone and email always get a row, with "Not recorded" and no link when empty.
// The site address, contact and client address appear only when filled, so empty texts give
// exactly three rows.
QList<MobileProjectContactRow> mobileProjectContactRows(const MobileProjectContactTexts& texts, const QString& mapSearchOrigin) {
    const QString notRecorded = QStringLiteral("Not recorded");
    QList<MobileProjectContactRow> rows;
    if (!texts.siteAddress.isEmpty() && mapSearchOrigin.trimmed().isEmpty()) {
        // No map service is set for this build: the address is shown, with nothing to open.
        rows << MobileProjectContactRow{QStringLiteral("⌖"), QStringLiteral("Site address"), texts.siteAddress, {}, {}};
    } else if (!texts.siteAddress.isEmpty()) {
        rows << MobileProjectContactRow{QStringLiteral("⌖"), QStringLiteral("Site address"), texts.siteAddress,
                                        QStringLiteral("Directions"), mobileMapSearchUrl(mapSearchOrigin, texts.siteAddress)};
    }
    rows << MobileProjectContactRow{QStringLiteral("▦"), QStringLiteral("Client name"),
                                    texts.clientName.isEmpty() ? notRecorded : texts.clientName, {}, {}};
    if (!texts.clientContact.isEmpty()) {
        rows << MobileProjectContactRow{QStringLiteral("☺"), QStringLiteral("Client contact"), texts.clientContact, {}, {}};
    }
    if (texts.clientPhone.isEmpty()) {
        rows << MobileProjectContactRow{QStringLiteral("☎"), QStringLiteral("Client telephone"), notRecorded, {}, {}};
    } else {
        rows << MobileProjectContactRow{QStringLiteral("☎"), QStringLiteral("Client telephone"), texts.clientPhone,
                                        QStringLiteral("Call"), mobileTelUrl(texts.clientPhone)};
    }
    if (texts.clientEmail.isEmpty()) {
        rows << MobileProjectContactRow{QStringLiteral("✉"), QStringLiteral("Client email"), notRecorded, {}, {}};
    } else {
        rows << MobileProjectContactRow{QStringLiteral("✉"), QStringLiteral("Client email"), texts.clientEmail,
                                        QStringLiteral("Email"), mobileMailtoUrl(texts.clientEmail)};
    }
    // Left out when it repeats the site address. The comparison is exact, so a difference in case
    // or spacing inside the text shows both.
    if (!texts.clientAddress.isEmpty() && texts.clientAddress != texts.siteAddress) {
        rows << MobileProjectContactRow{QStringLiteral("⌂"), QStringLiteral("Client address"), texts.clientAddress, {}, {}};
    }
    return rows;
}

// The path and query set here replace any that the origin carries; only its scheme, host and port
// matter.
QUrl mobileMapSearchUrl(const QString& origin, const QString& address) {
    QUrl url(origin.trimmed());
    url.setPath(QStringLiteral("/maps/search/"));
    QUrlQuery query;
    // Fully encoded, so "&", "=", "+" and "#" in an address stay part of the one value.
    query.addQueryItem(QStringLiteral("api"), QStringLiteral("1"));
    // Encoded before it is added, and read back fully encoded below, so "A & B" travels as
    // "A%20%26%20B".
    query.addQueryItem(QStringLiteral("query"), QString::fromLatin1(QUrl::toPercentEncoding(address)));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

// Decoded mode takes the number as plain text: a "%" is not read as an escape, and a "#" stays in
// the number instead of starting a fragment.
QUrl mobileTelUrl(const QString& phone) {
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(phone, QUrl::DecodedMode);
    return url;
}

// As with the phone link, the address is plain text, so a "?" or "%" in it stays part of the path.
QUrl mobileMailtoUrl(const QString& email) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(email, QUrl::DecodedMode);
    return url;
}

// The order is deliberate data, not ascending (5 comes before 2, 14 before 11), so sorting it
// would change the result.
QList<int> mobileProjectHubLessonNumbers() { return {1, 4, 5, 2, 6, 8, 9, 10, 14, 11, 12, 17}; }

} // namespace corvane::mobile

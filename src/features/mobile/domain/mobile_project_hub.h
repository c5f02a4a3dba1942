#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_site_navigation.h"
#include "features/projects/domain/defects_workflow_state.h"
#include "features/projects/domain/project.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// The rules of a project's hub in the site app: which workflow cards it offers and how they are
// sized, when the defects review is due, which returned client submissions it lists, what its
// header's contact rows say and open, and the defects review sheet's choices.
namespace corvane::mobile {

// --- workflow cards ---

// A: a tender's planning project (whatever its status); B: the defects period; C: every other.
enum class MobileWorkflowSet { TenderSurvey, DefectsCloseOut, Delivery };
MobileWorkflowSet mobileWorkflowSetOf(const projects::Project& project);

struct MobileWorkflowAction {
    QString title;
    QString subtitle;
    QString icon;
    quint32 accent = 0;
    MobileSiteScreen opens = MobileSiteScreen::ProjectHub;
};
QList<MobileWorkflowAction> mobileWorkflowActions(MobileWorkflowSet set);

// "Programme & Resources" is shown as "Programme" over "& Resources".
QString mobileWorkflowCardTitleText(const QString& title);

// Compact: rows of two, a last odd card alone; each row scaled 18 × 2.4 + 54 high, 8 apart.
int mobileCompactWorkflowRows(int cardCount);
double mobileCompactWorkflowCardHeight(double textScale);
double mobileCompactWorkflowBlockHeight(int cardCount, double textScale);

// Regular: B = window width − 40 capped at 900, G = 10 from B 380 up, else 8; one card B wide,
// else (B − G) / 2.
struct MobileRegularWorkflowGrid {
    double blockWidth = 0;
    double gap = 0;
    double cardWidth = 0;
};
MobileRegularWorkflowGrid mobileRegularWorkflowGrid(double windowWidth, int cardCount);
double mobileRegularWorkflowCardHeight(double textScale);

// Wide: two columns from an available width of 420, 14 apart; roomy cells from 320; every card
// F × 144 high, F the text scale clamped to 1 through 2.
struct MobileWideWorkflowGrid {
    int columns = 1;
    double cellWidth = 0;
    bool roomy = false;
    double cardHeight = 144;
    int rows = 0;
    double blockHeight = 0;
};
MobileWideWorkflowGrid mobileWideWorkflowGrid(double availableWidth, int cardCount, double textScale);

// Compact: not wide and the window narrower than 500.
bool isMobileHubCompact(bool wide, int windowWidth);

// --- defects review ---

// Due when the defects end date is 21 or fewer calendar days from today (Clock), or past; never
// without an end date.
bool isMobileDefectsReviewNotificationDue(const projects::Project& project);
// The hub's notice: an active member, the defects period, due, and the stage not completed.
bool showsMobileDefectsNotice(bool memberActive, const projects::Project& project, const projects::DefectsWorkflowState& state);

// "Tuesday 4 March 2025".
QString mobileDefectsScheduledDateText(const QDate& date);
bool isDatedDefectsStage(projects::DefectsWorkflowStage stage);

// The defects review sheet's choice while it is open.
class MobileDefectsStageChoice {
public:
    explicit MobileDefectsStageChoice(const projects::DefectsWorkflowState& given);

    projects::DefectsWorkflowStage stage() const { return m_stage; }
    std::optional<QDate> date() const { return m_date; }
    // A stage that is not dated clears the date; between the dated stages it is kept.
    void selectStage(projects::DefectsWorkflowStage stage);
    void setDate(QDate date) { m_date = date; }
    // Not for a dated stage without a date.
    bool canSave() const;
    // The given state with the chosen stage, the date for a dated stage (none otherwise) and the
    // update time; its handover documents unchanged. None while it cannot be saved.
    std::optional<projects::DefectsWorkflowState> result(const DateTime& now) const;

private:
    projects::DefectsWorkflowState m_given;
    projects::DefectsWorkflowStage m_stage;
    std::optional<QDate> m_date;
};

// The chosen stage and date written over the stored document, which keeps its handover documents.
projects::DefectsWorkflowState mobileDefectsStateOverStored(const projects::DefectsWorkflowState& chosen,
                                                            const projects::DefectsWorkflowState& stored);

// --- returned client submissions ---

// One client answer returned for review: a site record's or a commercial statement line's.
struct MobileClientSubmission {
    std::optional<actions::ProjectActionItem> record;
    DateTime respondedAt;
    bool reviewed = false;
    bool snag = false;
    bool commercial = false;
    // What the change control feature needs to find a commercial line again.
    QString commercialLineId;
    QString kind;
    QString title;
    QString responder;
    // The client's answer ("Submitted" when none was given).
    QString status;
};

// The project id, the group key and the response time in UTC ISO text, joined by "|".
QString mobileClientSubmissionReviewKey(const QString& projectId, const QString& groupKey, const DateTime& respondedAt);

// Newest first; reviewed ones skipped; the newest of each group only; those whose review key is
// stored left out; at most four.
QList<MobileClientSubmission> mobileReturnedClientSubmissions(
    QList<MobileClientSubmission> submissions, const std::function<QString(const MobileClientSubmission&)>& groupKey,
    const QString& projectId, const QSet<QString>& reviewedKeys);

// The screen a submission opens: snags, else change control for a commercial line, else site notes.
MobileSiteScreen mobileClientSubmissionScreen(const MobileClientSubmission& submission);

// --- the project header ---

struct MobileProjectContactTexts {
    QString siteAddress;
    QString jobNumber;
    QString clientName;
    QString clientContact;
    QString clientPhone;
    QString clientEmail;
    QString clientAddress;

    // Any of the six contact texts (not the job number).
    bool hasContactDetails() const;
};
// Each text trimmed.
MobileProjectContactTexts mobileProjectContactTexts(const projects::Project& project);

struct MobileProjectContactRow {
    QString icon;
    QString label;
    QString value;
    // Both or neither.
    QString actionLabel;
    QUrl action;
};
// The rows of "Project information" in order; `mapSearchOrigin` is the map service's origin.
QList<MobileProjectContactRow> mobileProjectContactRows(const MobileProjectContactTexts& texts,
                                                        const QString& mapSearchOrigin);

// origin + "/maps/search/" with "api" = "1" and "query" = the address, encoded.
QUrl mobileMapSearchUrl(const QString& origin, const QString& address);
// The text as the address's path, so it cannot add a query or recipients.
QUrl mobileTelUrl(const QString& phone);
QUrl mobileMailtoUrl(const QString& email);

// The lessons of the hub's training button, in order.
QList<int> mobileProjectHubLessonNumbers();

} // namespace corvane::mobile

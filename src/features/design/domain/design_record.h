#pragma once

// One line of a project's design management register, in the row format of
// project_design_records. Kinds, stages and statuses are stored by name and shown by label.

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace corvane::design {

enum class DesignRecordKind {
    Brief,
    Team,
    Deliverable,
    Concept,
    Coordinated,
    TenderReview,
    Clarification,
    AwardHandover,
    Meeting,
    Change,
    Readiness,
    Handover,
};

// Stages 0 to 7 of the plan of work, in order; the position is the stage number.
enum class DesignStage { Strategic, Briefing, Concept, Coordination, Technical, Construction, Handover, Use };

enum class DesignRecordStatus {
    Open,
    InReview,
    Revise,
    Approved,
    Issued,
    Complete,
    Withdrawn,
    NotApplicable
};

QList<DesignRecordKind> allDesignRecordKinds();
QString designRecordKindName(DesignRecordKind kind);
QString designRecordKindLabel(DesignRecordKind kind);

QList<DesignStage> allDesignStages();
QString designStageName(DesignStage stage);
QString designStageLabel(DesignStage stage);

QList<DesignRecordStatus> allDesignRecordStatuses();
QString designRecordStatusName(DesignRecordStatus status);
QString designRecordStatusLabel(DesignRecordStatus status);

// A row that cannot be a design record: a required text missing, a name outside its list, a
// value of the wrong kind. The read of the whole list fails with it.
class DesignRecordFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DesignRecord {
    QString id;
    QString projectId;
    QString title;
    QString package;
    QString owner;
    QString reference;
    QString revision;
    QString notes;
    QString evidence;
    QString currentUpdate;
    std::optional<DesignStage> ribaStage;
    std::optional<QString> responsibilityId;
    QString responsibilityTitle;
    DesignRecordKind kind = DesignRecordKind::Brief;
    DesignRecordStatus status = DesignRecordStatus::Open;
    std::optional<QDate> dueDate;
    // When the backend last recorded a review, as it wrote it.
    std::optional<DateTime> reviewedAt;
    // The backend's concurrency counter; 0 before the record is stored.
    qint64 version = 0;

    // Throws DesignRecordFormatError (see above). Stage names that match no stage and
    // unparseable dates read as none.
    static DesignRecord fromJson(const Json& row);
    // The sixteen columns the client writes, texts trimmed except responsibility_title.
    Json toJson() const;

    // Statuses only a design approver may set, which need the evidence rule.
    bool needsReview() const;
    // The message of the first rule the record breaks, or none when it may be saved.
    std::optional<QString> validate() const;

    friend bool operator==(const DesignRecord&, const DesignRecord&) = default;
};

// "Stage 1 - Preparation and Briefing" and so on for a project's design stage setting; any other
// text (also "Not yet confirmed") unchanged. Letter case counts.
QString projectDesignStageLabel(const QString& projectDesignStage);

} // namespace corvane::design

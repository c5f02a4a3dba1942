#pragma once
// "/pre-construction/master-programme": every live tender of the workspace on a ten-week window,
// bars running back from the return dates in the estimators' colours, the estimators' weekly
// workload above them, and the dialogs that add, reprogramme and archive tenders.

#include "features/preconstruction/domain/preconstruction_programme.h"
#include "features/permissions/domain/workspace_member.h"

#include "core/state/subscription.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace corvane {
class PageNavigator;
class ProviderContainer;
class DesktopPortalShell;
} // namespace corvane

namespace corvane::preconstruction {

// The company's logo and name for the printed programme; the application supplies where they
// come from (the branding defaults live in a feature above this one).
struct ProgrammeBranding {
    std::optional<QByteArray> logo;
    QString companyName;
};
using ProgrammeBrandingLoader = std::function<QCoro::Task<ProgrammeBranding>(ProviderContainer&)>;

// "£2.5m" from a million, "£250k" from a thousand, else whole pounds with separators ("£950").
QString programmeMoney(double pounds);
// Rows returned from the start of today up to the start of the day fourteen days on.
int dueWithinFourteenDays(const QList<PreconstructionProgrammeRow>& rows, const QDateTime& now);
// The Monday `weeks` calendar weeks from `windowStart`, at the start of its day.
QDateTime shiftedWindowStart(const QDateTime& windowStart, int weeks);
// The rows whose name, scope, status, estimator or account manager contains the trimmed query
// (any case); all rows for a blank query.
QList<PreconstructionProgrammeRow> visibleProgrammeRows(const QList<PreconstructionProgrammeRow>& rows,
                                                        const QString& query);
// Distinct exact estimator names in code-unit order, then "Unallocated" when a row has none.
QStringList workloadEstimatorNames(const QList<PreconstructionProgrammeRow>& rows);

struct GanttSpan {
    double left = 0;
    double width = 0;
    bool operator==(const GanttSpan&) const = default;
};
// Where a bar from `start` to `returnAt` lies on a strip `width` wide over the 70 days from the
// Monday `windowStart`: whole 24-hour days, at least 5 px; none when it misses the window.
std::optional<GanttSpan> ganttBarSpan(const QDateTime& start, const QDateTime& returnAt, const QDateTime& windowStart,
                                      double width);

// The painted strip of one row: ten shaded weeks, a middle line and the row's bar.
class GanttBar : public QWidget {
    Q_OBJECT

public:
    GanttBar(PreconstructionProgrammeRow row, QDateTime windowStart, QColor colour, QWidget* parent = nullptr);

    std::optional<GanttSpan> span() const;
    // What the bar shows inside it: "<estimator> · <n>w" when 120 px or wider, else empty.
    QString barText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PreconstructionProgrammeRow m_row;
    QDateTime m_windowStart;
    QColor m_colour;
};

class PreconstructionMasterProgrammePage : public QWidget {
    Q_OBJECT

public:
    PreconstructionMasterProgrammePage(ProviderContainer& container, PageNavigator* navigator,
                                       ProgrammeBrandingLoader branding, QWidget* parent = nullptr);
    ~PreconstructionMasterProgrammePage() override;

    QDateTime windowStart() const { return m_windowStart; }
    bool buildingPdf() const { return m_buildingPdf; }
    DesktopPortalShell* shell() const { return m_shell; }

private:
    std::optional<QString> workspaceId() const;
    QList<PreconstructionProgrammeRow> rows() const;
    QList<permissions::WorkspaceMember> members() const;
    void watchWorkspace();
    void scheduleRebuild();
    void rebuild();
    void updateActions();
    void setWindowStart(const QDateTime& start);
    QWidget* buildSummary(const QList<PreconstructionProgrammeRow>& rows);
    QWidget* buildWorkload(const QList<PreconstructionProgrammeRow>& rows, const QMap<QString, int>& colours);
    QWidget* buildControls();
    QWidget* buildTable(const QList<PreconstructionProgrammeRow>& rows, const QMap<QString, int>& colours);
    void rebuildTable();
    void settleLayout();
    QWidget* buildRow(const PreconstructionProgrammeRow& row, const QMap<QString, int>& colours);
    void say(const QString& text);
    void refreshSources();

    QCoro::Task<void> chooseWindowStart();
    QCoro::Task<void> previewPdf();
    QCoro::Task<void> addTender(QString workspaceId);
    QCoro::Task<void> editRow(QList<permissions::WorkspaceMember> members, PreconstructionProgrammeRow row, QString workspaceId);
    QCoro::Task<void> archiveTender(PreconstructionProgrammeRow row, QString workspaceId);

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_navigator;
    ProgrammeBrandingLoader m_branding;
    DesktopPortalShell* m_shell = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_tableLayout = nullptr;
    QWidget* m_table = nullptr;
    QMap<QString, int> m_colours;
    QPushButton* m_add = nullptr;
    QPushButton* m_teamAccess = nullptr;
    QPushButton* m_pdf = nullptr;
    QPushButton* m_refresh = nullptr;
    QString m_searchQuery;
    QDateTime m_windowStart;
    bool m_buildingPdf = false;
    bool m_rebuildQueued = false;
    std::optional<QString> m_watchedWorkspace;
    Subscription m_workspaceWatch;
    Subscription m_rowsWatch;
    Subscription m_membersWatch;
};

} // namespace corvane::preconstruction

/*
 * Builds the Site Survey section in one pass, in the constructor. The records are grouped into
 * reports, and the selected key is looked up among them; whether it matches decides which child
 * widgets are made and which pointers stay null. User actions leave through the callbacks in the
 * inputs, and nothing here redraws afterwards, so a change of records or of open report needs a
 * newly built widget.
 */
#include "features/actions/presentation/desktop_site_survey_overview.h"

#include "features/actions/domain/site_survey_counts.h"
#include "features/actions/presentation/action_register.h"
#include "features/actions/presentation/desktop_site_survey_reports.h"
#include "features/actions/presentation/drawings_dialog.h"
#include "features/actions/presentation/overview_pieces.h"
#include "shared/portal_shell/desktop_portal_shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::actions {

namespace {
const QColor kSurveyOverviewTeal(0x14, 0xB8, 0xA6);
} // namespace

// The body reads m_inputs throughout, because the parameter has already been moved from.
DesktopSiteSurveyOverview::DesktopSiteSurveyOverview(DesktopSiteSurveyOverviewInputs inputs, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs)) {
    setObjectName(QStringLiteral("desktopSiteSurveyOverview"));
    const QList<SiteSurveyReportGroup> reports = siteSurveyReportGroups(m_inputs.records);
    // A key that matches no report, such as that of a report since deleted, is not an error:
    // m_openReport stays empty and the page falls back to the drawings and the chooser.
    if (m_inputs.selectedReportKey) {
        const auto open = std::find_if(reports.cbegin(), reports.cend(),
                                       [this](const SiteSurveyReportGroup& report) { return report.key == *m_inputs.selectedReportKey; });
        if (open != reports.cend()) {
            // A copy, since the list of reports ends with the constructor.
            m_openReport = *open;
        }
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(buildHeader());
    // Tested apart from the records below, so with no open report and no records the page still
    // shows the drawings, above the empty text.
    if (!m_openReport) {
        m_drawings = new SiteSurveyDrawingPanel(m_inputs.drawings, this);
        column->addWidget(m_drawings);
    }
    if (m_inputs.records.isEmpty()) {
        auto* content = new QWidget;
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        // Stretch 0 and top alignment keep the icon beside the first line of text, while the
        // label's stretch of 1 gives it the remaining width to wrap in.
        row->addWidget(overviewIconBox(QStringLiteral("phone"), kSurveyOverviewTeal, content), 0, Qt::AlignTop);
        row->addWidget(overviewLabel(QStringLiteral("No mobile Site Survey records have been captured yet. Complete the Initial Site Survey "
                                                    "from the mobile site workflow and the records will appear here automatically."),
                                     QStringLiteral("surveyOverviewEmpty"), 14, QFont::DemiBold, content),
                       1);
        column->addWidget(new PortalPanel(content, QMargins(18, 18, 18, 18), false, this));
    } else if (!m_openReport) {
        m_chooser = new DesktopSiteSurveyReportChooser(reports, m_inputs.onSelectReport, m_inputs.onReportPdf, this);
        column->addWidget(m_chooser);
    } else {
        m_detailHeader = new DesktopSiteSurveyReportDetailHeader(*m_openReport, m_inputs.onDeleteReport, m_inputs.onBack,
                                                                 m_inputs.onReportPdf, this);
        column->addWidget(m_detailHeader);
        m_register = buildRegister(*m_openReport);
        column->addWidget(m_register);
    }
}

// Counts every record in the inputs, not those of the open report, so the figures stay the same
// when a report is opened. It appends to m_metrics, so a second call would list the cards twice.
QWidget* DesktopSiteSurveyOverview::buildHeader() {
    const SiteSurveyCounts counts = siteSurveyCounts(m_inputs.records);
    // Colours are 0xAARRGGBB: 0xFF14B8A6 is opaque with red 14, green B8 and blue A6, the same
    // teal as kSurveyOverviewTeal.
    const struct {
        const char* label;
        int value;
        quint32 colour;
    } metrics[] = {{"Survey records", counts.records, 0xFF14B8A6},
                   {"Dimensions / quantities", counts.dimensions, 0xFF4F46E5},
                   {"Plan locations", counts.planLocations, 0xFFF97316},
                   {"Photos & sketches", counts.photosAndSketches, 0xFF16A34A}};
    for (const auto& metric : metrics) {
        m_metrics << new SnagMetricCard(QString::fromUtf8(metric.label), QString::number(metric.value), QColor::fromRgba(metric.colour), true);
    }
    QWidget* panel = overviewHeaderPanel(QStringLiteral("surveyOverviewHeader"), QStringLiteral("surveyOverview"), QStringLiteral("ruler"),
                                         kSurveyOverviewTeal, QStringLiteral("Site Survey"),
                                         QStringLiteral("Review pre-start survey photos, quantities, drawings and measured notes captured "
                                                        "through the mobile site workflow."),
                                         m_metrics, true);
    panel->setParent(this);
    return panel;
}

ActionRegister* DesktopSiteSurveyOverview::buildRegister(const SiteSurveyReportGroup& report) {
    ActionRegisterInputs inputs;
    inputs.statusFilter = QStringLiteral("All");
    inputs.dateFormat = m_inputs.recordCommands.dateFormat;
    inputs.money = m_inputs.recordCommands.money;
    // Does nothing, so the filter stays at "All". It is a real function because calling an empty
    // std::function throws.
    inputs.onStatusFilter = [](const QString&) {};
    inputs.onEdit = m_inputs.recordCommands.onEdit;
    inputs.onDelete = m_inputs.recordCommands.onDelete;
    inputs.onStatusChanged = m_inputs.recordCommands.onStatusChanged;
    // The expanded days belong to the page: they come in here and toggles go back out through
    // onDayToggled.
    inputs.expandedDays = m_inputs.expandedDays;
    inputs.onDayToggled = m_inputs.onDayToggled;
    return new ActionRegister(report.records, recordSectionForLabel(QStringLiteral("Site Survey")), std::move(inputs), this);
}

} // namespace corvane::actions

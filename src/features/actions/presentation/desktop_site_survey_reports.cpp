#include "features/actions/presentation/desktop_site_survey_reports.h"

#include "features/actions/domain/site_survey_counts.h"
#include "features/actions/presentation/overview_pieces.h"
#include "features/actions/presentation/small_pill.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::actions {

namespace {

const QColor kSurveyTeal(0x14, 0xB8, 0xA6);
const QColor kSurveyIndigo(0x4F, 0x46, 0xE5);
const QColor kSurveyOrange(0xF9, 0x73, 0x16);
const QColor kSurveyGreen(0x16, 0xA3, 0x4A);
const QColor kSurveyRose(0xE1, 0x1D, 0x48);

void connectReportAction(QPushButton* button, const SiteSurveyReportAction& action, const SiteSurveyReportGroup& report) {
    QObject::connect(button, &QPushButton::clicked, button, [action, report] {
        if (action) {
            action(report);
        }
    });
}

} // namespace

DesktopSiteSurveyReportChooser::DesktopSiteSurveyReportChooser(const QList<SiteSurveyReportGroup>& reports,
                                                               std::function<void(const QString&)> onOpen, SiteSurveyReportAction onPdf,
                                                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("desktopSiteSurveyReportChooser"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto* header = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(overviewLabel(QStringLiteral("Site Survey reports"), QStringLiteral("surveyReportChooserHeading"), 18,
                                       QFont::ExtraBold, content));
    texts->addWidget(overviewLabel(QStringLiteral("Open a report to review mobile-captured survey records and export that report only."),
                                       QStringLiteral("surveyReportChooserLine"), 13, QFont::Normal, content));
    header->addLayout(texts, 1);
    m_countText = countedNoun(int(reports.size()), QStringLiteral(" report"));
    auto* count = new SmallPill(m_countText, kSurveyTeal, true, content);
    count->setObjectName(QStringLiteral("surveyReportChooserCount"));
    header->addWidget(count, 0, Qt::AlignTop);
    column->addLayout(header);
    auto* cards = new QWidget(content);
    auto* flow = new FlowLayout(cards, 14);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const SiteSurveyReportGroup& report : reports) {
        auto* card = new DesktopSiteSurveyReportCard(report, onOpen, onPdf, cards);
        flow->addWidget(card);
        m_cards << card;
    }
    column->addWidget(cards);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PortalPanel(content, QMargins(18, 18, 18, 18), false, this));
}

namespace {

QList<QWidget*> surveyReportPills(const SiteSurveyReportGroup& report) {
    const SiteSurveyCounts counts = siteSurveyCounts(report.records);
    return {new SmallPill(countedNoun(counts.records, QStringLiteral(" record")), kSurveyTeal, true),
            new SmallPill(countedNoun(counts.dimensions, QStringLiteral(" measurement")), kSurveyIndigo, true),
            new SmallPill(countedNoun(counts.planLocations, QStringLiteral(" location")), kSurveyOrange, true),
            new SmallPill(countedNoun(counts.photosAndSketches, QStringLiteral(" photo / sketch image")), kSurveyGreen, true)};
}

} // namespace

DesktopSiteSurveyReportCard::DesktopSiteSurveyReportCard(const SiteSurveyReportGroup& report, std::function<void(const QString&)> onOpen,
                                                         SiteSurveyReportAction onPdf, QWidget* parent)
    : OverviewGroupCard(QStringLiteral("assignment"), kSurveyTeal, report.title, report.date, surveyReportPills(report), parent),
      m_report(report) {
    setObjectName(QStringLiteral("desktopSiteSurveyReportCard"));
    setProperty("reportKey", report.key);
    QPushButton* pdf = overviewButton(QStringLiteral("surveyReportPdf"), QStringLiteral("PDF"), {}, QStringLiteral("pdf"), kSurveyIndigo);
    connectReportAction(pdf, onPdf, report);
    addButtons({pdf});
    addOpenButton(QStringLiteral("surveyReportOpen"), QStringLiteral("Open report"), [onOpen = std::move(onOpen), key = report.key] {
        if (onOpen) {
            onOpen(key);
        }
    });
}

DesktopSiteSurveyReportDetailHeader::DesktopSiteSurveyReportDetailHeader(const SiteSurveyReportGroup& report,
                                                                         SiteSurveyReportAction onDelete, std::function<void()> onBack,
                                                                         SiteSurveyReportAction onPdf, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("desktopSiteSurveyReportDetailHeader"));
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    QPushButton* back = overviewButton(QStringLiteral("surveyReportBack"), QStringLiteral("Survey reports"), QStringLiteral("outlined"),
                                       QStringLiteral("arrow-back"), kSurveyIndigo, content);
    connect(back, &QPushButton::clicked, this, [onBack = std::move(onBack)] {
        if (onBack) {
            onBack();
        }
    });
    row->addWidget(back, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(overviewLabel(siteSurveyReportDisplayLabel(report), QStringLiteral("surveyReportHeading"), 20, QFont::ExtraBold,
                                       content));
    texts->addWidget(overviewLabel(countedNoun(int(report.records.size()), QStringLiteral(" survey record")),
                                       QStringLiteral("surveyReportSummary"), 13, QFont::DemiBold, content));
    row->addLayout(texts, 1);
    QPushButton* remove = overviewButton(QStringLiteral("surveyReportDelete"), QStringLiteral("Delete report"), QStringLiteral("text"),
                                         QStringLiteral("delete"), kSurveyRose, content);
    QPushButton* pdf = overviewButton(QStringLiteral("surveyReportPdf"), QStringLiteral("PDF"), QStringLiteral("outlined"), QStringLiteral("pdf"),
                                      kSurveyRose, content);
    connectReportAction(remove, onDelete, report);
    connectReportAction(pdf, onPdf, report);
    row->addWidget(remove, 0, Qt::AlignVCenter);
    row->addWidget(pdf, 0, Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PortalPanel(content, QMargins(18, 16, 18, 16), false, this));
}

} // namespace corvane::actions

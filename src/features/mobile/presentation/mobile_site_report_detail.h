#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QLabel;

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile {

class MobilePill;

// A scrolling column with a bar at its foot, 20 in from the sides and 18 above the bottom; the
// column ends 8 above the bar. A footer with the "fixedFooterWidth" property keeps that width at
// the right.
class MobileFloatingFooterHost : public QWidget {
    Q_OBJECT

public:
    static constexpr int kListGapAboveFooter = 8;

    MobileFloatingFooterHost(QWidget* scrolling, QWidget* footer, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_scrolling;
    QWidget* m_footer;
};
// `content` in the page frame (at most `maximumWidth`) inside a scroll area, `spaceBelow` free
// below its end.
QWidget* buildMobileScrollingColumn(QWidget* content, int maximumWidth, int spaceBelow, QWidget* parent);

// "Overdue" when overdue, else the status as stored; red when overdue, green when resolved,
// otherwise yellow.
QString mobileActionStatusText(const actions::ProjectActionItem& record);
QColor mobileActionStatusColour(const actions::ProjectActionItem& record);
MobilePill* createMobileActionStatusChip(const actions::ProjectActionItem& record, QWidget* parent = nullptr);

// The matters carried into a visit, by owner; collapsed until the header is tapped.
class MobileCarriedForwardPanel : public QWidget {
    Q_OBJECT

public:
    MobileCarriedForwardPanel(ProviderContainer& container, QList<actions::ProjectActionItem> items,
                              QWidget* parent = nullptr);
    bool isExpanded() const { return m_expanded; }
    void toggle();

private:
    void rebuild();

    ProviderContainer& m_container;
    QList<actions::ProjectActionItem> m_items;
    bool m_expanded = false;
    QWidget* m_body = nullptr;
};

// One visit report: summary, figures, carried matters, its notes by category and "Add Note".
class MobileSiteReportDetailScreen : public QWidget {
    Q_OBJECT

public:
    MobileSiteReportDetailScreen(ProviderContainer& container, projects::Project project, actions::ProjectActionItem report,
                                 QList<actions::ProjectActionItem> records, std::function<void()> onBack,
                                 QWidget* parent = nullptr);

private:
    ProviderContainer& m_container;
};

// The capture sheet for the visit; however it closes, the project's records reload.
QCoro::Task<void> showSiteMeetingNotesSheet(QWidget* context, ProviderContainer& container, projects::Project project,
                                            QList<actions::ProjectActionItem> records, QString reportId);

// What builds the site notes of a visit (the reports feature's document); registered from main.
using MobileSiteNotesPdfBuilder = std::function<QCoro::Task<QByteArray>(
    QList<actions::ProjectActionItem> carried, programme::ProgrammeTitleDefaults defaults,
    QList<actions::ProjectActionItem> notes, projects::Project project, actions::ProjectActionItem report)>;
void registerMobileSiteNotesPdfBuilder(MobileSiteNotesPdfBuilder builder);
// Builds, previews and registers the visit's site notes ("<slug>-site-notes.pdf", "Site Notes
// Report", the title as reference); the bytes. Throws when no builder is registered.
QCoro::Task<QByteArray> printMobileSiteRecordsReport(ProviderContainer& container, projects::Project project,
                                                     QList<actions::ProjectActionItem> notes,
                                                     QList<actions::ProjectActionItem> carried,
                                                     actions::ProjectActionItem report);

} // namespace corvane::mobile

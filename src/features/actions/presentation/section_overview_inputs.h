#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/actions/domain/site_survey_meta.h"
#include "features/actions/domain/snag_list_groups.h"
#include "features/actions/presentation/record_card_callbacks.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// What the records page hands the overviews of its Snag List and Site Survey sections.
namespace corvane::actions {

// The drawings of one overview with the page's add, rename and delete commands. Each answers
// when the user and the store are done: the added or renamed record (none when cancelled or
// refused) and whether the drawing was deleted, so an open drawings dialog can follow them.
struct OverviewDrawingCommands {
    QList<ProjectActionItem> drawings;
    // What the drawings dialog opens over and closes with (the page, which outlives the views it
    // builds again after every change); none: the window of the panel that opened it.
    QPointer<QWidget> dialogHost;
    std::function<QCoro::Task<std::optional<ProjectActionItem>>()> onAdd;
    std::function<QCoro::Task<std::optional<ProjectActionItem>>(const ProjectActionItem&)> onRename;
    std::function<QCoro::Task<bool>(const ProjectActionItem&)> onDelete;
};

// What either overview does with one of its records, and how it writes dates and money.
struct OverviewRecordCommands {
    RecordCardAction onEdit;
    RecordCardAction onDelete;
    std::function<void(const ProjectActionItem&, const QString&)> onStatusChanged;
    QString dateFormat;
    RecordMoneyFormat money;
};

struct DesktopSnagOverviewInputs {
    // The section's records after the page's filters.
    QList<ProjectActionItem> records;
    std::function<void(const DesktopSnagListGroup&)> onDeleteList;
    // The project's snag drawings.
    OverviewDrawingCommands drawings;
    // None shows every list.
    std::optional<QString> selectedListKey;
    std::function<void(const QString&)> onSelectList;
    std::function<void()> onBack;
    std::function<void(const DesktopSnagListGroup&)> onClientLink;
    std::function<void(const DesktopSnagListGroup&)> onTradeLink;
    std::function<void(const DesktopSnagListGroup&)> onListPdf;
    OverviewRecordCommands recordCommands;
};

struct DesktopSiteSurveyOverviewInputs {
    QList<ProjectActionItem> records;
    std::function<void(const SiteSurveyReportGroup&)> onDeleteReport;
    // The project's site-survey drawings.
    OverviewDrawingCommands drawings;
    // None shows every report.
    std::optional<QString> selectedReportKey;
    std::function<void(const QString&)> onSelectReport;
    std::function<void()> onBack;
    std::function<void(const SiteSurveyReportGroup&)> onReportPdf;
    OverviewRecordCommands recordCommands;
    // The open report's register days the user has opened, kept by the page across rebuilds.
    QSet<QDate> expandedDays;
    std::function<void(const QDate&, bool)> onDayToggled;
};

} // namespace corvane::actions

#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The sections of the site records workspace, identified by their labels (links, exports,
// template sheet keys and file names key on them), and which records each holds.
namespace corvane::actions {

struct RecordSection {
    QString label;
    QString caption;
    QString description;
    QStringList categories;
    quint32 color = 0; // ARGB
    QString iconName;  // widgets map it to an icon

    // Membership, first rule wins: drawings belong nowhere; Photo Evidence takes non-survey
    // records of category "Photo evidence" or with a photo; Snag List, Site Survey and Daily Site
    // Diary go by record kind; others by exact category (an empty list: the register's seven).
    bool matches(const ProjectActionItem& item) const;
    // "RFIs" and "Actions" offer the workflow status filter.
    bool usesWorkflowFilters() const;
};

// The eleven sections in list order, "All" (the "Full register") first.
const QList<RecordSection>& recordSections();
// The site notes register: label "All", the five site-notes categories; what "All" selects.
const RecordSection& siteNotesRegister();
// "All" gives the site notes register; else the section with exactly that label; else the
// "Full register" row.
const RecordSection& recordSectionForLabel(const QString& label);
// The tabs: the register, then "Daily Site Diary", "Meeting Notes", "RFIs", "Actions", "H&S".
QList<RecordSection> siteNotesRecordSections();

QList<ProjectActionItem> itemsForSection(const QList<ProjectActionItem>& items, const RecordSection& section);
// The section's records passing the status filter ("All", "Overdue", "Due 7 days", "Closed",
// anything else: open; only in workflow sections) and, in the register, the category filter.
QList<ProjectActionItem> filteredItems(const QList<ProjectActionItem>& items, const RecordSection& section,
                                       const QString& statusFilter, const QString& categoryFilter, const QDate& today);

struct ActionMetrics {
    int open = 0;
    int overdue = 0;
    int dueSoon = 0;
    int rfis = 0; // category exactly "RFI", closed ones included

    static ActionMetrics fromItems(const QList<ProjectActionItem>& items, const QDate& today);
};

// The default title of a section's record PDF ("RFI Register", "Project Records Report"...).
QString sectionPdfTitle(const RecordSection& section);
// The file-name slug of a section ("rfis", "health-safety", "project-records"...).
QString sectionSlug(const RecordSection& section);

} // namespace corvane::actions

/*
 * Builds the widgets of the labour planning area: pool cards, manager and allocation rows, the
 * project card that hosts those rows, and the rows of people still to place. Constructors create
 * the child widgets and wire the signals once; setInputs then pours in the current data and has to
 * run before a widget shows its full content. Clicks, saved texts and drops go to the page
 * controller as fire-and-forget tasks, built from the data that the latest setInputs stored. The
 * controller is held weakly and checked before use, since the widgets do not own it.
 */
#pragma once

#include "features/permissions/domain/workspace_member.h"
#include "features/master_programme/domain/team_plan_managers.h"
#include "features/team_sheet/domain/team_sheet_days.h"
#include "features/team_sheet/domain/team_sheet_to_place.h"
#include "features/team_plan/presentation/team_sheet_page/labour_comment_field.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_day_cells.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_drag.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_controller.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_view_kit.h"
#include "core/async/tasks.h"
#include "core/theme/readable_ink.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <array>
#include <map>

// The planning area's cards and rows, each following new inputs in place.
namespace corvane::team_plan::team_sheet_views {

// A person in the pool with free days.
class TeamSheetPoolCard : public TeamSheetDragSource {
public:
    TeamSheetPoolCard(TeamSheetDragController* drags, QPointer<TeamSheetPageController> controller,
                      const permissions::WorkspaceMember& member)
        : TeamSheetDragSource(drags, member, false), m_controller(std::move(controller)), m_member(member) {
        // The object name doubles as the style sheet selector below, so it has to be set first.
        // Selecting by name also keeps the card's border from spreading to the labels inside it.
        setObjectName(QStringLiteral("poolOperative-") + member.id);
        setStyleSheet(QStringLiteral("#%1 { background: #ffffff; border: 1px solid #E2E8F0; border-radius: 8px; }")
                          .arg(objectName()));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 6, 8, 6);
        m_tile = text(QString(),
                      QStringLiteral("background: %1; color: #ffffff; border-radius: 6px; font-weight: bold;")
                          .arg(hex(style::kAccentFill)));
        m_tile->setFixedSize(30, 30);
        m_tile->setAlignment(Qt::AlignCenter);
        layout->addWidget(m_tile);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(0);
        m_name = text(QString(), QStringLiteral("font-weight: bold;"));
        m_job = text(QString(), QStringLiteral("color: #475569; font-size: 11px;"));
        m_free = text(QString(), QStringLiteral("color: #15803D; font-size: 11px;"));
        lines->addWidget(m_name);
        lines->addWidget(m_job);
        lines->addWidget(m_free);
        layout->addLayout(lines, 1);
        m_leave = new QPushButton(QStringLiteral("⊘"));
        m_leave->setObjectName(QStringLiteral("manageLeaveButton"));
        m_leave->setToolTip(QStringLiteral("Manage holiday and sickness"));
        m_leave->setFixedSize(28, 28);
        // The slot reads m_member at the moment of the click, so the request concerns the person
        // as last given to setInputs, not the copy the constructor received.
        QObject::connect(m_leave, &QPushButton::clicked, this, [this] {
            if (m_controller) {
                fireAndForget(m_controller->manageOperativeLeave(m_member));
            }
        });
        layout->addWidget(m_leave, 0, Qt::AlignTop);
    }

    void setInputs(const permissions::WorkspaceMember& member, const TeamSheetDays& free, const TeamSheetDays& leave,
                   const TeamSheetDays& sick, bool weekend, bool canEdit) {
        m_member = member;
        setPayload(member);
        // Someone away for the whole week cannot be dragged: 4 leave days and 3 sick days make 7
        // and block the drag, while 4 and 2 make 6 and leave one day to place.
        setDraggable(canEdit && int(leave.size() + sick.size()) < 7);
        // Published as a property so that a search can read it from the widget. It is already
        // lower case, so a search term has to be lowered too. The line break keeps a one-line term
        // from matching across the end of the name and the start of the job title.
        setProperty("searchText", (member.displayName() + QLatin1Char('\n') + member.jobTitle.value_or(QString())).toLower());
        sheetRetext(m_tile, team_sheet::teamSheetTradeInitial(member));
        sheetRetext(m_name, member.displayName());
        const QString job = team_sheet::teamSheetJobDescription(member);
        const QString home = member.homeLocation.value_or(QString()).trimmed();
        // The separator appears only with a home location, and one made of blanks counts as none:
        // "Roofer | Leeds" against plain "Roofer".
        sheetRetext(m_job, home.isEmpty() ? job : job + QStringLiteral(" | ") + home);
        const TeamSheetOperativeStatus status = operativeStatusLine(free, leave, sick, weekend);
        sheetRetext(m_free, status.text);
        // The leave colours are bright fills; as words on the white card they are deepened to read.
        sheetRestyle(m_free,
                     QStringLiteral("color: %1; background: transparent; font-size: 11px; font-weight: 600;")
                         .arg(hex(readableInk(status.colour, Qt::white))));
        m_leave->setEnabled(canEdit);
        // Sickness wins over leave when the week holds both, and a week with neither gets the
        // neutral grey. The colour does not depend on canEdit, so a reader without edit rights
        // still sees the state.
        sheetRestyle(m_leave, QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                                             "font-size: 16px; font-weight: bold; }")
                                  .arg(!sick.empty()    ? hex(style::kSickLeave)
                                       : !leave.empty() ? hex(style::kAnnualLeave)
                                                        : QStringLiteral("#475569")));
    }

private:
    // Turns null by itself when the controller is destroyed, which is what the check in the click
    // handler relies on.
    QPointer<TeamSheetPageController> m_controller;
    permissions::WorkspaceMember m_member;
    QLabel* m_tile;
    QLabel* m_name;
    QLabel* m_job;
    QLabel* m_free;
    QPushButton* m_leave;
};

// A project's site manager line: blue band, off / day / night cells, hours and comments.
class TeamSheetManagerLine : public TeamSheetDragSource {
public:
    // The drag payload starts with an empty project row. setInputs replaces it with the real one,
    // which the project card's drop handler passes on together with the manager's name.
    TeamSheetManagerLine(TeamSheetDragController* drags, QPointer<TeamSheetPageController> controller,
                         const QString& projectId, const master_programme::SiteManagerDisplay& line)
        : TeamSheetDragSource(drags, SiteManagerDragData{line.name, {}}, false), m_controller(std::move(controller)),
          m_projectId(projectId), m_line(line) {
        setObjectName(QStringLiteral("siteManagerRow-") + projectId);
        // Manager rows of one project share the object name above, so this property is what tells
        // them apart.
        setProperty("managerName", line.name);
        setStyleSheet(QStringLiteral("#%1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #E6F6FC, "
                                     "stop:1 #F1FAFD); border: 1px solid #7DD3FC; border-radius: 8px; }")
                          .arg(objectName()));
        // The column widths here, in the allocation line and in the project card's header have to
        // stay equal, or the headings no longer stand over their cells. The fixed ones come to 140
        // + 120 + 130 + 7 x 46 + 210 + 68 = 990 px before spacing; the name column takes the rest.
        QHBoxLayout* columns = sheetColumns(this);
        addFixed(columns, text(QStringLiteral("Site Manager"), QStringLiteral("font-weight: bold;")), 140);
        m_display = text(QString(), QStringLiteral("font-weight: bold;"));
        columns->addWidget(m_display, 3);
        m_pattern = text(QString());
        addFixed(columns, m_pattern, 120);
        // Created empty, because the stored hours are known only once setInputs brings the record.
        // The key includes the manager's name, since a project can have more than one manager row.
        m_hours = new LabourCommentField(QStringLiteral("site-manager-hours-") + projectId + QLatin1Char('-') + line.name,
                                         QString(), false, 40, QStringLiteral("Standard"));
        QObject::connect(m_hours, &LabourCommentField::saveRequested, this, [this](const QString& typed) {
            if (m_controller) {
                fireAndForget(m_controller->updateSiteManagerWorkingHours(m_line, m_projectId, typed));
            }
        });
        addFixed(columns, m_hours, 130);
        for (int day = 1; day <= 7; ++day) {
            auto* cell = new QPushButton;
            cell->setFixedSize(34, 32);
            cell->setObjectName(QStringLiteral("managerDayCell-%1").arg(day));
            // The day is captured by value because the loop variable is gone by the time of a
            // click. The line is read through this instead, so the click uses the latest one.
            QObject::connect(cell, &QPushButton::clicked, this, [this, day] {
                if (m_controller) {
                    fireAndForget(m_controller->toggleSiteManagerDay(m_line, m_projectId, day));
                }
            });
            m_cells[day - 1] = cell;
            addFixed(columns, cell, 46);
        }
        m_comments = new LabourCommentField(QStringLiteral("site-manager-comment-") + projectId + QLatin1Char('-') + line.name,
                                            QString(), true, 400, QStringLiteral("Add comment"));
        QObject::connect(m_comments, &LabourCommentField::saveRequested, this, [this](const QString& typed) {
            if (m_controller) {
                fireAndForget(m_controller->updateSiteManagerComments(m_line, m_projectId, typed));
            }
        });
        addFixed(columns, m_comments, 210);
        // An empty widget as wide as the remove column of the allocation rows. Manager rows have
        // no remove button, and without this filler their other columns would shift against the
        // header.
        addFixed(columns, new QWidget, 68);
    }

    // A null record means that the week has no stored schedule row for this manager. The hours and
    // comments are then blank and the cells fall back to a Monday to Friday week.
    void setInputs(const master_programme::SiteManagerDisplay& line, const master_programme::MasterProgrammeProjectRow& row,
                   const TeamSheetAssignment* record, bool canEdit) {
        m_line = line;
        // A line that stands for "not assigned" stays visible but can be neither dragged nor
        // edited, even by someone with edit rights, as there is no manager to act on.
        const bool editable = canEdit && !line.isNotAssigned();
        setPayload(SiteManagerDragData{line.name, row});
        setDraggable(editable);
        sheetRetext(m_display, line.displayLine);
        sheetRetext(m_pattern, team_sheet::assignmentPatternLabel(record));
        m_hours->setValue(record ? record->workingHours() : QString());
        m_hours->setEditable(editable);
        m_comments->setValue(record ? record->comments() : QString());
        m_comments->setEditable(editable);
        for (int day = 1; day <= 7; ++day) {
            // Without a record, days 1 to 5 show a tick and days 6 and 7 stay empty. With a record
            // its own days decide alone, so a record holding only day 6 shows Saturday and nothing
            // else.
            const bool working = record ? record->days().contains(day) : day <= 5;
            // Night only changes the look of a working day. The cell below tests working first, so
            // a night day that is not among the record's days is painted as empty.
            const bool night = record && record->nightDays().contains(day);
            QPushButton* cell = m_cells[day - 1];
            sheetPaintCell(cell, working ? (night ? QStringLiteral("☾") : QStringLiteral("✓")) : QString(),
                           working ? (night ? style::kNight : style::kDay) : style::kEmptyCell, style::kCellBorder,
                           QStringLiteral("Select off, day or night shift"));
            cell->setEnabled(editable);
        }
    }

private:
    QPointer<TeamSheetPageController> m_controller;
    QString m_projectId;
    master_programme::SiteManagerDisplay m_line;
    QLabel* m_display;
    QLabel* m_pattern;
    LabourCommentField* m_hours;
    LabourCommentField* m_comments;
    std::array<QPushButton*, 7> m_cells{};
};

// One person's allocation on a project: seven day cells, hours, comments, remove.
class TeamSheetAllocationLine : public TeamSheetDragSource {
public:
    TeamSheetAllocationLine(TeamSheetDragController* drags, QPointer<TeamSheetPageController> controller,
                            const TeamSheetAssignment& allocation)
        : TeamSheetDragSource(drags, allocation, false), m_controller(std::move(controller)), m_allocation(allocation) {
        // The project card makes one line per operative id, so project and operative together name
        // a row. The same pair forms the keys of the two text fields below.
        setObjectName(QStringLiteral("allocationRow-") + allocation.projectId() + QLatin1Char('-') + allocation.operativeId());
        setStyleSheet(QStringLiteral("#%1 { background: #ffffff; border: 1px solid #E2E8F0; border-radius: 8px; }")
                          .arg(objectName()));
        QHBoxLayout* columns = sheetColumns(this);
        m_job = text(QString());
        addFixed(columns, m_job, 140);
        m_name = text(QString(), QStringLiteral("font-weight: bold;"));
        columns->addWidget(m_name, 3);
        m_pattern = text(QString());
        addFixed(columns, m_pattern, 120);
        const QString key = allocation.projectId() + QLatin1Char('-') + allocation.operativeId();
        // Starts with the stored hours, unlike the manager line, so a first setInputs with the
        // same text finds nothing to change. The comments field further down does the same.
        m_hours = new LabourCommentField(QStringLiteral("operative-hours-") + key, allocation.workingHours(), false, 40,
                                         QStringLiteral("Standard"));
        QObject::connect(m_hours, &LabourCommentField::saveRequested, this, [this](const QString& typed) {
            if (m_controller) {
                fireAndForget(m_controller->updateAssignmentWorkingHours(m_allocation, typed));
            }
        });
        addFixed(columns, m_hours, 130);
        for (int day = 1; day <= 7; ++day) {
            auto* cell = new QPushButton;
            cell->setFixedSize(34, 32);
            cell->setObjectName(QStringLiteral("dayCell-%1").arg(day));
            // Sends the whole allocation as last stored by setInputs. A row that missed a refresh
            // would therefore toggle the day on outdated data.
            QObject::connect(cell, &QPushButton::clicked, this, [this, day] {
                if (m_controller) {
                    fireAndForget(m_controller->toggleAssignmentDay(m_allocation, day));
                }
            });
            m_cells[day - 1] = cell;
            addFixed(columns, cell, 46);
        }
        m_comments = new LabourCommentField(QStringLiteral("operative-comment-") + key, allocation.comments(), true, 400,
                                            QStringLiteral("Add comment"));
        QObject::connect(m_comments, &LabourCommentField::saveRequested, this, [this](const QString& typed) {
            if (m_controller) {
                fireAndForget(m_controller->updateAssignmentComments(m_allocation, typed));
            }
        });
        addFixed(columns, m_comments, 210);
        m_remove = new QPushButton(QStringLiteral("✕"));
        m_remove->setObjectName(QStringLiteral("removeAllocation"));
        m_remove->setToolTip(QStringLiteral("Remove allocation"));
        m_remove->setStyleSheet(QStringLiteral("color: #EF4444; font-weight: bold;"));
        QObject::connect(m_remove, &QPushButton::clicked, this, [this] {
            if (m_controller) {
                fireAndForget(m_controller->removeAssignment(m_allocation));
            }
        });
        addFixed(columns, m_remove, 68);
    }

    // Replaces the stored allocation before anything else, because the click and save handlers
    // send that copy. The view supplies what the allocation alone cannot tell: edit rights, leave
    // periods and the rest of the week's assignments.
    void setInputs(const TeamSheetAssignment& allocation, const TeamSheetPageView& view) {
        m_allocation = allocation;
        setPayload(allocation);
        setDraggable(view.canEdit);
        sheetRetext(m_job, allocation.jobDescription());
        sheetRetext(m_name, allocation.operativeName());
        sheetRetext(m_pattern, team_sheet::assignmentPatternLabel(&allocation));
        m_hours->setValue(allocation.workingHours());
        m_hours->setEditable(view.canEdit);
        m_comments->setValue(allocation.comments());
        m_comments->setEditable(view.canEdit);
        // Counted over the assignments of the whole week, not just this project's, so that the
        // person's bookings elsewhere also reach the day cells.
        const std::map<int, int> counts = liveAllocationCounts(view.weekAssignments, allocation.operativeId());
        const TeamSheetDays leave = team_sheet::assignmentLeaveDays(allocation, view.leavePeriods, view.week);
        const TeamSheetDays sick =
            team_sheet::assignmentSickLeaveDays(allocation, view.leavePeriods, view.week);
        for (int day = 1; day <= 7; ++day) {
            const auto count = counts.find(day);
            // A day without an entry in the counts is passed on as 1, as if this were the person's
            // sole booking; a stored count such as 2 goes through unchanged.
            const TeamSheetDayCell state =
                allocationDayCell(allocation, day, count == counts.end() ? 1 : count->second, leave, sick, view.canEdit);
            sheetPaintCell(m_cells[day - 1], state.mark, state.fill, state.border, state.tooltip);
            // Edit rights are already part of the cell state, as canEdit went into
            // allocationDayCell above, so this one flag decides whether the day can be clicked.
            m_cells[day - 1]->setEnabled(state.tappable);
        }
        m_remove->setEnabled(view.canEdit);
    }

private:
    QPointer<TeamSheetPageController> m_controller;
    TeamSheetAssignment m_allocation;
    QLabel* m_job;
    QLabel* m_name;
    QLabel* m_pattern;
    LabourCommentField* m_hours;
    LabourCommentField* m_comments;
    std::array<QPushButton*, 7> m_cells{};
    QPushButton* m_remove;
};

// A week project's labour card: the allowance, the sheet of manager and allocation rows, and a
// drop target for people, allocations and managers.
class TeamSheetProjectCard : public QFrame {
public:
    // Lays out the card from top to bottom: drop chip, name, job line, allowance pills, then the
    // sheet inside a sideways scroll area. It also registers the card as a drop target. The
    // manager and allocation rows are not made here but in setInputs, once the week's data is
    // known.
    TeamSheetProjectCard(TeamSheetDragController* drags, QPointer<TeamSheetPageController> controller, const QString& projectId)
        : m_drags(drags), m_controller(std::move(controller)), m_projectId(projectId) {
        setObjectName(QStringLiteral("projectLabourCard-") + projectId);
        setStyleSheet(QStringLiteral("#%1 { background: #ffffff; border: 1px solid #E2E8F0; border-radius: 10px; }")
                          .arg(objectName()));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(14, 10, 14, 12);
        layout->setSpacing(6);
        auto* chip =
            text(QStringLiteral("Drop operative here"),
                 QStringLiteral("background: %1; color: #ffffff; border-radius: 9px; padding: 2px 10px;")
                     .arg(hex(style::kAccentFill)));
        chip->setObjectName(QStringLiteral("dropChip"));
        chip->setWordWrap(false);
        chip->hide();
        layout->addWidget(chip, 0, Qt::AlignRight);
        m_name = text(QString(), QStringLiteral("font-weight: bold; font-size: 15px;"));
        layout->addWidget(m_name);
        m_job = text(QString(), QStringLiteral("color: #475569; font-size: 11px;"));
        layout->addWidget(m_job);
        m_pills = new QWidget;
        m_pillLayout = new FlowLayout(m_pills, 6);
        // This title has to stay the first item of the pill layout: setAllowance clears from index
        // 1 onwards and so leaves it in place.
        auto* allowanceTitle = text(QStringLiteral("COSTED LABOUR ALLOWANCE"), QStringLiteral("font-weight: bold; font-size: 11px;"));
        allowanceTitle->setWordWrap(false);
        m_pillLayout->addWidget(allowanceTitle);
        layout->addWidget(m_pills);

        m_sheet = new QWidget;
        // Together with the resizable scroll area below, this lets the sheet grow with the card
        // but not shrink under its minimum. A narrow card scrolls sideways instead of squeezing
        // the columns.
        m_sheet->setMinimumWidth(style::kMinimumSheetWidth);
        auto* sheetLayout = new QVBoxLayout(m_sheet);
        sheetLayout->setContentsMargins(0, 0, 0, 0);
        sheetLayout->setSpacing(4);
        auto* header = new QWidget;
        QHBoxLayout* headerColumns = sheetColumns(header);
        const QString headCss = QStringLiteral("font-weight: bold; font-size: 10px; color: #475569;");
        addFixed(headerColumns, text(QStringLiteral("JOB / TRADE"), headCss), 140);
        headerColumns->addWidget(text(QStringLiteral("NAME"), headCss), 3);
        addFixed(headerColumns, text(QStringLiteral("PATTERN"), headCss), 120);
        addFixed(headerColumns, text(QStringLiteral("HOURS"), headCss), 130);
        for (const QString& day : kColumnDays) {
            auto* label = text(day, headCss);
            label->setAlignment(Qt::AlignCenter);
            addFixed(headerColumns, label, 46);
        }
        addFixed(headerColumns, text(QStringLiteral("COMMENTS"), headCss + QStringLiteral("padding-left: 8px;")), 210);
        addFixed(headerColumns, new QWidget, 68);
        sheetLayout->addWidget(header);
        // The lists start empty and setInputs fills them. Managers come first, then the hint, then
        // the allocations, so the hint stands where the first allocation row would appear.
        sheetLayout->addWidget(sheetList(m_managerList, 4));
        m_noAllocations = text(QStringLiteral("Drag site operatives here to allocate labour."),
                               QStringLiteral("color: #475569; padding: 8px;"));
        sheetLayout->addWidget(m_noAllocations);
        sheetLayout->addWidget(sheetList(m_allocationList, 4));
        m_sideways = new QScrollArea;
        m_sideways->setObjectName(QStringLiteral("labourSheetScroll"));
        m_sideways->setWidgetResizable(true);
        m_sideways->setFrameShape(QFrame::NoFrame);
        // With no vertical bar, rows beyond the visible height could not be reached by one. That
        // is why setInputs raises the minimum height to fit the whole sheet.
        m_sideways->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_sideways->setWidget(m_sheet);
        layout->addWidget(m_sideways);

        m_drags->addTarget(
            this, TeamSheetDragController::Member | TeamSheetDragController::Allocation | TeamSheetDragController::SiteManager,
            [this] { return m_canEdit; },
            [this](const TeamSheetDragPayload& payload) {
                QPointer<TeamSheetPageController> controller = m_controller;
                if (!controller) {
                    return;
                }
                // A person from the pool is added, a manager is moved, and what remains is taken
                // to be an allocation. std::get throws on another alternative, so the kinds
                // registered above and these branches have to be changed together.
                if (const auto* member = std::get_if<permissions::WorkspaceMember>(&payload)) {
                    fireAndForget(controller->addOperative(*member, m_projectId));
                } else if (const auto* manager = std::get_if<SiteManagerDragData>(&payload)) {
                    fireAndForget(controller->moveSiteManagerToProject(manager->name, manager->row, m_row));
                } else {
                    fireAndForget(controller->moveAssignment(std::get<TeamSheetAssignment>(payload), m_projectId));
                }
            });
        // The chip is the context object of both connections, so they end when the chip is
        // destroyed. The dropActive property is read from the card itself; as long as nobody has
        // set it, it reads as false and the chip stays hidden.
        QObject::connect(m_drags, &TeamSheetDragController::dragUpdated, chip,
                         [chip, this] { chip->setVisible(property("dropActive").toBool()); });
        // Hides the chip whatever the property says, so a finished or abandoned drag leaves no
        // hint behind.
        QObject::connect(m_drags, &TeamSheetDragController::dragEnded, chip, [chip] { chip->hide(); });
    }

    // Stores the row and the edit right first, since the drop handlers read both. The height comes
    // last, because it depends on the rows built in between.
    void setInputs(const master_programme::MasterProgrammeProjectRow& row, const TeamSheetPageView& view) {
        m_row = row;
        m_canEdit = view.canEdit;
        const projects::Project& project = row.project();
        sheetRetext(m_name, project.projectName);
        const QString job = project.jobNumber.value_or(QString()).trimmed();
        const QString address = project.siteAddress.value_or(QString()).trimmed();
        // Blank and missing values look the same, as both were trimmed to empty: a project with
        // job number 1042 and a site address of spaces reads "Job no. 1042  |  Site address not
        // recorded".
        sheetRetext(m_job, QStringLiteral("Job no. ") + (job.isEmpty() ? QStringLiteral("Not set") : job) + QStringLiteral("  |  ") +
                               (address.isEmpty() ? QStringLiteral("Site address not recorded") : address));
        setAllowance(view);

        // Manager rows: one per line of the week, the stored schedule row where there is one.
        const QList<master_programme::SiteManagerDisplay> lines = master_programme::siteManagerLines(row, view.teamPeople, view.week);
        // Row widgets are stored by name, so each name may occur once. The first line of a name
        // sets its place here, and emplace below keeps that same first line as its data.
        QStringList managerKeys;
        for (const master_programme::SiteManagerDisplay& line : lines) {
            if (!managerKeys.contains(line.name)) {
                managerKeys << line.name;
            }
        }
        std::map<QString, master_programme::SiteManagerDisplay> byName;
        for (const master_programme::SiteManagerDisplay& line : lines) {
            byName.emplace(line.name, line);
        }
        // Every key needs an entry in m_managers after this call, because the loop below looks
        // rows up with at(), which throws on a missing name. The factory only creates a row; its
        // content comes from setInputs in that loop.
        sheetReconcile(m_managers, m_managerList, managerKeys, [&](const QString& name) {
            return new TeamSheetManagerLine(m_drags, m_controller, m_projectId, byName.at(name));
        });
        for (const QString& name : managerKeys) {
            // A manager's stored row sits among the week's ordinary assignments, with this derived
            // id in place of an operative's. When none matches, record stays null and the line
            // shows its defaults.
            const QString scheduleId = master_programme::siteManagerScheduleId(m_projectId, name);
            const TeamSheetAssignment* record = nullptr;
            for (const TeamSheetAssignment& a : view.weekAssignments) {
                if (a.projectId() == m_projectId && a.operativeId() == scheduleId) {
                    record = &a;
                }
            }
            m_managers.at(name)->setInputs(byName.at(name), row, record, view.canEdit);
        }

        QList<TeamSheetAssignment> allocations;
        for (const TeamSheetAssignment& a : view.weekAssignments) {
            // Schedule rows of site managers already feed the manager lines above; let through
            // here, they would appear a second time as allocations.
            if (a.projectId() == m_projectId && !a.isSiteManagerScheduleRow()) {
                allocations.append(a);
            }
        }
        // Stable, so assignments that compare as equal keep the order of the view. The rows then
        // do not swap places between two refreshes of the same data.
        std::stable_sort(allocations.begin(), allocations.end(), [](const auto& a, const auto& b) {
            return master_programme::compareTeamPlanAssignments(a, b) < 0;
        });
        QStringList keys;
        std::map<QString, TeamSheetAssignment> byOperative;
        for (const TeamSheetAssignment& a : allocations) {
            // emplace succeeds just for the first assignment of an operative, so ids A, B, A give
            // the keys A, B and two rows. Because this runs after the sort, the kept one is the
            // first in display order.
            if (byOperative.emplace(a.operativeId(), a).second) {
                keys << a.operativeId();
            }
        }
        sheetReconcile(m_allocations, m_allocationList, keys, [&](const QString& id) {
            return new TeamSheetAllocationLine(m_drags, m_controller, byOperative.at(id));
        });
        for (const QString& id : keys) {
            m_allocations.at(id)->setInputs(byOperative.at(id), view);
        }
        // Depends on the allocations alone: a project that has a manager but no operatives still
        // shows the hint.
        m_noAllocations->setVisible(keys.isEmpty());
        // Leaves room for all rows plus the sideways scroll bar: a sheet of 200 px and a bar of 16
        // px give 200 + 16 + 4 = 220. It has to follow the row updates, since they change the size
        // hint.
        m_sideways->setMinimumHeight(m_sheet->sizeHint().height() + m_sideways->horizontalScrollBar()->sizeHint().height() + 4);
    }

private:
    // The allowance pills, in code-unit order of role name; drawn again only when they change.
    void setAllowance(const TeamSheetPageView& view) {
        // A copy, since the view is constant and the roles are sorted below. It stays empty when
        // the project has no entry, which leads to the "No allowance" text.
        std::vector<std::pair<QString, int>> allowance;
        for (const auto& [id, roles] : view.allowanceByProject) {
            if (id == m_projectId) {
                allowance = roles;
            }
        }
        // Sorted before the comparison, so the same roles arriving in another order do not cause a
        // redraw. Capitals come before small letters here: "Painter" stands ahead of "joiner".
        std::sort(allowance.begin(), allowance.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // The flag is needed for the first call. m_allowance starts empty, so an empty first
        // allowance would otherwise look unchanged and the "No allowance" text would not be drawn.
        if (m_allowanceShown && allowance == m_allowance) {
            return;
        }
        m_allowanceShown = true;
        m_allowance = allowance;
        // Taking an item moves the later ones down, so index 1 is taken again and again: a title
        // and three pills need three rounds. The layout gives up the item, which is deleted here;
        // its widget is a separate object and goes through deleteLater.
        while (m_pillLayout->count() > 1) {
            QLayoutItem* item = m_pillLayout->takeAt(1);
            if (QWidget* widget = item->widget()) {
                widget->deleteLater();
            }
            delete item;
        }
        if (allowance.empty()) {
            auto* none = text(QStringLiteral("No allowance entered for this week"), QStringLiteral("color: #64748B; font-size: 11px;"));
            none->setWordWrap(false);
            m_pillLayout->addWidget(none);
        }
        for (const auto& [role, people] : allowance) {
            auto* pill = text(QStringLiteral("%1: %2").arg(role).arg(people),
                              QStringLiteral("background: #EEF2FF; border-radius: 9px; padding: 2px 8px; font-size: 11px;"));
            pill->setObjectName(QStringLiteral("allowancePill"));
            pill->setWordWrap(false);
            m_pillLayout->addWidget(pill);
        }
    }

    TeamSheetDragController* m_drags;
    QPointer<TeamSheetPageController> m_controller;
    QString m_projectId;
    // The project as last given to setInputs, handed to the controller as the destination when a
    // manager is dropped on this card.
    master_programme::MasterProgrammeProjectRow m_row;
    bool m_canEdit = false;
    QLabel* m_name;
    QLabel* m_job;
    QWidget* m_pills;
    FlowLayout* m_pillLayout;
    bool m_allowanceShown = false;
    std::vector<std::pair<QString, int>> m_allowance;
    QWidget* m_sheet;
    QBoxLayout* m_managerList = nullptr;
    QLabel* m_noAllocations;
    QBoxLayout* m_allocationList = nullptr;
    QScrollArea* m_sideways;
    std::map<QString, TeamSheetManagerLine*> m_managers;
    std::map<QString, TeamSheetAllocationLine*> m_allocations;
};

// The to-place table's columns: operative 220, seven days of 48, a 12 px gap, status actions
// 290 and comments 340; 1240 px in all, scrolled sideways in a narrow window.
constexpr int kToPlaceNameWidth = 220;
constexpr int kToPlaceDayWidth = 48;
constexpr int kToPlaceGap = 12;
constexpr int kToPlaceActionsWidth = 290;
constexpr int kToPlaceCommentsWidth = 340;
constexpr int kToPlaceTableWidth = 1240;

// One person still to place this week: day marks, the training button and the week's notes.
class TeamSheetToPlaceLine : public QFrame {
public:
    // Creates the row with its marks still blank; setInputs paints them. The row data is stored
    // here already, because the training and notes handlers read the person and the days from
    // m_row.
    TeamSheetToPlaceLine(QPointer<TeamSheetPageController> controller,
                         const team_sheet::TeamSheetToPlaceRow& row)
        : m_controller(std::move(controller))
        , m_row(row) {
        setObjectName(QStringLiteral("toPlaceRow-") + row.member.id);
        setStyleSheet(QStringLiteral("#%1 { border-top: 1px solid #E2E8F0; background: transparent; }").arg(objectName()));
        auto* columns = new QHBoxLayout(this);
        columns->setContentsMargins(0, 6, 0, 6);
        // Without spacing the fixed widths add up exactly: the seven days take 7 x 48 = 336 px,
        // and the one gap before the actions is the one added by hand.
        columns->setSpacing(0);
        m_name = text(QString(), QStringLiteral("font-weight: bold;"));
        addFixed(columns, m_name, kToPlaceNameWidth);
        for (int day = 1; day <= 7; ++day) {
            auto* cell = new QPushButton;
            cell->setFixedHeight(38);
            cell->setObjectName(QStringLiteral("toPlaceCell-%1").arg(day));
            // The day cells are marks with no click handler. Without focus they stay out of the
            // tab order, and clicking one does not pull the focus from a notes box and trigger its
            // save.
            cell->setFocusPolicy(Qt::NoFocus);
            m_cells[day - 1] = cell;
            addFixed(columns, cell, kToPlaceDayWidth);
        }
        columns->addSpacing(kToPlaceGap);
        m_training = new QPushButton;
        m_training->setObjectName(QStringLiteral("trainingButton-") + row.member.id);
        m_training->setIcon(glyphIcon(QStringLiteral("🎓"), style::kTraining));
        m_training->setStyleSheet(QStringLiteral(
            "QPushButton { background: #ffffff; color: #5B21B6; border: 1px solid #C4B5FD; border-radius: 6px;"
            " padding: 5px 10px; font-weight: 600; }"
            "QPushButton:disabled { color: #94A3B8; border-color: #E2E8F0; }"));
        QObject::connect(m_training, &QPushButton::clicked, this, [this] {
            if (m_controller) {
                // Sends both the open days and the days already given to training, so the same
                // button serves a first booking and a later change.
                fireAndForget(m_controller->allocateTraining(m_row.member, m_row.toPlaceDays, m_row.trainingDays));
            }
        });
        auto* actions = new QWidget;
        auto* actionsLayout = new QHBoxLayout(actions);
        actionsLayout->setContentsMargins(0, 0, 8, 0);
        actionsLayout->addWidget(m_training);
        actionsLayout->addStretch(1);
        actions->setFixedWidth(kToPlaceActionsWidth);
        columns->addWidget(actions);
        m_notes = new LabourCommentField(QStringLiteral("unplaced-comment-") + row.member.id, row.notes, true, 400,
                                         QStringLiteral("Add training or weekly notes"));
        QObject::connect(m_notes, &LabourCommentField::saveRequested, this, [this](const QString& typed) {
            if (m_controller) {
                fireAndForget(m_controller->updateUnplacedComments(m_row.member, typed));
            }
        });
        m_notes->setFixedWidth(kToPlaceCommentsWidth);
        columns->addWidget(m_notes);
        // Takes up the spare width of a wide window, so the fixed columns stay together on the
        // left.
        columns->addStretch(1);
    }

    void setInputs(const team_sheet::TeamSheetToPlaceRow& row, bool canEdit) {
        m_row = row;
        sheetRetext(m_name, row.member.displayName());
        for (int day = 1; day <= 7; ++day) {
            // A day is looked up in four separate sets. Which mark wins when it is in more than
            // one is settled in toPlaceDayCell, not here.
            const TeamSheetDayCell cell =
                toPlaceDayCell(row.annualLeaveDays.contains(day), row.sickDays.contains(day),
                               row.trainingDays.contains(day), row.toPlaceDays.contains(day));
            sheetPaintCell(m_cells[day - 1], cell.mark, cell.fill, cell.border, cell.tooltip);
        }
        const QString label = row.trainingDays.empty() ? QStringLiteral("Training") : QStringLiteral("Edit training");
        // Set only on a real change, which spares the button a new layout at each refresh.
        if (m_training->text() != label) {
            m_training->setText(label);
        }
        // Needs something to work on. A person with no open days but training on Tuesday can still
        // change it, while one with neither open nor training days gets a disabled button, even
        // with edit rights.
        m_training->setEnabled(canEdit && (!row.toPlaceDays.empty() || !row.trainingDays.empty()));
        m_notes->setValue(row.notes);
        m_notes->setEditable(canEdit);
    }

private:
    QPointer<TeamSheetPageController> m_controller;
    team_sheet::TeamSheetToPlaceRow m_row;
    QLabel* m_name;
    std::array<QPushButton*, 7> m_cells{};
    QPushButton* m_training;
    LabourCommentField* m_notes;
};

} // namespace corvane::team_plan::team_sheet_views

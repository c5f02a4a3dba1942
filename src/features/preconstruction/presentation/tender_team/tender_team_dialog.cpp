/*
 * Runs the dialog that allocates members and plan drawings to a tender, from loading the choices
 * to storing the outcome. managePreconstructionTeam reads members, assignments and drawing titles,
 * then copies the assigned people into a shared TeamWork. The member lines, the plans box and the
 * pending list write the user's edits to that object and store nothing themselves. Once the dialog
 * is accepted it is deleted, and the coroutine writes drawings, revocations, assignments and the
 * tender's counts in that order. Because the page, controller or container may go away while a
 * task is awaited, guarded pointers and the container's life token are tested after waits.
 */
#include "features/preconstruction/presentation/tender_team/tender_team_dialog.h"

#include "features/permissions/data/permissions_providers.h"
#include "features/permissions/data/permissions_repository.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page_controller.h"
#include "features/preconstruction/presentation/preconstruction_dialog.h"
#include "features/preconstruction/presentation/tender_dashboards/tender_modules.h"
#include "features/preconstruction/presentation/tender_team/tender_ga_drawings.h"
#include "features/preconstruction/presentation/tender_team/tender_handover.h"
#include "features/preconstruction/presentation/tender_team/tender_team_rules.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/time/clock.h"
#include "shared/widgets/named_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace corvane::preconstruction {

namespace {

// Shared by the opening and the saving failure, so the user sees the same sentence for both while
// the log lines tell them apart.
QString teamFailedText() {
    return QStringLiteral("Team access could not be updated. Please try again.");
}

// Says nothing when the controller has gone or has no showMessage callback set, so callers can use
// it after a wait without testing for either.
void tellTeam(const QPointer<IntelligencePageController>& controller, const QString& text) {
    if (controller && controller->showMessage) {
        controller->showMessage(text);
    }
}

// Auto-default is turned off because a push button inside a QDialog has it on by default, and
// Enter typed in a plan name field would then press a button.
QPushButton* teamButton(const QString& text, const QString& name, const char* kind, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setProperty("buttonKind", QString::fromLatin1(kind));
    button->setAutoDefault(false);
    return button;
}

// What the dialog works on while it is open.
struct TeamWork {
    // Drawings picked but not yet stored. The position in this list is what the row handlers hold
    // on to, so a change in its length must be followed by PendingPlansList::rebuild.
    QList<PendingTenderGaDrawing> pending;
    // Ids of the ticked members. It starts with the members of all loaded assignments, including
    // people who get no line because they are not active; those stay selected, so they are not
    // revoked and still count in the total.
    QSet<QString> selected;
    // Role by member id. Unticking leaves the entry in place, so ticking the same person again
    // brings back the earlier role; selected alone decides who is saved.
    QHash<QString, QString> roles;
};

// Deletes the dialog on whichever path the coroutine leaves by. The QPointer turns null if the
// dialog was deleted earlier, by its parent page or by the explicit delete after acceptance, and
// deleting null does nothing.
struct TeamDialogHandle {
    QPointer<PreconstructionDialog> dialog;
    ~TeamDialogHandle() { delete dialog.data(); }
};

// A missing job title and one made of spaces are treated alike: both fall back to the label of the
// company role, so the second line of a member is not left blank by them.
QString memberSubtitle(const permissions::WorkspaceMember& member) {
    const QString title = member.jobTitle.value_or(QString()).trimmed();
    return title.isEmpty() ? permissions::label(member.companyRole) : title;
}

// The pending drawings' lines, drawn again after every add and removal.
class PendingPlansList : public QWidget {
public:
    // Shares the work object instead of copying the list, so names typed here are seen by the
    // coroutine that saves them. The layout must exist before rebuild, which empties and refills
    // it.
    PendingPlansList(std::shared_ptr<TeamWork> work, QWidget* parent)
        : QWidget(parent)
        , m_work(std::move(work)) {
        setObjectName(QStringLiteral("teamPendingPlans"));
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(8);
        rebuild();
    }

    // Clears the layout and makes one row per pending drawing, giving every row a fresh index.
    // With drawings 0, 1 and 2, removing 1 leaves two entries, and the former 2 gets a new row
    // whose handlers hold 1.
    void rebuild() {
        while (QLayoutItem* item = m_layout->takeAt(0)) {
            if (QWidget* widget = item->widget()) {
                // Deletion waits for the event loop because rebuild can be running inside the
                // clicked signal of a button in this very row. The layout item is not the widget
                // and is deleted separately.
                widget->deleteLater();
            }
            delete item;
        }
        for (qsizetype index = 0; index < m_work->pending.size(); ++index) {
            m_layout->addWidget(line(index));
        }
        // A hidden widget takes no room in the box layout, so an empty list leaves no gap below
        // the message.
        setVisible(!m_work->pending.isEmpty());
    }

private:
    // Builds the row for one position in the pending list. The reference to the drawing is used
    // only while the row is built; the handlers keep the index, since a reference would dangle
    // once the list changes.
    QWidget* line(qsizetype index) {
        const PendingTenderGaDrawing& drawing = m_work->pending.at(index);
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("teamPendingPlan"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        auto* fields = new QVBoxLayout;
        fields->setSpacing(2);
        // Single lines: wrapped labels added after the dialog is shown squeeze the field between them.
        QLabel* label = styledPlainText(QStringLiteral("Floor / plan name"),
                                        QStringLiteral("color: #111827; font-weight: 700;"), row);
        label->setWordWrap(false);
        fields->addWidget(label);
        auto* name = new QLineEdit(drawing.planName, row);
        name->setObjectName(QStringLiteral("teamPlanName"));
        fields->addWidget(name);
        QLabel* file = styledPlainText(drawing.fileName, QStringLiteral("color: #4B5563; font-size: 11px;"),
                                       row, QStringLiteral("teamPlanFile"));
        file->setWordWrap(false);
        fields->addWidget(file);
        layout->addLayout(fields, 1);
        auto* remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("teamRemoveDrawing"));
        remove->setText(QStringLiteral("\u2715"));
        remove->setToolTip(QStringLiteral("Remove drawing"));
        remove->setAccessibleName(QStringLiteral("Remove drawing"));
        layout->addWidget(remove, 0, Qt::AlignVCenter);
        const std::shared_ptr<TeamWork> work = m_work;
        // Typing updates the stored name without a rebuild, which would replace the field under
        // the cursor. The bounds test covers a row that outlives its entry for a moment, as
        // deleteLater is not immediate.
        QObject::connect(name, &QLineEdit::textChanged, row, [work, index](const QString& text) {
            if (index < work->pending.size()) {
                work->pending[index].planName = text;
            }
        });
        QObject::connect(remove, &QToolButton::clicked, this, [this, index] {
            if (index < m_work->pending.size()) {
                m_work->pending.removeAt(index);
            }
            rebuild();
        });
        return row;
    }

    std::shared_ptr<TeamWork> m_work;
    QVBoxLayout* m_layout;
};

// Takes its arguments by value because the coroutine goes on after the click handler has returned.
// The guarded pointers show whether the dialog's widgets still exist when the picker finishes, and
// the shared pointer keeps the list of drawings alive.
QCoro::Task<void> addTenderPlans(QPointer<PendingPlansList> list, QPointer<QLabel> message,
                                 std::shared_ptr<TeamWork> work) {
    QList<PendingTenderGaDrawing> picked;
    QString problem;
    try {
        auto picking = pickTenderGaDrawingFiles();
        picked = co_await std::move(picking);
    } catch (const TenderGaPickError& error) {
        problem = error.message();
    } catch (const std::exception& error) {
        problem = QStringLiteral("The plan files could not be read. Please try again.");
        qDebug().noquote() << QStringLiteral("Plan pick failed: ") + QString::fromUtf8(error.what());
    }
    if (!list || !message) {
        co_return;
    }
    // Set on success too, so a good pick clears the message of an earlier failed one. An empty
    // pick without a problem adds nothing and leaves the rows as they are.
    message->setText(problem);
    message->setVisible(!problem.isEmpty());
    if (problem.isEmpty() && !picked.isEmpty()) {
        work->pending += picked;
        list->rebuild();
    }
}

// One offered member's line: tick, name over title, and while ticked the role drop-down.
QWidget* memberLine(const permissions::WorkspaceMember& member, const std::shared_ptr<TeamWork>& work,
                    QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("teamMemberLine"));
    line->setProperty("memberId", member.id);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(10);
    // The tick is set from the shared selection before its handler is connected, so building the
    // line does not count as an edit by the user.
    auto* tick = new QCheckBox(line);
    tick->setObjectName(QStringLiteral("teamMemberTick"));
    tick->setProperty("memberId", member.id);
    tick->setAccessibleName(member.displayName());
    tick->setChecked(work->selected.contains(member.id));
    layout->addWidget(tick, 0, Qt::AlignVCenter);
    auto* names = new QVBoxLayout;
    names->setSpacing(1);
    names->addWidget(styledPlainText(member.displayName(),
                                     QStringLiteral("color: #111827; font-weight: 800;"), line,
                                     QStringLiteral("teamMemberName")));
    names->addWidget(styledPlainText(memberSubtitle(member),
                                     QStringLiteral("color: #4B5563; font-size: 12px;"), line,
                                     QStringLiteral("teamMemberTitle")));
    layout->addLayout(names, 1);
    auto* role = new QComboBox(line);
    role->setObjectName(QStringLiteral("teamMemberRole"));
    role->setAccessibleName(QStringLiteral("Tender role"));
    role->setToolTip(QStringLiteral("Tender role"));
    role->setFixedWidth(190);
    role->addItems(tenderRoleOptions(member));
    // Tells "no role recorded" from a recorded one, which a plain value() lookup would blur by
    // returning an empty string for a missing id.
    const auto recorded = [work, id = member.id]() -> std::optional<QString> {
        return work->roles.contains(id) ? std::optional<QString>(work->roles.value(id)) : std::nullopt;
    };
    // shownTenderRole returns an entry of this member's options, so the text can be selected. This
    // also runs before the connection below, so a recorded role that is not on the list stays in
    // roles until the user picks another.
    role->setCurrentText(shownTenderRole(member, recorded()));
    role->setVisible(tick->isChecked());
    layout->addWidget(role, 0, Qt::AlignVCenter);
    QObject::connect(tick, &QCheckBox::toggled, line, [work, role, id = member.id](bool ticked) {
        if (ticked) {
            work->selected.insert(id);
            // The first tick records the role on display, so it is saved even if the user never
            // touches the drop-down. An existing entry is kept: it may hold a role the drop-down
            // cannot show.
            if (!work->roles.contains(id)) {
                work->roles.insert(id, role->currentText());
            }
        } else {
            work->selected.remove(id);
        }
        role->setVisible(ticked);
    });
    QObject::connect(role, &QComboBox::currentTextChanged, line, [work, id = member.id](const QString& text) {
        work->roles.insert(id, text.isEmpty() ? QString::fromLatin1(kIsvAttendeeRole) : text);
    });
    return line;
}

// Shows the titles of stored drawings as read-only chips, with the pending ones below as editable
// rows. The add button feeds the pending list, which reaches the store after the dialog is
// accepted.
QWidget* plansBox(const QStringList& existing, const std::shared_ptr<TeamWork>& work, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("teamPlansBox"));
    box->setStyleSheet(QStringLiteral(
        "#teamPlansBox { border: 1px solid #D1D5DB; border-radius: 10px; background: #F9FAFB; }"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    auto* top = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(styledPlainText(QStringLiteral("General arrangement plans"),
                                     QStringLiteral("color: #111827; font-weight: 800;"), box));
    texts->addWidget(styledPlainText(
        QStringLiteral(
            "Add a plan for each floor. These are available in the mobile ISV and retained if the tender is "
            "secured."),
        QStringLiteral("color: #4B5563; font-size: 12px;"), box));
    top->addLayout(texts, 1);
    auto* add =
        teamButton(QStringLiteral("\u2191  Add plans"), QStringLiteral("teamAddPlans"), "outlined", box);
    top->addWidget(add, 0, Qt::AlignTop);
    layout->addLayout(top);
    if (!existing.isEmpty()) {
        // A wrapping row: chips go on as many lines as they need, three to a line.
        auto* chips = new QWidget(box);
        chips->setObjectName(QStringLiteral("teamGaChips"));
        auto* rows = new QVBoxLayout(chips);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(6);
        QHBoxLayout* row = nullptr;
        for (qsizetype index = 0; index < existing.size(); ++index) {
            // A new line starts at indexes 0, 3, 6 and so on. Seven titles give lines of 3, 3 and
            // 1, and the stretch added after indexes 2, 5 and 6 keeps the chips to the left
            // instead of spreading them.
            if (index % 3 == 0) {
                row = new QHBoxLayout;
                row->setSpacing(6);
                rows->addLayout(row);
            }
            auto* chip = styledPlainText(
                QStringLiteral("\u2630  ") + existing.at(index),
                QStringLiteral(
                    "color: #1F2937; background: #E5E7EB; border-radius: 12px; padding: 4px 10px;"),
                chips, QStringLiteral("teamGaChip"));
            chip->setWordWrap(false);
            row->addWidget(chip);
            if (index % 3 == 2 || index == existing.size() - 1) {
                row->addStretch(1);
            }
        }
        layout->addWidget(chips);
    }
    auto* message = styledPlainText({}, QStringLiteral("color: #B91C1C; font-size: 12px;"), box,
                                    QStringLiteral("teamPlansMessage"));
    message->hide();
    layout->addWidget(message);
    auto* list = new PendingPlansList(work, box);
    layout->addWidget(list);
    QPointer<PendingPlansList> guardedList(list);
    QPointer<QLabel> guardedMessage(message);
    // A click handler cannot await, so the task is started and left to run. It gets guarded
    // pointers because the dialog can be closed while files are still being picked.
    QObject::connect(add, &QPushButton::clicked, box, [guardedList, guardedMessage, work] {
        fireAndForget(addTenderPlans(guardedList, guardedMessage, work));
    });
    return box;
}

// Prefers the screen the page is on, then the primary one, and uses 900 when there is no screen at
// all, so the dialog still gets a usable height.
int screenHeightFor(QWidget* page) {
    QScreen* screen = page && page->screen() ? page->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() : 900;
}

} // namespace

// The tender is taken by value because the coroutine uses it after several waits, when the
// caller's record may have changed or gone. Nothing is written if the user cancels, except that a
// tender without a planning project may already have been given one on opening.
QCoro::Task<void> managePreconstructionTeam(QWidget* page, IntelligencePageController* controller,
                                            TenderRecord tender) {
    // Raw pointers could dangle across a wait. From here the guarded copies are what is tested
    // before the page or controller is used again.
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    if (!owner->persistenceEnabled() || !owner->workspaceId()) {
        tellTeam(owner, QStringLiteral("Team allocation is available on the connected company workspace."));
        co_return;
    }
    const QString workspaceId = *owner->workspaceId();
    ProviderContainer& container = owner->container();
    // The container is held by reference, which cannot show whether it still exists. This token
    // can, so it is tested after a wait before the container is used again.
    std::weak_ptr<ProviderContainer*> life = container.life();
    const TenderTeamStores stores = tenderTeamStores();
    QString projectId;
    QList<permissions::WorkspaceMember> offered;
    QList<permissions::ProjectAssignment> assignments;
    QStringList existing;
    try {
        const std::shared_ptr<PreconstructionRepository> tenders =
            container.read(preconstructionRepositoryProvider);
        const std::shared_ptr<permissions::PermissionsRepository> people =
            container.read(permissions::permissionsRepositoryProvider);
        // An id already on the tender saves the call. Otherwise the planning workspace is ensured
        // first, since the assignments and drawings below are both looked up by project id.
        if (tender.planningProjectId && !tender.planningProjectId->isEmpty()) {
            projectId = *tender.planningProjectId;
        } else {
            auto ensuring = tenders->ensurePlanningWorkspace(tender.id);
            projectId = co_await std::move(ensuring);
        }
        auto listing = people->listWorkspaceMembers(workspaceId);
        const QList<permissions::WorkspaceMember> members = co_await std::move(listing);
        for (const permissions::WorkspaceMember& member : members) {
            if (member.isActive()) {
                offered << member;
            }
        }
        // Orders people by name regardless of case. Being stable, it keeps members with equal
        // names in the order they were listed.
        std::stable_sort(offered.begin(), offered.end(),
                         [](const permissions::WorkspaceMember& a, const permissions::WorkspaceMember& b) {
                             return a.displayName().compare(b.displayName(), Qt::CaseInsensitive) < 0;
                         });
        auto assigned = people->listProjectAssignments(projectId);
        assignments = co_await std::move(assigned);
        if (life.expired()) {
            co_return;
        }
        // The drawing hook is optional. Without it existing stays empty, so no chips are shown and
        // numbering would begin at 001.
        if (stores.gaDrawingTitles) {
            auto drawings = stores.gaDrawingTitles(container, projectId);
            existing = co_await std::move(drawings);
        }
    } catch (const std::exception& error) {
        // If the page, controller or container has gone, the failure is neither logged nor shown.
        if (host && owner && !life.expired()) {
            qDebug().noquote() << QStringLiteral("Team access failed to open: ") +
                                      QString::fromUtf8(error.what());
            tellTeam(owner, teamFailedText());
        }
        co_return;
    }
    if (!host || !owner || life.expired()) {
        co_return;
    }

    // Seeds the choices from the loaded assignments, taking the role from the notes text.
    // Assignments without a member id are left out here, and the revoking loop skips them too.
    auto work = std::make_shared<TeamWork>();
    for (const permissions::ProjectAssignment& assignment : assignments) {
        if (assignment.memberId) {
            work->selected.insert(*assignment.memberId);
            work->roles.insert(*assignment.memberId, tenderRoleFromNotes(assignment.notes));
        }
    }

    // Takes 72 percent of the available height: a screen with 1000 free pixels gives a dialog 720
    // high.
    const int height = int(screenHeightFor(page) * 0.72);
    TeamDialogHandle handle{new PreconstructionDialog(
        page, QSize(650, height), QStringLiteral("Pre-construction team & mobile access"), {}, true)};
    PreconstructionDialog* dialog = handle.dialog;
    dialog->setObjectName(QStringLiteral("tenderTeamDialog"));
    QWidget* content = dialog->body()->parentWidget();
    dialog->body()->addWidget(
        styledPlainText(tender.name, QStringLiteral("color: #111827; font-size: 16px; font-weight: 800;"),
                        content, QStringLiteral("tenderDialogName")));
    dialog->body()->addWidget(styledPlainText(
        QStringLiteral(
            "Allocated people see this tender under Tendering or Tender submitted in the mobile app and "
            "can complete its ISV. They do not gain access to the leads or company tender pipeline."),
        QStringLiteral("color: #4B5563; font-size: 12px;"), content, QStringLiteral("teamAccessText")));
    dialog->body()->addWidget(plansBox(existing, work, content));
    dialog->body()->addWidget(styledPlainText(
        QStringLiteral("Team access"), QStringLiteral("color: #111827; font-size: 14px; font-weight: 800;"),
        content, QStringLiteral("teamAccessHeading")));
    auto* list = new QWidget(content);
    list->setObjectName(QStringLiteral("teamMemberList"));
    auto* lines = new QVBoxLayout(list);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    // Dividers go before every line except the first, so the list neither starts nor ends with
    // one.
    for (qsizetype index = 0; index < offered.size(); ++index) {
        if (index > 0) {
            auto* divider = new QFrame(list);
            divider->setFrameShape(QFrame::HLine);
            divider->setStyleSheet(QStringLiteral("color: #E5E7EB;"));
            lines->addWidget(divider);
        }
        lines->addWidget(memberLine(offered.at(index), work, list));
    }
    dialog->body()->addWidget(list);
    dialog->body()->addStretch(1);
    auto* cancel =
        teamButton(QStringLiteral("Cancel"), QStringLiteral("tenderDialogCancel"), "text", dialog->panel());
    auto* save = teamButton(QStringLiteral("\u2795  Save team access"), QStringLiteral("teamSave"), "filled",
                            dialog->panel());
    dialog->actions()->addWidget(cancel);
    dialog->actions()->addWidget(save);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(save, &QPushButton::clicked, dialog, &QDialog::accept);

    auto showing = showPreconstructionDialog(dialog);
    const int result = co_await std::move(showing);
    // Waiting for the user may take long, so everything is tested again. Closing by any result
    // other than Accepted ends here, and the handle removes the dialog.
    if (!handle.dialog || !host || !owner || life.expired() || result != QDialog::Accepted) {
        co_return;
    }
    // Removes the dialog before the slow writes begin. The edits survive in work, which the
    // coroutine shares with the widgets.
    delete handle.dialog.data();

    const QList<PendingTenderGaDrawing> pending = work->pending;
    // Runs before the first write, so one blank name among several drawings stops the whole save
    // with no drawing or assignment changed.
    for (const PendingTenderGaDrawing& drawing : pending) {
        if (drawing.planName.trimmed().isEmpty()) {
            tellTeam(owner, QStringLiteral("Add a floor or plan name to every GA drawing."));
            co_return;
        }
    }
    const int drawings = int(pending.size());
    int count = 0;
    try {
        const std::shared_ptr<PreconstructionRepository> tenders =
            container.read(preconstructionRepositoryProvider);
        const std::shared_ptr<permissions::PermissionsRepository> people =
            container.read(permissions::permissionsRepositoryProvider);
        if (drawings > 0) {
            // Thrown to reach the catch below, which logs this text and shows the general failure
            // message. As drawings come first, no assignment has been touched yet.
            if (!stores.createGaDrawing) {
                throw std::runtime_error("no drawing store");
            }
            const DateTime now = Clock::instance().now();
            // One stamp serves the whole batch and the index makes each id distinct, as in
            // "precon-ga-<stamp>-0" and "precon-ga-<stamp>-1".
            const QString stamp = QString::number(now.microsecondsSinceEpoch());
            for (int index = 0; index < drawings; ++index) {
                TenderGaDrawingRecord record;
                record.id = QStringLiteral("precon-ga-") + stamp + QLatin1Char('-') + QString::number(index);
                record.projectId = projectId;
                record.workspaceId = workspaceId;
                // Numbering continues after the drawings that existed on opening: with 2 stored,
                // the first new one has index 0 and becomes GA-003.
                record.reference = tenderGaReference(int(existing.size()) + index + 1);
                record.title = pending.at(index).planName.trimmed();
                record.fileName = pending.at(index).fileName;
                record.imageDataUrl = pending.at(index).imageDataUrl;
                record.now = now;
                auto creating = stores.createGaDrawing(container, record);
                co_await std::move(creating);
                if (life.expired()) {
                    co_return;
                }
            }
            if (stores.gaDrawingsChanged) {
                stores.gaDrawingsChanged(container, projectId);
            }
        }
        const AsyncValue<std::optional<permissions::WorkspaceMember>> current =
            container.read(permissions::currentWorkspaceMemberProvider);
        QString assignedBy;
        // Two tests are needed: the provider may hold no value yet, and the value it holds may be
        // an empty optional. In either case assignedBy stays empty and the save goes on.
        if (const auto* held = current.valueIfAny(); held && *held) {
            assignedBy = (*held)->id;
        }
        // Revokes by comparing the assignments loaded on opening with the final ticks, so a person
        // unticked and ticked again keeps the assignment.
        for (const permissions::ProjectAssignment& assignment : assignments) {
            if (assignment.memberId && !work->selected.contains(*assignment.memberId)) {
                auto revoking = people->revokeProjectAssignment(assignment.id);
                co_await std::move(revoking);
            }
        }
        for (const permissions::WorkspaceMember& member : offered) {
            if (!work->selected.contains(member.id)) {
                continue;
            }
            permissions::ProjectAssignmentDraft draft;
            for (const permissions::ProjectAssignment& assignment : assignments) {
                // Reusing the id ties the draft to the member's present assignment. Someone newly
                // ticked has no match, and the draft keeps its default id.
                if (assignment.memberId == member.id) {
                    draft.id = assignment.id;
                    break;
                }
            }
            const std::optional<QString> recorded = work->roles.contains(member.id)
                                                        ? std::optional<QString>(work->roles.value(member.id))
                                                        : std::nullopt;
            const QString role = savedTenderRole(member, recorded);
            // Rights follow from the role that is saved, not from the one shown, so the notes and
            // the two flags agree with each other.
            const TenderRoleRights rights = tenderRoleRights(role);
            draft.assignedByMemberId = assignedBy;
            draft.companyRole = member.companyRole;
            draft.accessRole = member.accessRole;
            draft.scope = permissions::ProjectAssignmentScope::AssignedUser;
            draft.canSendClientLinks = false;
            draft.canUpdateProgramme = rights.canUpdateProgramme;
            draft.canViewCommercial = rights.canViewCommercial;
            draft.memberId = member.id;
            draft.notes = tenderRoleNotes(role);
            draft.projectId = projectId;
            draft.userId = member.userId;
            draft.workspaceId = workspaceId;
            auto saving = people->saveProjectAssignment(draft);
            co_await std::move(saving);
        }
        count = int(work->selected.size());
        Json values = Json::object();
        values["team_allocated"] = count > 0;
        values["team_member_count"] = count;
        const std::optional<QString> eventType = QStringLiteral("preconstruction_team_updated");
        const std::optional<QString> summary = tenderTeamSummary(count, drawings);
        auto updating = tenders->updateTender(tender.id, values, eventType, summary);
        co_await std::move(updating);
    } catch (const std::exception& error) {
        if (owner && !life.expired()) {
            qDebug().noquote() << QStringLiteral("Team access failed: ") + QString::fromUtf8(error.what());
            tellTeam(owner, teamFailedText());
        }
        co_return;
    }
    if (!owner || life.expired()) {
        co_return;
    }
    if (host) {
        const TenderRecord* held = nullptr;
        // Looks the tender up again because the controller's list may have changed during the
        // waits. The changes go on top of that newer record; the copy passed in is used only if
        // the id is no longer listed.
        for (const TenderRecord& record : owner->tenders()) {
            if (record.id == tender.id) {
                held = &record;
            }
        }
        TenderChanges changes;
        changes.planningProjectId = projectId;
        changes.teamAllocated = count > 0;
        changes.teamMemberCount = count;
        owner->replaceTender((held ? *held : tender).copyWith(changes));
    }
    // Drops the held assignments so that later reads see the ones just saved. This and the message
    // happen even when the page has closed, as long as the controller and container remain.
    container.invalidate(permissions::projectAssignmentsProvider);
    tellTeam(owner, tenderTeamSavedMessage(drawings));
}

// Sets two hooks on the shared operations object and leaves its others alone. Calling it again
// assigns the same functions.
void registerTenderTeamOperations() {
    TenderStageOperations& stages = tenderStageOperations();
    stages.team = managePreconstructionTeam;
    stages.award = convertWonTender;
}

} // namespace corvane::preconstruction

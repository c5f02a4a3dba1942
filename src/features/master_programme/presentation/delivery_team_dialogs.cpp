/*
 * Builds two modal pickers, one for a project's account manager and one for a staff role, that
 * return the chosen person or nothing. Each constructor preselects the current person by comparing
 * name keys, then renderList() rebuilds the entries from the selection and enables the confirm
 * button only while one exists. A tap on an entry stores the selection and renders again, so the
 * widgets hold no state that has to be kept in step. The static ask() functions open a dialog and
 * read its result through askModalDialog.
 */
#include "features/master_programme/presentation/delivery_team_dialogs.h"
#include "features/programme/domain/person_name_key.h"

#include "features/master_programme/presentation/master_programme_dialog_kit.h"
#include "features/permissions/domain/roles.h"
#include "features/master_programme/data/master_programme_access.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace corvane::master_programme {

namespace {

// Written as alpha, red, green, blue: FF is opaque and 6C 63 FF is 108, 99, 255. The tinted fills
// below repeat those three numbers with a low alpha, 26 of 255 being about a tenth, so a change of
// accent has to be made there too.
const QColor kTeamDialogAccent = QColor::fromRgba(0xFF6C63FF);

// A list entry that reacts to a tap.
class TeamChoiceEntry : public QFrame {
public:
    TeamChoiceEntry(const QString& name, std::function<void()> tapped, bool selected) : m_tapped(std::move(tapped)) {
        setCursor(Qt::PointingHandCursor);
        setObjectName(name);
        setProperty("selected", selected);
        m_selected = selected;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_selected ? kTeamDialogAccent : QColor(0xE2, 0xE8, 0xF0), 1));
        painter.setBrush(m_selected ? QColor(108, 99, 255, 26) : QColor(0xF8, 0xFA, 0xFC));
        // A one pixel pen is centred on its path, so the half pixel inset keeps the whole outline
        // inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Only a left release inside the entry counts, so pressing and then dragging off cancels
        // the tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_tapped) {
            // The callback rebuilds the list this entry belongs to, which can destroy the entry
            // and m_tapped with it. The local copy keeps the callable and its captured values
            // alive until the call ends, and the return afterwards avoids touching the entry
            // again.
            auto tapped = m_tapped;
            tapped();
            return;
        }
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_tapped;
    bool m_selected = false;
};

class TeamRadioMark : public QWidget {
public:
    explicit TeamRadioMark(bool on) : m_on(on) {
        setFixedSize(20, 20);
        setObjectName(on ? QStringLiteral("radio-on") : QStringLiteral("radio-off"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_on ? kTeamDialogAccent : QColor(0x94, 0xA3, 0xB8), 2));
        painter.setBrush(Qt::NoBrush);
        // The ring's path runs from 2 to 18 and its pen is 2 wide, so it paints from 1 to 19
        // inside the 20 pixel square. The inner dot, 6 to 14, shares its centre at 10.
        painter.drawEllipse(QRectF(2, 2, 16, 16));
        if (m_on) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kTeamDialogAccent);
            painter.drawEllipse(QRectF(6, 6, 8, 8));
        }
    }

private:
    bool m_on;
};

enum class TeamIconKind { Worker, Badge, Group };

// Small drawn marks: a hard hat, a contact card, two heads.
class TeamIcon : public QWidget {
public:
    explicit TeamIcon(TeamIconKind kind) : m_kind(kind) {
        setFixedSize(28, 28);
        setObjectName(kind == TeamIconKind::Worker  ? QStringLiteral("icon-worker")
                      : kind == TeamIconKind::Badge ? QStringLiteral("icon-badge")
                                                    : QStringLiteral("icon-group"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(108, 99, 255, 30));
        painter.drawRoundedRect(rect(), 8, 8);
        painter.setBrush(kTeamDialogAccent);
        switch (m_kind) {
        case TeamIconKind::Worker: {
            QPainterPath hat;
            hat.moveTo(7, 17);
            // Angles start at the right and grow anticlockwise, so starting at 180 and sweeping
            // -180 runs from the left edge over the top to the right edge: (8, 15), (14, 8), (20,
            // 15). A positive sweep would draw the dome upside down.
            hat.arcTo(QRectF(8, 8, 12, 14), 180, -180);
            hat.lineTo(21, 17);
            hat.closeSubpath();
            painter.drawPath(hat);
            painter.drawRect(QRectF(5, 17, 18, 3));
            break;
        }
        case TeamIconKind::Badge:
            // This mark needs an outline, while the shared setup above is fill only; pen and brush
            // are switched for the frame and back again for the dot and the line.
            painter.setPen(QPen(kTeamDialogAccent, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(6, 8, 16, 12), 2, 2);
            painter.setPen(Qt::NoPen);
            painter.setBrush(kTeamDialogAccent);
            painter.drawEllipse(QRectF(9, 11, 4, 4));
            painter.drawRect(QRectF(15, 12, 5, 2));
            break;
        case TeamIconKind::Group:
            painter.drawEllipse(QRectF(7, 7, 6, 6));
            painter.drawEllipse(QRectF(15, 7, 6, 6));
            // drawChord takes sixteenths of a degree, so 180 * 16 is a half turn. From 0 it covers
            // the upper half of the rectangle, here y 14 to 19, giving shoulders with a flat base.
            painter.drawChord(QRectF(4, 14, 12, 10), 0, 180 * 16);
            painter.drawChord(QRectF(12, 14, 12, 10), 0, 180 * 16);
            break;
        }
    }

private:
    TeamIconKind m_kind;
};

// The object names are the same in every entry, so a lookup for one of these labels has to start
// from its entry rather than from the dialog.
QWidget* twoLines(const QString& first, const QString& second) {
    auto* texts = new QWidget;
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* name = dialogText(first, QStringLiteral("color: #0F172A; font-weight: 600; border: none; background: transparent;"));
    name->setObjectName(QStringLiteral("entry-name"));
    auto* line = dialogText(second, QStringLiteral("color: #475569; font-size: 12px; border: none; background: transparent;"));
    line->setObjectName(QStringLiteral("entry-second-line"));
    column->addWidget(name);
    column->addWidget(line);
    return texts;
}

// The layout that receives the entries comes back through `list`, which is why the dialogs pass
// their m_list member. The height is a maximum: longer lists scroll instead of stretching the
// dialog.
QScrollArea* cappedList(QVBoxLayout*& list, int maximumHeight) {
    QScrollArea* scroll = dialogScrollList(list, 6);
    scroll->setMaximumHeight(maximumHeight);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    return scroll;
}

// The team choosers' buttons take the height of their text.
QPushButton* teamDialogButton(const QString& text, const QString& name, bool filled) {
    return dialogButton(text, name, filled ? kDialogFilledButton : kDialogTextButton, 0);
}

} // namespace

AllocatedManagerEditorDialog::AllocatedManagerEditorDialog(QString projectName, std::optional<QString> currentManager,
                                                           QList<permissions::WorkspaceMember> members, QWidget* parent)
    : QDialog(parent), m_members(std::move(members)) {
    setWindowTitle(QStringLiteral("Change Allocated Account Manager"));
    // The current manager arrives as a name, not an id, so both sides are reduced to a name key
    // before comparing. The first match wins; with no name or no match nothing is preselected and
    // the update button stays disabled.
    const QString current = currentManager ? programme::personNameKey(*currentManager) : QString();
    if (!current.isEmpty()) {
        for (const permissions::WorkspaceMember& member : m_members) {
            if (programme::personNameKey(member.displayName()) == current) {
                m_selected = member.id;
                break;
            }
        }
    }
    QVBoxLayout* layout = dialogColumn(this, QStringLiteral("allocated-manager-dialog"), 520);
    layout->addWidget(dialogHeading(QStringLiteral("Change Allocated Account Manager")));
    auto* project = dialogText(projectName, QStringLiteral("font-weight: 700; color: #334155;"));
    project->setObjectName(QStringLiteral("dialog-project-name"));
    layout->addWidget(project);
    layout->addWidget(dialogText(QStringLiteral("Choose TBC if the role is not yet confirmed. Selecting a manager transfers "
                                                    "primary responsibility and adds the project to their dashboard."),
                                     QStringLiteral("color: #475569;")));
    // Without members no list is created, so m_list stays null and renderList() has to check for
    // that.
    if (m_members.isEmpty()) {
        auto* none = dialogText(QStringLiteral("No active managers are available."), QStringLiteral("color: #64748B;"));
        none->setObjectName(QStringLiteral("allocated-manager-empty"));
        layout->addWidget(none);
    } else {
        layout->addWidget(cappedList(m_list, 320));
    }
    auto* cancel = teamDialogButton(QStringLiteral("Cancel"), QStringLiteral("allocated-manager-cancel"), false);
    m_update = teamDialogButton(QStringLiteral("Update manager"), QStringLiteral("allocated-manager-update"), true);
    // The condition reads m_selected each time it is called, so it follows later taps rather than
    // the state at construction.
    addDialogActions(this, layout, cancel, m_update, [this] { return m_selected.has_value(); });
    // Has to come after m_update is created, because rendering sets that button's enabled state.
    renderList();
}

// Rebuilds every entry instead of updating the old and new selection, so exactly the entries whose
// id equals m_selected are drawn as chosen.
void AllocatedManagerEditorDialog::renderList() {
    m_update->setEnabled(m_selected.has_value());
    if (!m_list) {
        return;
    }
    clearDialogList(m_list);
    for (const permissions::WorkspaceMember& member : m_members) {
        const bool on = m_selected && *m_selected == member.id;
        // Captured by value because the tap comes long after this loop variable is gone.
        const QString id = member.id;
        auto* entry = new TeamChoiceEntry(QStringLiteral("allocated-manager-") + member.id, [this, id] { select(id); }, on);
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(12, 8, 12, 8);
        row->setSpacing(10);
        row->addWidget(new TeamRadioMark(on));
        QString second;
        if (member.id == kTbcSeniorManagerId) {
            // The placeholder's hint takes precedence over its job title and role. For the others
            // a job title of only spaces counts as missing, so the access role label is shown
            // instead of an empty line.
            second = QStringLiteral("Use when the Account Manager has not yet been confirmed");
        } else if (member.jobTitle && !member.jobTitle->trimmed().isEmpty()) {
            second = *member.jobTitle;
        } else {
            second = permissions::label(member.accessRole);
        }
        row->addWidget(twoLines(member.displayName(), second), 1);
        m_list->addWidget(entry);
    }
    // Takes up the spare height so that a short list stays at the top instead of spreading out.
    m_list->addStretch(1);
}

void AllocatedManagerEditorDialog::select(const QString& memberId) {
    // `memberId` refers to a value held by the tapped entry's callback, so it is copied into
    // m_selected before the render clears that entry.
    m_selected = memberId;
    renderList();
}

// Finds the entry by the object name given in renderList(); the result is null when no entry has
// that id.
QWidget* AllocatedManagerEditorDialog::entryFor(const QString& memberId) const {
    return findChild<QWidget*>(QStringLiteral("allocated-manager-") + memberId);
}

// Turns the stored id back into the whole member. The result is empty when nothing is selected or
// when the id is not among the members the dialog was given.
std::optional<permissions::WorkspaceMember> AllocatedManagerEditorDialog::choice() const {
    if (!m_selected) {
        return std::nullopt;
    }
    for (const permissions::WorkspaceMember& member : m_members) {
        if (member.id == *m_selected) {
            return member;
        }
    }
    return std::nullopt;
}

QCoro::Task<std::optional<permissions::WorkspaceMember>>
AllocatedManagerEditorDialog::ask(QWidget* context, QString projectName, std::optional<QString> currentManager,
                                  QList<permissions::WorkspaceMember> members) {
    // The dialog is a child of `context` and is deleted with it; the QPointer then turns null
    // instead of dangling.
    QPointer<AllocatedManagerEditorDialog> dialog =
        new AllocatedManagerEditorDialog(std::move(projectName), std::move(currentManager), std::move(members), context);
    return askModalDialog<permissions::WorkspaceMember>(dialog, &AllocatedManagerEditorDialog::choice);
}

// The order of the tests decides the text. A name of exactly "TBC" wins over the flags, and a
// non-login candidate without a member gets the non-login line, not "Existing project contact".
QString staffCandidateSecondLine(const StaffCandidate& candidate) {
    if (candidate.name == QStringLiteral("TBC")) {
        return QStringLiteral("Role not yet confirmed • no dashboard access");
    }
    if (candidate.isNonLogin) {
        return QStringLiteral("Non-login site resource • no dashboard access");
    }
    if (!candidate.member) {
        return QStringLiteral("Existing project contact");
    }
    return QStringLiteral("Corvane team member • dashboard access added");
}

StaffEditorDialog::StaffEditorDialog(QString projectName, ProjectStaffRole role, std::optional<QString> currentName,
                                     QList<StaffCandidate> candidates, QWidget* parent)
    : QDialog(parent), m_candidates(std::move(candidates)) {
    const QString label = projectStaffRoleLabel(role);
    setWindowTitle(QStringLiteral("Change ") + label);
    const QString current = currentName ? programme::personNameKey(*currentName) : QString();
    // The first candidate with the same name key is preselected, and the whole candidate is stored
    // rather than its name. The search field still starts empty, so the other candidates remain
    // listed for a change.
    for (const StaffCandidate& candidate : m_candidates) {
        if (programme::personNameKey(candidate.name) == current) {
            m_selected = candidate;
            break;
        }
    }
    QVBoxLayout* layout = dialogColumn(this, QStringLiteral("staff-editor-dialog"), 560);
    layout->addWidget(dialogHeading(QStringLiteral("Change ") + label));
    auto* project = dialogText(projectName, QStringLiteral("font-weight: 700; color: #334155;"));
    project->setObjectName(QStringLiteral("dialog-project-name"));
    layout->addWidget(project);
    auto* searchLabel = dialogText(QStringLiteral("Search ") + label + QStringLiteral("s"),
                                       QStringLiteral("font-weight: 600; color: #475569;"));
    searchLabel->setObjectName(QStringLiteral("staff-search-label"));
    layout->addWidget(searchLabel);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("staff-search"));
    m_search->setPlaceholderText(QStringLiteral("Type a team member’s name"));
    m_search->setMinimumHeight(38);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #CBD5E1; border-radius: 8px; padding: 0 10px; "
                                           "background: #F8FAFC; color: #0F172A; }"));
    layout->addWidget(m_search);
    layout->addWidget(dialogText(QStringLiteral("Choose TBC when the role is not yet confirmed, or select a matching Corvane "
                                                    "team member to add the project to their dashboard."),
                                     QStringLiteral("color: #475569;")));
    layout->addWidget(cappedList(m_list, 220));
    auto* cancel = teamDialogButton(QStringLiteral("Cancel"), QStringLiteral("staff-editor-cancel"), false);
    m_save = teamDialogButton(QStringLiteral("Save allocation"), QStringLiteral("staff-editor-save"), true);
    addDialogActions(this, layout, cancel, m_save, [this] { return m_selected.has_value(); });
    // textEdited fires for typing but not for setText(), so choose() can fill the field without
    // clearing the selection it is making. Typing after a choice does drop it, and saving stays
    // disabled until an entry is tapped again, even if the text spells out a full name.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_searchText = text.trimmed();
        m_selected.reset();
        renderList();
    });
    renderList();
    m_search->setFocus();
}

// Putting the name into the search also narrows the list to names containing it: choosing "Ann"
// leaves "Ann" and "Joanne" listed, with only the chosen candidate marked. m_searchText is set by
// hand because the edit handler does not run for setText().
void StaffEditorDialog::choose(const StaffCandidate& candidate) {
    m_search->setText(candidate.name);
    m_searchText = candidate.name;
    m_selected = candidate;
    renderList();
}

void StaffEditorDialog::renderList() {
    m_save->setEnabled(m_selected.has_value());
    clearDialogList(m_list);
    // The label it pointed to belongs to the list just cleared, so the pointer is dropped before
    // anything can use it.
    m_empty = nullptr;
    const QString needle = m_searchText.toLower();
    int shown = 0;
    for (const StaffCandidate& candidate : m_candidates) {
        // Matches anywhere in the name and ignores case, so "son" finds "Wilson". An empty search
        // lets every candidate through, in the order given.
        if (!needle.isEmpty() && !candidate.name.toLower().contains(needle)) {
            continue;
        }
        ++shown;
        // Compares whole candidates, not names, so two that share a name but differ otherwise are
        // not both marked.
        const bool on = m_selected && *m_selected == candidate;
        // The candidate is captured by value, which keeps it valid while choose() clears the list
        // that holds this entry.
        auto* entry = new TeamChoiceEntry(QStringLiteral("staff-candidate-") + candidate.name, [this, candidate] { choose(candidate); }, on);
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(12, 8, 12, 8);
        row->setSpacing(10);
        // Non-login is tested before the missing member, as in staffCandidateSecondLine(), so icon
        // and text agree. "TBC" has no icon of its own and follows its flags.
        const TeamIconKind kind = candidate.isNonLogin ? TeamIconKind::Worker
                                  : !candidate.member  ? TeamIconKind::Badge
                                                       : TeamIconKind::Group;
        row->addWidget(new TeamIcon(kind));
        row->addWidget(twoLines(candidate.name, staffCandidateSecondLine(candidate)), 1);
        m_list->addWidget(entry);
    }
    // Covers both an empty candidate list and a search without matches. The label's name lacks the
    // candidate prefix, which keeps it apart from the real entries.
    if (shown == 0) {
        auto* none = dialogText(QStringLiteral("No team members with this specialism match the search."),
                                    QStringLiteral("color: #64748B;"));
        none->setObjectName(QStringLiteral("staff-editor-empty"));
        m_list->addWidget(none);
        m_empty = none;
    }
    m_list->addStretch(1);
}

// Reads the names back from the entries, so the result reflects the current search and not all
// candidates. Cutting the 16 character prefix turns "staff-candidate-TBC" into "TBC".
QStringList StaffEditorDialog::listedNames() const {
    const QString prefix = QStringLiteral("staff-candidate-");
    QStringList names;
    for (const QWidget* entry : dialogListEntries(m_list, prefix)) {
        names.append(entry->objectName().mid(prefix.size()));
    }
    return names;
}

// Looks only at entries now in the list: a candidate hidden by the search gives null, and of two
// with the same name the first is returned. The widget is replaced at the next render, so callers
// should not keep it.
QWidget* StaffEditorDialog::entryFor(const QString& name) const {
    for (QWidget* entry : dialogListEntries(m_list, QStringLiteral("staff-candidate-"))) {
        if (entry->objectName() == QStringLiteral("staff-candidate-") + name) {
            return entry;
        }
    }
    return nullptr;
}

QCoro::Task<std::optional<StaffCandidate>> StaffEditorDialog::ask(QWidget* context, QString projectName, ProjectStaffRole role,
                                                                  std::optional<QString> currentName,
                                                                  QList<StaffCandidate> candidates) {
    QPointer<StaffEditorDialog> dialog =
        new StaffEditorDialog(std::move(projectName), role, std::move(currentName), std::move(candidates), context);
    // Besides the getter for the result, this passes a callback that puts the keyboard focus in
    // the search field, so the user can type at once.
    return askModalDialog<StaffCandidate>(dialog, &StaffEditorDialog::selected, [dialog] { dialog->searchField()->setFocus(); });
}

} // namespace corvane::master_programme

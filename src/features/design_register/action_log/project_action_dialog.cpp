/*
 * Collects one new action for a project or lead in a modal form and passes it to a store function
 * supplied by the caller. Choosing a project or area updates m_area and m_assignee first, and
 * showArea() then redraws the dependent fields from them, so those members and not the widgets
 * hold the truth. add() checks the input, copies it into a NewProjectAction, locks the form and
 * awaits the store; success closes the dialog, while failure unlocks it with the input intact.
 * Both coroutines check that the dialog still exists before they touch it after a wait.
 */
#include "features/design_register/action_log/project_action_dialog.h"

#include "core/async/resume_guard.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/light_dialog_parts.h"

#include "core/async/tasks.h"
#include "core/time/clock.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::design {

namespace {

const QString kDesignArea = QStringLiteral("Design");
const QString kCommercialArea = QStringLiteral("Commercial");
const QString kPreconstructionArea = QStringLiteral("Preconstruction");
const QString kOperationsArea = QStringLiteral("Operations");

QLabel* fieldCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("corvaneRole", QStringLiteral("fieldLabel"));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

// The strings serve as list labels and as the value sent in entry.area, so changing one also
// affects where the action is stored. The first entry is the area chooseGroup() selects by
// default.
QStringList areasOf(const DesignActionGroup& group) {
    if (group.isTenderWorkspace) {
        return {kPreconstructionArea, kDesignArea};
    }
    return {kOperationsArea, kCommercialArea, kDesignArea};
}

// Only the commercial area proposes the quantity surveyor; the others, design included, propose
// the project manager. A project without that name gives an empty field.
QString assigneeFor(const DesignActionGroup& group, const QString& area) {
    const std::optional<QString>& name =
        area == kCommercialArea ? group.project.quantitySurveyorName : group.project.projectManagerName;
    return name.value_or(QString());
}

} // namespace

// Drops finished, lost and archived work, then sorts by name without regard to case, so "alpha"
// comes before "Beta". The stable sort leaves projects with equal names in their incoming order.
QList<DesignActionGroup> addableActionGroups(const QList<DesignActionGroup>& groups) {
    QList<DesignActionGroup> offered;
    for (const DesignActionGroup& group : groups) {
        const QString phase = group.phase();
        if (phase == QStringLiteral("Completed") || phase == QStringLiteral("Lost / withdrawn") ||
            group.project.isArchived()) {
            continue;
        }
        offered.append(group);
    }
    std::stable_sort(offered.begin(), offered.end(),
                     [](const DesignActionGroup& a, const DesignActionGroup& b) {
                         return a.project.projectName.toLower() < b.project.projectName.toLower();
                     });
    return offered;
}

// The order of m_groups is fixed from here on: a row in the project list is used directly as an
// index into it. Signals are connected only after the lists are filled, so filling them does not
// run the handlers.
ProjectActionDialog::ProjectActionDialog(QList<DesignActionGroup> groups, StoreNewProjectAction store,
                                         QWidget* parent)
    : QDialog(parent)
    , m_groups(std::move(groups))
    , m_store(std::move(store)) {
    QVBoxLayout* outer =
        addLightDialogHead(this, QStringLiteral("projectActionDialog"), QStringLiteral("Add project action"),
                           QStringLiteral("projectActionTitle"));
    setFixedWidth(560);
    outer->addWidget(lightDialogText(QStringLiteral("Capture the next step, owner and due date."),
                                     QStringLiteral("projectActionSubtitle"), this));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("projectActionScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea#projectActionScroll { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("projectActionBody"));
    body->setStyleSheet(QStringLiteral("QWidget#projectActionBody { background: transparent; }"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    column->addWidget(fieldCaption(QStringLiteral("Project / lead"), body));
    m_groupList = new QComboBox(body);
    m_groupList->setObjectName(QStringLiteral("projectActionGroup"));
    m_groupList->setAccessibleName(QStringLiteral("Project / lead"));
    m_groupList->setPlaceholderText(QStringLiteral("Select a project or lead"));
    for (const DesignActionGroup& group : std::as_const(m_groups)) {
        m_groupList->addItem(group.project.projectName + QStringLiteral(" · ") + group.phase());
    }
    // Starts with nothing chosen, which shows the placeholder and makes add() refuse until the
    // user picks a project or lead.
    m_groupList->setCurrentIndex(-1);
    column->addWidget(m_groupList);

    m_leadNote = lightDialogText(
        QStringLiteral("This updates the lead’s current follow-up and keeps its previous updates in history. "
                       "Assign the lead owner using its Assigned to field."),
        QStringLiteral("projectActionLeadNote"), body);
    column->addWidget(m_leadNote);

    m_areaBlock = new QWidget(body);
    auto* areaColumn = new QVBoxLayout(m_areaBlock);
    areaColumn->setContentsMargins(0, 0, 0, 0);
    areaColumn->setSpacing(4);
    areaColumn->addWidget(fieldCaption(QStringLiteral("Relevant area"), m_areaBlock));
    m_areaList = new QComboBox(m_areaBlock);
    m_areaList->setObjectName(QStringLiteral("projectActionArea"));
    m_areaList->setAccessibleName(QStringLiteral("Relevant area"));
    areaColumn->addWidget(m_areaList);
    column->addWidget(m_areaBlock);

    m_sectionBlock = new QWidget(body);
    auto* sectionColumn = new QVBoxLayout(m_sectionBlock);
    sectionColumn->setContentsMargins(0, 0, 0, 0);
    sectionColumn->setSpacing(4);
    sectionColumn->addWidget(fieldCaption(QStringLiteral("Design section"), m_sectionBlock));
    m_sectionList = new QComboBox(m_sectionBlock);
    m_sectionList->setObjectName(QStringLiteral("projectActionSection"));
    m_sectionList->setAccessibleName(QStringLiteral("Design section"));
    // Rows follow allDesignRecordKinds() exactly, because the change handler turns a row number
    // back into a kind through the same list.
    for (DesignRecordKind kind : allDesignRecordKinds()) {
        m_sectionList->addItem(designRecordKindLabel(kind), designRecordKindName(kind));
    }
    m_sectionList->setCurrentIndex(static_cast<int>(allDesignRecordKinds().indexOf(m_section)));
    sectionColumn->addWidget(m_sectionList);
    column->addWidget(m_sectionBlock);

    column->addWidget(fieldCaption(QStringLiteral("Action"), body));
    m_action = new QLineEdit(body);
    m_action->setObjectName(QStringLiteral("projectActionText"));
    m_action->setAccessibleName(QStringLiteral("Action"));
    m_action->setPlaceholderText(QStringLiteral("What needs to happen?"));
    m_action->setMaxLength(kNewActionTitleLimit);
    column->addWidget(m_action);
    m_counter = new QLabel(body);
    m_counter->setObjectName(QStringLiteral("projectActionCounter"));
    m_counter->setAlignment(Qt::AlignRight);
    m_counter->setStyleSheet(QStringLiteral("color: #667085; font-size: 12px;"));
    column->addWidget(m_counter);

    m_assigneeBlock = new QWidget(body);
    auto* assigneeColumn = new QVBoxLayout(m_assigneeBlock);
    assigneeColumn->setContentsMargins(0, 0, 0, 0);
    assigneeColumn->setSpacing(4);
    assigneeColumn->addWidget(fieldCaption(QStringLiteral("Assigned to"), m_assigneeBlock));
    m_assigneeField = new QLineEdit(m_assigneeBlock);
    m_assigneeField->setObjectName(QStringLiteral("projectActionAssignee"));
    m_assigneeField->setAccessibleName(QStringLiteral("Assigned to"));
    m_assigneeField->setPlaceholderText(QStringLiteral("Name of the person responsible"));
    assigneeColumn->addWidget(m_assigneeField);
    column->addWidget(m_assigneeBlock);

    column->addWidget(fieldCaption(QStringLiteral("Due date"), body));
    auto* dueRow = new QHBoxLayout;
    m_dueButton = new QPushButton(body);
    m_dueButton->setObjectName(QStringLiteral("projectActionDue"));
    m_dueButton->setProperty("buttonKind", QStringLiteral("outlined"));
    m_dueButton->setAutoDefault(false);
    m_clearDue = new QToolButton(body);
    m_clearDue->setObjectName(QStringLiteral("projectActionClearDue"));
    m_clearDue->setText(QStringLiteral("✕"));
    m_clearDue->setToolTip(QStringLiteral("Clear due date"));
    m_clearDue->setAccessibleName(QStringLiteral("Clear due date"));
    dueRow->addWidget(m_dueButton);
    dueRow->addWidget(m_clearDue);
    dueRow->addStretch(1);
    column->addLayout(dueRow);

    column->addWidget(fieldCaption(QStringLiteral("Current update"), body));
    m_update = new QPlainTextEdit(body);
    m_update->setObjectName(QStringLiteral("projectActionUpdate"));
    m_update->setAccessibleName(QStringLiteral("Current update"));
    m_update->setPlaceholderText(QStringLiteral("Add context, progress or a blocker (optional)"));
    m_update->setTabChangesFocus(true);
    // Keeps the box between two and five text lines plus 24 pixels: with a line spacing of 17 that
    // is 58 to 109 pixels. Longer text scrolls inside it.
    const int lineHeight = m_update->fontMetrics().lineSpacing();
    m_update->setMinimumHeight(lineHeight * 2 + 24);
    m_update->setMaximumHeight(lineHeight * 5 + 24);
    column->addWidget(m_update);

    m_error = new QLabel(body);
    m_error->setObjectName(QStringLiteral("projectActionError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #B42318;"));
    m_error->hide();
    column->addWidget(m_error);
    column->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("projectActionCancel"));
    m_cancel->setProperty("buttonKind", QStringLiteral("text"));
    m_cancel->setAutoDefault(false);
    m_addButton = new QPushButton(QStringLiteral("Add action"), this);
    m_addButton->setObjectName(QStringLiteral("projectActionAdd"));
    m_addButton->setProperty("buttonKind", QStringLiteral("filled"));
    // QDialog makes its push buttons auto-default, so Enter in a line edit would press one of
    // them. Turning that off here and on the other buttons means Enter does not submit a
    // half-filled form.
    m_addButton->setAutoDefault(false);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_addButton);
    outer->addLayout(buttons);

    connect(m_groupList, &QComboBox::currentIndexChanged, this, [this](int index) { chooseGroup(index); });
    // An emptied list reports index -1, which names no area and is skipped.
    connect(m_areaList, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            chooseArea(m_areaList->itemText(index));
        }
    });
    connect(m_sectionList, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QList<DesignRecordKind> kinds = allDesignRecordKinds();
        if (index >= 0 && index < kinds.size()) {
            m_section = kinds.at(index);
        }
    });
    // The count is of UTF-16 units, the unit of QString::size(), so a character outside the basic
    // plane, such as many emoji, adds two.
    connect(m_action, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_counter->setText(QStringLiteral("%1/%2").arg(text.size()).arg(kNewActionTitleLimit));
    });
    // textEdited fires for typing but not for setText(), so the name showArea() fills in does not
    // come back through here as if the user had entered it.
    connect(m_assigneeField, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_assignee = text; });
    // QPlainTextEdit has no length limit of its own, so text that is too long is cut after each
    // change. Signals are blocked while the shortened text is set, which keeps this handler from
    // calling itself, and the cursor is moved to the end because setPlainText() puts it at the
    // start.
    connect(m_update, &QPlainTextEdit::textChanged, this, [this] {
        QString text = m_update->toPlainText();
        if (text.size() > kNewActionUpdateLimit) {
            text.truncate(kNewActionUpdateLimit);
            const QSignalBlocker quiet(m_update);
            m_update->setPlainText(text);
            m_update->moveCursor(QTextCursor::End);
        }
    });
    connect(m_dueButton, &QPushButton::clicked, this, [this] { fireAndForget(pickDue()); });
    connect(m_clearDue, &QToolButton::clicked, this, [this] {
        m_due.reset();
        showDue();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_addButton, &QPushButton::clicked, this, [this] { fireAndForget(add()); });

    // Fields keep their height in a short window; the body scrolls instead.
    for (QWidget* field : std::initializer_list<QWidget*>{m_groupList, m_areaList, m_sectionList, m_action,
                                                          m_assigneeField, m_dueButton, m_counter, m_error}) {
        field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    m_counter->setText(QStringLiteral("0/%1").arg(kNewActionTitleLimit));

    // Room for the fullest form (a project's design area) when the window has it; else the body
    // scrolls.
    for (QWidget* block : std::initializer_list<QWidget*>{m_areaBlock, m_sectionBlock, m_assigneeBlock}) {
        block->show();
    }
    // Replaces the scroll area's own hint with the full height of its content, plus 2 pixels of
    // slack. With hints of 400 for the dialog, 200 for the scroll area and 520 for the body, this
    // gives 722.
    const int wanted = sizeHint().height() - scroll->sizeHint().height() + body->sizeHint().height() + 2;
    showArea();
    showDue();
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Without a screen there is nothing to measure against, so the wanted height is used as it is.
    // A visible parent window can lower the limit further but not raise it.
    int room = screen ? screen->availableGeometry().height() - 48 : wanted;
    if (parent && parent->window()->isVisible()) {
        room = std::min(room, parent->window()->height() - 48);
    }
    // Height is the smaller of wanted and room, but at least 360: 722 wanted with 600 of room
    // gives 600, and with 300 of room gives 360.
    resize(560, std::max(360, std::min(wanted, room)));
}

// Returns null until a project is chosen. Otherwise it points into m_groups, so the pointer is
// good only while that list is unchanged.
const DesignActionGroup* ProjectActionDialog::chosen() const {
    return m_group >= 0 && m_group < m_groups.size() ? &m_groups.at(m_group) : nullptr;
}

// Choosing another project starts its area and assignee afresh, discarding a name typed for the
// previous one. The action text, due date, update and design section are kept.
void ProjectActionDialog::chooseGroup(int index) {
    m_group = index;
    const DesignActionGroup* group = chosen();
    if (!group) {
        return;
    }
    m_area = group->isTenderWorkspace ? kPreconstructionArea : kOperationsArea;
    m_assignee = group->project.projectManagerName.value_or(QString());
    showArea();
}

// Selecting the current area again changes nothing, so a typed assignee survives. A real change
// replaces it with the person proposed for the new area: going from Operations to Commercial swaps
// the project manager for the quantity surveyor.
void ProjectActionDialog::chooseArea(const QString& area) {
    const DesignActionGroup* group = chosen();
    if (!group || area == m_area) {
        return;
    }
    m_area = area;
    m_assignee = assigneeFor(*group, area);
    showArea();
}

// The area list and the assignee follow the project and area; the design section keeps its choice.
void ProjectActionDialog::showArea() {
    const DesignActionGroup* group = chosen();
    const bool lead = group && group->leadAction.has_value();
    m_leadNote->setVisible(lead);
    m_areaBlock->setVisible(group && !lead);
    // Needs no separate test for a lead: chooseGroup() never sets the design area, and with the
    // area list hidden the user cannot select it.
    m_sectionBlock->setVisible(m_area == kDesignArea);
    // Hiding the field does not clear m_assignee, so for a lead the entry still carries the
    // project manager's name.
    m_assigneeBlock->setVisible(!lead);
    {
        // Refilling would otherwise signal a change. With Design chosen for a project, adding the
        // items would select Operations first, and chooseArea() would overwrite both the area and
        // the assignee.
        const QSignalBlocker quiet(m_areaList);
        m_areaList->clear();
        if (group) {
            m_areaList->addItems(areasOf(*group));
            m_areaList->setCurrentIndex(m_areaList->findText(m_area));
        }
    }
    // Setting an equal text again would move the cursor and clear the undo history, so the field
    // is written only when it differs.
    if (m_assigneeField->text() != m_assignee) {
        m_assigneeField->setText(m_assignee);
    }
}

// Must follow each change of m_due, as nothing else updates the button. The C locale keeps month
// names in English whatever the system language: 4 March 2025 shows as "04 Mar 2025".
void ProjectActionDialog::showDue() {
    m_dueButton->setText(m_due ? QLocale::c()
                                     .toString(*m_due, QStringLiteral("dd MMM yyyy"))
                               : QStringLiteral("Choose a date (optional)"));
    m_clearDue->setVisible(m_due.has_value());
}

// Disabling the controls keeps the form equal to the entry being stored. m_saving is needed
// besides, because it is what add() and reject() test.
void ProjectActionDialog::setSaving(bool saving) {
    m_saving = saving;
    m_addButton->setText(saving ? QStringLiteral("Saving…") : QStringLiteral("Add action"));
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_groupList, m_areaList, m_sectionList, m_action, m_assigneeField,
                                         m_dueButton, m_clearDue, m_update, m_cancel, m_addButton}) {
        control->setEnabled(!saving);
    }
}

// Cancel, Escape and the window's close button all arrive here, so one test covers them.
void ProjectActionDialog::reject() {
    // Closing while the store runs would leave its outcome unseen.
    if (!m_saving) {
        QDialog::reject();
    }
}

QCoro::Task<void> ProjectActionDialog::pickDue() {
    ResumeGuard<ProjectActionDialog> self(this);
    CorvaneDatePickerOptions options;
    // Opens on the date already chosen, or else on today in local time; taking the day from UTC
    // could be one off around midnight.
    options.initialDate = m_due.value_or(Clock::instance().now().toLocal().toQDateTime().date());
    options.firstDate = QDate(1900, 1, 1);
    options.lastDate = QDate(2200, 1, 1);
    const std::optional<QDate> picked = co_await showCorvaneDatePicker(this, std::move(options));
    // The guard is tested before m_due is touched, since the dialog may have been destroyed while
    // the picker was open. Closing the picker without a choice leaves the earlier date in place.
    if (!self || !picked) {
        co_return;
    }
    m_due = *picked;
    showDue();
}

QCoro::Task<void> ProjectActionDialog::add() {
    if (m_saving) {
        co_return;
    }
    const DesignActionGroup* group = chosen();
    // Trimmed before the check, so an action of spaces alone is refused like an empty one.
    const QString action = m_action->text().trimmed();
    if (!group || action.isEmpty()) {
        m_error->setText(kAddActionMissingInput);
        m_error->show();
        co_return;
    }
    // Everything is copied before the first suspension. The pointer from chosen() is not used
    // after it, so it cannot dangle if the dialog goes away.
    NewProjectAction entry;
    entry.group = *group;
    entry.area = m_area;
    entry.section = m_section;
    entry.action = action;
    entry.assignee = m_assignee.trimmed();
    entry.due = m_due;
    entry.update = m_update->toPlainText().trimmed();
    setSaving(true);
    m_error->clear();
    m_error->hide();
    // The store may outlast the dialog. After the await, only locals are used until this pointer
    // shows that the dialog still exists.
    QPointer<ProjectActionDialog> self(this);
    // The frame keeps its own store: the dialog may go while it runs.
    const StoreNewProjectAction store = m_store;
    bool stored = true;
    try {
        QCoro::Task<void> storing = store(std::move(entry));
        co_await std::move(storing);
    } catch (...) {
        stored = false;
    }
    if (!self) {
        co_return;
    }
    setSaving(false);
    if (stored) {
        // Set before accept(), because accept() emits its signals at once and a slot connected to
        // them may already ask whether the action was stored.
        m_stored = true;
        accept();
        co_return;
    }
    // The form is enabled again at this point and its fields are untouched, so the user can press
    // "Add action" again without retyping.
    m_error->setText(kAddActionFailed);
    m_error->show();
}

} // namespace corvane::design

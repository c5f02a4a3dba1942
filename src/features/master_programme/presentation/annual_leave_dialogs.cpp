/*
 * Lets the user edit one person's annual leave in two levels of dialog. The plan dialog keeps a
 * working copy of the periods, sorted by start, and redraws its list after each change; adding or
 * editing opens the period dialog and waits for its answer. The period dialog recomputes affected
 * projects and possible cover people whenever a date or the cover changes, and allows confirming
 * only when the cover rule is met. Nothing is stored here: both ask() functions hand their result
 * to the caller.
 */
#include "features/master_programme/presentation/annual_leave_dialogs.h"

#include "core/async/resume_guard.h"
#include "core/async/tasks.h"
#include "core/theme/readable_ink.h"
#include "core/time/clock.h"
#include "features/master_programme/domain/resource_plan_cells.h"
#include "features/master_programme/presentation/master_programme_dialog_kit.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::master_programme {

namespace {

// The same limits go to the start picker and the end picker.
const QDate kLeavePickerFirst(2000, 1, 1);
const QDate kLeavePickerLast(2100, 1, 1);

QString leaveTint(quint32 colour, double opacity) {
    const QColor c = QColor::fromRgba(colour);
    // Style sheets take the alpha here as 0 to 255, so an opacity of 0.12 becomes 31. The colour's
    // own alpha is ignored.
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(qRound(opacity * 255));
}

// Takes the list by value, so the caller's list is left alone. Periods with the same start keep
// their order.
QList<team_sheet::ResourceLeavePeriod> leaveSortedByStart(QList<team_sheet::ResourceLeavePeriod> periods) {
    std::stable_sort(periods.begin(), periods.end(),
                     [](const team_sheet::ResourceLeavePeriod& a, const team_sheet::ResourceLeavePeriod& b) {
                         return a.startDate < b.startDate;
                     });
    return periods;
}

} // namespace

AnnualLeavePeriodDialog::AnnualLeavePeriodDialog(AnnualLeaveInputs inputs,
                                                 std::optional<team_sheet::ResourceLeavePeriod> editing,
                                                 CoverDatePick pick, QWidget* parent)
    : QDialog(parent)
    , m_inputs(std::move(inputs))
    , m_pick(std::move(pick)) {
    // A new period starts as a single day, today, without cover; an edited one starts from its
    // stored values. These are set before update() runs, as it reads all three.
    m_start = editing ? editing->startDate : Clock::instance().today();
    m_end = editing ? editing->endDate : m_start;
    m_cover = editing ? editing->coverPersonName : std::nullopt;
    setWindowTitle(editing ? QStringLiteral("Edit annual leave") : QStringLiteral("Add annual leave"));

    QVBoxLayout* layout = dialogColumn(this, QStringLiteral("annual-leave-period-dialog"), 600);
    layout->addWidget(dialogHeading(windowTitle(), QStringLiteral("leave-period-title")));
    auto* who = dialogText(m_inputs.person + QStringLiteral(" • ") + resourceRoleLabel(m_inputs.role), QStringLiteral("color: #475569;"));
    who->setObjectName(QStringLiteral("leave-period-person"));
    layout->addWidget(who);

    auto* dates = new QHBoxLayout;
    dates->setSpacing(10);
    m_from = dialogButton(QString(), QStringLiteral("leave-period-from"), kDialogOutlinedButton);
    m_to = dialogButton(QString(), QStringLiteral("leave-period-to"), kDialogOutlinedButton);
    // The click handler cannot await the picker, so the task is started and left to run by itself.
    connect(m_from, &QPushButton::clicked, this, [this] { fireAndForget(pickStart()); });
    connect(m_to, &QPushButton::clicked, this, [this] { fireAndForget(pickEnd()); });
    dates->addWidget(m_from, 1);
    dates->addWidget(m_to, 1);
    layout->addLayout(dates);

    m_status = dialogText(QString(), QString());
    m_status->setObjectName(QStringLiteral("leave-period-status"));
    layout->addWidget(m_status);
    m_coverLabel = dialogText(QString(), QStringLiteral("font-weight: 600; color: #475569;"));
    m_coverLabel->setObjectName(QStringLiteral("leave-period-cover-label"));
    layout->addWidget(m_coverLabel);
    m_coverBox = new QComboBox;
    m_coverBox->setObjectName(QStringLiteral("leave-period-cover"));
    m_coverBox->setMinimumHeight(36);
    m_coverBox->setPlaceholderText(QStringLiteral("Choose a cover person"));
    // Refilling the box in update() changes the index too; m_filling marks those changes so that
    // only the user's choice is taken. An index of -1 means no entry is chosen.
    connect(m_coverBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_filling && index >= 0) {
            chooseCover(m_coverBox->itemText(index));
        }
    });
    layout->addWidget(m_coverBox);
    m_noCover = dialogText(QStringLiteral("No available person with this specialism can cover these dates. Adjust the leave dates or add "
                                         "another team member first."),
                          QStringLiteral("color: #DC2626; font-weight: 600;"));
    m_noCover->setObjectName(QStringLiteral("leave-period-no-cover"));
    layout->addWidget(m_noCover);

    auto* cancel = dialogButton(QStringLiteral("Cancel"), QStringLiteral("leave-period-cancel"), kDialogTextButton);
    m_confirm = dialogButton(QStringLiteral("Use leave dates"), QStringLiteral("leave-period-confirm"), kDialogFilledButton);
    // The condition reads the button's state when it is called, so the rule for confirming stays
    // in update() alone.
    addDialogActions(this, layout, cancel, m_confirm, [this] { return m_confirm->isEnabled(); });
    // The date buttons, status and cover label were created with empty texts; this first call
    // fills them and must come after all the widgets exist.
    update();
}

// Both date pickers end here with the full range, so start and end change together and the form is
// refreshed once.
void AnnualLeavePeriodDialog::setLeaveDates(QDate start, QDate end) {
    m_start = start;
    m_end = end;
    // Other dates may leave other colleagues free.
    m_cover.reset();
    update();
}

// Recomputes everything that depends on the dates and the cover, then writes it to the widgets. It
// hides QWidget::update(), so a call through this class refreshes the form rather than just asking
// for a repaint.
void AnnualLeavePeriodDialog::update() {
    m_affected = annualLeaveAffectedProjects(m_inputs.person, m_inputs.role, m_inputs.rows, m_start, m_end);
    m_names = annualLeaveCoverNames(m_inputs.person, m_inputs.role, m_inputs.availableNames, m_inputs.allLeave, m_start, m_end);
    // A cover person who is not among the names for these dates is dropped, which also applies to
    // the stored cover of a period opened for editing. This has to precede the widget changes, as
    // the box index and the confirm button depend on m_cover.
    if (m_cover && !m_names.contains(*m_cover)) {
        m_cover.reset();
    }
    const bool affected = !m_affected.isEmpty();
    m_from->setText(QStringLiteral("From ") + m_start.toString(kDialogDate));
    m_to->setText(QStringLiteral("To ") + m_end.toString(kDialogDate));
    QString status;
    if (affected) {
        QStringList names;
        for (const MasterProgrammeProjectRow& row : m_affected) {
            names << row.project().projectName;
        }
        // Two projects A and B read "2 allocated projects are affected: A, B. Select cover before
        // saving."; a single one takes "project is".
        status = QString::number(m_affected.size()) + QStringLiteral(" allocated ") +
                 (m_affected.size() == 1 ? QStringLiteral("project is") : QStringLiteral("projects are")) + QStringLiteral(" affected: ") +
                 names.join(QStringLiteral(", ")) + QStringLiteral(". Select cover before saving.");
    } else {
        status = QStringLiteral("No allocated projects are affected. Cover is optional.");
    }
    const quint32 colour = affected ? kResourceRed : kResourceGreen;
    m_status->setText(status);
    m_status->setProperty("tint", QColor::fromRgba(colour).name(QColor::HexArgb));
    // The ink is worked out for the tint of the same colour at 0.12, the strength used for the
    // background. Change both numbers together, or the text is matched to a background that is not
    // shown.
    m_status->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 10px; font-weight: 600;")
                                .arg(leaveTint(colour, 0.12),
                                     readableInk(QColor::fromRgba(colour), tintOver(QColor::fromRgba(colour), 0.12)).name()));
    m_coverLabel->setText(affected ? QStringLiteral("Cover person (required)") : QStringLiteral("Cover person (optional)"));
    // clear() and addItems() can move the current index. Without the flag that would count as a
    // choice, call chooseCover and come back into this method.
    m_filling = true;
    m_coverBox->clear();
    m_coverBox->addItems(m_names);
    // -1 leaves the box without a choice, so its placeholder text shows.
    m_coverBox->setCurrentIndex(m_cover ? int(m_names.indexOf(*m_cover)) : -1);
    m_filling = false;
    // Having nobody to choose matters only when cover is required; otherwise the warning stays
    // hidden.
    m_noCover->setVisible(affected && m_names.isEmpty());
    // The one place where the rule is set: no affected project, or a cover person chosen. result()
    // relies on this state.
    m_confirm->setEnabled(!affected || m_cover.has_value());
}

void AnnualLeavePeriodDialog::chooseCover(const QString& name) {
    m_cover = name;
    // Runs the whole refresh so that the confirm button follows the choice. The box is refilled
    // during its own signal, which m_filling keeps from recursing.
    update();
}

QCoro::Task<void> AnnualLeavePeriodDialog::pickStart() {
    // Both current dates go along, not only the one being picked, because the answer comes back to
    // setLeaveDates as a whole range. A new range therefore also clears the chosen cover.
    const RangeEndPick asked{RangeEnd::Start, m_start, m_end, kLeavePickerFirst, kLeavePickerLast,
                             QStringLiteral("Choose leave start date")};
    return pickRangeEnd(this, m_pick, asked, &AnnualLeavePeriodDialog::setLeaveDates);
}

QCoro::Task<void> AnnualLeavePeriodDialog::pickEnd() {
    // Differs from pickStart only in the end that is asked for and the title.
    const RangeEndPick asked{RangeEnd::End, m_start, m_end, kLeavePickerFirst, kLeavePickerLast,
                             QStringLiteral("Choose leave end date")};
    return pickRangeEnd(this, m_pick, asked, &AnnualLeavePeriodDialog::setLeaveDates);
}

std::optional<team_sheet::ResourceLeavePeriod> AnnualLeavePeriodDialog::result() const {
    // The button's state stands for validity, so a period lacking required cover never leaves the
    // dialog. Where no project is affected, the cover in the result may be none.
    if (!m_confirm->isEnabled()) {
        return std::nullopt;
    }
    return team_sheet::ResourceLeavePeriod{resourceRoleKey(m_inputs.role), m_inputs.person, m_start, m_end,
                                           m_cover};
}

QCoro::Task<std::optional<team_sheet::ResourceLeavePeriod>>
AnnualLeavePeriodDialog::ask(QWidget* context, AnnualLeaveInputs inputs,
                             std::optional<team_sheet::ResourceLeavePeriod> editing, CoverDatePick pick) {
    QPointer<AnnualLeavePeriodDialog> dialog = new AnnualLeavePeriodDialog(std::move(inputs), std::move(editing), std::move(pick), context);
    // The member function is passed along to read the answer, so a confirmed dialog is read
    // through result() and its check.
    return askModalDialog<team_sheet::ResourceLeavePeriod>(dialog, &AnnualLeavePeriodDialog::result);
}

AnnualLeavePlanDialog::AnnualLeavePlanDialog(AnnualLeaveInputs inputs,
                                             QList<team_sheet::ResourceLeavePeriod> periods,
                                             CoverDatePick pick, QWidget* parent)
    : QDialog(parent)
    , m_inputs(std::move(inputs))
    , m_pick(std::move(pick))
    , m_working(leaveSortedByStart(std::move(periods))) {
    setWindowTitle(QStringLiteral("Annual leave — ") + m_inputs.person);
    QVBoxLayout* layout = dialogColumn(this, QStringLiteral("annual-leave-plan-dialog"), 680);
    layout->addWidget(dialogHeading(windowTitle(), QStringLiteral("leave-plan-title")));
    layout->addWidget(dialogText(QStringLiteral("Leave is shown on the 12-week resource plan. If this person has projects during the leave, "
                                               "a cover person is required."),
                                QStringLiteral("color: #475569;")));
    // render() adds its rows to m_list, so the list has to be set up before the call at the end of
    // the constructor.
    m_scroll = dialogScrollList(m_list, 8);
    m_scroll->setObjectName(QStringLiteral("leave-plan-list"));
    m_scroll->viewport()->setAutoFillBackground(false);
    // The same 320 limits the minimum height in render(); the two belong together.
    m_scroll->setMaximumHeight(320);
    layout->addWidget(m_scroll);
    m_add = dialogButton(QStringLiteral("Add annual leave"), QStringLiteral("leave-plan-add"), kDialogOutlinedButton);
    connect(m_add, &QPushButton::clicked, this, [this] { fireAndForget(addPeriod()); });
    addLeftAligned(layout, m_add);

    auto* cancel = dialogButton(QStringLiteral("Cancel"), QStringLiteral("leave-plan-cancel"), kDialogTextButton);
    m_save = dialogButton(QStringLiteral("Save annual leave"), QStringLiteral("leave-plan-save"), kDialogFilledButton);
    addDialogActions(this, layout, cancel, m_save);
    render();
}

// Builds the whole list anew after every change. Each row's buttons and object name carry the
// row's index, and sorting or removing shifts the indexes, so rows kept from before would act on
// the wrong period.
void AnnualLeavePlanDialog::render() {
    clearDialogList(m_list);
    // The label of the previous fill goes with the cleared list, so the pointer must not keep
    // referring to it.
    m_empty = nullptr;
    if (m_working.isEmpty()) {
        m_empty = dialogText(QStringLiteral("No annual leave recorded."), QStringLiteral("color: #64748B; padding: 12px 0;"));
        m_empty->setObjectName(QStringLiteral("leave-plan-empty"));
        m_list->addWidget(m_empty);
    }
    for (int index = 0; index < m_working.size(); ++index) {
        const team_sheet::ResourceLeavePeriod& period = m_working[index];
        auto* item = new QFrame;
        // items() finds the rows by this prefix, so the two names must change together.
        item->setObjectName(QStringLiteral("leave-period-%1").arg(index));
        // Selecting by object name keeps the frame's border and background from spreading to the
        // labels inside it.
        item->setStyleSheet(QStringLiteral("QFrame#leave-period-%1 { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 10px; }")
                                .arg(index));
        auto* row = new QHBoxLayout(item);
        row->setContentsMargins(12, 8, 8, 8);
        row->setSpacing(10);
        auto* icon = dialogText(QStringLiteral("⛱"), QStringLiteral("color: #B45309; font-size: 18px; background: transparent; border: none;"));
        icon->setObjectName(QStringLiteral("leave-icon"));
        row->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* range = dialogText(period.startDate.toString(kDialogDate) + QStringLiteral(" – ") + period.endDate.toString(kDialogDate),
                                QStringLiteral("font-weight: 700; color: #0F172A; background: transparent; border: none;"));
        range->setObjectName(QStringLiteral("leave-range"));
        // Tells whether a cover person is stored; it does not check again which projects the leave
        // affects.
        auto* cover = dialogText(period.coverPersonName ? QStringLiteral("Covered by ") + *period.coverPersonName
                                                       : QStringLiteral("No project cover required"),
                                QStringLiteral("color: #64748B; background: transparent; border: none;"));
        cover->setObjectName(QStringLiteral("leave-cover"));
        texts->addWidget(range);
        texts->addWidget(cover);
        row->addLayout(texts, 1);
        auto* edit = new QToolButton;
        edit->setObjectName(QStringLiteral("leave-edit"));
        edit->setText(QStringLiteral("✎"));
        edit->setToolTip(QStringLiteral("Edit leave and cover"));
        edit->setCursor(Qt::PointingHandCursor);
        auto* remove = new QToolButton;
        remove->setObjectName(QStringLiteral("leave-remove"));
        remove->setText(QStringLiteral("✕"));
        remove->setToolTip(QStringLiteral("Remove annual leave"));
        remove->setCursor(Qt::PointingHandCursor);
        for (QToolButton* button : {edit, remove}) {
            button->setAutoRaise(true);
            button->setFixedSize(32, 32);
            button->setStyleSheet(QStringLiteral("QToolButton { border: none; color: #475569; font-size: 15px; background: transparent; }"
                                                 "QToolButton:hover { background: #E2E8F0; border-radius: 8px; }"));
            row->addWidget(button);
        }
        // The index is captured by value and is good only until the next render(), which replaces
        // these buttons.
        connect(edit, &QToolButton::clicked, this, [this, index] { fireAndForget(editPeriod(index)); });
        connect(remove, &QToolButton::clicked, this, [this, index] { removePeriod(index); });
        m_list->addWidget(item);
    }
    // Takes up spare height, so that a few rows stay at the top instead of spreading out.
    m_list->addStretch(1);
    // As tall as the items need, up to the list's limit.
    m_scroll->widget()->adjustSize();
    // Content 140 high gives a minimum of 140; content 700 high stops at 320 and scrolls. The
    // adjustSize() before it lets the height follow the rows just added.
    m_scroll->setMinimumHeight(std::min(320, m_scroll->widget()->sizeHint().height()));
    m_add->setEnabled(!m_editing);
}

QList<QWidget*> AnnualLeavePlanDialog::items() const {
    return dialogListEntries(m_list, QStringLiteral("leave-period-"));
}

QCoro::Task<void> AnnualLeavePlanDialog::addPeriod() {
    // One period dialog at a time: m_editing blocks adding, editing and removing until the open
    // one is answered.
    if (m_editing) {
        co_return;
    }
    // Taken before the wait, because this dialog may be destroyed while the period dialog is open.
    ResumeGuard<AnnualLeavePlanDialog> self(this);
    m_editing = true;
    // Inputs and picker are copied into locals, so the call works on its own values and m_inputs
    // and m_pick stay available for the next period.
    AnnualLeaveInputs inputs = m_inputs;
    const std::optional<team_sheet::ResourceLeavePeriod> none;
    const CoverDatePick pick = m_pick;
    const std::optional<team_sheet::ResourceLeavePeriod> added =
        co_await AnnualLeavePeriodDialog::ask(this, inputs, none, pick);
    // Once this dialog is gone no member may be touched, not even m_editing.
    if (!self) {
        co_return;
    }
    // Cleared for a cancelled dialog as well as a confirmed one; otherwise every later add, edit
    // or removal would be ignored.
    m_editing = false;
    if (added) {
        // Appended and then sorted, so a period with the same start as an existing one comes after
        // it.
        m_working.append(*added);
        m_working = leaveSortedByStart(m_working);
    }
    render();
}

QCoro::Task<void> AnnualLeavePlanDialog::editPeriod(int index) {
    // The index comes from a row's button and is checked against the present list before use.
    if (m_editing || index < 0 || index >= m_working.size()) {
        co_return;
    }
    ResumeGuard<AnnualLeavePlanDialog> self(this);
    m_editing = true;
    AnnualLeaveInputs inputs = m_inputs;
    // A copy, so the period dialog does not depend on an element of m_working while it is open.
    const team_sheet::ResourceLeavePeriod current = m_working[index];
    const std::optional<team_sheet::ResourceLeavePeriod> editing = current;
    const CoverDatePick pick = m_pick;
    const std::optional<team_sheet::ResourceLeavePeriod> edited =
        co_await AnnualLeavePeriodDialog::ask(this, inputs, editing, pick);
    if (!self) {
        co_return;
    }
    m_editing = false;
    // The bounds are tested again since time has passed during the wait. Removal is refused while
    // m_editing is set, so the index still means the same period.
    if (edited && index < m_working.size()) {
        m_working[index] = *edited;
        // A changed start can move the period: with starts on days 3, 8 and 12, moving the first
        // to day 10 puts it second. The render() below then gives the rows their new indexes.
        m_working = leaveSortedByStart(m_working);
    }
    render();
}

void AnnualLeavePlanDialog::removePeriod(int index) {
    // Refusing while a period dialog is open is what keeps the index held by editPeriod valid.
    if (m_editing || index < 0 || index >= m_working.size()) {
        return;
    }
    m_working.removeAt(index);
    render();
}

QCoro::Task<std::optional<QList<team_sheet::ResourceLeavePeriod>>>
AnnualLeavePlanDialog::ask(QWidget* context, AnnualLeaveInputs inputs,
                           QList<team_sheet::ResourceLeavePeriod> periods, CoverDatePick pick) {
    QPointer<AnnualLeavePlanDialog> dialog = new AnnualLeavePlanDialog(std::move(inputs), std::move(periods), std::move(pick), context);
    // An empty list is a real answer, meaning that all leave was removed, and differs from no
    // value at all. Callers must test the optional, not whether the list is empty.
    return askModalDialog<QList<team_sheet::ResourceLeavePeriod>>(dialog, &AnnualLeavePlanDialog::working);
}

} // namespace corvane::master_programme

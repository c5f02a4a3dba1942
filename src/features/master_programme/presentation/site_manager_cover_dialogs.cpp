/*
 * Lets the user build a project's plan of dated cover periods through two dialogs, an outer list
 * and an inner form for one period. The outer dialog works on its own list, m_periods, and redraws
 * the rows from it after a change. Adding or editing opens the inner form and waits; its result
 * carries a person, two dates and a mode, and the mode decides how the period is merged. Annual
 * leave cover is drawn beside the list but stays out of it, so it is not part of what ask() reads
 * back.
 */
#include "features/master_programme/presentation/site_manager_cover_dialogs.h"

#include "core/async/tasks.h"
#include "features/master_programme/domain/master_programme_display.h"
#include "features/master_programme/presentation/master_programme_dialog_kit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::master_programme {

namespace {

const QString kCoverTextButton = kDialogTextButton + QStringLiteral("QPushButton:disabled { color: #CBD5E1; }");
// Both pseudo-state rules have equal weight, so the later one wins: a button that is checked and
// disabled at once takes the pale disabled text instead of white.
const QString kCoverChoiceButton = kDialogOutlinedButton +
                                   QStringLiteral("QPushButton:checked { background: #6C63FF; color: white; border-color: #6C63FF; }"
                                                  "QPushButton:disabled { color: #CBD5E1; }");

// The plan's own buttons take the height of their text.
QPushButton* coverButton(const QString& text, const QString& name, bool filled) {
    return dialogButton(text, name, filled ? kDialogFilledButton : kCoverTextButton, 0);
}

// Used for the mode toggles, the date buttons and the add button, so the style covers checked as
// well as disabled. The height is left to dialogButton's default.
QPushButton* outlinedButton(const QString& text, const QString& name) {
    return dialogButton(text, name, kCoverChoiceButton);
}

// Both ends are printed as stored, so a one-day period shows the same date twice.
QString coverRange(const SiteManagerCoverPeriod& period) {
    return period.startDate.toString(kDialogDate) + QStringLiteral(" – ") + period.endDate.toString(kDialogDate);
}

// The manager's colour as a 4 px bar.
QWidget* managerBar(const QString& name) {
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("cover-period-bar"));
    bar->setFixedWidth(4);
    bar->setMinimumHeight(34);
    const QColor colour = QColor::fromRgba(siteManagerGanttColor(name));
    // The property keeps the alpha and the style sheet drops it: 0xFFF59E0B would give "#fff59e0b"
    // here and "#f59e0b" in the style below.
    bar->setProperty("barColour", colour.name(QColor::HexArgb));
    bar->setStyleSheet(QStringLiteral("QFrame#cover-period-bar { background: %1; border-radius: 2px; }").arg(colour.name()));
    return bar;
}

// The period's manager bar, then its name over its dates, on `entry`; the caller adds the rest.
QHBoxLayout* coverEntryRow(QFrame* entry, const SiteManagerCoverPeriod& period, QLabel* name, QLabel* dates) {
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(10);
    row->addWidget(managerBar(period.managerName));
    // This layout has no parent widget yet. Adding it to the row below is what makes both labels
    // children of the entry.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(name);
    texts->addWidget(dates);
    // The stretch gives the texts all spare width, which pushes whatever the caller adds next to
    // the right edge.
    row->addLayout(texts, 1);
    return row;
}

// A closed padlock, drawn.
class CoverPadlock : public QWidget {
public:
    CoverPadlock() {
        setObjectName(QStringLiteral("cover-padlock"));
        setFixedSize(18, 18);
    }

protected:
    // The shackle is drawn first with a 2 px pen and the body last as a filled shape, so the body
    // covers the lower ends of the shackle's legs.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor amber = QColor::fromRgba(0xFFF59E0B);
        painter.setPen(QPen(amber, 2));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, from three o'clock and anticlockwise, so
        // 180 * 16 is the upper half. The rectangle runs from y 2 to 11, which puts the arc's ends
        // at y 6.5, where the two legs start. The legs reach y 9, one pixel into the body that
        // begins at y 8, so no gap shows.
        painter.drawArc(QRectF(5, 2, 8, 9), 0, 180 * 16);
        painter.drawLine(QPointF(5, 6.5), QPointF(5, 9));
        painter.drawLine(QPointF(13, 6.5), QPointF(13, 9));
        // Without this the 2 px pen would also outline the body and make it larger than its
        // rectangle.
        painter.setPen(Qt::NoPen);
        painter.setBrush(amber);
        painter.drawRoundedRect(QRectF(3, 8, 12, 9), 2, 2);
    }
};

} // namespace

// The candidates are kept for the life of the dialog because the selection is stored as an index
// into them. The project dates serve as the starting range of a new period and as the base limits
// for the date pickers.
SiteManagerCoverPeriodDialog::SiteManagerCoverPeriodDialog(QList<StaffCandidate> candidates, QDate projectStart,
                                                           QDate projectEnd, bool hasExistingPeriods,
                                                           std::optional<SiteManagerCoverPeriod> editing, CoverDatePick pick,
                                                           QWidget* parent)
    : QDialog(parent), m_candidates(std::move(candidates)), m_projectStart(projectStart), m_projectEnd(projectEnd),
      m_editing(std::move(editing)), m_pick(std::move(pick)) {
    m_start = m_editing ? m_editing->startDate : projectStart;
    m_end = m_editing ? m_editing->endDate : projectEnd;
    // Finds the edited period's manager among the candidates by name, ignoring case; the first
    // match wins. If nobody matches, m_selected stays empty and the user must choose someone
    // before the form can be confirmed.
    if (m_editing) {
        const QString name = m_editing->managerName.toLower();
        for (int i = 0; i < m_candidates.size(); ++i) {
            if (m_candidates[i].name.toLower() == name) {
                m_selected = i;
                break;
            }
        }
    }
    // Editing is tested first because editPeriod() passes both a period and hasExistingPeriods as
    // true; in the other order an edit would get the title for adding.
    const QString title = m_editing            ? QStringLiteral("Edit Site Manager allocation")
                          : hasExistingPeriods ? QStringLiteral("Add or replace Site Manager")
                                               : QStringLiteral("Allocate the first Site Manager");
    setWindowTitle(title);
    QVBoxLayout* layout = dialogColumn(this, QStringLiteral("site-manager-cover-period-dialog"), 520);
    layout->addWidget(dialogHeading(title, QStringLiteral("cover-period-title")));

    layout->addWidget(dialogText(QStringLiteral("Site Manager"), QStringLiteral("font-weight: 600; color: #475569;")));
    m_manager = new QComboBox(this);
    m_manager->setObjectName(QStringLiteral("cover-period-manager"));
    m_manager->setMinimumHeight(36);
    m_manager->setPlaceholderText(QStringLiteral("Choose a Site Manager"));
    // Items go in candidate order, so a combo box index is also the index into m_candidates that
    // result() uses.
    for (const StaffCandidate& candidate : m_candidates) {
        m_manager->addItem(candidate.name);
    }
    // An index of -1 means no selection, and the box then shows its placeholder text.
    m_manager->setCurrentIndex(m_selected.value_or(-1));
    // Connected only after the box is filled and its index set. Either step can emit this signal,
    // and update() uses the date and confirm buttons, which are created further down.
    connect(m_manager, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_selected = index >= 0 ? std::optional<int>(index) : std::nullopt;
        update();
    });
    layout->addWidget(m_manager);

    // The mode only matters when there is something to replace or work beside. Without existing
    // periods the toggles and m_hint are not created, which is why update() tests m_hint before
    // using it.
    if (hasExistingPeriods) {
        layout->addWidget(dialogText(QStringLiteral("How should this Site Manager be allocated?"),
                                    QStringLiteral("font-weight: 600; color: #334155;")));
        auto* modes = new QHBoxLayout;
        modes->setSpacing(0);
        // A button group is exclusive by default, so checking one mode unchecks the other and the
        // click handlers only need to record the mode.
        auto* group = new QButtonGroup(this);
        m_replace = outlinedButton(QStringLiteral("Replace / swap"), QStringLiteral("cover-mode-replace"));
        m_concurrent = outlinedButton(QStringLiteral("Work concurrently"), QStringLiteral("cover-mode-additional"));
        for (QPushButton* button : {m_replace, m_concurrent}) {
            button->setCheckable(true);
            group->addButton(button);
            modes->addWidget(button);
        }
        // setChecked() does not emit clicked, so this marks the button but leaves m_mode at its
        // initial value. An edit opens with this button checked too.
        m_replace->setChecked(true);
        modes->addStretch(1);
        layout->addLayout(modes);
        connect(m_replace, &QPushButton::clicked, this, [this] {
            m_mode = SiteManagerAllocationMode::Replace;
            update();
        });
        connect(m_concurrent, &QPushButton::clicked, this, [this] {
            m_mode = SiteManagerAllocationMode::Additional;
            update();
        });
        m_hint = dialogText(QString(), QStringLiteral("color: #64748B;"));
        m_hint->setObjectName(QStringLiteral("cover-mode-hint"));
        layout->addWidget(m_hint);
    } else {
        auto* note = dialogText(QStringLiteral("This person will be set as the project’s first Site Manager for the selected dates."),
                               QStringLiteral("background: rgba(108,99,255,26); color: #4338CA; border-radius: 8px; padding: 10px;"));
        note->setObjectName(QStringLiteral("cover-first-manager-note"));
        layout->addWidget(note);
    }

    auto* dates = new QHBoxLayout;
    dates->setSpacing(10);
    // The date buttons start without text; the update() at the end of the constructor writes the
    // dates into them.
    m_from = outlinedButton(QString(), QStringLiteral("cover-period-from"));
    m_to = outlinedButton(QString(), QStringLiteral("cover-period-to"));
    dates->addWidget(m_from, 1);
    dates->addWidget(m_to, 1);
    layout->addLayout(dates);
    connect(m_from, &QPushButton::clicked, this, [this] { fireAndForget(pickStart()); });
    connect(m_to, &QPushButton::clicked, this, [this] { fireAndForget(pickEnd()); });

    auto* cancel = coverButton(QStringLiteral("Cancel"), QStringLiteral("cover-period-cancel"), false);
    m_confirm = coverButton(hasExistingPeriods ? QStringLiteral("Save allocation") : QStringLiteral("Set first Site Manager"),
                            QStringLiteral("cover-period-confirm"), true);
    // The condition is the same one that enables the button in update() and that result() needs to
    // return a value. Keep the three in step.
    addDialogActions(this, layout, cancel, m_confirm, [this] { return m_selected.has_value(); });
    // Must come last, since it writes to m_from, m_to and m_confirm.
    update();
}

// Passed to pickRangeEnd() by both pickers. It takes the two ends together, so one refresh covers
// a change to either or both.
void SiteManagerCoverPeriodDialog::setCoverDates(QDate start, QDate end) {
    m_start = start;
    m_end = end;
    update();
}

// Brings the labels, the confirm button and the hint in line with the fields. It hides
// QWidget::update(), so a plain update() call in this class refreshes the form and does not
// request a repaint. Call it after changing m_start, m_end, m_selected or m_mode.
void SiteManagerCoverPeriodDialog::update() {
    m_from->setText(QStringLiteral("From ") + m_start.toString(kDialogDate));
    m_to->setText(QStringLiteral("To ") + m_end.toString(kDialogDate));
    m_confirm->setEnabled(m_selected.has_value());
    if (m_hint) {
        m_hint->setText(m_mode == SiteManagerAllocationMode::Replace
                            ? QStringLiteral("The selected Site Manager replaces the existing manager for these dates. "
                                             "The original manager resumes afterwards.")
                            : QStringLiteral("Both Site Managers remain allocated and work alongside each other for these dates."));
    }
}

// An edited period may start before the project does, and its own start must remain selectable.
// With a project from 10 March and a period from 3 March the picker begins on 3 March; a period
// from 20 March leaves it at 10 March.
QDate SiteManagerCoverPeriodDialog::pickerFirst() const {
    return m_editing ? std::min(m_projectStart, m_editing->startDate) : m_projectStart;
}

// The counterpart for the end: a project ending 30 June with an edited period ending 7 July allows
// dates up to 7 July, while a period ending 15 June keeps the limit at 30 June.
QDate SiteManagerCoverPeriodDialog::pickerLast() const {
    return m_editing ? std::max(m_projectEnd, m_editing->endDate) : m_projectEnd;
}

QCoro::Task<void> SiteManagerCoverPeriodDialog::pickStart() {
    // The request holds both current ends and the allowed range, although only the start is being
    // asked for.
    const RangeEndPick asked{RangeEnd::Start, m_start, m_end, pickerFirst(), pickerLast(),
                             QStringLiteral("Choose the cover start date")};
    return pickRangeEnd(this, m_pick, asked, &SiteManagerCoverPeriodDialog::setCoverDates);
}

QCoro::Task<void> SiteManagerCoverPeriodDialog::pickEnd() {
    const RangeEndPick asked{RangeEnd::End, m_start, m_end, pickerFirst(), pickerLast(), QStringLiteral("Choose the cover end date")};
    return pickRangeEnd(this, m_pick, asked, &SiteManagerCoverPeriodDialog::setCoverDates);
}

// Empty until a manager is selected. The name comes from the candidate and not from the edited
// period, so saving an edit also adopts the candidate's spelling of it.
std::optional<SiteManagerCoverPeriodResult> SiteManagerCoverPeriodDialog::result() const {
    if (!m_selected) {
        return std::nullopt;
    }
    return SiteManagerCoverPeriodResult{{m_candidates[*m_selected].name, m_start, m_end}, m_mode};
}

// m_periods is copied from m_inputs because the parameter has already been moved from. This relies
// on m_inputs being declared before m_periods, as members are initialised in declaration order.
SiteManagerCoverDialog::SiteManagerCoverDialog(SiteManagerCoverPlanInputs inputs, CoverDatePick pick, QWidget* parent)
    : QDialog(parent), m_inputs(std::move(inputs)), m_pick(std::move(pick)), m_periods(m_inputs.periods) {
    setWindowTitle(QStringLiteral("Site Manager cover plan"));
    const QString current = m_inputs.currentSiteManager ? m_inputs.currentSiteManager->trimmed() : QString();
    // A project with a manager but no periods starts with one period for that manager over the
    // whole project. The first addition is then offered as a replacement or as concurrent work,
    // not as the first allocation. A name of only spaces counts as none.
    if (m_periods.isEmpty() && !current.isEmpty()) {
        m_periods.append({current, m_inputs.projectStart, m_inputs.projectEnd});
    }
    QVBoxLayout* layout = dialogColumn(this, QStringLiteral("site-manager-cover-dialog"), 700);
    layout->addWidget(dialogHeading(QStringLiteral("Site Manager cover plan")));
    auto* project = dialogText(m_inputs.projectName, QStringLiteral("font-size: 15px; font-weight: 700; color: #334155;"));
    project->setObjectName(QStringLiteral("dialog-project-name"));
    layout->addWidget(project);
    layout->addWidget(dialogText(QStringLiteral("Add as many dated cover periods as required. This supports holidays, short "
                                               "projects and planned handovers between Site Managers."),
                                QStringLiteral("color: #475569;")));
    m_scroll = dialogScrollList(m_list, 6, this, QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    // Stops the viewport painting its own background, so the dialog shows through behind the
    // entries.
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setMaximumHeight(330);
    layout->addWidget(m_scroll);

    if (!m_inputs.annualLeaveCover.isEmpty()) {
        auto* heading = new QHBoxLayout;
        auto* holiday = dialogText(QStringLiteral("☀"), QStringLiteral("color: #B45309; font-size: 16px;"));
        holiday->setObjectName(QStringLiteral("cover-holiday-icon"));
        heading->addWidget(holiday);
        heading->addWidget(dialogText(QStringLiteral("Annual leave cover from the Weekly Resource Plan"),
                                     QStringLiteral("font-weight: 700; color: #0F172A;")),
                           1);
        layout->addLayout(heading);
        layout->addWidget(dialogText(QStringLiteral("These dated replacements are applied automatically and can be changed "
                                                   "from the Annual Leave button in the Weekly Resource Plan."),
                                    QStringLiteral("color: #475569;")));
        // Built once here and not by renderPeriods(), because these entries cannot change while
        // the dialog is open.
        for (const SiteManagerCoverPeriod& period : m_inputs.annualLeaveCover) {
            auto* entry = new QFrame(this);
            entry->setObjectName(QStringLiteral("cover-leave-entry"));
            // The selector names the entry because QLabel derives from QFrame: a bare QFrame rule
            // would reach the labels and the colour bar inside as well.
            entry->setStyleSheet(QStringLiteral("QFrame#cover-leave-entry { background: #FFFBEB; border: 1px solid #F59E0B; "
                                                "border-radius: 10px; }"));
            auto* dates = dialogText(coverRange(period) + QStringLiteral(" • Annual leave cover"),
                                    QStringLiteral("color: #92400E; font-size: 12px; border: none;"));
            dates->setObjectName(QStringLiteral("cover-leave-dates"));
            QHBoxLayout* row = coverEntryRow(
                entry, period, dialogText(period.managerName, QStringLiteral("font-weight: 600; color: #0F172A; border: none;")), dates);
            // Takes the place of the edit and remove buttons that ordinary periods get.
            row->addWidget(new CoverPadlock);
            layout->addWidget(entry);
        }
    }

    m_add = outlinedButton(QStringLiteral("Add Site Manager cover period"), QStringLiteral("cover-add-period"));
    // With no candidates the period dialog could never have a selection, and so never a result.
    m_add->setEnabled(!m_inputs.candidates.isEmpty());
    connect(m_add, &QPushButton::clicked, this, [this] { fireAndForget(addPeriod()); });
    addLeftAligned(layout, m_add);

    auto* cancel = coverButton(QStringLiteral("Cancel"), QStringLiteral("cover-plan-cancel"), false);
    m_save = coverButton(QStringLiteral("Save cover plan"), QStringLiteral("cover-plan-save"), true);
    addDialogActions(this, layout, cancel, m_save);
    // Needs m_list and m_scroll, so it runs after both are set up.
    renderPeriods();
}

// Returns a copy ordered by start date and leaves m_periods as it is. The sort is stable, so
// periods that start on the same day, as concurrent managers may, keep their relative order from
// one redraw to the next.
QList<SiteManagerCoverPeriod> SiteManagerCoverDialog::periods() const {
    QList<SiteManagerCoverPeriod> sorted = m_periods;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SiteManagerCoverPeriod& a, const SiteManagerCoverPeriod& b) { return a.startDate < b.startDate; });
    return sorted;
}

// Rebuilds every row from m_periods, so each change to that list has to be followed by a call to
// this.
void SiteManagerCoverDialog::renderPeriods() {
    clearDialogList(m_list);
    const QList<SiteManagerCoverPeriod> shown = periods();
    if (shown.isEmpty()) {
        auto* none = dialogText(QStringLiteral("No Site Manager cover periods added."), QStringLiteral("color: #64748B;"));
        none->setObjectName(QStringLiteral("cover-no-periods"));
        m_list->addWidget(none);
    }
    for (int i = 0; i < shown.size(); ++i) {
        // Each row keeps its own copy of the period for its buttons. The loop index would not do,
        // because it counts positions in the sorted copy, and m_periods may be in another order.
        const SiteManagerCoverPeriod period = shown[i];
        auto* entry = new QFrame;
        // The number is the row's position by start date, so the same period can have another name
        // after a redraw. The style selector below must use the same number, or the entry loses
        // its background and border.
        entry->setObjectName(QStringLiteral("cover-period-%1").arg(i));
        entry->setStyleSheet(QStringLiteral("QFrame#cover-period-%1 { background: #F8FAFC; border: 1px solid #E2E8F0; "
                                            "border-radius: 10px; }")
                                 .arg(i));
        auto* name = dialogText(period.managerName, QStringLiteral("font-weight: 600; color: #0F172A; border: none;"));
        name->setObjectName(QStringLiteral("cover-period-name"));
        auto* dates = dialogText(coverRange(period), QStringLiteral("color: #64748B; font-size: 12px; border: none;"));
        dates->setObjectName(QStringLiteral("cover-period-dates"));
        QHBoxLayout* row = coverEntryRow(entry, period, name, dates);
        auto* edit = coverButton(QStringLiteral("✎"), QStringLiteral("cover-period-edit"), false);
        edit->setToolTip(QStringLiteral("Edit cover period"));
        auto* remove = coverButton(QStringLiteral("✕"), QStringLiteral("cover-period-remove"), false);
        remove->setToolTip(QStringLiteral("Remove cover period"));
        row->addWidget(edit);
        row->addWidget(remove);
        connect(edit, &QPushButton::clicked, this, [this, period] { fireAndForget(editPeriod(period)); });
        connect(remove, &QPushButton::clicked, this, [this, period] { removePeriod(period); });
        m_list->addWidget(entry);
    }
    // Takes up spare height below the entries so they stay at the top at their natural size.
    m_list->addStretch(1);
    // Shown now rather than when the layout gets round to it: a layout leaves hidden entries out
    // of its height, and the list would stay as tall as before.
    for (int i = 0; i < m_list->count(); ++i) {
        // The stretch item has no widget, so this is null for it.
        if (QWidget* widget = m_list->itemAt(i)->widget()) {
            widget->show();
        }
    }
    // As tall as the periods, up to the cap; the rest scrolls.
    m_scroll->setFixedHeight(std::min(330, m_list->sizeHint().height()));
}

QList<QWidget*> SiteManagerCoverDialog::periodEntries() const {
    return dialogListEntries(m_list, QStringLiteral("cover-period-"));
}

// Searches by exact object name, so it finds the leave entries and not the editable periods. The
// list is empty when there is no annual leave cover.
QList<QWidget*> SiteManagerCoverDialog::leaveEntries() const {
    QList<QWidget*> entries;
    for (QFrame* frame : findChildren<QFrame*>(QStringLiteral("cover-leave-entry"))) {
        entries.append(frame);
    }
    return entries;
}

SiteManagerCoverPeriodDialog* SiteManagerCoverDialog::openPeriodDialog() const {
    return m_periodDialog;
}

// Looks the period up by value in the unsorted list. If two entries are equal only the first goes,
// and if it is no longer there nothing happens.
void SiteManagerCoverDialog::removePeriod(const SiteManagerCoverPeriod& period) {
    const qsizetype index = m_periods.indexOf(period);
    if (index >= 0) {
        m_periods.removeAt(index);
        renderPeriods();
    }
}

QCoro::Task<std::optional<SiteManagerCoverPeriodResult>>
SiteManagerCoverDialog::askPeriod(std::optional<SiteManagerCoverPeriod> editing, bool hasExisting) {
    // Parented to this dialog, so it cannot outlive it. m_pick is copied, not moved, because each
    // later period dialog needs it too.
    QPointer<SiteManagerCoverPeriodDialog> dialog = new SiteManagerCoverPeriodDialog(
        m_inputs.candidates, m_inputs.projectStart, m_inputs.projectEnd, hasExisting, std::move(editing), m_pick, this);
    // Remembered so that openPeriodDialog() can return the form while the caller is still waiting
    // for its result.
    m_periodDialog = dialog;
    return askModalDialog<SiteManagerCoverPeriodResult>(dialog, &SiteManagerCoverPeriodDialog::result);
}

QCoro::Task<void> SiteManagerCoverDialog::addPeriod() {
    // The dialog can be destroyed while the coroutine is suspended. The guard is checked right
    // after the wait, before any member is touched.
    QPointer<SiteManagerCoverDialog> self(this);
    const bool hasExisting = !m_periods.isEmpty();
    const std::optional<SiteManagerCoverPeriod> adding;
    const std::optional<SiteManagerCoverPeriodResult> result = co_await askPeriod(adding, hasExisting);
    if (!self || !result) {
        co_return;
    }
    if (result->mode == SiteManagerAllocationMode::Replace) {
        m_periods = replaceSiteManagerCoverPeriod(m_periods, result->period);
    } else {
        // Concurrent work leaves the other periods as they are. periods() returns a separate
        // sorted copy, so assigning it back to m_periods is fine.
        m_periods.append(result->period);
        m_periods = periods();
    }
    renderPeriods();
}

// The period is taken by value so that the coroutine holds its own copy across the wait, whatever
// happens to the row whose button started it.
QCoro::Task<void> SiteManagerCoverDialog::editPeriod(SiteManagerCoverPeriod period) {
    QPointer<SiteManagerCoverDialog> self(this);
    const std::optional<SiteManagerCoverPeriod> editing = period;
    // Always true for an edit, so the mode choice appears even when the edited period is the only
    // one.
    const std::optional<SiteManagerCoverPeriodResult> result = co_await askPeriod(editing, true);
    if (!self || !result) {
        co_return;
    }
    // The old version is taken out only once there is a result, so cancelling changes nothing. It
    // has to go before the merge: if 1–10 March is edited to 5–10 March as concurrent work,
    // leaving it in would list both. The lookup comes after the wait, so it uses the list as it is
    // now; if the period is not found, the result is still added.
    QList<SiteManagerCoverPeriod> rest = m_periods;
    const qsizetype index = rest.indexOf(period);
    if (index >= 0) {
        rest.removeAt(index);
    }
    if (result->mode == SiteManagerAllocationMode::Replace) {
        m_periods = replaceSiteManagerCoverPeriod(rest, result->period);
    } else {
        rest.append(result->period);
        // Stored first because periods() sorts m_periods, not the local list; without this line
        // the edit would be lost.
        m_periods = rest;
        m_periods = periods();
    }
    renderPeriods();
}

QCoro::Task<std::optional<QList<SiteManagerCoverPeriod>>>
SiteManagerCoverDialog::ask(QWidget* context, SiteManagerCoverPlanInputs inputs, CoverDatePick pick) {
    // Held through a QPointer, which turns null if the parent widget deletes the dialog.
    QPointer<SiteManagerCoverDialog> dialog = new SiteManagerCoverDialog(std::move(inputs), std::move(pick), context);
    // The result is read through periods(), so the caller gets the plan in start-date order. An
    // empty list is a valid plan, with every period removed, and the optional around it keeps that
    // apart from no answer.
    return askModalDialog<QList<SiteManagerCoverPeriod>>(dialog, &SiteManagerCoverDialog::periods);
}

} // namespace corvane::master_programme

/*
 * Shows a project's allocated labour on mobile, as weekly teams or as cumulative totals per trade,
 * plus a notice that opens the same panel for a published week. Provider listeners store the
 * newest data in members and ask for a redraw, which runs later from the event loop and rebuilds
 * the whole scroll body from those members. Cards are thrown away on each rebuild, so the panel
 * itself remembers which ones are open. Cards report taps on contacts as signals, and the panel
 * turns these into phone or mail launches. The labour allowance is listened to only while the
 * cumulative view is selected.
 */
#include "features/mobile/presentation/workforce/mobile_programme_workforce.h"

#include "core/platform/url_launch/url_launcher.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/calendar.h"
#include "core/time/clock.h"
#include "features/mobile/data/mobile_projects_providers.h"
#include "features/mobile/domain/mobile_project_hub.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/master_programme/domain/team_plan_allocated_totals.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_tap_targets.h"
#include "shared/widgets/corvane_modal_sheet.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace corvane::mobile {

namespace {

// Both styles end with a semicolon so that further properties can be appended, as the arrow label
// does with its font size.
const QString kWorkforceText = QStringLiteral("color: #FFFFFF; background: transparent;");
const QString kWorkforceMuted = QStringLiteral("color: rgba(255,255,255,0.62); background: transparent;");

// The button is only checkable here. That one choice excludes the others comes from the
// QButtonGroup the caller adds it to, which is exclusive by default.
QPushButton* segmentButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(38);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { color: rgba(255,255,255,0.75); background: rgba(255,255,255,0.06); border: 1px solid "
        "rgba(255,255,255,0.14); border-radius: 10px; padding: 6px 10px; font-size: 14px; font-weight: 700; "
        "min-height: 0; }"
        "QPushButton:checked { color: #FFFFFF; background: rgba(32,199,244,0.22); border-color: #20C7F4; }"));
    return button;
}

} // namespace

// A text that opens something when clicked; it wraps, and a long address is cut rather than
// pushing the day chips out of the row.
class MobileWorkforceLink : public QLabel {
public:
    MobileWorkforceLink(const QString& text, std::function<void()> run, QWidget* parent)
        : QLabel(text, parent)
        , m_run(std::move(run)) {
        // Names and contact details are shown literally. With automatic format detection, a text
        // that happened to contain tags would be rendered as rich text.
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setCursor(Qt::PointingHandCursor);
        // Ignored makes the layout disregard the width the text asks for, so the label takes
        // whatever width is left and wraps inside it.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setStyleSheet(
            QStringLiteral("color: #20C7F4; background: transparent; font-size: 13px; font-weight: 700;"));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The click counts on release and only inside the label, so pressing and then sliding away
        // cancels it. Both rect() and position() are in the label's own coordinates. An empty
        // function is allowed and does nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_run) {
            m_run();
        }
    }

private:
    std::function<void()> m_run;
};

namespace {

// Builds one chip per entry of days(), three to a row. A day also found in nightDays() gets the
// night colour and object name; a day present only in nightDays() gets no chip, because the loop
// runs over days() alone.
QWidget* dayChips(const team_sheet::TeamSheetAssignment& assignment, QWidget* parent) {
    auto* chips = new QWidget(parent);
    chips->setObjectName(QStringLiteral("team-day-chips"));
    auto* grid = new QGridLayout(chips);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    int index = 0;
    for (const int day : assignment.days()) {
        const bool night = assignment.nightDays().count(day) > 0;
        auto* chip = new QLabel(mobileDayChipLabel(day), chips);
        chip->setObjectName(night ? QStringLiteral("team-day-chip-night")
                                  : QStringLiteral("team-day-chip-day"));
        chip->setAlignment(Qt::AlignCenter);
        chip->setFixedSize(24, 24);
        chip->setStyleSheet(
            night ? QStringLiteral("color: #FFFFFF; background: rgba(108,99,255,0.22); border-radius: 6px; "
                                   "font-size: 12px; font-weight: 800;")
                  : QStringLiteral("color: #FFFFFF; background: rgba(32,199,244,0.13); border-radius: 6px; "
                                   "font-size: 12px; font-weight: 800;"));
        // Integer division gives the row and the remainder the column: the fifth chip has index 4
        // and lands in row 1, column 1.
        grid->addWidget(chip, index / 3, index % 3);
        ++index;
    }
    return chips;
}

// Builds one member's row: initials, texts and contact links, and day chips. The parent owns the
// row, while the card is needed only as the sender of the contact signals, so the row itself never
// launches anything.
QWidget* teamRow(const MobileTeamMember& member, MobileTeamWeekCard* card, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("team-row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(10);
    auto* avatar = new QLabel(mobileInitials(member.assignment.operativeName()), row);
    avatar->setObjectName(QStringLiteral("team-avatar"));
    avatar->setFixedSize(38, 38);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setStyleSheet(
        QStringLiteral("color: #FFFFFF; background: rgba(32,199,244,0.22); border-radius: 19px; "
                       "font-size: 13px; font-weight: 800;"));
    layout->addWidget(avatar, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    QLabel* name = createMobileSizedLabel(member.assignment.operativeName() +
                                              (member.isAgency ? QStringLiteral(" (AGY)") : QString()),
                                          kWorkforceText, 15, true, row);
    name->setObjectName(QStringLiteral("team-name"));
    text->addWidget(name);
    text->addWidget(
        createMobileSizedLabel(member.assignment.jobDescription(), kWorkforceMuted, 13, false, row));
    // Working hours and comments are optional; blank or whitespace-only text adds no label, so the
    // row has no empty gaps.
    if (!member.assignment.workingHours().trimmed().isEmpty()) {
        text->addWidget(
            createMobileSizedLabel(member.assignment.workingHours(), kWorkforceMuted, 12, false, row));
    }
    if (!member.assignment.comments().trimmed().isEmpty()) {
        text->addWidget(
            createMobileSizedLabel(member.assignment.comments(), kWorkforceMuted, 12, false, row));
    }
    // A missing number is stated outright, so the reader can tell it was never recorded. A missing
    // email, further down, simply leaves the line out.
    if (!member.phone || member.phone->trimmed().isEmpty()) {
        QLabel* none = createMobileSizedLabel(QStringLiteral("Mobile number not recorded"), kWorkforceMuted,
                                              12, false, row);
        none->setObjectName(QStringLiteral("team-phone-missing"));
        text->addWidget(none);
    } else {
        // The link keeps its own copy of the number, without the agency suffix that is added only
        // to the visible text, so what is emitted is the recorded number alone.
        const QString phone = *member.phone;
        QPointer<MobileTeamWeekCard> owner(card);
        auto* call = new MobileWorkforceLink(
            phone + (member.phoneIsAgencyContact ? QStringLiteral(" · agency contact") : QString()),
            [owner, phone] {
                if (owner) {
                    emit owner->callRequested(phone);
                }
            },
            row);
        call->setObjectName(QStringLiteral("team-phone"));
        text->addWidget(call);
    }
    if (member.email && !member.email->trimmed().isEmpty()) {
        const QString email = *member.email;
        QPointer<MobileTeamWeekCard> owner(card);
        auto* mail = new MobileWorkforceLink(
            email + (member.emailIsAgencyContact ? QStringLiteral(" · agency contact") : QString()),
            [owner, email] {
                if (owner) {
                    emit owner->emailRequested(email);
                }
            },
            row);
        mail->setObjectName(QStringLiteral("team-email"));
        text->addWidget(mail);
    }
    layout->addLayout(text, 1);
    layout->addWidget(dayChips(member.assignment, row), 0, Qt::AlignTop);
    return row;
}

// The address is taken by value because the coroutine can still be suspended after the signal
// handler that started it has returned; a reference would then dangle. The caller drops the
// returned task, and QCoro lets the coroutine run on. It touches no widget, so it needs no guard.
QCoro::Task<void> openTeamEmail(QString email) {
    try {
        QCoro::Task<bool> opening = urlLauncher().open(mobileMailtoUrl(email));
        co_await std::move(opening);
    } catch (...) {
        // A mail link that cannot be opened shows nothing.
    }
}

} // namespace

MobileTeamWeekCard::MobileTeamWeekCard(QString identity, QString title, QDate weekStart,
                                       QList<MobileTeamMember> members, bool expanded, QWidget* parent)
    : QWidget(parent)
    , m_identity(std::move(identity))
    , m_members(std::move(members))
    , m_expanded(expanded)
    , m_turn(expanded ? 180 : 0) {
    setObjectName(QStringLiteral("team-week-card-") + m_identity);
    // A plain QWidget subclass does not paint a style sheet background unless this attribute is
    // set.
    setAttribute(Qt::WA_StyledBackground);
    // The rule is bound to this card's object name, so the border and background do not spread to
    // the child widgets. The identity makes the name distinct: "current-0" becomes
    // "team-week-card-current-0".
    setStyleSheet(
        QStringLiteral("#%1 { background: rgba(255,255,255,0.05); border: 1px solid rgba(255,255,255,0.12); "
                       "border-radius: 16px; }")
            .arg(objectName()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(6);
    auto* header = new MobileTapHeader([this] { setExpanded(!m_expanded); }, this);
    header->setObjectName(QStringLiteral("team-week-header"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(10);
    auto* badge = new QLabel(QStringLiteral("👥"), header);
    badge->setFixedSize(34, 34);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(
        QStringLiteral("background: rgba(32,199,244,0.18); color: #20C7F4; border-radius: 10px; font-size: 16px;"));
    headerRow->addWidget(badge);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    QLabel* titleLabel = createMobileSizedLabel(title, kWorkforceText, 16, true, header);
    titleLabel->setObjectName(QStringLiteral("team-week-title"));
    titles->addWidget(titleLabel);
    QLabel* week = createMobileSizedLabel(QStringLiteral("w/c ") + mobileCDate(weekStart, "d MMM yyyy"),
                                          kWorkforceMuted, 12, false, header);
    week->setObjectName(QStringLiteral("team-week-start"));
    titles->addWidget(week);
    headerRow->addLayout(titles, 1);
    auto* count = new QLabel(QString::number(m_members.size()), header);
    count->setObjectName(QStringLiteral("team-week-count"));
    count->setAlignment(Qt::AlignCenter);
    count->setMinimumWidth(28);
    count->setStyleSheet(QStringLiteral(
        "color: #FFFFFF; background: rgba(32,199,244,0.22); border-radius: 10px; padding: 2px 8px; "
        "font-size: 12px; font-weight: 800;"));
    headerRow->addWidget(count);
    m_arrow = new QLabel(header);
    m_arrow->setFixedSize(20, 20);
    headerRow->addWidget(m_arrow);
    // Child widgets would otherwise receive the press themselves, and a tap on the title or the
    // count might not reach the header. This must run after the last header child, the arrow, has
    // been created, since later children would be missed.
    for (QWidget* child : header->findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    layout->addWidget(header);
    m_arrow->setText(m_turn > 90 ? QStringLiteral("▲") : QStringLiteral("▼"));
    m_arrow->setStyleSheet(kWorkforceMuted + QStringLiteral("font-size: 12px;"));
    m_rows = new QWidget(this);
    layout->addWidget(m_rows);
    buildRows();
}

// Switches the card and tells the panel. The rows appear or vanish at once through buildRows();
// only the arrow is animated. Asking for the state the card already has does nothing, so
// expandedChanged is emitted only on a real change.
void MobileTeamWeekCard::setExpanded(bool expanded) {
    if (expanded == m_expanded) {
        return;
    }
    m_expanded = expanded;
    auto* turning = new QVariantAnimation(this);
    turning->setDuration(180);
    turning->setStartValue(m_turn);
    turning->setEndValue(expanded ? 180.0 : 0.0);
    connect(turning, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_turn = value.toReal();
        // The glyph is not rotated but swapped when the value passes 90, which is halfway through
        // the turn, about 90 ms after the tap.
        m_arrow->setText(m_turn > 90 ? QStringLiteral("▲") : QStringLiteral("▼"));
    });
    // The animation object deletes itself when it ends, so repeated taps do not pile up finished
    // animations under the card.
    turning->start(QAbstractAnimation::DeleteWhenStopped);
    buildRows();
    emit expandedChanged(m_identity, expanded);
}

// Rebuilds the rows from m_members. A collapsed card holds no row widgets at all, which keeps a
// long history cheap to build; the rows are created when the card is opened.
void MobileTeamWeekCard::buildRows() {
    // The old layout has to go first, because a widget accepts a new layout only when it has none.
    // Deleting a layout leaves its widgets alive, so they are deleted separately.
    delete m_rows->layout();
    // Only direct children are listed. Deleting a row also deletes the labels inside it, so a
    // recursive list would still hold pointers to labels already destroyed and would delete them
    // twice.
    qDeleteAll(m_rows->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    auto* rows = new QVBoxLayout(m_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    m_rows->setVisible(m_expanded);
    if (!m_expanded) {
        return;
    }
    if (m_members.isEmpty()) {
        QLabel* empty = createMobileSizedLabel(
            QStringLiteral("The Team Plan has not been compiled for this project for the selected week."),
            kWorkforceMuted, 13, false, m_rows);
        empty->setObjectName(QStringLiteral("team-week-empty"));
        rows->addWidget(empty);
        return;
    }
    for (qsizetype i = 0; i < m_members.size(); ++i) {
        const MobileTeamMember& member = m_members[i];
        // A heading starts whenever the job differs from that of the member before, so the list is
        // expected to arrive grouped by job. Joiner, Joiner, Electrician gives a heading, a
        // divider and a second heading; the same job in two separate runs would get two headings.
        // The first member always gets one, which also keeps the index i - 1 in range.
        if (i == 0 || member.assignment.jobDescription() != m_members[i - 1].assignment.jobDescription()) {
            QLabel* heading = createMobileSizedLabel(
                member.assignment.jobDescription().toUpper(),
                QStringLiteral("color: #20C7F4; background: transparent;"), 11, true, m_rows);
            heading->setObjectName(QStringLiteral("team-job-heading"));
            rows->addSpacing(6);
            rows->addWidget(heading);
        } else {
            auto* divider = new QFrame(m_rows);
            divider->setFixedHeight(1);
            divider->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.10); border: none;"));
            rows->addWidget(divider);
        }
        rows->addWidget(teamRow(member, this, m_rows));
    }
}

MobileProgrammeWorkforce::MobileProgrammeWorkforce(ProviderContainer& container, Inputs inputs,
                                                   QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_inputs(std::move(inputs)) {
    setObjectName(QStringLiteral("mobile-programme-workforce"));
    // The requested week chooses the starting tab. Both dates are first reduced to their Monday,
    // so any two days of the same week compare as equal: with today a Thursday and the Friday of
    // that week requested, the result is tab 0. An earlier week opens History (2), a later one
    // Next week (1). Without a requested week, the tab keeps its default from the class.
    if (m_inputs.initialWeek) {
        const QDate initial = calendar::mondayOf(*m_inputs.initialWeek);
        const QDate thisMonday = calendar::mondayOf(Clock::instance().today());
        m_weekTab = initial < thisMonday ? 2 : (initial > thisMonday ? 1 : 0);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    // The standalone form paints its own background and carries a title and a close button. The
    // embedded form sits inside another screen, so it has neither and adds no margins of its own.
    if (!m_inputs.embedded) {
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#mobile-programme-workforce { background: #090E20; }"));
        layout->setContentsMargins(16, 16, 16, 16);
        auto* header = new QHBoxLayout;
        QLabel* title =
            createMobileSizedLabel(QStringLiteral("Labour & Team"), kWorkforceText, 20, true, this);
        title->setObjectName(QStringLiteral("workforce-title"));
        header->addWidget(title, 1);
        auto* close = new QToolButton(this);
        close->setObjectName(QStringLiteral("workforce-close"));
        close->setText(QStringLiteral("✕"));
        close->setToolTip(QStringLiteral("Close"));
        close->setAccessibleName(QStringLiteral("Close"));
        close->setStyleSheet(
            QStringLiteral("QToolButton { color: #FFFFFF; background: rgba(255,255,255,0.08); border: none; "
                           "border-radius: 16px; min-width: 32px; min-height: 32px; font-size: 14px; }"));
        // The panel does not close itself; it only asks. Whoever shows it decides what closing
        // means, as the sheet opened from the notice does by finishing itself.
        connect(close, &QToolButton::clicked, this, &MobileProgrammeWorkforce::closeRequested);
        header->addWidget(close);
        layout->addLayout(header);
    } else {
        layout->setContentsMargins(0, 0, 0, 0);
    }
    auto* views = new QHBoxLayout;
    views->setSpacing(8);
    m_views = new QButtonGroup(this);
    QPushButton* plan = segmentButton(QStringLiteral("👥  Team Plan"), this);
    plan->setObjectName(QStringLiteral("workforce-view-team-plan"));
    plan->setAccessibleName(QStringLiteral("Team Plan"));
    QPushButton* cumulative = segmentButton(QStringLiteral("📈  Cumulative"), this);
    cumulative->setObjectName(QStringLiteral("workforce-view-cumulative"));
    cumulative->setAccessibleName(QStringLiteral("Cumulative"));
    // The ids carry meaning: the handler below treats id 1 as the cumulative view and any other id
    // as the team plan.
    m_views->addButton(plan, 0);
    m_views->addButton(cumulative, 1);
    plan->setChecked(true);
    views->addWidget(plan);
    views->addWidget(cumulative);
    layout->addLayout(views);
    connect(m_views, &QButtonGroup::idClicked, this, [this](int id) { selectView(id == 1); });

    m_tabRow = new QWidget(this);
    auto* tabs = new QHBoxLayout(m_tabRow);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(6);
    m_tabs = new QButtonGroup(this);
    const QStringList tabNames{QStringLiteral("This week"), QStringLiteral("Next week"),
                               QStringLiteral("History")};
    for (int i = 0; i < tabNames.size(); ++i) {
        QPushButton* tab = segmentButton(tabNames[i], m_tabRow);
        tab->setObjectName(QStringLiteral("workforce-tab-%1").arg(i));
        // The ids equal the values of m_weekTab: 0 this week, 1 next week, 2 history. Reordering
        // the names would therefore change what each tab shows.
        m_tabs->addButton(tab, i);
        tabs->addWidget(tab);
    }
    // Checking a button in code does not emit idClicked, so the starting tab is marked without
    // going through selectWeekTab().
    m_tabs->button(m_weekTab)->setChecked(true);
    connect(m_tabs, &QButtonGroup::idClicked, this, [this](int id) { selectWeekTab(id); });
    layout->addWidget(m_tabRow);

    m_scroll = createMobileClearScroll(this);
    m_scroll->setObjectName(QStringLiteral("workforce-scroll"));
    layout->addWidget(m_scroll, 1);

    // Project and workspace together identify the provider. setReloadSignal() builds the same
    // pair, and the two must stay alike or a reload would invalidate a different entry from the
    // one listened to.
    const MobileWorkforceKey key{m_inputs.projectId, m_inputs.workspaceId};
    QPointer<MobileProgrammeWorkforce> self(this);
    m_workforce = m_container.listen(
        mobileProgrammeWorkforceProvider(key),
        [self](const AsyncValue<MobileWorkforceData>& value) {
            if (!self) {
                return;
            }
            // Fresh data replaces the old and clears the failure. An error counts only while
            // nothing has ever loaded, so a failed reload leaves the last good plan on screen. A
            // state with neither value nor error changes no member, and the progress bar stays
            // until the first result.
            if (const MobileWorkforceData* data = value.valueIfAny()) {
                self->m_data = *data;
                self->m_failed = false;
            } else if (value.hasError() && !self->m_data) {
                self->m_failed = true;
            }
            self->redraw();
        },
        true);
    redraw();
}

MobileProgrammeWorkforce::~MobileProgrammeWorkforce() = default;

// The number is only a change marker: any value different from the last one triggers a reload,
// whether larger or smaller, and a repeated value is ignored. The allowance is invalidated along
// with the plan, even if the cumulative view is not showing at the time.
void MobileProgrammeWorkforce::setReloadSignal(int signal) {
    if (signal == m_inputs.reloadSignal) {
        return;
    }
    m_inputs.reloadSignal = signal;
    m_container.invalidate(
        mobileProgrammeWorkforceProvider(MobileWorkforceKey{m_inputs.projectId, m_inputs.workspaceId}));
    m_container.invalidate(mobileLabourAllowanceProvider(m_inputs.projectId));
}

// Switches between the weekly and the cumulative body. The week tabs are hidden for totals, which
// do not depend on a chosen week. Clicking the view already shown returns early, so it does not
// subscribe to the allowance again.
void MobileProgrammeWorkforce::selectView(bool cumulative) {
    if (cumulative == m_showCumulative) {
        return;
    }
    m_showCumulative = cumulative;
    m_tabRow->setVisible(!cumulative);
    watchLabourModel(cumulative);
    redraw();
}

// Removing the remembered state makes addWeekCard() fall back to its default, which is open for
// the two current cards. History cards keep the state the user gave them.
void MobileProgrammeWorkforce::selectWeekTab(int tab) {
    if (tab == m_weekTab) {
        return;
    }
    // The two current-week cards are different cards: each tab starts fresh.
    m_expanded.remove(QStringLiteral("current-0"));
    m_expanded.remove(QStringLiteral("current-1"));
    m_weekTab = tab;
    redraw();
}

// Starts or stops listening to the commercial allowance. Stopping puts an empty subscription in
// place of the old one but keeps m_labourModel, so returning to the cumulative view can show the
// last known figures while new ones load.
void MobileProgrammeWorkforce::watchLabourModel(bool watch) {
    if (!watch) {
        m_labour = Subscription();
        m_labourModelLoading = false;
        return;
    }
    QPointer<MobileProgrammeWorkforce> self(this);
    m_labour = m_container.listen(
        mobileLabourAllowanceProvider(m_inputs.projectId),
        [self](const AsyncValue<std::shared_ptr<const MobileLabourModel>>& value) {
            if (!self) {
                return;
            }
            self->m_labourModelLoading = value.isBusy();
            if (const auto* model = value.valueIfAny()) {
                self->m_labourModel = *model;
            } else if (value.hasError()) {
                // A failure is stored as an empty model rather than null, because null means that
                // nothing has arrived yet and would keep the loading note on every trade card.
                self->m_labourModel = std::make_shared<const MobileLabourModel>();
            }
            self->redraw();
        },
        true);
}

// Queues one rebuild for the next pass of the event loop. Several changes in a row, such as new
// plan data followed by new allowances, thus cost a single rebuild. Callers must set their members
// before the event loop runs again, not necessarily before calling this.
void MobileProgrammeWorkforce::redraw() {
    if (m_redrawQueued) {
        return;
    }
    m_redrawQueued = true;
    QPointer<MobileProgrammeWorkforce> self(this);
    // Passing this as the context makes Qt drop the pending call if the panel is destroyed first.
    QTimer::singleShot(0, this, [self] {
        if (!self) {
            return;
        }
        // The flag is cleared before building, so that a change arriving during the build can
        // queue another pass instead of being lost.
        self->m_redrawQueued = false;
        // Replacing the body would throw the reader back to the top, so the position is read first
        // and put back after the new body is in place.
        const int scrolled =
            self->m_scroll->verticalScrollBar() ? self->m_scroll->verticalScrollBar()->value() : 0;
        QWidget* body = nullptr;
        if (!self->m_data) {
            body = new QWidget;
            auto* column = new QVBoxLayout(body);
            if (self->m_failed) {
                QLabel* failed = createMobileSizedLabel(
                    QStringLiteral("The labour plan could not be loaded."), kWorkforceMuted, 14, false, body);
                failed->setObjectName(QStringLiteral("workforce-failed"));
                column->addWidget(failed);
            } else {
                auto* progress = new QProgressBar(body);
                progress->setObjectName(QStringLiteral("workforce-loading"));
                // A range of 0 to 0 turns the bar into a busy indicator with no percentage.
                progress->setRange(0, 0);
                progress->setTextVisible(false);
                progress->setFixedHeight(4);
                column->addWidget(progress);
            }
            column->addStretch(1);
        } else {
            body = self->m_showCumulative ? self->buildCumulativeBody() : self->buildTeamPlanBody();
        }
        body->setObjectName(QStringLiteral("workforce-body"));
        // The scroll area takes ownership of the new body and deletes the previous one, along with
        // every card in it. Pointers to cards must therefore not be kept across a redraw.
        self->m_scroll->setWidget(body);
        self->m_scroll->verticalScrollBar()->setValue(scrolled);
    });
}

// Adds a week card and connects it to the panel. The identity is the key under which the open
// state survives a rebuild, so it has to be the same each time the same week is built.
MobileTeamWeekCard* MobileProgrammeWorkforce::addWeekCard(QVBoxLayout* layout, const QString& identity,
                                                          const QString& title, const QDate& weekStart,
                                                          const QList<MobileTeamMember>& members,
                                                          bool initiallyExpanded) {
    // What the user last chose for this card wins; the default applies only while the identity has
    // no entry.
    const bool expanded = m_expanded.value(identity, initiallyExpanded);
    auto* card =
        new MobileTeamWeekCard(identity, title, weekStart, members, expanded, layout->parentWidget());
    // The state is only recorded, with no redraw, because the card has already rebuilt its own
    // rows.
    connect(card, &MobileTeamWeekCard::expandedChanged, this,
            [this](const QString& id, bool open) { m_expanded.insert(id, open); });
    QPointer<MobileProgrammeWorkforce> self(this);
    // The panel is handed over as a weak pointer because it can be closed while the phone app is
    // still being opened.
    connect(card, &MobileTeamWeekCard::callRequested, this,
            [self](const QString& phone) { callTeamMember(QPointer<QWidget>(self.data()), phone); });
    connect(card, &MobileTeamWeekCard::emailRequested, this,
            [](const QString& email) { openTeamEmail(email); });
    layout->addWidget(card);
    return card;
}

// Builds one card for this or next week, or a list of cards for the past. The weeks are derived
// again from m_data and the clock on each build, so a rebuild after midnight on Sunday moves to
// the new week.
QWidget* MobileProgrammeWorkforce::buildTeamPlanBody() {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);
    const MobileTeamWeeks weeks = mobileTeamWeeks(*m_data, m_inputs.projectId);
    const QDate thisMonday = calendar::mondayOf(Clock::instance().today());
    if (m_weekTab < 2) {
        const QDate monday = m_weekTab == 0 ? thisMonday : calendar::addDays(thisMonday, 7);
        addWeekCard(column, QStringLiteral("current-%1").arg(m_weekTab),
                    m_weekTab == 0 ? QStringLiteral("This week's team") : QStringLiteral("Next week's team"),
                    monday, mobileTeamWeek(weeks, calendar::weekKey(monday)), true);
    } else {
        QLabel* heading =
            createMobileSizedLabel(QStringLiteral("Previous weeks"), kWorkforceText, 17, true, body);
        heading->setObjectName(QStringLiteral("workforce-history-heading"));
        column->addWidget(heading);
        const QString thisKey = calendar::weekKey(thisMonday);
        QStringList keys;
        for (const auto& week : weeks) {
            // Keys are compared as text. They are read back as ISO dates below, and for that
            // format text order equals date order. This week and later ones are left out, since
            // the first two tabs cover the present and the next week.
            if (week.first < thisKey) {
                keys << week.first;
            }
        }
        // Descending order puts the most recent past week at the top.
        std::sort(keys.begin(), keys.end(), std::greater<QString>());
        if (keys.isEmpty()) {
            QLabel* none = createMobileSizedLabel(QStringLiteral("No previous allocations recorded."),
                                                  kWorkforceMuted, 14, false, body);
            none->setObjectName(QStringLiteral("workforce-history-empty"));
            column->addWidget(none);
        }
        const QString initialKey =
            m_inputs.initialWeek ? calendar::weekKey(*m_inputs.initialWeek) : QString();
        for (const QString& key : keys) {
            // History cards start closed, except the one for the week the panel was opened with.
            // Without such a week, the empty key is ruled out first and all of them start closed.
            addWeekCard(column, QStringLiteral("history-") + key, QStringLiteral("Allocated team"),
                        calendar::parseIsoDate(key), mobileTeamWeek(weeks, key),
                        !initialKey.isEmpty() && initialKey == key);
        }
    }
    column->addStretch(1);
    return body;
}

// Builds the commercial part of a trade card. Without a planned allowance it is a single note, and
// loading decides only the wording of that note: figures already known stay visible during a
// reload.
QWidget* MobileProgrammeWorkforce::buildAllowanceBlock(const std::optional<MobileLabourAllowance>& allowance,
                                                       bool loading) {
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("workforce-allowance"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(4);
    if (!allowance || !allowance->hasPlannedAllowance) {
        QLabel* line = createMobileSizedLabel(
            loading ? QStringLiteral("Loading commercial allowance…")
                    : QStringLiteral("No commercial allowance available for this trade."),
            kWorkforceMuted, 12, false, block);
        line->setObjectName(QStringLiteral("workforce-allowance-note"));
        column->addWidget(line);
        return block;
    }
    const auto divider = [block, column] {
        auto* rule = new QFrame(block);
        rule->setFixedHeight(1);
        rule->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.12); border: none;"));
        column->addWidget(rule);
    };
    const QString white = QStringLiteral("color: #FFFFFF; background: transparent;");
    const QString soft = QStringLiteral("color: rgba(255,255,255,0.70); background: transparent;");
    const QString pink = QStringLiteral("color: #FF4081; background: transparent;");
    const auto line = [block, column](const QString& label, const QString& value, const QString& style) {
        auto* row = new QHBoxLayout;
        QLabel* name = createMobileSizedLabel(label, kWorkforceMuted, 12, false, block);
        row->addWidget(name, 1);
        QLabel* shown = createMobileSizedLabel(value, style, 12, true, block);
        shown->setObjectName(QStringLiteral("allowance-value"));
        // The label doubles as the accessible name, so that a screen reader can tell which figure
        // a bare value belongs to.
        shown->setAccessibleName(label);
        shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(shown);
        column->addLayout(row);
    };
    divider();
    column->addWidget(createMobileSizedLabel(QStringLiteral("COMMERCIAL LABOUR • PERSON-DAYS"),
                                             QStringLiteral("color: #20C7F4; background: transparent;"), 11,
                                             true, block));
    const MobileLabourAllowance& a = *allowance;
    // Writes the three lines for one week. With 12 allocated and 10 allowed the balance is -2 and
    // is drawn in pink; an exact match gives 0 and stays in the soft colour.
    const auto weekLines = [&](const QString& label, int allocated, int allowed, const std::set<int>& days) {
        line(label, QStringLiteral("%1 allocated / %2 allowed").arg(allocated).arg(allowed), white);
        line(QStringLiteral("Budget days"), mobileBudgetDaysText(days), white);
        line(QStringLiteral("Weekly balance"), mobileBalanceText(allowed - allocated),
             allowed < allocated ? pink : soft);
    };
    weekLines(QStringLiteral("This week"), a.thisWeekAllocated, a.thisWeekAllowed, a.thisWeekDays);
    weekLines(QStringLiteral("Next week"), a.nextWeekAllocated, a.nextWeekAllowed, a.nextWeekDays);
    line(QStringLiteral("Allowance to date"), QStringLiteral("%1 days").arg(a.allowanceToDate), white);
    line(QStringLiteral("Balance to date"), mobileBalanceText(a.allowanceToDate - a.allocatedToDate), white);
    divider();
    // The projected balance is the whole-job allowance minus the projected days: 40 allowed and 46
    // projected gives -6, again in pink.
    line(QStringLiteral("Whole-job allowance"), QStringLiteral("%1 days").arg(a.totalAllowance), white);
    line(QStringLiteral("Projected at completion"), QStringLiteral("%1 days").arg(a.projectedDays), white);
    line(QStringLiteral("Projected balance"), mobileBalanceText(a.totalAllowance - a.projectedDays),
         a.totalAllowance < a.projectedDays ? pink : soft);
    column->addWidget(createMobileSizedLabel(
        QStringLiteral(
            "Projection uses allocations to date plus the remaining commercial allowance, including future "
            "bookings above allowance. Allocations are not confirmed attendance."),
        kWorkforceMuted, 11, false, block));
    return block;
}

// Builds one card per trade with its allocated days and, where one is found, its commercial
// allowance.
QWidget* MobileProgrammeWorkforce::buildCumulativeBody() {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);
    QLabel* heading =
        createMobileSizedLabel(QStringLiteral("Cumulative allocated labour"), kWorkforceText, 17, true, body);
    heading->setObjectName(QStringLiteral("workforce-cumulative-heading"));
    column->addWidget(heading);
    column->addWidget(createMobileSizedLabel(
        QStringLiteral("Allocated person-days from the Team Plan, through next week. Each person "
                       "counts once per working day."),
        kWorkforceMuted, 13, false, body));
    const QList<team_sheet::TeamSheetAssignment> assignments =
        mobileListedAssignments(mobileTeamWeeks(*m_data, m_inputs.projectId));
    // The day is read once and used for both the totals and the allowances, as is the list of
    // assignments. The two sets of figures on a card thus rest on the same bookings and the same
    // cut-off.
    const QDate asOf = Clock::instance().today();
    const QList<master_programme::TeamPlanTradeTotal> totals =
        master_programme::teamPlanAllocatedTotals(assignments, m_inputs.projectId, asOf);
    if (totals.isEmpty()) {
        QLabel* none = createMobileSizedLabel(QStringLiteral("No labour allocations recorded."),
                                              kWorkforceMuted, 14, false, body);
        none->setObjectName(QStringLiteral("workforce-cumulative-empty"));
        column->addWidget(none);
    }
    std::vector<std::pair<QString, MobileLabourAllowance>> allowances;
    // The calculation is a function carried by the model, and it may be unset, as after a failed
    // load. Calling an empty std::function would throw, so it is tested first. It runs once here,
    // not once per trade.
    if (m_labourModel && m_labourModel->allowances) {
        allowances = m_labourModel->allowances(assignments, asOf);
    }
    for (const master_programme::TeamPlanTradeTotal& total : totals) {
        auto* card = new QWidget(body);
        card->setObjectName(QStringLiteral("workforce-trade-card"));
        card->setAttribute(Qt::WA_StyledBackground);
        card->setStyleSheet(
            QStringLiteral("#workforce-trade-card { background: rgba(255,255,255,0.05); border: 1px solid "
                           "rgba(255,255,255,0.12); border-radius: 16px; }"));
        auto* inner = new QVBoxLayout(card);
        inner->setContentsMargins(14, 12, 14, 12);
        inner->setSpacing(8);
        QLabel* trade = createMobileSizedLabel(total.tradeName, kWorkforceText, 16, true, card);
        trade->setObjectName(QStringLiteral("workforce-trade-name"));
        inner->addWidget(trade);
        auto* figures = new QHBoxLayout;
        const auto figure = [card, figures](const QString& label, int value) {
            auto* cell = new QVBoxLayout;
            QLabel* number = createMobileSizedLabel(QString::number(value), kWorkforceText, 20, true, card);
            number->setObjectName(QStringLiteral("workforce-figure"));
            number->setAccessibleName(label);
            cell->addWidget(number);
            cell->addWidget(createMobileSizedLabel(label, kWorkforceMuted, 10, true, card));
            figures->addLayout(cell, 1);
        };
        figure(QStringLiteral("TO DATE"), total.toDateDays());
        figure(QStringLiteral("BOOKED AHEAD"), total.bookedAheadDays());
        // The total is the sum of the two figures beside it: 12 to date and 5 booked ahead gives
        // 17.
        figure(QStringLiteral("TOTAL DAYS"), total.toDateDays() + total.bookedAheadDays());
        inner->addLayout(figures);
        std::optional<MobileLabourAllowance> allowance;
        if (m_labourModel && m_labourModel->tradeKey) {
            // The trade name from the plan is first turned into the model's own key, since the
            // allowances are listed by key and not by display name. The first match is used; with
            // no match the optional stays empty and the card shows the note instead.
            const QString key = m_labourModel->tradeKey(total.tradeName);
            for (const auto& [k, v] : allowances) {
                if (k == key) {
                    allowance = v;
                    break;
                }
            }
        }
        // A model that has never arrived counts as loading too, so the card does not claim that no
        // allowance exists before the first answer.
        QWidget* block = buildAllowanceBlock(allowance, m_labourModelLoading || !m_labourModel);
        block->setParent(card);
        inner->addWidget(block);
        column->addWidget(card);
    }
    column->addStretch(1);
    return body;
}

// Opens the phone app and reports failure. A refusal and an exception are treated alike, and both
// lead to the snack bar. A number with nothing left to dial ends quietly before any launch is
// tried.
QCoro::Task<void> MobileProgrammeWorkforce::callTeamMember(QPointer<QWidget> place, QString phone) {
    const QString dial = mobileDialString(phone);
    if (dial.isEmpty()) {
        co_return;
    }
    bool opened = false;
    try {
        QCoro::Task<bool> opening = urlLauncher().open(mobileTelUrl(dial));
        opened = co_await std::move(opening);
    } catch (...) {
        opened = false;
    }
    // The widget is tested only after the wait, because it may have been destroyed while the
    // launch was pending; then there is nowhere to show the message.
    if (!opened && place) {
        showCorvaneSnackBar(place, QStringLiteral("This device could not open the phone app."));
    }
}

MobileTeamPlanNotice::MobileTeamPlanNotice(ProviderContainer& container, QDate publishedWeek, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_publishedWeek(publishedWeek) {
    setObjectName(QStringLiteral("mobile-team-plan-notice"));
    m_list = new QVBoxLayout(this);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(8);
    QPointer<MobileTeamPlanNotice> self(this);
    m_projects = m_container.listen(
        mobileProjectsProvider,
        [self](const AsyncValue<QList<projects::Project>>&) {
            // The value passed in is ignored, since rebuild() reads the provider itself. The first
            // build and every later change therefore follow the same path.
            if (self) {
                self->rebuild();
            }
        },
        false);
    rebuild();
}

MobileTeamPlanNotice::~MobileTeamPlanNotice() = default;

void MobileTeamPlanNotice::showEvent(QShowEvent* event) {
    // The sheet's content stands 85 % of the window high (less the sheet's own header).
    if (QWidget* top = window(); top && top != this) {
        setMinimumHeight(std::max(200, int(top->height() * 0.85) - 80));
    }
    QWidget::showEvent(event);
}

namespace {

// Opens the full panel in a modal sheet for the chosen project. The project is copied into the
// coroutine, which outlives the click that started it. The container is only borrowed, and because
// the panel keeps a reference to it, it must outlive the sheet.
QCoro::Task<void> openWorkforceSheet(QPointer<QWidget> context, ProviderContainer* container,
                                     projects::Project project, QDate week) {
    if (!context) {
        co_return;
    }
    CorvaneModalSheetOptions options;
    options.heightShare = 0.9;
    auto* sheet = new CorvaneModalSheet(context, options);
    // The week selects the starting tab, and the final false asks for the standalone form with its
    // own title and close button.
    MobileProgrammeWorkforce::Inputs inputs{project.id, project.workspaceId, week, 0, false};
    auto* panel = new MobileProgrammeWorkforce(*container, std::move(inputs));
    // The panel takes nine tenths of the window less 40: a window 1000 high gives 860. Small
    // windows are held at 320 or more.
    panel->setMinimumHeight(std::max(320, int(context->window()->height() * 0.9) - 40));
    QPointer<CorvaneModalSheet> guard(sheet);
    QObject::connect(panel, &MobileProgrammeWorkforce::closeRequested, sheet, [guard] {
        if (guard) {
            guard->done(0);
        }
    });
    sheet->setContent(panel);
    co_await openCorvaneModalSheet(sheet);
}

} // namespace

// Empties the list and fills it again for one of three states: projects known, loading failed, or
// still loading. An empty project list counts as known, so only the two heading texts appear.
void MobileTeamPlanNotice::rebuild() {
    // takeAt() hands the item over to the caller, so both the widget and the item are deleted
    // here. The widget goes first because it is reached through the item. The trailing stretch has
    // no widget, and deleting null is harmless.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The result is kept in a local variable because the pointer taken from it on the next line is
    // used until the end of the method.
    const AsyncValue<QList<projects::Project>> value = m_container.read(mobileProjectsProvider);
    const QList<projects::Project>* projects = value.valueIfAny();
    // A known list is preferred to an error, so the projects stay selectable if a value is still
    // held alongside a failure.
    if (!projects) {
        if (value.hasError()) {
            QLabel* failed = createMobileSizedLabel(QStringLiteral("Projects could not be loaded."),
                                                    kWorkforceMuted, 14, false, this);
            failed->setObjectName(QStringLiteral("team-plan-notice-failed"));
            m_list->addWidget(failed);
        } else {
            auto* progress = new QProgressBar(this);
            progress->setObjectName(QStringLiteral("team-plan-notice-loading"));
            progress->setRange(0, 0);
            progress->setTextVisible(false);
            progress->setFixedHeight(4);
            m_list->addWidget(progress);
        }
        m_list->addStretch(1);
        return;
    }
    m_list->addWidget(
        createMobileSizedLabel(QStringLiteral("Review Team Plan"), kWorkforceText, 18, true, this));
    m_list->addWidget(
        createMobileSizedLabel(QStringLiteral("Choose your project to review the published week."),
                               kWorkforceMuted, 13, false, this));
    for (const projects::Project& project : *projects) {
        auto* entry = new QPushButton(this);
        entry->setObjectName(QStringLiteral("team-plan-notice-project"));
        entry->setAccessibleName(project.projectName);
        entry->setCursor(Qt::PointingHandCursor);
        entry->setMinimumHeight(52);
        entry->setStyleSheet(QStringLiteral(
            "QPushButton { background: rgba(255,255,255,0.05); border: 1px solid rgba(255,255,255,0.12); "
            "border-radius: 14px; padding: 0 14px; min-height: 52px; }"));
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(14, 0, 14, 0);
        QLabel* name = createMobileSizedLabel(project.projectName, kWorkforceText, 15, true, entry);
        // The labels lie on top of the button and let the mouse through, so a click on the text
        // still presses the button.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(name, 1);
        QLabel* chevron = createMobileSizedLabel(QStringLiteral("›"), kWorkforceMuted, 20, true, entry);
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(chevron);
        QPointer<QWidget> self(this);
        ProviderContainer* container = &m_container;
        const QDate week = m_publishedWeek;
        // The handler holds copies of the project and the week, because the loop variable refers
        // to a list that is released when this method returns.
        connect(entry, &QPushButton::clicked, this,
                [self, container, project, week] { openWorkforceSheet(self, container, project, week); });
        m_list->addWidget(entry);
    }
    m_list->addStretch(1);
}

// Hands the site screen a way to build the notice without knowing its class. The function captures
// nothing, so it can be called at any later time, and the week it is given becomes the one the
// opened panel starts on.
void MobileTeamPlanNotice::registerAsSiteTeamPlanNotice() {
    registerMobileTeamPlanNotice(
        [](ProviderContainer& container, QDate weekStart, QWidget* parent) -> QWidget* {
            auto* notice = new MobileTeamPlanNotice(container, weekStart, parent);
            return notice;
        });
}

} // namespace corvane::mobile

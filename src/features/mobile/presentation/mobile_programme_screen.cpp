/*
 * Shows the programme page of the mobile site app and carries its edits to one
 * MobileProgrammeUpdateController, which holds the rows, photos and date moves. The controller's
 * changed signal leads to showState, which settles the chosen area, then the top bar, then the
 * list of rows. The list is torn down only when its structure key differs; otherwise the cards in
 * place just receive new figures. User actions run the other way: widget callbacks pass a row id
 * or a section key to the controller, whose next change redraws the page. The date and photo flows
 * are coroutines that wait for a sheet or picker and check a guard before touching the screen
 * again.
 */
#include "features/mobile/presentation/mobile_programme_screen.h"

#include "core/async/resume_guard.h"
#include "core/input/photos/site_photo_picker.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/mobile/domain/mobile_programme_adjustments.h"
#include "features/mobile/presentation/mobile_programme_date_adjustment_sheet.h"
#include "features/mobile/presentation/mobile_programme_update_controller.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/domain/mobile_photo_references.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_panels.h"
#include "features/mobile/presentation/widgets/programme/mobile_programme_progress_row.h"
#include "shared/training_help/training_lesson.h"

#include <QApplication>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace corvane::mobile {

namespace {

// One accent per area. rebuildTopBar uses the accent's name as part of its key, so the three must
// stay different or a switch of area would leave the old bar in place.
const QColor kProgrammeAccent(0x4A, 0xDE, 0x80);
const QColor kLabourAccent(0x9A, 0x8C, 0xFF);
const QColor kProcurementAccent(0x2D, 0xD4, 0xBF);
constexpr int kProgrammeScreenWidth = 820;

// Plain text format matters because project names, row names and error texts come through here:
// markup in them is shown as typed, not rendered. The caller's style follows the transparent
// background, so it can override it.
QLabel* programmeScreenLabel(const QString& text, const QString& style, QWidget* parent,
                             const QString& name) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("background:transparent;") + style);
    label->setObjectName(name);
    return label;
}

// Switching areas leaves no field half-edited with the keyboard up.
void dropKeyboardFocus() {
    // focusWidget() is null when nothing in the application has the focus.
    if (QWidget* focused = QApplication::focusWidget()) {
        focused->clearFocus();
    }
}

} // namespace

// The frame, the slot and the controller are built before the final showState(), which uses all of
// them. The top bar is not created here: the column starts with the project name, and
// rebuildTopBar puts the bar in at index 0 on that first showState().
MobileProgrammeScreen::MobileProgrammeScreen(ProviderContainer& container, projects::Project project,
                                             std::function<void()> back, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_project(std::move(project))
    , m_back(std::move(back)) {
    setObjectName(QStringLiteral("mobile-programme-screen"));
    // At most 820 wide, centred, inside the site app's page padding (none below).
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("mobile-programme-frame"));
    m_frame->setMaximumWidth(kProgrammeScreenWidth);
    // The 1:1000:1 stretch gives the frame almost all the width until it meets its maximum; only
    // then do the sides grow. At 400 wide each side gets less than a pixel, at 1220 the frame
    // stops at 820 and each side takes 200.
    outer->addStretch(1);
    outer->addWidget(m_frame, 1000);
    outer->addStretch(1);
    m_column = new QVBoxLayout(m_frame);
    m_column->setSpacing(0);

    m_slot = new QStackedWidget(m_frame);
    m_slot->setObjectName(QStringLiteral("mobile-programme-slot"));
    m_scroll = new QScrollArea(m_slot);
    m_scroll->setObjectName(QStringLiteral("mobile-programme-scroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A bar that is there at all times keeps the width of the rows steady when a section opens or
    // closes and the content height changes.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* body = new QWidget(m_scroll);
    body->setObjectName(QStringLiteral("mobile-programme-rows"));
    // The selector names this one widget, so the transparent background does not spread to the
    // cards and buttons inside it.
    body->setStyleSheet(QStringLiteral("QWidget#mobile-programme-rows { background: transparent; }"));
    m_content = new QVBoxLayout(body);
    m_content->setContentsMargins(0, 12, 0, 24);
    m_content->setSpacing(12);
    m_scroll->setWidget(body);
    m_slot->addWidget(m_scroll);

    auto* name = programmeScreenLabel(m_project.projectName, QStringLiteral("color:#98A2B3;font-size:12px;"),
                                      m_frame, QStringLiteral("mobile-programme-project"));
    name->setContentsMargins(0, 8, 0, 4);
    m_column->addWidget(name);
    m_controller = new MobileProgrammeUpdateController(m_container, m_project, this, this);
    m_areaButtons = new MobileProgrammeAreaButtons(
        false, false,
        [this] {
            dropKeyboardFocus();
            m_controller->chooseProcurementArea();
        },
        [this](bool labour) {
            dropKeyboardFocus();
            if (labour) {
                m_controller->chooseLabourArea();
            } else {
                m_controller->chooseProgrammeArea();
            }
        },
        m_frame);
    m_areaButtons->setContentsMargins(0, 4, 0, 4);
    m_column->addWidget(m_areaButtons);
    m_column->addWidget(m_slot, 1);

    // The stack hides the pages that are not current, so this is false while the labour or
    // procurement panel is in front, even though the screen itself is visible.
    m_controller->setShownCheck([this] { return isVisible() && m_scroll->isVisible(); });
    connect(m_controller, &MobileProgrammeUpdateController::changed, this, &MobileProgrammeScreen::showState);
    connect(m_controller, &MobileProgrammeUpdateController::message, this,
            [this](const QString& text) { showCorvaneSnackBar(this, text, std::chrono::seconds(4)); });
    // The back function may be empty, and calling an empty std::function throws, hence the test.
    connect(m_controller, &MobileProgrammeUpdateController::closeRequested, this, [this] {
        if (m_back) {
            m_back();
        }
    });
    new MobileLayoutWatcher(this, [this] { applyPadding(); });
    applyPadding();
    showState();
}

MobileProgrammeScreen::~MobileProgrammeScreen() = default;

const MobileProgrammeUpdateState& MobileProgrammeScreen::state() const {
    return m_controller->state();
}

// Any kind other than Labour yields the procurement panel. The result is null until showArea has
// built that panel.
QWidget* MobileProgrammeScreen::panel(MobileProgrammePanelKind kind) const {
    return kind == MobileProgrammePanelKind::Labour ? m_labour.widget : m_procurement.widget;
}

// The bottom margin stays 0 so the scroll area reaches the lower edge; the 24 below the last row
// belongs to the scrolled content instead.
void MobileProgrammeScreen::applyPadding() {
    const QMargins padding = mobilePagePadding(this);
    m_column->setContentsMargins(padding.left(), padding.top(), padding.right(), 0);
}

// The container is dereferenced when a screen is created and then kept as a reference, so the
// context must carry one and it must outlive the screen.
void MobileProgrammeScreen::registerAsProgrammeScreen() {
    registerMobileScreen(
        MobileSiteScreen::Programme, [](const MobileScreenContext& context, QWidget* parent) -> QWidget* {
            return new MobileProgrammeScreen(*context.container, context.project, context.back, parent);
        });
}

// Replaces the bar only when its accent or its PDF action changes. The key is the colour name plus
// an optional suffix: the programme area gives "#4ade80/pdf" when idle and "#4ade80" while loading
// or exporting, so starting an export swaps in a bar without the action, and its end brings the
// action back.
void MobileProgrammeScreen::rebuildTopBar() {
    const MobileProgrammeArea area = m_controller->areas().shown();
    const bool pdf =
        area == MobileProgrammeArea::Programme && !m_controller->loading() && !m_controller->exporting();
    const QColor accent = area == MobileProgrammeArea::Procurement ? kProcurementAccent
                          : area == MobileProgrammeArea::Labour    ? kLabourAccent
                                                                   : kProgrammeAccent;
    const QString key = accent.name() + (pdf ? QStringLiteral("/pdf") : QString());
    // showState comes here on every change, including each progress step, so an unchanged key must
    // leave the bar alone.
    if (m_topBar && key == m_topBarKey) {
        return;
    }
    m_topBarKey = key;
    m_pdfShown = pdf;
    MobileItemsTopBarOptions bar;
    bar.title = QStringLiteral("Programme\n& Resources");
    bar.accent = accent;
    bar.onBack = [this] {
        m_controller->handleBack();
    };
    if (pdf) {
        bar.actionIcon = QStringLiteral("\u2913");
        bar.onAction = [this] {
            m_controller->exportCurrentProgramme();
        };
    }
    bar.lessons = {trainingLesson(6), trainingLesson(12)};
    auto* replacement = new MobileItemsTopBar(m_container, bar, m_frame);
    replacement->setObjectName(QStringLiteral("mobile-programme-top-bar"));
    // Replacing within the layout keeps the bar at the top of the column. The old one is hidden at
    // once, as it is still a child of the frame, but deleted later: the change that led here may
    // have begun in one of its own button callbacks.
    if (m_topBar) {
        m_column->replaceWidget(m_topBar, replacement);
        m_topBar->hide();
        m_topBar->deleteLater();
    } else {
        m_column->insertWidget(0, replacement);
    }
    m_topBar = replacement;
}

// Builds a panel the first time its area is chosen, hands it each raised refresh counter, and
// shows the chosen area in the one slot.
void MobileProgrammeScreen::showArea() {
    const MobileProgrammeAreaState& areas = m_controller->areas();
    // Brings one panel up to date; `told` is the last counter that panel was given. Built with
    // counter 2, the panel stores 2, so a further pass with 2 does nothing and a pass with 3 sends
    // 3 once. Storing the counter at build time keeps a new panel from being told to reload
    // straight after it was created with that same value.
    const auto keep = [this](MobileProgrammePanel& panel, MobileProgrammePanelKind kind, bool built,
                             int counter, int& told) {
        if (!built) {
            return;
        }
        if (!panel.widget) {
            panel = buildMobileProgrammePanel(m_container, m_project, kind, counter, m_slot);
            m_slot->addWidget(panel.widget);
            told = counter;
        } else if (told != counter) {
            told = counter;
            if (panel.setReloadSignal) {
                panel.setReloadSignal(counter);
            }
        }
    };
    // Both panels are handled whichever area is shown, so a hidden one still gets its reload
    // signal. This has to precede the switch below, which needs the chosen panel to be in the
    // stack already; an area may therefore be shown only once it is marked as built.
    keep(m_labour, MobileProgrammePanelKind::Labour, areas.labourBuilt, areas.labourRefresh, m_labourSignal);
    keep(m_procurement, MobileProgrammePanelKind::Procurement, areas.procurementBuilt,
         areas.procurementRefresh, m_procurementSignal);
    switch (areas.shown()) {
    case MobileProgrammeArea::Procurement:
        m_slot->setCurrentWidget(m_procurement.widget);
        break;
    case MobileProgrammeArea::Labour:
        m_slot->setCurrentWidget(m_labour.widget);
        break;
    case MobileProgrammeArea::Programme:
        m_slot->setCurrentWidget(m_scroll);
        break;
    }
    m_areaButtons->setSelected(areas.labourShown, areas.procurementShown);
}

// A text that changes when the list must be built anew. With one row "a" in section "s", planned
// 40, no dates and nothing collapsed, it is "||a/s/40/|". Progress, photo counts and date moves
// are left out on purpose of updating in place: showState hands them to the existing cards, so a
// control in use is not destroyed by its own change. A value that is drawn only when a card is
// created needs to be part of this key to be refreshed.
QString MobileProgrammeScreen::structureKey() const {
    const MobileProgrammeUpdateController& controller = *m_controller;
    QStringList parts{controller.loading() ? QStringLiteral("loading") : QString(), controller.loadError()};
    for (const MobileProgrammeTask& row : controller.state().screen.rows) {
        parts.append(row.id + QLatin1Char('/') + row.sectionKey() + QLatin1Char('/') +
                     QString::number(row.planned) + QLatin1Char('/') +
                     (row.startDate ? row.startDate->toIsoString() : QString()) +
                     (row.endDate ? row.endDate->toIsoString() : QString()));
    }
    // Sorted so that the same collapsed sections give the same key whatever order the container
    // yields them in; otherwise the list could be rebuilt for nothing.
    QStringList collapsed(controller.collapsed().cbegin(), controller.collapsed().cend());
    collapsed.sort();
    parts.append(collapsed.join(QLatin1Char(',')));
    return parts.join(QLatin1Char('|'));
}

// The body has to be rebuilt before the figures are filled in, because the loops below write to
// the widgets that rebuildBody has just registered. The first call does build it: the key holds at
// least two separators, so it cannot equal the empty initial m_structure.
void MobileProgrammeScreen::showState() {
    showArea();
    rebuildTopBar();
    const QString structure = structureKey();
    if (structure != m_structure) {
        m_structure = structure;
        rebuildBody();
    }
    const MobileProgrammeUpdateState& state = m_controller->state();
    // Null while loading, after a load error and when there are no rows, as rebuildBody returns
    // before creating it.
    if (m_summary) {
        m_summary->setTotals(m_controller->plannedProgrammeTotal(), m_controller->actualProgrammeTotal());
    }
    // The lookups return null for an unknown key. Toggles exist for collapsed sections too and get
    // their counts here, but the rows of such a section have no card and are passed over.
    for (const MobileProgrammeSection& section : mobileProgrammeSections(state.screen.rows)) {
        if (MobileProgrammeSummaryToggle* toggle = m_toggles.value(section.key)) {
            toggle->setCounts(int(section.tasks.size()), m_controller->completeCount(section.tasks));
        }
        for (const MobileProgrammeTask& row : section.tasks) {
            MobileProgrammeProgressRow* card = m_rows.value(row.id);
            if (!card) {
                continue;
            }
            // A row's own adjustment wins over one it received by following another row; with
            // neither, the card is given no move. The adjustment is copied into the optional, so
            // the card is not handed a pointer into the state.
            const MobileProgrammeDateAdjustment* moved = state.screen.directFor(row.id);
            moved = moved ? moved : state.screen.followOnFor(row.id);
            card->show(m_controller->progressOf(row), int(state.photos.value(row.id).size()),
                       moved ? std::optional<MobileProgrammeDateAdjustment>(*moved) : std::nullopt);
        }
    }
}

// Builds one of four bodies: loading, load error, empty, or the full list; the first three end
// early. New cards get only their row here. Progress, photo count and date move arrive from
// showState right after, so a call from elsewhere would have to be followed by the same filling
// step.
void MobileProgrammeScreen::rebuildBody() {
    QWidget* body = m_content->parentWidget();
    while (QLayoutItem* item = m_content->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Gone from view at once; deleted later, as a row's own control may be what was used.
            widget->hide();
            widget->deleteLater();
        }
        // Deleting the layout item does not delete its widget, which is dealt with above.
        // Stretches have no widget, only the item.
        delete item;
    }
    // The old widgets live on until the event loop deletes them, so their QPointers are not null
    // yet. Without clearing, showState could go on updating hidden cards. m_summary is a plain
    // pointer and would dangle once its widget is gone.
    m_rows.clear();
    m_toggles.clear();
    m_summary = nullptr;
    const MobileProgrammeUpdateController& controller = *m_controller;
    const MobileProgrammeUpdateState& state = controller.state();
    m_content->addWidget(programmeScreenLabel(QStringLiteral("Programme Update"),
                                              QStringLiteral("color:#FFFFFF;font-size:20px;font-weight:900;"),
                                              body, QStringLiteral("mobile-programme-caption")));
    // The order of these checks matters: loading comes first so that a retry replaces the error
    // with the loading view, and the error precedes the empty case so that a failed load is not
    // shown as a programme without rows.
    if (controller.loading()) {
        m_content->addWidget(new MobileLoading(body));
        m_content->addStretch(1);
        return;
    }
    if (!controller.loadError().isEmpty()) {
        auto* error = programmeScreenLabel(controller.loadError(),
                                           QStringLiteral("color:#EF4444;font-size:15px;font-weight:800;"),
                                           body, QStringLiteral("mobile-programme-load-error"));
        error->setAlignment(Qt::AlignCenter);
        m_content->addWidget(error);
        MobilePrimaryButton::Options options;
        options.colour = kProgrammeAccent;
        auto* retry = new MobilePrimaryButton(
            QStringLiteral("Try loading again"), QStringLiteral("\u21BB"), [this] { m_controller->load(); },
            options, body);
        retry->setObjectName(QStringLiteral("mobile-programme-retry"));
        m_content->addWidget(retry);
        m_content->addStretch(1);
        return;
    }
    if (state.screen.rows.isEmpty()) {
        m_content->addWidget(new MobileFeatureEmptyState(
            QStringLiteral("\u25A4"), QStringLiteral("Programme not set up yet"),
            QStringLiteral(
                "Programme rows created on desktop will appear here for quick site progress updates."),
            body));
        m_content->addStretch(1);
        return;
    }
    m_summary = new MobileProgrammePositionSummary(controller.plannedProgrammeTotal(),
                                                   controller.actualProgrammeTotal(), body);
    m_content->addWidget(m_summary);
    m_content->addWidget(programmeScreenLabel(QStringLiteral("Progress by phase"),
                                              QStringLiteral("color:#FFFFFF;font-size:16px;font-weight:800;"),
                                              body, QStringLiteral("mobile-programme-phases")));
    for (const MobileProgrammeSection& section : mobileProgrammeSections(state.screen.rows)) {
        // A collapsed section still gets its toggle, which is the way to open it again; only its
        // cards are skipped.
        const bool collapsed = controller.collapsed().contains(section.key);
        // Copied for the callback, which runs long after this loop and its section are gone.
        const QString key = section.key;
        auto* toggle = new MobileProgrammeSummaryToggle(
            section.title, int(section.tasks.size()), controller.completeCount(section.tasks), !collapsed,
            [this, key] { m_controller->toggleSection(key); }, body);
        m_toggles.insert(key, toggle);
        m_content->addWidget(toggle);
        if (collapsed) {
            continue;
        }
        for (const MobileProgrammeTask& row : section.tasks) {
            // Callbacks hold the id, not the row: the row belongs to the list of this pass, and
            // the id still finds the current one in the controller's state later.
            const QString taskId = row.id;
            MobileProgrammeProgressRow::Callbacks callbacks;
            callbacks.progressChanged = [this, taskId](double value) {
                m_controller->setProgress(taskId, value);
            };
            callbacks.addPhoto = [this, taskId] {
                // The returned task is dropped. A QCoro task starts at once and runs on without
                // its handle, which is why the coroutine itself must guard against the screen
                // being closed meanwhile.
                pickPhotosForTask(taskId);
            };
            callbacks.reviewPhotos = [this, taskId] {
                reviewPhotosForTask(taskId);
            };
            callbacks.adjustDates = [this, taskId] {
                adjustDatesForTask(taskId);
            };
            auto* card = new MobileProgrammeProgressRow(row, callbacks, body);
            m_rows.insert(taskId, card);
            m_content->addWidget(card);
        }
    }
    MobilePrimaryButton::Options quiet;
    quiet.compact = true;
    quiet.tinted = true;
    quiet.colour = kProgrammeAccent;
    auto* top = new MobilePrimaryButton(
        QStringLiteral("Back to top"), QStringLiteral("\u2191"),
        [this] {
            // No start value is set, so the slide begins wherever the list is scrolled to at that
            // moment. The animation deletes itself when it stops, so each press makes its own.
            auto* slide = new QPropertyAnimation(m_scroll->verticalScrollBar(), "value", m_scroll);
            slide->setDuration(350);
            slide->setEasingCurve(QEasingCurve::OutCubic);
            slide->setEndValue(0);
            slide->start(QAbstractAnimation::DeleteWhenStopped);
        },
        quiet, body);
    top->setObjectName(QStringLiteral("mobile-programme-back-to-top"));
    m_content->addWidget(top);
    m_content->addStretch(1);
}

// Opens the date sheet for one row and hands the result to the controller. Nothing opens while a
// save is running or when the id no longer matches a row. The id is taken by value because a
// reference could dangle while the coroutine is suspended.
QCoro::Task<void> MobileProgrammeScreen::adjustDatesForTask(QString taskId) {
    if (m_controller->saving()) {
        co_return;
    }
    const QList<MobileProgrammeTask>& rows = m_controller->state().screen.rows;
    const auto found = std::find_if(rows.cbegin(), rows.cend(),
                                    [&](const MobileProgrammeTask& row) { return row.id == taskId; });
    if (found == rows.cend()) {
        co_return;
    }
    // `rows`, `found` and `existingAt` all refer into the controller's state, which may change
    // while the sheet is open. What the sheet needs is therefore copied before the wait, and none
    // of the three is used after it.
    const MobileProgrammeTask row = *found;
    const QList<MobileProgrammeTask> successors = linkedProgrammeSuccessors(rows, row);
    // Only the row's own adjustment counts as existing. A row that merely follows another one
    // opens the sheet with none.
    const MobileProgrammeDateAdjustment* existingAt = m_controller->state().screen.directFor(taskId);
    const std::optional<MobileProgrammeDateAdjustment> existing =
        existingAt ? std::optional<MobileProgrammeDateAdjustment>(*existingAt) : std::nullopt;
    // Made before the wait and tested first after it, so that neither `this` nor the controller is
    // used if the screen has gone. Closing the sheet without applying ends here as well.
    ResumeGuard<MobileProgrammeScreen> guard(this);
    const std::optional<MobileProgrammeDateAdjustment> adjustment =
        co_await showMobileProgrammeDateAdjustmentSheet(this, existing, successors, row);
    if (!guard || !adjustment) {
        co_return;
    }
    // A returned text is the reason the adjustment was refused and is shown to the user; no value
    // means there is nothing to report.
    if (const std::optional<QString> refusal = m_controller->applyDateAdjustment(*adjustment)) {
        showCorvaneSnackBar(this, *refusal);
    }
}

// The result goes to the row given at the start, whatever has changed during the pick. The list is
// passed on as it comes, even when empty.
QCoro::Task<void> MobileProgrammeScreen::pickPhotosForTask(QString taskId) {
    ResumeGuard<MobileProgrammeScreen> guard(this);
    const QStringList photos = co_await pickSitePhotoDataUrls(this);
    if (guard) {
        m_controller->addPhotos(taskId, photos);
    }
}

// Runs as a loop of open, choose, act. The sheet itself changes nothing: it closes with "add" or
// "delete:N", and the action is carried out here before it opens again. Dismissing it gives no
// choice and ends the loop. If the id matches no row, the heading stays empty.
QCoro::Task<void> MobileProgrammeScreen::reviewPhotosForTask(QString taskId) {
    ResumeGuard<MobileProgrammeScreen> guard(this);
    QString rowName;
    for (const MobileProgrammeTask& row : m_controller->state().screen.rows) {
        if (row.id == taskId) {
            rowName = row.name;
        }
    }
    // The sheet is opened again after each change, so it always shows the row's photos as they are.
    while (guard) {
        // One copy of the list serves both the sheet and the choice that comes back, so the N in
        // "delete:N" points at the photo the user saw even if the controller's list has changed in
        // between.
        const QStringList photos = m_controller->state().photos.value(taskId);
        const std::function<MobileBottomSheetShell*()> build = [rowName,
                                                                photos]() -> MobileBottomSheetShell* {
            auto* body = new QWidget;
            auto* lines = new QVBoxLayout(body);
            lines->setContentsMargins(0, 0, 0, 0);
            lines->setSpacing(10);
            lines->addWidget(
                programmeScreenLabel(rowName, QStringLiteral("color:#FFFFFF;font-size:16px;font-weight:800;"),
                                     body, QStringLiteral("mobile-programme-photos-row")));
            if (photos.isEmpty()) {
                lines->addWidget(
                    programmeScreenLabel(QStringLiteral("No photos attached to this programme row."),
                                         QStringLiteral("color:#B8C2DD;font-size:14px;"), body,
                                         QStringLiteral("mobile-programme-photos-none")));
            }
            for (int index = 0; index < photos.size(); ++index) {
                auto* line = new QWidget(body);
                line->setObjectName(QStringLiteral("mobile-programme-photo"));
                auto* row = new QHBoxLayout(line);
                row->setContentsMargins(0, 0, 0, 0);
                row->setSpacing(12);
                auto* thumbnail = new QLabel(line);
                thumbnail->setFixedSize(82, 82);
                thumbnail->setAlignment(Qt::AlignCenter);
                QPixmap image;
                const std::optional<QByteArray> bytes = bytesFromImageSource(photos[index]);
                // A source that yields no bytes or cannot be decoded gets a cross in place of the
                // picture, but keeps its line and delete button, so a broken photo can still be
                // removed.
                if (bytes && image.loadFromData(*bytes)) {
                    thumbnail->setPixmap(
                        image.scaled(82, 82, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                            .copy(0, 0, 82, 82));
                    thumbnail->setStyleSheet(QStringLiteral("border-radius:10px;"));
                } else {
                    thumbnail->setObjectName(QStringLiteral("mobile-programme-photo-broken"));
                    thumbnail->setText(QStringLiteral("\u2716"));
                    thumbnail->setStyleSheet(QStringLiteral(
                        "background:#111827;color:#98A2B3;border-radius:10px;font-size:22px;"));
                }
                row->addWidget(thumbnail);
                row->addWidget(programmeScreenLabel(QStringLiteral("Attached programme evidence"),
                                                    QStringLiteral("color:#D6DCEA;font-size:14px;"), line,
                                                    QStringLiteral("mobile-programme-photo-caption")),
                               1);
                auto* remove = new QPushButton(QStringLiteral("\U0001F5D1"), line);
                remove->setObjectName(QStringLiteral("mobile-programme-photo-delete"));
                remove->setAccessibleName(QStringLiteral("Delete photo"));
                remove->setStyleSheet(
                    QStringLiteral("QPushButton { color:#EF4444; background:rgba(239,68,68,0.14);"
                                   " border:none; border-radius:12px; min-height:0; padding:8px 12px; }"));
                // The press only closes the sheet with its answer, such as "delete:2" for the
                // third photo. The removal follows once the wait below resumes. The index is
                // captured by value because the loop variable moves on.
                QObject::connect(remove, &QPushButton::clicked, line, [line, index] {
                    finishMobileBottomSheet(line, QStringLiteral("delete:%1").arg(index));
                });
                row->addWidget(remove);
                lines->addWidget(line);
            }
            MobilePrimaryButton::Options options;
            options.colour = QColor(0x20, 0xC7, 0xF4);
            auto* more = new MobilePrimaryButton(
                QStringLiteral("Add more photos"), QStringLiteral("\U0001F4F7"),
                [body] { finishMobileBottomSheet(body, QStringLiteral("add")); }, options, body);
            more->setObjectName(QStringLiteral("mobile-programme-photos-add"));
            lines->addWidget(more);
            return new MobileBottomSheetShell(QStringLiteral("\U0001F5BC"), QColor(0x20, 0xC7, 0xF4),
                                              QStringLiteral("Programme photos"), body);
        };
        MobileBottomSheetOptions options;
        options.transparentBarrier = true;
        const std::optional<QVariant> choice = co_await showMobileBottomSheet(this, build, options);
        if (!guard || !choice) {
            co_return;
        }
        const QString picked = choice->toString();
        if (picked == QStringLiteral("add")) {
            // Waiting here keeps the sheet closed until the pick is over, so the next pass shows
            // the added photos. The picker has its own guard, and the loop condition tests this
            // one again afterwards.
            co_await pickPhotosForTask(taskId);
        } else if (picked.startsWith(QStringLiteral("delete:"))) {
            // "delete:" is seven characters long, so "delete:2" leaves "2". The range check
            // precedes the access to the list, and the controller is given the photo itself rather
            // than its position.
            const int index = picked.mid(7).toInt();
            if (index >= 0 && index < photos.size()) {
                m_controller->removePhoto(taskId, photos[index]);
            }
        }
    }
}

} // namespace corvane::mobile

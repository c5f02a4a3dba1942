/*
 * Shows the defects notice on the hub and runs the sheet that changes a project's defects stage.
 * The sheet keeps the pending stage and date in one choice object, and refresh() redraws its
 * controls from it after each change. Saving in the sheet only closes it with the new state as
 * JSON text; the coroutine at the end parses that text, stores the stage and reports the result in
 * a snack bar. The hub can be deleted during either wait, so it is checked after both.
 */
#include "features/mobile/presentation/hub/mobile_defects_review.h"

#include "core/async/tasks.h"
#include "core/json/json.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/mobile/data/mobile_defects_workflow.h"
#include "features/mobile/data/mobile_project_status.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/projects/data/project_write_errors.h"
#include "features/projects/domain/defects_workflow_stage.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::mobile {

using projects::DefectsWorkflowStage;
using projects::DefectsWorkflowState;

namespace {

// Alpha runs from 0 to 255 here, as Qt style sheets accept it: 40 is about 16 percent and 150
// about 59 percent.
QString reviewRgba(const QColor& colour, int alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(alpha);
}

// fromRgba keeps the alpha held in the value, which QColor's plain QRgb constructor would ignore.
QColor stageColour(DefectsWorkflowStage stage) { return QColor::fromRgba(mobileDefectsStageColour(stage)); }

// The text colour is picked to suit the given background. The disabled look is the same for all
// colours, so a button that cannot be pressed does not show the stage.
QString filledButtonStyle(const QColor& colour) {
    const QColor text = mobileTextOn(colour);
    return QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 14px; font-size: 15px; "
                          "font-weight: 900; padding: 12px 16px; min-height: 24px; } QPushButton:disabled { color: rgba(255,255,255,110); "
                          "background: rgba(255,255,255,26); }")
        .arg(text.name(), colour.name());
}

} // namespace

// The state is read only here, for the colour and the label, so a changed stage needs a new
// notice. Either callback may be empty; the click handlers test for that because calling an empty
// std::function throws.
MobileDefectsWorkflowNotification::MobileDefectsWorkflowNotification(const DefectsWorkflowState& state, std::function<void()> onReview,
                                                                     std::function<void()> onOpenSnags, QWidget* parent)
    : QWidget(parent), m_colour(stageColour(state.stage)) {
    setObjectName(QStringLiteral("mobile-defects-notice"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    auto* top = new QHBoxLayout();
    top->setSpacing(12);
    top->addWidget(new MobileIconBadge(QStringLiteral("☑"), m_colour, 42, 22, this), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    auto* title = new QLabel(QStringLiteral("Defects review required"), this);
    title->setObjectName(QStringLiteral("mobile-defects-notice-title"));
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 17px; font-weight: 900; background: transparent;"));
    auto* text = new QLabel(QStringLiteral("Review the current stage and record the next action."), this);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: #C3CADC; font-size: 14px; background: transparent;"));
    auto* stage = new QLabel(QStringLiteral("●  ") + state.displayLabel(), this);
    stage->setObjectName(QStringLiteral("mobile-defects-notice-stage"));
    stage->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; font-weight: 800; background: transparent;").arg(m_colour.name()));
    texts->addWidget(title);
    texts->addWidget(text);
    texts->addWidget(stage);
    top->addLayout(texts, 1);
    column->addLayout(top);
    m_buttons = new QBoxLayout(QBoxLayout::LeftToRight);
    auto* buttons = m_buttons;
    buttons->setSpacing(10);
    auto* review = new QPushButton(QStringLiteral("📅  Review and update"), this);
    review->setObjectName(QStringLiteral("mobile-defects-notice-review"));
    review->setCursor(Qt::PointingHandCursor);
    review->setStyleSheet(filledButtonStyle(m_colour));
    connect(review, &QPushButton::clicked, this, [onReview = std::move(onReview)] {
        if (onReview) {
            onReview();
        }
    });
    auto* snags = new QPushButton(QStringLiteral("Open snag list"), this);
    snags->setObjectName(QStringLiteral("mobile-defects-notice-snags"));
    snags->setCursor(Qt::PointingHandCursor);
    snags->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2; border-radius: 14px; "
                                        "font-size: 15px; font-weight: 800; padding: 12px 16px; min-height: 24px; }")
                             .arg(m_colour.name(), reviewRgba(m_colour, 150)));
    connect(snags, &QPushButton::clicked, this, [onOpenSnags = std::move(onOpenSnags)] {
        if (onOpenSnags) {
            onOpenSnags();
        }
    });
    // The row never asks for more width than the notice has; it stacks when the two do not fit.
    for (QPushButton* button : {review, snags}) {
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // The hints are read after the style sheets are set, so they include padding and border.
        // The Ignored policy lets the layout shrink the buttons, which is why the width they need
        // is kept separately for resizeEvent.
        m_buttonsWidth += button->sizeHint().width();
    }
    // The gap between the two buttons: hints of 200 and 150 make 360 in total.
    m_buttonsWidth += 10;
    buttons->addWidget(review, 1);
    buttons->addWidget(snags, 1);
    column->addLayout(buttons);
}

void MobileDefectsWorkflowNotification::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // 32 is the left and right margin of 16 each. With 360 needed, a notice 392 wide keeps the
    // buttons side by side and one 391 wide stacks them.
    const QBoxLayout::Direction direction = width() - 32 >= m_buttonsWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_buttons->direction() != direction) {
        m_buttons->setDirection(direction);
    }
}

void MobileDefectsWorkflowNotification::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset is half the 1.5 pen, so the border is drawn fully inside the widget instead of
    // being cut at its edge.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QColor fill = m_colour;
    fill.setAlphaF(0.10f);
    painter.setBrush(site_app_palette::panel());
    // Two passes: the panel colour first, then the stage colour at 10 percent with the border.
    // With the tint alone, whatever lies behind the notice would show through.
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(box, 18, 18);
    painter.setBrush(fill);
    painter.setPen(QPen(m_colour, 1.5));
    painter.drawRoundedRect(box, 18, 18);
}

// Builds the controls once, without their state, and leaves texts, colours and visibility to
// refresh(). That call must stay last, because it uses the tile layout, the date button, the note
// and the save button.
MobileDefectsWorkflowSheet::MobileDefectsWorkflowSheet(const DefectsWorkflowState& given, QWidget* parent)
    : QWidget(parent), m_choice(given) {
    setObjectName(QStringLiteral("mobile-defects-sheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(createMobileFieldLabel(QStringLiteral("Select the current stage"), this));
    m_tiles = new QVBoxLayout();
    m_tiles->setSpacing(8);
    column->addLayout(m_tiles);
    m_date = new QPushButton(this);
    m_date->setObjectName(QStringLiteral("mobile-defects-date"));
    m_date->setCursor(Qt::PointingHandCursor);
    // The click handler cannot wait for the picker, so the task is started and left to finish by
    // itself.
    connect(m_date, &QPushButton::clicked, this, [this] { fireAndForget(pickDate()); });
    column->addWidget(m_date);
    m_completedNote = new QLabel(QStringLiteral("Completing this stage closes the project and removes this notification."), this);
    m_completedNote->setObjectName(QStringLiteral("mobile-defects-completed-note"));
    m_completedNote->setWordWrap(true);
    m_completedNote->setStyleSheet(QStringLiteral("color: #BBF7D0; font-size: 14px; background: rgba(34,197,94,30); border: 1px solid "
                                                  "rgba(34,197,94,110); border-radius: 12px; padding: 10px 12px;"));
    column->addWidget(m_completedNote);

    // Made without a parent because it is not part of this body's layout: the code that opens the
    // sheet passes it to the shell through footer(). The save button therefore sits outside this
    // widget but still calls its save().
    m_footer = new QWidget();
    m_footer->setObjectName(QStringLiteral("mobile-defects-sheet-footer"));
    auto* footer = new QVBoxLayout(m_footer);
    footer->setContentsMargins(0, 0, 0, 0);
    m_save = new QPushButton(QStringLiteral("💾  Save defects stage"), m_footer);
    m_save->setObjectName(QStringLiteral("mobile-defects-save"));
    m_save->setCursor(Qt::PointingHandCursor);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    footer->addWidget(m_save);
    refresh();
}

// The refresh() in the constructor runs before the body sits inside a shell, so a body built
// without a parent finds no badge to colour. By the time it is shown the shell is above it, and
// the colour is applied here.
void MobileDefectsWorkflowSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    recolourSheetBadge(stageColour(m_choice.stage()));
}

// The choice must change before refresh(), which reads the stage, the date and whether saving is
// allowed from it.
void MobileDefectsWorkflowSheet::selectStage(DefectsWorkflowStage stage) {
    m_choice.selectStage(stage);
    refresh();
}

// The picker opens on the range worked out from the date chosen so far. The sheet may be deleted
// while the picker is open, so members are reached only through the guarded pointer afterwards.
// Cancelling keeps the earlier date.
QCoro::Task<void> MobileDefectsWorkflowSheet::pickDate() {
    QPointer<MobileDefectsWorkflowSheet> self(this);
    const MobileDatePickerRange range = mobileDatePickerRange(m_choice.date());
    CorvaneDatePickerOptions options;
    options.initialDate = range.initial;
    options.firstDate = range.first;
    options.lastDate = range.last;
    QWidget* over = this;
    const std::optional<QDate> picked = co_await showCorvaneDatePicker(over, options);
    if (!self || !picked) {
        co_return;
    }
    self->m_choice.setDate(*picked);
    self->refresh();
}

// Without a complete state the sheet stays open and nothing is sent. Otherwise the state travels
// as JSON text, which showMobileDefectsWorkflowSheet parses back, so the two must agree on the
// format.
void MobileDefectsWorkflowSheet::save() {
    const std::optional<DefectsWorkflowState> state = m_choice.result(Clock::instance().now());
    if (!state) {
        return;
    }
    finishMobileBottomSheet(this, json::dump(state->toJson()));
}

// Rebuilds all tiles instead of restyling them, then brings the other controls in line with the
// choice. Safe to call repeatedly, since it reads m_choice and never changes it.
void MobileDefectsWorkflowSheet::refresh() {
    while (QLayoutItem* item = m_tiles->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // deleteLater leaves the old tile alive until the event loop runs again; hiding it
            // first keeps it from showing over its replacement.
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    for (DefectsWorkflowStage stage : projects::allDefectsWorkflowStages()) {
        const QColor colour = stageColour(stage);
        const bool selected = stage == m_choice.stage();
        auto* tile = new QPushButton((selected ? QStringLiteral("◉   ") : QStringLiteral("○   ")) +
                                         projects::defectsWorkflowStageLabel(stage),
                                     this);
        tile->setObjectName(QStringLiteral("mobile-defects-stage-") + projects::defectsWorkflowStageStoredText(stage));
        // Mirrors the selection as a property, so it can be read from the tile without parsing its
        // text or style.
        tile->setProperty("selected", selected);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; background: %2; border: %3; border-radius: 14px; font-size: 15px; font-weight: 800; "
                           "text-align: left; padding: 12px 16px; min-height: 24px; }")
                .arg(selected ? colour.name() : QStringLiteral("#FFFFFF"),
                     selected ? reviewRgba(colour, 40) : QStringLiteral("#151D36"),
                     selected ? QStringLiteral("2px solid ") + colour.name() : QStringLiteral("1px solid rgba(255,255,255,20)")));
        // After the press is done with the tile.
        connect(tile, &QPushButton::clicked, this,
                [this, stage] { QMetaObject::invokeMethod(this, [this, stage] { selectStage(stage); }, Qt::QueuedConnection); });
        m_tiles->addWidget(tile);
    }
    const QColor colour = stageColour(m_choice.stage());
    const bool dated = isDatedDefectsStage(m_choice.stage());
    // The button is hidden, not removed, for a stage without a date; its text is still kept up to
    // date, so it is right whenever a dated stage shows it again.
    m_date->setVisible(dated);
    m_date->setText(QStringLiteral("📅  ") + (m_choice.date() ? mobileDefectsScheduledDateText(*m_choice.date())
                                                              : QStringLiteral("Select scheduled date")));
    m_date->setStyleSheet(QStringLiteral("QPushButton { color: #111827; background: #FFFFFF; border: 1px solid #E2E8F0; border-radius: 14px; "
                                         "font-size: 15px; font-weight: 800; text-align: left; padding: 12px 16px; min-height: 24px; }"));
    m_completedNote->setVisible(m_choice.stage() == DefectsWorkflowStage::Completed);
    // The button lives in the footer but follows the same choice: a dated stage without a date
    // leaves it disabled.
    m_save->setEnabled(m_choice.canSave());
    m_save->setStyleSheet(filledButtonStyle(colour));
    recolourSheetBadge(colour);
}

// Climbs the parents to the enclosing shell and recolours its badge. The colour is remembered only
// once a shell was found, so a call made too early changes nothing and a later one with the same
// colour still goes through.
void MobileDefectsWorkflowSheet::recolourSheetBadge(const QColor& colour) {
    if (colour == m_badgeColour) {
        return;
    }
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* shell = qobject_cast<MobileBottomSheetShell*>(up)) {
            shell->setBadge(QStringLiteral("☑"), colour);
            m_badgeColour = colour;
            // Which stage the shown badge stands for.
            for (auto* badge : shell->findChildren<MobileIconBadge*>()) {
                // Badges inside this body are skipped; only those belonging to the shell around it
                // are marked.
                if (!isAncestorOf(badge)) {
                    badge->setProperty("stageColour", colour);
                }
            }
            return;
        }
    }
}

// The container is kept by address across the waits, so it must outlive this coroutine. The
// project and state are taken by value and stay valid in the coroutine's frame.
QCoro::Task<void> showMobileDefectsWorkflowSheet(QWidget* context, ProviderContainer& container, projects::Project project,
                                                 DefectsWorkflowState state) {
    QPointer<QWidget> hub(context);
    ProviderContainer* owner = &container;
    const auto build = [state]() {
        auto* body = new MobileDefectsWorkflowSheet(state);
        // The shell starts in the colour of the stored stage; the body recolours it when another
        // stage is picked.
        return new MobileBottomSheetShell(QStringLiteral("☑"), stageColour(state.stage), QStringLiteral("Defects review"), body,
                                          body->footer());
    };
    QWidget* over = context;
    const std::optional<QVariant> answer = co_await showMobileBottomSheet(over, build);
    // Closing the sheet without saving, or losing the hub meanwhile, ends here with nothing
    // written.
    if (!answer || !hub) {
        co_return;
    }
    const DefectsWorkflowState chosen = projects::defectsWorkflowStateFromJson(answer->toString());
    QString failure;
    std::optional<DefectsWorkflowState> saved;
    // A refusal carries its own message for the user; any other exception gets the general text.
    // The message is only stored here and shown after the hub has been checked again.
    try {
        saved = co_await saveMobileDefectsStage(*owner, project.id, chosen);
    } catch (const projects::ProjectCompletionException& refused) {
        failure = refused.message();
    } catch (...) {
        failure = QStringLiteral("The defects stage could not be updated. Check the connection and try again.");
    }
    // The save has already run at this point, so a deleted hub costs only the message.
    if (!hub) {
        co_return;
    }
    if (!failure.isEmpty() || !saved) {
        showCorvaneSnackBar(hub, failure);
        co_return;
    }
    // The wording follows the state returned by the save, not the one picked in the sheet.
    showCorvaneSnackBar(hub, saved->stage == DefectsWorkflowStage::Completed
                                 ? QStringLiteral("Defects completed. This project has been removed from the Defects panel.")
                                 : QStringLiteral("Defects stage updated to ") + saved->displayLabel() + QStringLiteral("."));
}

} // namespace corvane::mobile

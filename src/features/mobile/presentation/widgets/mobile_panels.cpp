#include "features/mobile/presentation/widgets/mobile_panels.h"

#include "core/backend/client_core.h"
#include "core/backend/offline_state.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/theme/site_app_palette.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/domain/mobile_pdf_names.h"
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/projects/data/projects_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/training_help/training_video_help.h"
#include "shared/widgets/corvane_logo.h"
#include "shared/widgets/progress_ring.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPainter>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::mobile {

namespace palette = site_app_palette;

namespace {

// Sets the font and colour on the label itself and centres the text. A caller wanting another
// alignment, such as the wide top bar, sets it afterwards. The weight is cast straight to
// QFont::Weight, so it must be on Qt's weight scale; the calls here pass 500 to 900.
QLabel* panelText(const QString& text, int pixelSize, int weight, const QColor& colour, QWidget* parent,
                  const QString& name = {}) {
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty()) {
        label->setObjectName(name);
    }
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // Starts from the label's own palette so that only WindowText, the role QLabel draws its text
    // in, changes.
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    return label;
}

// Empties the layout from the front until takeAt returns null. `keep` loses its place in the
// layout but stays alive with its parent, ready to be added again. Only widgets placed directly in
// the layout are deleted, and their children go with them; widgets inside a nested layout would be
// left behind, so group them in a container widget.
void clearLayout(QLayout* layout, QWidget* keep = nullptr) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget(); widget && widget != keep) {
            // Deferred, because a rebuild may run while one of these widgets is still handling an
            // event; an immediate delete would destroy it under its own code.
            widget->deleteLater();
        }
        // takeAt hands the item over to the caller, so it is freed here. Stretches and spacings
        // have no widget and end with this line.
        delete item;
    }
}

// Uses the badge constructor with sizes given by the caller, so the badge keeps them whatever the
// layout class.
QWidget* glyphBox(const QString& glyph, int side, int glyphSize, const QColor& colour, QWidget* parent) {
    auto* box = new MobileIconBadge(glyph, colour, side, glyphSize, parent);
    return box;
}

QColor mutedWhite() { return palette::withAlpha(Qt::white, 0.72); }

} // namespace

// Built once, with no watcher. The column stops growing at 500 px and the rest is shared between
// its sides: in a panel 800 wide, 150 px is left on each.
TabletEmptyPanel::TabletEmptyPanel(QString icon, QString title, QString message, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tabletEmptyPanel"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget(this);
    column->setMaximumWidth(500);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 48, 24, 48);
    layout->setSpacing(12);
    layout->addStretch(1);
    layout->addWidget(glyphBox(icon, 64, 32, palette::accent(), column), 0, Qt::AlignHCenter);
    layout->addWidget(panelText(title, 20, 800, Qt::white, column, QStringLiteral("mobilePanelTitle")));
    QLabel* text = panelText(message, 14, 500, mutedWhite(), column, QStringLiteral("mobilePanelMessage"));
    text->setTextFormat(Qt::RichText);
    // The line height needs rich text, so the message is escaped first; otherwise a `<` or `&` in
    // it would be read as markup. The percent sign after 150 is not followed by a digit, so arg()
    // fills only the %1.
    text->setText(QStringLiteral("<div style='line-height:150%'>%1</div>").arg(message.toHtmlEscaped()));
    layout->addWidget(text);
    layout->addStretch(1);
    outer->addWidget(column, 1);
}

MobileLoading::MobileLoading(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mobileLoading"));
    // The layout must exist before rebuild() can run, since rebuild() clears and fills layout()
    // without testing for null.
    new QVBoxLayout(this);
    new MobileLayoutWatcher(this, [this] { rebuild(); });
    rebuild();
}

void MobileLoading::rebuild() {
    const bool wide = MobileTwoPaneLayout::isWideOf(this);
    // m_wide alone cannot tell a first run from an unchanged one, so m_built lets the first call
    // through. Later calls with the same width class leave the running indicators alone.
    if (m_built && wide == m_wide) {
        return;
    }
    m_built = true;
    m_wide = wide;
    clearLayout(layout());
    // The local variable hides QWidget::layout() from here on, hence `this->`. The cast relies on
    // the constructor having installed a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addStretch(1);
    if (wide) {
        auto* column = new QWidget(this);
        column->setMaximumWidth(320);
        auto* inner = new QVBoxLayout(column);
        auto* ring = new ProgressRing(palette::accent(), column);
        ring->setFixedSize(24, 24);
        inner->addWidget(ring, 0, Qt::AlignHCenter);
        inner->addWidget(panelText(QStringLiteral("Opening workspace"), 18, 800, Qt::white, column));
        inner->addWidget(panelText(QStringLiteral("Getting the latest project records"), 14, 500, mutedWhite(), column));
        layout->addWidget(column, 0, Qt::AlignHCenter);
    } else {
        auto* card = new MobilePanel(mobilePanelDecoration(), this);
        card->setObjectName(QStringLiteral("mobileLoadingCard"));
        card->setFixedWidth(250);
        auto* inner = new QVBoxLayout(card);
        inner->setContentsMargins(20, 22, 20, 22);
        inner->setSpacing(14);
        inner->addWidget(new CorvaneLogo(150, false, card), 0, Qt::AlignHCenter);
        auto* bar = new QProgressBar(card);
        // An equal minimum and maximum of 0 puts QProgressBar in its busy state, which shows
        // activity without a percentage.
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedHeight(4);
        bar->setStyleSheet(QStringLiteral("QProgressBar { background: rgba(255,255,255,20); border: none; border-radius: 2px; }"
                                          "QProgressBar::chunk { background: #6C63FF; border-radius: 2px; }"));
        inner->addWidget(bar);
        inner->addWidget(panelText(QStringLiteral("Preparing your site workspace\u2026"), 14, 700, Qt::white, card));
        layout->addWidget(card, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
}

// Takes over `below`, which may be null: it becomes a child of this widget and is deleted with it.
// Title and message are kept as members because each rebuild needs them again.
MobileEmpty::MobileEmpty(QString title, QString message, QWidget* below, QWidget* parent)
    : QWidget(parent), m_title(std::move(title)), m_message(std::move(message)), m_below(below) {
    setObjectName(QStringLiteral("mobileEmpty"));
    if (m_below) {
        m_below->setParent(this);
    }
    new QVBoxLayout(this);
    new MobileLayoutWatcher(this, [this] { rebuild(); });
    rebuild();
}

void MobileEmpty::rebuild() {
    const bool wide = MobileTwoPaneLayout::isWideOf(this);
    // m_form doubles as the built flag: it is unset until the first form is made, and both
    // branches below replace it after the old form has been scheduled for deletion.
    if (m_form && wide == m_wide) {
        return;
    }
    m_wide = wide;
    // m_below is spared here because the same widget is added again under the new form. Were it
    // deleted, the member would point to a dead object at the next step.
    clearLayout(layout(), m_below);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addStretch(1);
    if (wide) {
        m_form = new TabletEmptyPanel(QStringLiteral("\U0001F4C2"), m_title, m_message, this);
        layout->addWidget(m_form);
    } else {
        m_form = new QWidget(this);
        m_form->setObjectName(QStringLiteral("mobileEmptyNarrow"));
        auto* column = new QVBoxLayout(m_form);
        column->setSpacing(14);
        column->addWidget(new CorvaneLogo(210, false, m_form), 0, Qt::AlignHCenter);
        column->addWidget(panelText(m_title, 26, 900, Qt::white, m_form, QStringLiteral("mobilePanelTitle")));
        column->addWidget(panelText(m_message, 16, 500, mutedWhite(), m_form, QStringLiteral("mobilePanelMessage")));
        layout->addWidget(m_form);
    }
    if (m_below) {
        layout->addSpacing(18);
        layout->addWidget(m_below, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
}

// One form for all layout classes, so there is no watcher and nothing to rebuild.
MobileFeatureEmptyState::MobileFeatureEmptyState(QString icon, QString title, QString message, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("mobileFeatureEmptyState"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new MobilePanel(mobilePanelDecoration(), this);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(22, 26, 22, 26);
    layout->setSpacing(10);
    layout->addWidget(glyphBox(icon, 58, 28, palette::accent(), card), 0, Qt::AlignHCenter);
    layout->addWidget(panelText(title, 20, 900, Qt::white, card, QStringLiteral("mobilePanelTitle")));
    layout->addWidget(panelText(message, 15, 500, mutedWhite(), card, QStringLiteral("mobilePanelMessage")));
    outer->addWidget(card);
}

// Invalidates all six sources at once, so the caller need not know which one failed. A screen that
// depends on another provider gets nothing from Retry until that provider is added to the list.
void retryMobileSources(ProviderContainer& container) {
    container.invalidate(workspaces::activeWorkspaceProvider);
    container.invalidate(permissions::currentWorkspaceMemberProvider);
    container.invalidate(projects::projectsProvider);
    container.invalidate(projects::mobileTenderProjectsProvider);
    container.invalidate(actions::projectActionItemsProvider);
    container.invalidate(actions::projectPhotoLogItemsProvider);
}

// hasSupabase() comes first so that the client is not asked for when there is none. In that case
// the answer is false, and MobileError shows its "Connection interrupted" text.
bool mobileBackendOutOfReach() {
    return backend::hasSupabase() && backend::supabase().core()->offlineState()->isOffline();
}

// The wording is picked once, during construction; a later change of the connection does not alter
// it, as rebuild() reuses the stored strings. The Retry action holds `container` by reference, so
// the container must outlive this widget.
MobileError::MobileError(ProviderContainer& container, QWidget* parent)
    : MobileEmpty(mobileBackendOutOfReach() ? QStringLiteral("You are offline") : QStringLiteral("Connection interrupted"),
                  mobileBackendOutOfReach() ? QStringLiteral("Corvane cannot reach the server. What you save here waits on this device "
                                                       "and is sent when the connection is back.")
                                      : QStringLiteral("The server took too long to respond. Please try again."),
                  [&container] {
                      auto* retry = new MobilePrimaryButton(
                          QStringLiteral("Retry"), QStringLiteral("\u21BB"), [&container] { retryMobileSources(container); },
                          MobilePrimaryButton::Options{.compact = true});
                      retry->setObjectName(QStringLiteral("mobileErrorRetry"));
                      retry->setFixedWidth(200);
                      return retry;
                  }(),
                  parent) {
    // Replaces the name "mobileEmpty" set by the base constructor, so a lookup by that name does
    // not find an error screen.
    setObjectName(QStringLiteral("mobileError"));
}

// Keeps a reference to the container for the help button made in each rebuild, so the container
// must outlive the bar.
MobileItemsTopBar::MobileItemsTopBar(ProviderContainer& container, MobileItemsTopBarOptions options, QWidget* parent)
    : QWidget(parent), m_container(container), m_options(std::move(options)) {
    setObjectName(QStringLiteral("mobileItemsTopBar"));
    new QHBoxLayout(this);
    new MobileLayoutWatcher(this, [this] { rebuild(); });
    rebuild();
}

void MobileItemsTopBar::rebuild() {
    const bool wide = MobileTwoPaneLayout::isWideOf(this);
    const bool compact = isCompactPhone(this);
    // The narrow form's sizes follow the compact test too; rebuild on every change of class.
    clearLayout(layout());
    m_built = true;
    m_wide = wide;
    auto* row = static_cast<QHBoxLayout*>(layout());
    // An action needs both an icon and a callback; with only one of them no button appears. This
    // is also why the click handler below calls onAction without testing it, while onBack is
    // tested.
    const bool hasAction = !m_options.actionIcon.isEmpty() && bool(m_options.onAction);
    const bool hasHelp = !m_options.lessons.isEmpty();
    const QString shownTitle = mobilePdfDisplayTitle(m_options.title);
    QWidget* help = nullptr;
    if (hasHelp) {
        help = new TrainingVideoHelpButton(m_container, m_options.lessons,
                                           TrainingVideoHelpButton::Options{.compact = true, .mobile = true}, this);
        help->setObjectName(QStringLiteral("mobileItemsHelp"));
    }
    // The wide form's click handlers capture these copies and so do not reach back into the bar's
    // options.
    auto onBack = m_options.onBack;
    auto onAction = m_options.onAction;
    if (wide) {
        row->setContentsMargins(8, 8, 8, 10);
        row->setSpacing(10);
        auto* back = new QToolButton(this);
        back->setObjectName(QStringLiteral("mobileItemsBack"));
        back->setToolTip(QStringLiteral("Back"));
        back->setText(QStringLiteral("\u2190"));
        back->setAutoRaise(true);
        back->setStyleSheet(QStringLiteral("QToolButton { color: white; font-size: 22px; border: none; padding: 4px; }"));
        connect(back, &QToolButton::clicked, this, [onBack] {
            if (onBack) {
                onBack();
            }
        });
        row->addWidget(back);
        m_title = panelText(shownTitle, 22, 700, Qt::white, this, QStringLiteral("mobileItemsTitle"));
        // Overrides the centring from panelText: the wide title starts right after the back arrow.
        m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        row->addWidget(m_title, 1);
        if (help) {
            row->addWidget(help);
        }
        if (hasAction) {
            auto* action = new QToolButton(this);
            action->setObjectName(QStringLiteral("mobileItemsAction"));
            action->setText(m_options.actionIcon);
            action->setAutoRaise(true);
            action->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: 22px; border: none; padding: 4px; }")
                                      .arg(m_options.accent.name()));
            connect(action, &QToolButton::clicked, this, [onAction] { onAction(); });
            row->addWidget(action);
        }
    } else {
        row->setContentsMargins(12, 12, 12, 12);
        const int gap = compact ? 8 : 12;
        row->setSpacing(gap);
        auto* back = new MobileHeaderIconButton(QStringLiteral("\u2190"), onBack, this);
        back->setObjectName(QStringLiteral("mobileItemsBack"));
        back->setToolTip(QStringLiteral("Back"));
        row->addWidget(back);
        auto* middle = new QWidget(this);
        auto* column = new QVBoxLayout(middle);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        m_title = panelText(shownTitle, compact ? 20 : 24, 900, Qt::white, middle, QStringLiteral("mobileItemsTitle"));
        column->addWidget(m_title);
        auto* bar = new QFrame(middle);
        bar->setObjectName(QStringLiteral("mobileItemsAccentBar"));
        bar->setFixedSize(34, 3);
        bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 1px;").arg(m_options.accent.name()));
        column->addWidget(bar, 0, Qt::AlignHCenter);
        row->addWidget(middle, 1);
        if (help || hasAction) {
            auto* trailing = new QWidget(this);
            trailing->setObjectName(QStringLiteral("mobileItemsTrailing"));
            auto* trailingRow = new QHBoxLayout(trailing);
            trailingRow->setContentsMargins(0, 0, 0, 0);
            trailingRow->setSpacing(6);
            if (help) {
                // Help was created as a child of the bar; in the narrow form it moves into the
                // trailing group, so the next clearLayout removes it along with that group.
                help->setParent(trailing);
                trailingRow->addWidget(help);
            }
            if (hasAction) {
                auto* action = new MobileHeaderIconButton(m_options.actionIcon, onAction, trailing);
                action->setObjectName(QStringLiteral("mobileItemsAction"));
                trailingRow->addWidget(action);
            }
            row->addWidget(trailing);
        } else {
            auto* spacer = new QWidget(this);
            spacer->setObjectName(QStringLiteral("mobileItemsTrailing"));
            // As wide as the back button on the other side, 44 on a compact phone and otherwise
            // 54, so the title stays centred on the bar when nothing trails it.
            spacer->setFixedSize(compact ? 44 : 54, 1);
            row->addWidget(spacer);
        }
    }
    // Two lines at most; longer titles end in an ellipsis.
    const QFontMetrics metrics(m_title->font());
    // Both branches have set m_title by now, and the cap follows that label's own font. With a
    // line spacing of 29 px, for example, the limit is 29 * 2 + 2 = 60 px.
    m_title->setMaximumHeight(metrics.lineSpacing() * 2 + 2);
    // paintEvent draws from m_wide, so a change of form needs a repaint as well as new children.
    update();
}

// The wide form gets only a hairline along its last pixel row: at height 60 it fills y 59 to 60.
// The narrow form is a rounded box tinted with the accent.
void MobileItemsTopBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_wide) {
        painter.fillRect(QRectF(0, height() - 1, width(), 1), palette::withAlpha(Qt::white, 0.08));
        return;
    }
    painter.setPen(QPen(palette::withAlpha(m_options.accent, 0.35), 1));
    painter.setBrush(palette::withAlpha(m_options.accent, 0.14));
    // Half a pixel inwards on each side puts the 1 px outline on whole pixels: a left edge at 0.5
    // covers x 0 to 1. On the plain rect, half of the line would fall outside the widget and be
    // cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
}

// Returns the layout, not the widget. The content widget has no parent yet, so the caller must
// fetch it with parentWidget() and place it somewhere that owns it. The bar is the first entry,
// and what the caller adds follows below it, `spacing` pixels apart.
QVBoxLayout* startMobileScreenColumn(ProviderContainer& container, MobileItemsTopBarOptions bar,
                                     const QString& name, int spacing) {
    auto* content = new QWidget();
    if (!name.isEmpty()) {
        content->setObjectName(name);
    }
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(new MobileItemsTopBar(container, std::move(bar), content));
    return column;
}

} // namespace corvane::mobile

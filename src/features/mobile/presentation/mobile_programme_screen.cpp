#include "features/mobile/presentation/mobile_programme_screen.h"

#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/mobile/data/mobile_programme_snapshots.h"
#include "features/mobile/domain/mobile_programme_adjustments.h"
#include "features/mobile/domain/mobile_values.h"
#include "features/mobile/presentation/mobile_programme_date_adjustment_sheet.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_panels.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvane::mobile {

namespace {

const QColor kProgrammeGreen(0x22C55E);

QLabel* programmeLabel(const QString& text, const QString& style, QWidget* parent, const QString& name = {}) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    if (!name.isEmpty()) {
        label->setObjectName(name);
    }
    return label;
}

QString programmeRowDates(const MobileProgrammeTask& row) {
    if (!row.startDate && !row.endDate) {
        return QStringLiteral("No dates set");
    }
    const QString start = row.startDate ? mobileShortDate(*row.startDate) : QStringLiteral("?");
    const QString end = row.endDate ? mobileShortDate(*row.endDate) : QStringLiteral("?");
    return start + QStringLiteral(" - ") + end;
}

} // namespace

MobileProgrammeScreen::MobileProgrammeScreen(ProviderContainer& container, projects::Project project,
                                             std::function<void()> back, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_project(std::move(project))
    , m_back(std::move(back)) {
    setObjectName(QStringLiteral("mobile-programme-screen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    MobileItemsTopBarOptions bar;
    bar.title = QStringLiteral("Programme & Resources");
    bar.accent = kProgrammeGreen;
    bar.onBack = [this] {
        leave();
    };
    bar.actionIcon = QStringLiteral("\u2913");
    bar.onAction = [this] {
        exportPdf();
    };
    column->addWidget(new MobileItemsTopBar(m_container, bar, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("mobile-programme-rows"));
    body->setStyleSheet(QStringLiteral("QWidget#mobile-programme-rows { background: transparent; }"));
    m_content = new QVBoxLayout(body);
    m_content->setContentsMargins(16, 12, 16, 40);
    m_content->setSpacing(10);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    installMobileProgrammeAreas(m_container, m_project, this, column, scroll);
    m_content->addWidget(new MobileLoading(body));
    m_content->addStretch(1);
    load();
}

void MobileProgrammeScreen::registerAsProgrammeScreen() {
    registerMobileScreen(
        MobileSiteScreen::Programme, [](const MobileScreenContext& context, QWidget* parent) -> QWidget* {
            return new MobileProgrammeScreen(*context.container, context.project, context.back, parent);
        });
}

QCoro::Task<void> MobileProgrammeScreen::load() {
    QPointer<MobileProgrammeScreen> guard(this);
    const QString projectId = m_project.id;
    try {
        QList<MobileProgrammeTask> rows = co_await loadMobileProgrammeTasks(projectId);
        if (!guard) {
            co_return;
        }
        m_state->screen.rows = rows;
        m_collapsed = mobileProgrammeSectionStartsCollapsed(rows);
        m_loaded = true;
    } catch (const std::exception& error) {
        qDebug().noquote() << "Programme rows could not be loaded:" << error.what();
        if (!guard) {
            co_return;
        }
    }
    showRows();
}

void MobileProgrammeScreen::showRows() {
    QWidget* body = m_content->parentWidget();
    while (QLayoutItem* item = m_content->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Gone from view at once; deleted later, as a row's own button may be what was pressed.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    if (!m_loaded) {
        m_content->addWidget(new MobileFeatureEmptyState(
            QStringLiteral("\u26A0"), QStringLiteral("Programme not available"),
            QStringLiteral("The programme could not be loaded. Go back and open it again."), body));
        m_content->addStretch(1);
        return;
    }
    if (m_state->screen.rows.isEmpty()) {
        m_content->addWidget(new MobileFeatureEmptyState(
            QStringLiteral("\u25A4"), QStringLiteral("No programme rows yet"),
            QStringLiteral("Rows added to the project's programme on the desktop show here."), body));
        m_content->addStretch(1);
        return;
    }
    for (const MobileProgrammeSection& section : mobileProgrammeSections(m_state->screen.rows)) {
        const bool collapsed = m_collapsed.contains(section.key);
        auto* header = new QPushButton(
            QStringLiteral("%1 %2  \u00B7  %3 %4")
                .arg(collapsed ? QStringLiteral("\u25B8") : QStringLiteral("\u25BE"), section.title)
                .arg(section.tasks.size())
                .arg(section.tasks.size() == 1 ? QStringLiteral("row") : QStringLiteral("rows")),
            body);
        header->setObjectName(QStringLiteral("mobile-programme-section"));
        header->setFlat(true);
        header->setCursor(Qt::PointingHandCursor);
        header->setStyleSheet(
            QStringLiteral("QPushButton { color:#FFFFFF; font-size:17px; font-weight:900; text-align:left;"
                           " border:none; padding:10px 2px; min-height:0; background:transparent; }"));
        const QString key = section.key;
        connect(header, &QPushButton::clicked, this, [this, key] {
            if (!m_collapsed.remove(key)) {
                m_collapsed.insert(key);
            }
            showRows();
        });
        m_content->addWidget(header);
        if (collapsed) {
            continue;
        }
        for (const MobileProgrammeTask& row : section.tasks) {
            auto* card = new MobilePanel(mobilePanelDecoration(), body);
            card->setObjectName(QStringLiteral("mobile-programme-row"));
            auto* lines = new QVBoxLayout(card);
            lines->setContentsMargins(16, 14, 16, 14);
            lines->setSpacing(6);
            lines->addWidget(programmeLabel(row.name,
                                            QStringLiteral("color:#FFFFFF;font-size:16px;font-weight:800;"),
                                            card, QStringLiteral("mobile-programme-row-name")));
            QString facts = programmeRowDates(row);
            if (!row.trade.trimmed().isEmpty()) {
                facts += QStringLiteral("  \u00B7  ") + row.trade.trimmed();
            }
            lines->addWidget(programmeLabel(facts, QStringLiteral("color:#B8C2DD;font-size:13px;"), card,
                                            QStringLiteral("mobile-programme-row-dates")));
            lines->addWidget(programmeLabel(QStringLiteral("%1% actual  \u00B7  %2% planned")
                                                .arg(mobileProgrammeShownActual(*m_state, row))
                                                .arg(row.planned),
                                            QStringLiteral("color:#86EFAC;font-size:13px;font-weight:700;"),
                                            card, QStringLiteral("mobile-programme-row-progress")));
            const MobileProgrammeDateAdjustment* moved = m_state->screen.directFor(row.id);
            moved = moved ? moved : m_state->screen.followOnFor(row.id);
            if (moved) {
                lines->addWidget(
                    programmeLabel(programmeDateMovementSummary(*moved),
                                   QStringLiteral("color:#FACC15;font-size:13px;font-weight:800;"), card,
                                   QStringLiteral("mobile-programme-row-moved")));
            }
            const QString taskId = row.id;
            MobilePrimaryButton::Options compact;
            compact.compact = true;
            compact.tinted = true;
            compact.colour = kProgrammeGreen;
            auto* adjust = new MobilePrimaryButton(
                QStringLiteral("Adjust Dates"), QStringLiteral("\u21BB"),
                [this, taskId] { adjustDatesForTask(taskId); }, compact, card);
            adjust->setObjectName(QStringLiteral("mobile-programme-adjust-dates"));
            lines->addWidget(adjust);
            m_content->addWidget(card);
        }
    }
    m_content->addStretch(1);
}

QCoro::Task<void> MobileProgrammeScreen::adjustDatesForTask(QString taskId) {
    if (m_busy) {
        co_return;
    }
    const auto found = std::find_if(m_state->screen.rows.cbegin(), m_state->screen.rows.cend(),
                                    [&](const MobileProgrammeTask& row) { return row.id == taskId; });
    if (found == m_state->screen.rows.cend()) {
        co_return;
    }
    const MobileProgrammeTask row = *found;
    const QList<MobileProgrammeTask> successors = linkedProgrammeSuccessors(m_state->screen.rows, row);
    const MobileProgrammeDateAdjustment* existingAt = m_state->screen.directFor(taskId);
    const std::optional<MobileProgrammeDateAdjustment> existing =
        existingAt ? std::optional<MobileProgrammeDateAdjustment>(*existingAt) : std::nullopt;
    QPointer<MobileProgrammeScreen> guard(this);
    const std::optional<MobileProgrammeDateAdjustment> adjustment =
        co_await showMobileProgrammeDateAdjustmentSheet(this, existing, successors, row);
    if (!guard || !adjustment) {
        co_return;
    }
    if (const std::optional<QString> refusal =
            applyProgrammeDateAdjustment(m_state->screen, *adjustment, Clock::instance().now())) {
        showCorvaneSnackBar(this, *refusal);
        co_return;
    }
    m_state->dirty = true;
    showRows();
}

QCoro::Task<void> MobileProgrammeScreen::leave() {
    if (m_busy || m_state->saving) {
        co_return;
    }
    m_busy = true;
    QPointer<MobileProgrammeScreen> guard(this);
    const std::shared_ptr<MobileProgrammeUpdateState> state = m_state;
    const bool mayClose =
        co_await saveMobileProgrammeUpdate(QPointer<QWidget>(this), &m_container, m_project, state);
    if (!guard) {
        co_return;
    }
    m_busy = false;
    if (mayClose && m_back) {
        m_back();
    }
}

QCoro::Task<void> MobileProgrammeScreen::exportPdf() {
    if (m_busy) {
        co_return;
    }
    m_busy = true;
    QPointer<MobileProgrammeScreen> guard(this);
    MobileProgrammePrint print;
    for (const MobileProgrammeTask& row : m_state->screen.rows) {
        print.actualByTaskId.insert(row.id, mobileProgrammeShownActual(*m_state, row));
    }
    try {
        co_await printMobileProgrammeReport(this, m_project, print);
    } catch (const std::exception& error) {
        if (guard) {
            showCorvaneSnackBar(this, QStringLiteral("The programme PDF could not be created. ") +
                                          QString::fromUtf8(error.what()));
        }
    }
    if (guard) {
        m_busy = false;
    }
}

} // namespace corvane::mobile

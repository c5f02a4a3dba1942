/*
 * Shows the status choices as a sheet at the foot of the window and carries a choice through to
 * the repository. A click starts a coroutine that writes the status, marks the project sources
 * stale and accepts the dialog, which in turn wakes the coroutine that opened the sheet. The
 * sign-off button takes another path: a second dialog does the writing, and the sheet refreshes
 * the sources and closes once that dialog reports success. The saving flag is shared by both paths
 * and turns away a new action while a status is written. Since the sheet or the container may be
 * gone after a wait, each coroutine checks what it still needs before touching it.
 */
#include "features/projects/presentation/status_selector_sheet.h"

#include "core/theme/readable_ink.h"
#include "core/async/completion.h"
#include "core/async/resume_guard.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/presentation/project_completion_signoff_history.h"
#include "features/projects/presentation/verbal_completion_dialog.h"

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace corvane::projects {
namespace {

// White or near-black, whichever reads better on the fill: by lightness alone white was chosen
// on the cyan and orange fills, where it can hardly be read.
QString statusTextOn(const QColor& fill) {
    // These are contrast ratios, the lighter luminance plus 0.05 over the darker plus 0.05; white
    // has luminance 1, hence 1.05. A fill of luminance 0.5 gives white 1.05 / 0.55, about 1.9. A
    // tie goes to white.
    const double luminance = inkLuminance(fill);
    const double onWhite = 1.05 / (luminance + 0.05);
    const double onDark = (luminance + 0.05) / (inkLuminance(QColor(0x0F, 0x17, 0x2A)) + 0.05);
    return onWhite >= onDark ? QStringLiteral("#FFFFFF") : QStringLiteral("#0F172A");
}

QString statusButtonStyle(ProjectStatus status, bool current) {
    const QColor fill = QColor::fromRgba(projectStatusColour(status));
    const QString text = statusTextOn(fill);
    // The other buttons get a transparent border of the same width, so the outline of the current
    // status does not change a button's size.
    const QString border =
        current ? QStringLiteral("2px solid #FFFFFF") : QStringLiteral("2px solid transparent");
    return QStringLiteral("QPushButton { background-color: %1; color: %2; border: %3; border-radius: 12px; "
                          "min-height: 44px; "
                          "font-weight: 800; }"
                          "QPushButton:disabled { background-color: %4; color: %5; }")
        .arg(fill.name(), text, border, fill.darker(130).name(), text);
}

} // namespace

QString statusUpdateFailureText(std::exception_ptr failure) {
    // Rethrowing is the way to learn the type behind the pointer, which must not be null. The
    // refusal is caught first, so that a more general handler cannot take it and lose the server's
    // message.
    try {
        std::rethrow_exception(failure);
    } catch (const ProjectCompletionException& refusal) {
        return refusal.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

StatusSelectorSheet::StatusSelectorSheet(ProviderContainer& container, ProjectStatus currentStatus,
                                         QString projectId, QWidget* parent)
    : QDialog(parent)
    , m_container(container)
    , m_currentStatus(currentStatus)
    , m_projectId(std::move(projectId)) {
    setObjectName(QStringLiteral("statusSelectorSheet"));
    setWindowTitle(QStringLiteral("Update Status"));
    setModal(true);
    CorvaneTheme::apply(this, CorvaneTheme::dark());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("statusSelectorScroll"));
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("statusSelectorContent"));
    m_content = content;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(12);

    auto* title = new QLabel(QStringLiteral("Update Status"), content);
    title->setObjectName(QStringLiteral("statusSelectorTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 900;"));
    layout->addWidget(title);

    m_error = new QLabel(content);
    m_error->setObjectName(QStringLiteral("statusSelectorError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #F87171; font-weight: 700;"));
    m_error->hide();
    layout->addWidget(m_error);

    // Decided once, from the status handed in. For a completed project the pointer stays null,
    // which updateControls() allows for.
    if (currentStatus != ProjectStatus::Completed) {
        m_signoff = new QPushButton(QStringLiteral("Record verbal client sign-off\u2026"), content);
        m_signoff->setObjectName(QStringLiteral("recordVerbalSignoffButton"));
        m_signoff->setProperty("buttonKind", QStringLiteral("text"));
        connect(m_signoff, &QPushButton::clicked, this, [this] { recordVerbalSignoff(); });
        layout->addWidget(m_signoff, 0, Qt::AlignLeft);
    }

    m_history = new ProjectCompletionSignoffHistory(container, m_projectId, content);
    layout->addWidget(m_history);
    // The history can change its height after the sheet was placed, so the sheet is measured
    // again. While it is hidden nothing is done, because showEvent() places it anyway.
    connect(m_history, &ProjectCompletionSignoffHistory::contentChanged, this, [this] {
        if (isVisible()) {
            placeAtFootOfWindow();
        }
    });

    for (ProjectStatus status : allProjectStatuses()) {
        auto* button = new QPushButton(projectStatusLabel(status), content);
        button->setObjectName(QStringLiteral("statusChoice"));
        button->setProperty("status", projectStatusStoredText(status));
        button->setProperty("current", status == currentStatus);
        button->setStyleSheet(statusButtonStyle(status, status == currentStatus));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Nobody awaits the returned task: it runs on after the click handler has returned, so a
        // failed write has to be turned into a message inside choose().
        connect(button, &QPushButton::clicked, this, [this, status] { choose(status); });
        layout->addWidget(button);
        m_statusButtons.insert(status, button);
    }
    layout->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll);
    setStyleSheet(QStringLiteral(
        "QDialog#statusSelectorSheet { background-color: #111827; border-top-left-radius: 18px; "
        "border-top-right-radius: 18px; }"
        "QScrollArea#statusSelectorScroll, QWidget#statusSelectorContent { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget(), which switches the content's background filling on; done
    // earlier it would be undone and the content would cover the sheet's own colour.
    content->setAutoFillBackground(false);
    updateControls();
}

// Derives the enabled state from m_saving alone, so it must be called after each change of the
// flag that leaves the sheet open.
void StatusSelectorSheet::updateControls() {
    if (m_signoff) {
        m_signoff->setEnabled(!m_saving);
    }
    for (QPushButton* button : std::as_const(m_statusButtons)) {
        button->setEnabled(!m_saving);
    }
}

void StatusSelectorSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    placeAtFootOfWindow();
}

// A sheet along the foot of the window, as tall as its content but never over 90 % of it.
void StatusSelectorSheet::placeAtFootOfWindow() {
    const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    if (!window) {
        return;
    }
    // A window of 1000 x 800 at (100, 50) with content 500 high gives a sheet 720 wide and 504
    // high, below the limit of 720. It goes to x = 100 + 140 = 240 and y = 849 - 504 + 1 = 346;
    // the 1 is there because QRect::bottom() is the last row inside the area.
    const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    const int width = qMin(area.width(), 720);
    m_content->adjustSize();
    const int height = qMin(m_content->sizeHint().height() + 4, int(area.height() * 0.9));
    // The minimum of 120 is applied last, so in a very low window it wins over the 90 % limit. The
    // fixed size also keeps the user from resizing the sheet.
    setFixedSize(width, qMax(height, 120));
    move(area.left() + (area.width() - width) / 2, area.bottom() - this->height() + 1);
}

QCoro::Task<void> StatusSelectorSheet::choose(ProjectStatus status) {
    if (m_saving) {
        co_return;
    }
    // Set before the first wait, so a second click that arrives during the write finds it and
    // returns.
    m_saving = true;
    m_error->clear();
    m_error->hide();
    updateControls();
    QPointer<StatusSelectorSheet> self(this);
    // The container can go with the page while the write runs.
    const std::weak_ptr<ProviderContainer*> life = m_container.life();
    // The member values are copied because the sheet may be deleted during the write; the shared
    // pointer keeps the repository alive until the call has ended.
    const QString projectId = m_projectId;
    const std::shared_ptr<ProjectsRepository> repository = m_container.read(projectsRepositoryProvider);
    std::exception_ptr failure;
    try {
        co_await repository->updateStatus(projectId, status);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        // Stale even when the sheet was closed meanwhile: the write landed.
        if (const std::shared_ptr<ProviderContainer*> held = life.lock()) {
            (**held).invalidate(projectProvider(projectId));
            (**held).invalidate(projectsProvider);
        }
        // m_saving stays true on success, so the closing sheet takes no further choice.
        if (self) {
            self->accept();
        }
        co_return;
    }
    // With the sheet gone there is no place left for the message, and the failure ends here.
    if (!self) {
        co_return;
    }
    m_saving = false;
    m_error->setText(QStringLiteral("Project status could not be updated. ") +
                     statusUpdateFailureText(failure));
    m_error->show();
    updateControls();
}

QCoro::Task<void> StatusSelectorSheet::recordVerbalSignoff() {
    if (m_saving) {
        co_return;
    }
    ResumeGuard<StatusSelectorSheet> self(this);
    const std::weak_ptr<ProviderContainer*> life = m_container.life();
    const QString projectId = m_projectId;
    // m_saving is not set for this wait: the dialog is window-modal and keeps input away from the
    // sheet beneath it.
    const bool recorded = co_await showVerbalCompletionDialog(this, m_container, projectId);
    // The sheet is tested before m_container is used, since the reference is a member of the
    // sheet, and the container's own life is tested because a reference does not keep it alive.
    if (!recorded || !self || life.expired()) {
        co_return;
    }
    m_container.invalidate(projectProvider(projectId));
    m_container.invalidate(projectsProvider);
    self->accept();
}

QCoro::Task<void> showStatusSelectorSheet(QWidget* context, ProviderContainer& container,
                                          ProjectStatus currentStatus, QString projectId) {
    QPointer<StatusSelectorSheet> sheet =
        new StatusSelectorSheet(container, currentStatus, projectId, context);
    Completion<void> closed;
    // Chosen, dismissed or closed, the sheet ends the wait the same way; the result code is
    // ignored because the sheet has already done the work.
    QObject::connect(sheet, &QDialog::finished, sheet, [closed](int) { closed.setValue(); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // Covers a sheet deleted together with its parent before it finished; without this the wait
    // would never end.
    QObject::connect(sheet, &QObject::destroyed, [closed, gone]() {
        *gone = true;
        closed.setValue();
    });
    sheet->open();
    co_await closed;
    if (!*gone && sheet) {
        // Deletion is put off to the event loop because this may be resuming from inside the
        // sheet's own finished signal, with its code still on the call stack.
        sheet->deleteLater();
    }
}

} // namespace corvane::projects

/*
 * Collects a name and a date for a new site visit, stores the visit through the project action
 * items repository and hands the stored record back to the caller. The constructor builds the
 * form, and save() checks the name, builds the record, waits for the repository and then emits
 * created. The function that opens the sheet listens for that signal, keeps the visit in a shared
 * result and closes the sheet, so its awaiting caller receives either the visit or nothing. A
 * failed save leaves the form open with its input, ready for another try.
 */
#include "features/mobile/presentation/mobile_quick_site_visit_sheet.h"

#include "core/state/provider_container.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/domain/record_helpers.h"
#include "features/mobile/domain/mobile_quick_site_visit.h"
#include "features/mobile/domain/mobile_values.h"
#include "features/mobile/domain/site_visit_reports.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "shared/widgets/corvane_modal_sheet.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>
#include <memory>

namespace corvane::mobile {

using actions::ProjectActionItem;

// The visit date starts as the current local date and time, and the date select later replaces
// only its date part. Project and records are taken by value and moved into members, so the form
// keeps its own copies while it is open.
MobileQuickSiteVisitSheet::MobileQuickSiteVisitSheet(ProviderContainer& container, projects::Project project,
                                                     QList<ProjectActionItem> records, const QString& suggestedName,
                                                     QWidget* parent)
    : QWidget(parent), m_container(container), m_project(std::move(project)), m_records(std::move(records)),
      m_visitDate(Clock::instance().now().toLocal()) {
    setObjectName(QStringLiteral("mobile-quick-visit"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* intro = new QLabel(QStringLiteral("Name your visit, choose the date, then add photos. Meeting notes can be added later."), this);
    intro->setWordWrap(true);
    intro->setTextFormat(Qt::PlainText);
    intro->setStyleSheet(QStringLiteral("color:#B8C2DD;font-size:13px;"));
    column->addWidget(intro);
    column->addWidget(createMobileFieldLabel(QStringLiteral("Visit Name"), this));
    m_name = new MobileTextField(QStringLiteral("e.g. Week 2"), {.voiceInput = true}, this);
    m_name->setObjectName(QStringLiteral("mobile-quick-visit-name"));
    m_name->setText(suggestedName);
    column->addWidget(m_name);
    auto* date = new MobileDateSelect(QStringLiteral("Visit Date"), m_visitDate.toQDateTime().date(),
                                      [this](QDate chosen) {
                                          // Only the day changes and the time of day is kept: a
                                          // sheet opened at 14:35 on 3 March, with 1 March chosen,
                                          // gives 1 March 14:35 local time.
                                          m_visitDate = DateTime::fromQDateTime(
                                              QDateTime(chosen, m_visitDate.toQDateTime().time(), Qt::LocalTime));
                                      },
                                      this);
    date->setObjectName(QStringLiteral("mobile-quick-visit-date"));
    column->addWidget(date);
    // Stays hidden and empty until showMessage fills it, and its layout holds one message at most.
    m_messageHolder = new QWidget(this);
    auto* holder = new QVBoxLayout(m_messageHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    m_messageHolder->hide();
    column->addWidget(m_messageHolder);
    MobilePrimaryButton::Options teal;
    teal.colour = QColor(0x2DD4BF);
    // Not added to the column here, because the shell receives it through saveButton().
    m_save = new MobilePrimaryButton(QStringLiteral("Create & Add Photos"), QStringLiteral("\u25C9"), [this] { save(); }, teal, this);
    m_save->setObjectName(QStringLiteral("mobile-quick-visit-create"));
}

// Replaces the message shown below the date. Empty text removes the old message and hides the
// holder, which is how save() clears an earlier error before it starts.
void MobileQuickSiteVisitSheet::showMessage(const QString& text) {
    // takeAt gives up the layout item without deleting its widget, so both are deleted here. It
    // returns null on an empty layout, which is the case at the first message.
    if (QLayoutItem* shown = m_messageHolder->layout()->takeAt(0)) {
        delete shown->widget();
        delete shown;
    }
    m_messageHolder->setVisible(!text.isEmpty());
    if (!text.isEmpty()) {
        auto* message = new MobileInlineSaveMessage(text, m_messageHolder);
        message->setObjectName(QStringLiteral("mobile-quick-visit-message"));
        m_messageHolder->layout()->addWidget(message);
        // The sheet was placed at its first height: place it again so the message shows too.
        QTimer::singleShot(0, this, [this] {
            // Climbs to the nearest enclosing modal sheet and stops there. A form that sits in no
            // such sheet simply finds none.
            for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
                if (auto* sheet = qobject_cast<CorvaneModalSheet*>(up)) {
                    sheet->updatePlacement();
                    break;
                }
            }
        });
    }
}

// Runs from the footer button. After the co_await the sheet may already be gone, so members are
// touched again only behind the guard.
QCoro::Task<void> MobileQuickSiteVisitSheet::save() {
    // Stops a second save while one is running. The flag is cleared only on failure, so after a
    // successful create the same sheet cannot create another visit.
    if (m_busy) {
        co_return;
    }
    // The trimmed name is the one that is checked and stored, so a name of spaces alone counts as
    // missing.
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        showMessage(QStringLiteral("Enter a site visit name before continuing."));
        co_return;
    }
    m_busy = true;
    m_save->setText(QStringLiteral("Creating Visit..."));
    m_save->setEnabled(false);
    showMessage({});
    QPointer<MobileQuickSiteVisitSheet> guard(this);
    ProviderContainer* container = &m_container;
    try {
        const DateTime moment = Clock::instance().now();
        const QString visitId = actions::newRecordId(QStringLiteral("mobile-site-report-"));
        const std::optional<qint64> week = weekNumberFromText(name);
        // A week number too large for an int is dropped instead of being cut down: "3000000000"
        // read as a week is above 2147483647 and gives no number, while 2 stays 2. The visit is
        // created either way.
        const std::optional<int> weekNumber =
            week && *week <= std::numeric_limits<int>::max() ? std::optional<int>(int(*week)) : std::nullopt;
        const std::optional<Json> programme = mobileDraftProgrammeSnapshotEntry(m_records, m_visitDate, visitId, weekNumber);
        // The programme entry above is drawn from m_records, while the visit itself is built over
        // the wider numbering records when those were set.
        const ProjectActionItem visit = buildMobileQuickSiteVisit(m_project, m_numbering ? *m_numbering : m_records, name, m_visitDate, moment, programme);
        auto repository = container->read(actions::projectActionItemsRepositoryProvider);
        const ProjectActionItem saved = co_await repository->create(visit);
        // Emits the record the repository returned, not the one built above, so listeners get the
        // visit as stored.
        if (guard) {
            emit created(saved);
        }
    } catch (const std::exception& error) {
        qDebug().noquote() << "Mobile photo log site visit save failed:" << error.what();
        // Returns the form to its state before the tap, with name and date untouched, so the user
        // can try again.
        if (guard) {
            m_busy = false;
            m_save->setText(QStringLiteral("Create & Add Photos"));
            m_save->setEnabled(true);
            showMessage(QStringLiteral("The site visit could not be created. Check your connection and try again."));
        }
    }
}

QCoro::Task<std::optional<ProjectActionItem>> showMobileQuickSiteVisitSheet(QWidget* context, ProviderContainer& container,
                                                                            projects::Project project,
                                                                            QList<ProjectActionItem> records,
                                                                            QString suggestedName,
                                                                            std::optional<QList<ProjectActionItem>> numbering) {
    ProviderContainer* owner = &container;
    // Shared between this coroutine and the signal handler below, so it lives as long as either
    // needs it. It stays empty when the sheet closes without a created visit.
    auto result = std::make_shared<std::optional<ProjectActionItem>>();
    // The lambda holds its own copies of the records and texts, and the container by pointer, so
    // the container must outlive the sheet.
    std::function<MobileBottomSheetShell*()> build = [owner, project, records, suggestedName, numbering, result]() {
        auto* sheet = new MobileQuickSiteVisitSheet(*owner, project, records, suggestedName);
        if (numbering) {
            sheet->setNumberingRecords(*numbering);
        }
        auto* shell = new MobileBottomSheetShell(QStringLiteral("\u2630"), QColor(0x2DD4BF), QStringLiteral("New Site Visit"), sheet,
                                                 sheet->saveButton());
        // The result is filled before the sheet is told to finish, because the code after the
        // co_await below reads it once the sheet has closed. With the sheet as context object, the
        // connection ends when the sheet is destroyed.
        QObject::connect(sheet, &MobileQuickSiteVisitSheet::created, sheet, [sheet, result](ProjectActionItem visit) {
            *result = visit;
            finishMobileBottomSheet(sheet, true);
        });
        return shell;
    };
    MobileBottomSheetOptions options;
    options.transparentBarrier = true;
    co_await showMobileBottomSheet(context, build, options);
    const std::optional<ProjectActionItem> created = *result;
    co_return created;
}

QCoro::Task<std::optional<ProjectActionItem>> showMobileQuickSiteVisitSheet(QWidget* context, ProviderContainer& container,
                                                                            projects::Project project,
                                                                            QList<ProjectActionItem> records,
                                                                            QString suggestedName) {
    // Not a coroutine itself: it moves its arguments on and returns the other overload's task.
    // Without numbering records, the visit is built over the given records.
    return showMobileQuickSiteVisitSheet(context, container, std::move(project), std::move(records), std::move(suggestedName),
                                         std::nullopt);
}

} // namespace corvane::mobile

/*
 * Opens the pages behind a tender's workflow rows and writes what they leave behind back to the
 * tender. The page functions come from the shared table tenderModulePages(), where an empty entry
 * ends in a message instead of a page. Reports, procurement and the health check first make sure
 * there is a planning project to open. The site visit, programme and labour model wait for their
 * page function to finish, can ask the repository what was stored, and pass the result to
 * saveTenderUpdate(). Each operation makes a PageHold first, because the host page can vanish
 * during an await.
 */
#include "features/preconstruction/presentation/tender_dashboards/tender_modules.h"

#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page_controller.h"
#include "features/preconstruction/presentation/preconstruction_dialog.h"

#include "core/async/tasks.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <stdexcept>

namespace corvane::preconstruction {
namespace {

// Results of the site visit dialog. They start above QDialog's own Rejected (0) and Accepted (1),
// so Cancel or Escape, which give 0, cannot be taken for either choice.
constexpr int kOpenRegister = 2;
constexpr int kMarkComplete = 3;

// A running operation's hold on its page: each await is followed by alive().
struct PageHold {
    QPointer<QWidget> page;
    QPointer<IntelligencePageController> controller;
    std::weak_ptr<ProviderContainer*> life;

    PageHold(QWidget* host, IntelligencePageController* owner) : page(host), controller(owner), life(owner->container().life()) {}
    bool alive() const { return page && controller && !life.expired(); }
    // Tests alive() itself, so an operation may call it after an await or from a catch block
    // without a test of its own. Once the page is gone the message is dropped.
    void say(const QString& text) const {
        if (alive() && controller->showMessage) {
            controller->showMessage(text);
        }
    }
    // The page's copy of the tender now, else the one the operation started with.
    TenderRecord current(const TenderRecord& started) const {
        // Changes are applied to this copy because the page may have replaced the tender while
        // another page was open. Starting from the older copy would bring back its outdated
        // fields.
        if (controller) {
            for (const TenderRecord& held : controller->tenders()) {
                if (held.id == started.id) {
                    return held;
                }
            }
        }
        return started;
    }
    // Uses the controller without a test, so it may be called only before the first await or after
    // alive() has held.
    std::shared_ptr<PreconstructionRepository> repository() const {
        return controller->container().read(preconstructionRepositoryProvider);
    }
};

// Throws instead of returning null. Reports, procurement and the health check call it inside a try
// that turns the error into a message; the site visit, programme and labour model call it outside
// one and therefore test navigator() beforehand.
PageNavigator& navigatorOf(const PageHold& hold) {
    PageNavigator* navigator = hold.controller ? hold.controller->navigator() : nullptr;
    if (!navigator) {
        throw std::runtime_error("The page has no navigator.");
    }
    return *navigator;
}

QPushButton* dialogButton(const QString& text, const QString& name, const char* kind, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setProperty("buttonKind", QString::fromLatin1(kind));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them by accident.
    button->setAutoDefault(false);
    return button;
}

// Owns the dialog for the scope that opened it, so it is deleted on each way out, early returns
// included. If the dialog has already been destroyed, for instance along with a parent, the
// QPointer is null and the delete does nothing.
struct ModuleDialogHandle {
    QPointer<PreconstructionDialog> dialog;
    ~ModuleDialogHandle() { delete dialog.data(); }
};

// A missing date becomes a JSON null instead of being left out, so the save carries the fact that
// there is none.
Json dateValue(const std::optional<DateTime>& date) {
    return date ? Json(databaseDate(*date).toStdString()) : Json();
}

} // namespace

// One table for the whole process, built on the first call and returned by reference so that it
// can be filled in from outside. The operations copy the function they need into a local, which
// stays valid across their awaits even if the table is changed.
TenderModulePages& tenderModulePages() {
    static TenderModulePages pages;
    return pages;
}

QString tenderBackAddress(const QString& tenderId) { return QStringLiteral("/pre-construction?tender=") + tenderId; }

// The time is given in local time without a zone, and its colons are escaped: 14:30:00 becomes
// 14%3A30%3A00. All three values go into a single arg() call because it replaces the markers in
// one pass; with chained calls, a "%2F" or "%3A" inside an escaped value could be taken for a
// marker.
QString tenderProcurementAddress(const QString& projectId, const QString& tenderId, const DateTime& returnDate) {
    const QString returnAt = returnDate.toLocal().toQDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return QStringLiteral("/projects/%1/procurement-schedule?tender=%2&returnAt=%3")
        .arg(projectId, QString::fromLatin1(QUrl::toPercentEncoding(tenderId)),
             QString::fromLatin1(QUrl::toPercentEncoding(returnAt)));
}

// Any status other than submitted or won gives 2, so a status added later lands there too unless
// it gets its own case.
int healthCheckMilestone(TenderWorkStatus status) {
    if (status == TenderWorkStatus::submitted) {
        return 3;
    }
    return status == TenderWorkStatus::won ? 4 : 2;
}

// A tender that already has a planning project goes straight to the page. Otherwise, with
// persistence on, the project id is obtained first and put into the page's copy of the tender, so
// the next call can skip that step. With neither, the user is told that the workspace is not
// available yet.
QCoro::Task<void> openTenderReports(QWidget* page, IntelligencePageController* controller, TenderRecord tender) {
    const PageHold hold(page, controller);
    const auto reports = tenderModulePages().reports;
    try {
        std::optional<QString> projectId = tender.planningProjectId;
        if (!projectId && controller->persistenceEnabled()) {
            auto ensuring = hold.repository()->ensurePlanningWorkspace(tender.id);
            const QString ensured = co_await std::move(ensuring);
            projectId = ensured;
            if (hold.alive()) {
                TenderChanges changes;
                changes.planningProjectId = ensured;
                hold.controller->replaceTender(hold.current(tender).copyWith(changes));
            }
        }
        if (!hold.alive()) {
            co_return;
        }
        if (!projectId) {
            hold.say(QStringLiteral("The tender document workspace is not available yet."));
            co_return;
        }
        // Thrown inside the try so that a missing page ends in the same log line and message as a
        // failed connection.
        if (!reports) {
            throw std::runtime_error("The reports page is not available here.");
        }
        auto opening = reports(hold.controller->container(), navigatorOf(hold), *projectId);
        co_await std::move(opening);
    } catch (const std::exception& error) {
        qDebug().noquote() << QStringLiteral("Tender documents not opened: ") + QString::fromUtf8(error.what());
        hold.say(QStringLiteral("Could not open tender documents. Check your connection and retry."));
    }
}

QCoro::Task<void> openTenderProcurement(QWidget* page, IntelligencePageController* controller, TenderRecord tender) {
    const PageHold hold(page, controller);
    if (!controller->persistenceEnabled()) {
        hold.say(QStringLiteral("Tender procurement is available on the connected company workspace."));
        co_return;
    }
    try {
        // An empty id is treated like a missing one, so both lead to ensurePlanningWorkspace().
        QString projectId = tender.planningProjectId.value_or(QString());
        if (projectId.isEmpty()) {
            auto ensuring = hold.repository()->ensurePlanningWorkspace(tender.id);
            projectId = co_await std::move(ensuring);
        }
        if (!hold.alive()) {
            co_return;
        }
        // An absent optional is unequal to any string, so a newly obtained id is put into the
        // page's copy. A tender that already held this id is left as it is.
        if (tender.planningProjectId != projectId) {
            TenderChanges changes;
            changes.planningProjectId = projectId;
            hold.controller->replaceTender(hold.current(tender).copyWith(changes));
        }
        // Not awaited: this operation reads nothing back, so it ends once the page has been
        // pushed. The return date in the address is that of the tender passed in.
        fireAndForget(navigatorOf(hold).pushAndWait(tenderProcurementAddress(projectId, tender.id, tender.returnDate)));
    } catch (const std::exception& error) {
        qDebug().noquote() << QStringLiteral("Tender procurement not opened: ") + QString::fromUtf8(error.what());
        hold.say(QStringLiteral("The tender procurement schedule could not be opened. Please try again."));
    }
}

QCoro::Task<void> markInitialSiteVisitComplete(QWidget* page, IntelligencePageController* controller, TenderRecord tender) {
    const PageHold hold(page, controller);
    TenderChanges changes;
    changes.isvCompleted = true;
    Json values = Json::object();
    values["initial_site_visit_status"] = "completed";
    // The save gets the change twice, as an altered copy of the record and as stored fields in
    // values. The two have to agree, or the page and the store would show different states.
    auto saving = controller->saveTenderUpdate(hold.current(tender).copyWith(changes), values,
                                               QStringLiteral("initial_site_visit_completed"),
                                               QStringLiteral("Initial Site Visit marked as completed manually."));
    const bool saved = co_await std::move(saving);
    if (saved && hold.alive()) {
        hold.controller->container().invalidate(workspacePreconstructionTendersProvider);
        hold.say(tender.name + QStringLiteral(": Initial Site Visit marked complete."));
    }
}

// An open visit first brings up a dialog, which offers the register or marking the visit complete
// by hand; a completed one goes straight to the register. After the register the completion state
// is worked out again and saved.
QCoro::Task<void> openInitialSiteVisit(QWidget* page, IntelligencePageController* controller, TenderRecord tender) {
    const PageHold hold(page, controller);
    if (!tender.isvCompleted) {
        ModuleDialogHandle handle{new PreconstructionDialog(page, QSize(600, 300), QStringLiteral("Initial Site Visit (ISV)"))};
        PreconstructionDialog* dialog = handle.dialog;
        dialog->setObjectName(QStringLiteral("initialSiteVisitDialog"));
        QWidget* content = dialog->body()->parentWidget();
        auto* text = new QLabel(tender.name + QStringLiteral("\n\nOpen the ISV register to review or capture the visit, or mark "
                                                             "it as completed manually. A mobile-captured ISV will complete "
                                                             "this item automatically."),
                                content);
        text->setObjectName(QStringLiteral("initialSiteVisitText"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setFixedWidth(520);
        text->setStyleSheet(QStringLiteral("color: #374151;"));
        dialog->body()->addWidget(text);
        dialog->body()->addStretch(1);
        auto* cancel = dialogButton(QStringLiteral("Cancel"), QStringLiteral("tenderDialogCancel"), "text", dialog->panel());
        auto* open = dialogButton(QStringLiteral("\u2630  Open ISV register"), QStringLiteral("initialSiteVisitOpen"), "outlined",
                                  dialog->panel());
        auto* complete = dialogButton(QStringLiteral("\u2714  Mark ISV complete"), QStringLiteral("initialSiteVisitComplete"),
                                      "filled", dialog->panel());
        dialog->actions()->addWidget(cancel);
        dialog->actions()->addWidget(open);
        dialog->actions()->addWidget(complete);
        QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
        QObject::connect(open, &QPushButton::clicked, dialog, [dialog] { dialog->done(kOpenRegister); });
        QObject::connect(complete, &QPushButton::clicked, dialog, [dialog] { dialog->done(kMarkComplete); });
        auto showing = showPreconstructionDialog(dialog);
        const int result = co_await std::move(showing);
        if (!hold.alive()) {
            co_return;
        }
        if (result == kMarkComplete) {
            auto marking = markInitialSiteVisitComplete(page, controller, tender);
            co_await std::move(marking);
            co_return;
        }
        // Cancel, Escape and closing the dialog all end here with nothing saved. Only the register
        // choice goes on below.
        if (result != kOpenRegister) {
            co_return;
        }
    }
    if (!hold.alive()) {
        co_return;
    }
    const auto siteSurvey = tenderModulePages().siteSurvey;
    if (!siteSurvey || !hold.controller->navigator()) {
        hold.say(QStringLiteral("The ISV register is not available here."));
        co_return;
    }
    auto opening = siteSurvey(hold.controller->container(), navigatorOf(hold), hold.current(tender), hold.controller->workspaceId(), tenderBackAddress(tender.id));
    co_await std::move(opening);
    if (!hold.alive()) {
        co_return;
    }
    // Read again after the register, because the page's copy may have changed while it was open.
    const TenderRecord current = hold.current(tender);
    bool done = current.isvCompleted;
    // The repository can be asked only when there is persistence and a planning project; otherwise
    // the flag on the page's copy stands. If the question fails, the operation ends without
    // saving, so an unknown answer does not overwrite the stored state.
    if (hold.controller->persistenceEnabled() && current.planningProjectId) {
        try {
            auto checking = hold.repository()->hasInitialSiteVisit(*current.planningProjectId);
            done = co_await std::move(checking);
        } catch (const std::exception& error) {
            qDebug().noquote() << QStringLiteral("Site visit check failed: ") + QString::fromUtf8(error.what());
            co_return;
        }
        if (!hold.alive()) {
            co_return;
        }
    }
    TenderChanges changes;
    changes.isvCompleted = done;
    Json values = Json::object();
    values["initial_site_visit_status"] = done ? "completed" : "not_started";
    auto saving = hold.controller->saveTenderUpdate(
        current.copyWith(changes), values, done ? QStringLiteral("initial_site_visit_completed") : QString(),
        done ? QStringLiteral("Initial Site Visit saved to the tender workspace.") : QString());
    const bool saved = co_await std::move(saving);
    if (saved) {
        hold.say(tender.name + (done ? QStringLiteral(": Initial Site Visit is linked to the pre-construction record.")
                                     : QStringLiteral(": no ISV was saved.")));
    }
}

QCoro::Task<void> prepareTenderProgramme(QWidget* page, IntelligencePageController* controller, TenderRecord tender) {
    const PageHold hold(page, controller);
    const auto programmeSetup = tenderModulePages().programmeSetup;
    if (!programmeSetup || !controller->navigator()) {
        hold.say(QStringLiteral("The programme set-up is not available here."));
        co_return;
    }
    auto opening = programmeSetup(hold.controller->container(), navigatorOf(hold), hold.current(tender), controller->workspaceId(), tenderBackAddress(tender.id));
    co_await std::move(opening);
    if (!hold.alive()) {
        co_return;
    }
    const TenderRecord current = hold.current(tender);
    // The dates already on the tender serve as starting values, so they are saved unchanged when
    // the check below is skipped.
    std::optional<DateTime> start = current.proposedStartDate;
    std::optional<DateTime> handover = current.proposedHandoverDate;
    bool prepared = true;
    if (hold.controller->persistenceEnabled() && current.planningProjectId) {
        try {
            auto checking = hold.repository()->hasProgramme(*current.planningProjectId);
            prepared = co_await std::move(checking);
            // The page is tested between the two awaits, because repository() goes through the
            // controller. If it has gone, the dates are not read and the test after the try ends
            // the operation.
            if (prepared && hold.alive()) {
                auto reading = hold.repository()->planningProjectDates(*current.planningProjectId);
                const PlanningProjectDates dates = co_await std::move(reading);
                start = dates.start;
                handover = dates.handover;
            }
        } catch (const std::exception& error) {
            qDebug().noquote() << QStringLiteral("Programme check failed: ") + QString::fromUtf8(error.what());
            co_return;
        }
        if (!hold.alive()) {
            co_return;
        }
    }
    TenderChanges changes;
    changes.programmePrepared = prepared;
    Json values = Json::object();
    values["programme_prepared"] = prepared;
    // Dates are touched only for a prepared programme; otherwise they appear in neither changes
    // nor values, and the proposed dates stay as they were.
    if (prepared) {
        changes.proposedStartDate = start;
        // An empty optional in changes cannot by itself tell "leave alone" from "remove", so a
        // separate flag says which. With a start date and no handover, clearProposedStartDate is
        // false, clearProposedHandoverDate is true, and the stored handover value is a JSON null.
        changes.clearProposedStartDate = !start;
        changes.proposedHandoverDate = handover;
        changes.clearProposedHandoverDate = !handover;
        values["tender_programme_source"] = "blank";
        values["proposed_start_date"] = dateValue(start);
        values["proposed_handover_date"] = dateValue(handover);
    }
    auto saving = hold.controller->saveTenderUpdate(
        current.copyWith(changes), values, prepared ? QStringLiteral("tender_programme_saved") : QString(),
        prepared ? QStringLiteral("Tender Programme of Works saved. Its selected Start on Site and final activity dates "
                                  "updated the proposed SOS and H/O.")
                 : QString());
    const bool saved = co_await std::move(saving);
    if (saved) {
        hold.say(tender.name + QStringLiteral(": full tender Programme of Works retained, including branded PDF output."));
    }
}

// Follows the same steps as prepareTenderProgramme(), but with a single flag to save and no dates
// to read back. A failed check likewise ends it before anything is saved.
QCoro::Task<void> prepareTenderLabourModel(QWidget* page, IntelligencePageController* controller, TenderRecord tender) {
    const PageHold hold(page, controller);
    const auto labourModel = tenderModulePages().labourModel;
    if (!labourModel || !controller->navigator()) {
        hold.say(QStringLiteral("The labour model is not available here."));
        co_return;
    }
    auto opening = labourModel(hold.controller->container(), navigatorOf(hold), hold.current(tender), controller->workspaceId(), tenderBackAddress(tender.id));
    co_await std::move(opening);
    if (!hold.alive()) {
        co_return;
    }
    const TenderRecord current = hold.current(tender);
    bool prepared = true;
    if (hold.controller->persistenceEnabled() && current.planningProjectId) {
        try {
            auto checking = hold.repository()->hasLabourModel(*current.planningProjectId);
            prepared = co_await std::move(checking);
        } catch (const std::exception& error) {
            qDebug().noquote() << QStringLiteral("Labour model check failed: ") + QString::fromUtf8(error.what());
            co_return;
        }
        if (!hold.alive()) {
            co_return;
        }
    }
    TenderChanges changes;
    changes.labourModelPrepared = prepared;
    Json values = Json::object();
    values["labour_model_prepared"] = prepared;
    auto saving = hold.controller->saveTenderUpdate(current.copyWith(changes), values,
                                                    prepared ? QStringLiteral("tender_labour_model_saved") : QString(),
                                                    prepared ? QStringLiteral("Tender Operations Labour Model saved.") : QString());
    const bool saved = co_await std::move(saving);
    if (saved) {
        hold.say(tender.name + QStringLiteral(": full Operations Labour Model retained, including branded PDF output."));
    }
}

// The project id comes from ensurePlanningWorkspace() on each call. A failure there, a missing
// page function and a missing navigator all reach the same catch, so the user gets one message.
// The milestone follows the status of the tender passed in.
QCoro::Task<void> openTenderHealthCheck(QWidget* page, IntelligencePageController* controller, TenderRecord tender) {
    const PageHold hold(page, controller);
    const auto healthCheck = tenderModulePages().healthCheck;
    try {
        auto ensuring = hold.repository()->ensurePlanningWorkspace(tender.id);
        const QString projectId = co_await std::move(ensuring);
        if (!hold.alive()) {
            co_return;
        }
        if (!healthCheck) {
            throw std::runtime_error("The health check is not available here.");
        }
        auto opening = healthCheck(hold.controller->container(), navigatorOf(hold), projectId, healthCheckMilestone(tender.status));
        co_await std::move(opening);
    } catch (const std::exception& error) {
        qDebug().noquote() << QStringLiteral("Health check not opened: ") + QString::fromUtf8(error.what());
        hold.say(QStringLiteral("Could not open the health check. Please retry."));
    }
}

} // namespace corvane::preconstruction

namespace corvane::preconstruction {

// A second process-wide table, kept apart from the module pages and likewise built on first use.
// Callers share one instance, so an operation set through this reference is seen by all of them.
TenderStageOperations& tenderStageOperations() {
    static TenderStageOperations operations;
    return operations;
}

} // namespace corvane::preconstruction

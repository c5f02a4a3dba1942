/*
 * Builds two register panels whose content widgets redraw themselves. Each create function makes a
 * column and a refresh closure that empties the column and rebuilds it from current state, first
 * directly and afterwards through queued controller signals. Potential events are read from the
 * controller's site records at each redraw, while formal submissions come from one load whose
 * outcome sits in a shared Loaded that the waiting coroutine fills and the redraws read. A row's
 * button hands the matching hook to the controller's runProducer, and the busy flag for that
 * producer decides how the rows are drawn next.
 */
#include "features/reports/presentation/project_reports/event_registers.h"

#include "core/async/tasks.h"
#include "features/reports/data/project_evidence_rules.h"
#include "features/reports/domain/formal_submission_record/formal_submission_record.h"
#include "features/reports/presentation/log_pill.h"
#include "features/reports/presentation/project_reports/project_reports_controller.h"
#include "features/reports/presentation/project_reports/project_reports_hooks.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/progress_ring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace corvane::reports {

namespace {

using actions::ProjectActionItem;

const QColor kRegisterViolet(0x6C, 0x63, 0xFF);
const QColor kRegisterAmber(0xFF, 0xA0, 0x00);
const QColor kRegisterError(0xE5, 0x39, 0x35);

QLabel* registerLabel(const QString& name, const QString& text, bool bold = false, int growBy = 0) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    // Titles and details come from project records, so text that looks like markup is shown as
    // typed. The label's default format would detect it and render it.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(bold);
    font.setPointSize(font.pointSize() + growBy);
    label->setFont(font);
    return label;
}

// Down through nested layouts too: a label left in the header's inner column would stay on the
// panel under the new header's copy.
void clearRegister(QLayout* column) {
    // Index 0 is right throughout, because the remaining items move down after each take; an empty
    // layout returns null and ends the loop.
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // A layout item does not own its widget, so the two are deleted separately. Immediate
            // deletion means no old row is still on the panel when the new ones are added.
            delete widget;
        } else if (QLayout* layout = item->layout()) {
            clearRegister(layout);
        }
        // For a nested layout the item is the layout object itself, so it may go only after the
        // recursion has emptied it.
        delete item;
    }
}

// Icon, title and line at the left; the count pill or the failure at the right.
QHBoxLayout* registerHeader(const QString& prefix, const QString& glyph, const QString& title, const QString& line, QWidget* right) {
    // The header has no parent yet. Its labels and the right-hand widget gain one when the caller
    // adds the header to the column, so it must be added straight away.
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* icon = registerLabel(prefix + QStringLiteral("Icon"), glyph, true, 4);
    icon->setStyleSheet(QStringLiteral("color: %1;").arg(kRegisterViolet.name()));
    header->addWidget(icon, 0, Qt::AlignTop);
    auto* headings = new QVBoxLayout;
    headings->setSpacing(2);
    headings->addWidget(registerLabel(prefix + QStringLiteral("Title"), title, true, 3));
    headings->addWidget(registerLabel(prefix + QStringLiteral("Line"), line));
    // The stretch of 1 gives the headings all the spare width, which keeps the right-hand widget
    // at the edge and lets long lines wrap.
    header->addLayout(headings, 1);
    header->addWidget(right, 0, Qt::AlignTop);
    return header;
}

// An empty print is allowed and gives a disabled button. The row keeps its own copy of the
// callback, so it needs nothing from the caller after it is built.
QWidget* registerRow(const QString& name, const QString& reference, const QColor& colour, const QString& title, const QString& detail,
                     bool busy, std::function<void()> print) {
    auto* row = new QFrame;
    row->setObjectName(name);
    // The object name selector limits the border to the row. A QFrame type selector would also
    // match the labels inside it, since QLabel is a QFrame.
    row->setStyleSheet(QStringLiteral("#%1 { border: 1px solid rgba(127, 127, 127, 60); border-radius: 10px; }").arg(name));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 10, 10, 10);
    line->setSpacing(12);
    auto* pill = new LogPill(reference, colour);
    pill->setObjectName(QStringLiteral("eventRegisterReference"));
    line->addWidget(pill, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(registerLabel(QStringLiteral("eventRegisterTitle"), title, true));
    texts->addWidget(registerLabel(QStringLiteral("eventRegisterDetail"), detail));
    line->addLayout(texts, 1);
    auto* button = new QPushButton(busy ? QStringLiteral("Creating...") : QStringLiteral("Record PDF"));
    button->setObjectName(QStringLiteral("eventRegisterRecordPdf"));
    button->setProperty("buttonKind", QStringLiteral("outlined"));
    // The busy flag belongs to the producer and not to one record, so a running reprint disables
    // every row of that register and each one reads "Creating...".
    button->setEnabled(!busy && print);
    QObject::connect(button, &QPushButton::clicked, button, [print] {
        // Calling an empty std::function throws, so the callback is tested here as well as in the
        // enabled state.
        if (print) {
            print();
        }
    });
    line->addWidget(button, 0, Qt::AlignVCenter);
    return row;
}

// Blank parts are dropped before joining, so no stray separator appears: "Site agent" with "Client
// team" gives "Site agent / Client team", "Site agent" with a company of spaces gives "Site
// agent", and two blanks give "Not recorded".
QString potentialEventContact(const ProjectActionItem& record) {
    QStringList parts;
    for (const std::optional<QString>& part : {record.ownerName, record.ownerCompany}) {
        if (const QString text = part.value_or(QString()).trimmed(); !text.isEmpty()) {
            parts.append(text);
        }
    }
    return parts.isEmpty() ? QStringLiteral("Not recorded") : parts.join(QStringLiteral(" / "));
}

QWidget* registerPanel(QWidget* content) {
    auto* panel = new PortalPanel(content, QMargins(18, 16, 18, 16));
    return panel;
}

} // namespace

QWidget* createPotentialEventRegisterPanel(ProjectReportsController& page, const projects::Project& project) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("potentialEventRegister"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    QPointer<ProjectReportsController> controller(&page);
    // The project is copied because the closure outlives this call. The content and column
    // pointers are raw, which holds because content is the context object of both connections and
    // they end with it.
    const auto refresh = [content, column, controller, project] {
        if (!controller) {
            return;
        }
        clearRegister(column);
        const AsyncValue<QList<ProjectActionItem>>& records = controller->siteRecords();
        const QString title = QStringLiteral("Potential Event Register");
        const QString line = QStringLiteral("Potential events are retained here as a factual communication and evidence trail.");
        // The ring replaces the whole panel, header included, and the return keeps value() from
        // being read before the records have arrived.
        if (records.isLoading()) {
            auto* loading = new QHBoxLayout;
            auto* spinner = new ProgressRing(kRegisterViolet);
            spinner->setFixedSize(18, 18);
            loading->addWidget(spinner);
            loading->addWidget(registerLabel(QStringLiteral("potentialEventRegisterLoading"), QStringLiteral("Loading Potential Event Register...")), 1);
            column->addLayout(loading);
            return;
        }
        if (records.hasError()) {
            auto* failure = registerLabel(QStringLiteral("potentialEventRegisterFailed"), QStringLiteral("Potential Event Register could not be loaded."));
            failure->setStyleSheet(QStringLiteral("color: %1;").arg(kRegisterError.name()));
            // The failure text takes the count pill's place, so no count is shown for records that
            // were not read.
            column->addLayout(registerHeader(QStringLiteral("potentialEventRegister"), QStringLiteral("!"), title, line, failure));
            return;
        }
        QList<ProjectActionItem> events;
        // The pill counts what passes this filter: 12 site records with 3 potential events among
        // them read "3 logged".
        for (const ProjectActionItem& record : records.value()) {
            if (isEarlyWarningActionItem(record)) {
                events.append(record);
            }
        }
        // Events with the same creation time keep their incoming order: A at 09:00, B at 11:00 and
        // C at 09:00 become B, A, C. An unstable sort could swap A and C between redraws.
        std::stable_sort(events.begin(), events.end(),
                         [](const ProjectActionItem& a, const ProjectActionItem& b) { return a.createdAt > b.createdAt; });
        auto* count = new LogPill(QString::number(events.size()) + QStringLiteral(" logged"), kRegisterAmber);
        count->setObjectName(QStringLiteral("potentialEventRegisterCount"));
        column->addLayout(registerHeader(QStringLiteral("potentialEventRegister"), QStringLiteral("!"), title, line, count));
        if (events.isEmpty()) {
            column->addWidget(registerLabel(QStringLiteral("potentialEventRegisterEmpty"), QStringLiteral("No potential events have been logged yet.")));
            return;
        }
        const bool busy = controller->isBusy(ReportsProducer::PotentialEventRecord);
        // The hook is looked up at each redraw, so one set after the panel was built takes effect
        // at the next redraw. Until then print stays empty and the buttons are disabled.
        const ProjectReportsHooks::RecordProducer producer = projectReportsHooks().reprintEarlyWarningNotice;
        for (const ProjectActionItem& record : events) {
            std::function<void()> print;
            if (producer) {
                // Everything is captured by value, as the event list is local to this redraw. A
                // press therefore passes on the record as it was when the row was drawn.
                print = [controller, producer, project, record] {
                    if (controller) {
                        ProjectReportsController* running = controller.data();
                        fireAndForget(running->runProducer(ReportsProducer::PotentialEventRecord,
                                                           [running, producer, project, record] { return producer(*running, project, record); }));
                    }
                };
            }
            const QString detail = QStringLiteral("Logged ") + formalSubmissionDateTime(record.createdAt) + QStringLiteral(" | Client / contact: ") +
                                   potentialEventContact(record);
            column->addWidget(registerRow(QStringLiteral("potentialEventRegisterRow"), record.displayReference(), kRegisterAmber, record.title, detail,
                                          busy, print));
        }
        content->updateGeometry();
    };
    // Queued: a press's own busy flag redraws the rows, its button among them.
    QObject::connect(&page, &ProjectReportsController::stateChanged, content, refresh, Qt::QueuedConnection);
    // The two signals cover different changes: stateChanged brings the busy flag up to date, and
    // this one brings in new, loading or failed site records.
    QObject::connect(&page, &ProjectReportsController::siteRecordsChanged, content, refresh, Qt::QueuedConnection);
    refresh();
    return registerPanel(content);
}

QWidget* createFormalSubmissionRecordsPanel(ProjectReportsController& page, const projects::Project& project) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("formalSubmissionRecords"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    QPointer<ProjectReportsController> controller(&page);
    QPointer<QWidget> shown(content);
    // The load's outcome, once known: none while loading, else the records or a failure.
    struct Loaded {
        bool settled = false;
        bool failed = false;
        QList<ProjectFormalSubmissionRecord> records;
    };
    // Shared ownership lets the load finish after the panel has been destroyed: the coroutine then
    // still has somewhere to write its result.
    const auto loaded = std::make_shared<Loaded>();
    const auto refresh = [content, column, controller, project, loaded] {
        if (!controller) {
            return;
        }
        clearRegister(column);
        auto* count = new LogPill(QString::number(loaded->records.size()) + QStringLiteral(" logged"), kRegisterViolet);
        count->setObjectName(QStringLiteral("formalSubmissionRecordsCount"));
        column->addLayout(registerHeader(QStringLiteral("formalSubmissionRecords"), QStringLiteral(">"), QStringLiteral("Formal Submission Records"),
                                         QStringLiteral("Create a branded factual record for each separately prepared notice, application or claim."),
                                         count));
        // Until the load settles, an empty record list means "not known yet", so this test has to
        // come before the empty message below.
        if (!loaded->settled) {
            auto* spinner = new ProgressRing(kRegisterViolet);
            spinner->setObjectName(QStringLiteral("formalSubmissionRecordsLoading"));
            spinner->setFixedSize(22, 22);
            column->addWidget(spinner, 0, Qt::AlignHCenter);
            return;
        }
        if (loaded->failed) {
            auto* failure = registerLabel(QStringLiteral("formalSubmissionRecordsFailed"), QStringLiteral("Formal submissions could not be loaded."));
            failure->setStyleSheet(QStringLiteral("color: %1;").arg(kRegisterError.name()));
            column->addWidget(failure);
            return;
        }
        if (loaded->records.isEmpty()) {
            column->addWidget(registerLabel(QStringLiteral("formalSubmissionRecordsEmpty"), QStringLiteral("No formal submissions have been logged yet.")));
            return;
        }
        const bool busy = controller->isBusy(ReportsProducer::FormalSubmissionRecord);
        const ProjectReportsHooks::SubmissionProducer producer = projectReportsHooks().reprintFormalSubmission;
        for (const ProjectFormalSubmissionRecord& record : loaded->records) {
            std::function<void()> print;
            if (producer) {
                print = [controller, producer, project, record] {
                    if (controller) {
                        ProjectReportsController* running = controller.data();
                        fireAndForget(running->runProducer(ReportsProducer::FormalSubmissionRecord,
                                                           [running, producer, project, record] { return producer(*running, project, record); }));
                    }
                };
            }
            column->addWidget(registerRow(QStringLiteral("formalSubmissionRecordsRow"), record.reference, kRegisterViolet, record.title,
                                          record.submissionType + QStringLiteral(" | ") + record.status, busy, print));
        }
    };
    // Queued here too, because a redraw deletes the very button whose press may have raised the
    // signal.
    QObject::connect(&page, &ProjectReportsController::stateChanged, content, refresh, Qt::QueuedConnection);
    refresh();
    const SharedFuture<QList<ProjectFormalSubmissionRecord>> pending = page.formalSubmissions();
    if (pending.isValid()) {
        // The coroutine captures nothing and takes all it needs as parameters. Parameters are
        // copied into its frame, whereas captures would live in this local lambda, which is gone
        // once the function returns with the load still waiting.
        const auto await = [](SharedFuture<QList<ProjectFormalSubmissionRecord>> future, std::shared_ptr<Loaded> into, QPointer<QWidget> widget,
                              std::function<void()> redraw) -> QCoro::Task<void> {
            try {
                into->records = co_await future;
            } catch (...) {
                into->failed = true;
            }
            // Set on success and failure alike, and before the redraw, which would otherwise draw
            // the ring again and leave it there.
            into->settled = true;
            // The redraw itself checks only the controller, yet it uses the raw content and column
            // pointers, so the widget has to be checked here.
            if (widget) {
                redraw();
            }
        };
        fireAndForget(await(pending, loaded, shown, refresh));
    } else {
        // With no load to wait for, the panel settles at once and shows the empty message in place
        // of the ring.
        loaded->settled = true;
        refresh();
    }
    return registerPanel(content);
}

} // namespace corvane::reports

/*
 * Loads what a visit's report pack can contain, shows it as a sheet of tick boxes, and runs the
 * preview, ZIP and link actions behind it. One PackState is shared by the opening coroutine, the
 * sheet and any running action, so an action can finish after its widget has gone. Actions write
 * to the state and then call refresh(), which carries it into the widgets. A ticked progress
 * report has to be previewed before sharing, and a new tick discards that preview. Creating a link
 * closes the sheet with the link as its result, which the opening coroutine copies and shows in a
 * dialog.
 */
#include "features/reports/site_app/mobile_report_pack_builder.h"

#include "core/platform/share/share_services.h"
#include "core/sharing/external_review_link_share.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/reports/data/progress_report_pdf_service.h"
#include "features/reports/presentation/progress_report_questionnaire.h"
#include "features/reports/site_app/mobile_progress_report.h"
#include "features/reports/site_app/mobile_report_pack_files.h"
#include "shared/widgets/named_controls.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <memory>

namespace corvane::reports {

namespace {

using actions::ProjectActionItem;
using mobile::MobilePrimaryButton;

// Returned by reference so that the setter below can assign it and preview() can read it. An empty
// function tests as false, which selects the real questionnaire.
MobileProgressQuestionnaire& questionnaireOverride() {
    static MobileProgressQuestionnaire questionnaire;
    return questionnaire;
}

// Three states: none asks the backend, while true and false both answer in its place.
std::optional<bool>& linkAvailableOverride() {
    static std::optional<bool> available;
    return available;
}

// Must match the key mobileReportPackOptions gives the progress option. With a different key the
// preview button would stay hidden, however the boxes were ticked.
const QString kProgressKey = QStringLiteral("progress");

// An exception_ptr can't be inspected directly, so it is thrown again to reach its type. Anything
// not derived from std::exception has no text to read and gets the fixed wording.
QString errorText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// What one builder holds while it is open.
struct PackState {
    QList<ProjectActionItem> records;
    QList<mobile::MobilePhotoLogEntry> photoEntries;
    projects::Project project;
    ProjectActionItem report;
    // The options carry the closures that build the PDFs, and the progress option's closure reads
    // `prepared` back from this same state.
    QList<MobileReportPackOption> options;
    // Settled before the sheet opens and not probed again while it is open.
    bool linkAvailable = false;
    QSet<QString> selected;
    // Set before an action first suspends and cleared when it ends or fails. It locks the boxes,
    // so the ticks can't change under a running build.
    bool busy = false;
    bool previewed = false;
    // The answered pack from the last successful preview. It is set and cleared together with
    // `previewed`, and stays none until then.
    std::optional<ProgressReportPack> prepared;
    // Holds the ZIP action's failure text, which stays on the sheet until the next ZIP attempt.
    // Preview and link failures go to a snack bar instead.
    std::optional<QString> error;
};

// The braces fill the request by position, so this order has to follow the order of the struct's
// fields. `prepared` is none when no preview has been made for the present ticks.
MobileReportPackRequest requestOf(const PackState& state) {
    return MobileReportPackRequest{state.records, state.photoEntries, state.project, state.report,
                                   state.options, state.selected,     state.prepared};
}

// The sheet's body: one row per option, then the preview, ZIP and link actions.
class ReportPackSheetBody : public QWidget {
public:
    // Builds the widgets once; from then on refresh() alone sets ticks, visibility and enabled
    // state, so a new control that depends on the state needs a line there too.
    ReportPackSheetBody(std::shared_ptr<PackState> state, QWidget* parent = nullptr)
        : QWidget(parent), m_state(std::move(state)) {
        setObjectName(QStringLiteral("report-pack-sheet"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        // The locale is fixed to English so the month name matches the English text around it on
        // any device, as in "5 March 2025".
        const QString day = QLocale(QLocale::English).toString(m_state->report.raisedAt.date(), QStringLiteral("d MMMM yyyy"));
        column->addWidget(styledPlainText(day + QStringLiteral("\nChoose the reports to share."),
                                          QStringLiteral("color:#B8C2DD;font-size:14px;"), this,
                                          QStringLiteral("report-pack-header")));
        for (const MobileReportPackOption& option : m_state->options) {
            auto* row = new QWidget(this);
            row->setObjectName(QStringLiteral("report-pack-row-") + option.key);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(4, 4, 4, 4);
            auto* box = new QCheckBox(row);
            box->setObjectName(QStringLiteral("report-pack-check-") + option.key);
            line->addWidget(box, 0, Qt::AlignTop);
            auto* texts = new QVBoxLayout();
            texts->setSpacing(2);
            // Greyed for an option that cannot be chosen, yet light enough to read on the sheet.
            const QString titleColour = option.available ? QStringLiteral("white") : QStringLiteral("#7F87A0");
            texts->addWidget(styledPlainText(
                option.title, QStringLiteral("color:%1;font-size:15px;font-weight:800;").arg(titleColour),
                row, QStringLiteral("report-pack-title")));
            texts->addWidget(styledPlainText(option.subtitle, QStringLiteral("color:#9AA6C4;font-size:12px;"),
                                             row, QStringLiteral("report-pack-subtitle")));
            line->addLayout(texts, 1);
            // The handler runs long after this loop pass, so it keeps its own copy of the key and
            // not a reference to the option.
            const QString key = option.key;
            QObject::connect(box, &QCheckBox::toggled, this, [this, key](bool on) {
                // setChecked() in refresh() emits toggled as well. Without this return, redrawing
                // the boxes would throw away a finished preview and call refresh() from within
                // itself.
                if (m_updating) {
                    return;
                }
                if (on) {
                    m_state->selected.insert(key);
                } else {
                    m_state->selected.remove(key);
                }
                // Any change asks for a new preview of the progress report.
                m_state->previewed = false;
                // The pack was gathered for the earlier ticks, and the progress option would still
                // build its PDF from it if it stayed.
                m_state->prepared.reset();
                refresh();
            });
            m_rows.append({option, box});
            column->addWidget(row);
        }

        MobilePrimaryButton::Options compact;
        compact.compact = true;
        // The returned task is dropped on purpose: a QCoro task starts at once and runs on without
        // its handle. Its outcome therefore has to be reported inside the coroutine, as no caller
        // awaits it.
        m_preview = new MobilePrimaryButton(QStringLiteral("Preview Progress Report"), QStringLiteral("\u2399"),
                                            [this] { preview(); }, compact, this);
        m_preview->setObjectName(QStringLiteral("report-pack-preview"));
        column->addWidget(m_preview);
        m_previewWarning = styledPlainText(QStringLiteral("Preview the Progress Report to enable sharing."),
                                           QStringLiteral("color:#FBBF24;font-size:13px;"), this,
                                           QStringLiteral("report-pack-preview-warning"));
        column->addWidget(m_previewWarning);
        m_zip = new MobilePrimaryButton(QStringLiteral("Share report pack as ZIP"), QStringLiteral("\U0001F5DC"),
                                        [this] { shareZip(); }, compact, this);
        m_zip->setObjectName(QStringLiteral("report-pack-zip"));
        column->addWidget(m_zip);
        // Starts empty and takes no space until refresh() finds an error in the state.
        m_error = styledPlainText(QString(), QStringLiteral("color:#F87171;font-size:13px;"), this,
                                  QStringLiteral("report-pack-error"));
        column->addWidget(m_error);
        // A copy, so that the tint applies to the link button and leaves the two compact ones as
        // they are.
        MobilePrimaryButton::Options linkOptions = compact;
        linkOptions.tinted = true;
        m_link = new MobilePrimaryButton(QStringLiteral("Create public client link"), QStringLiteral("\U0001F517"),
                                         [this] { createLink(); }, linkOptions, this);
        m_link->setObjectName(QStringLiteral("report-pack-link"));
        column->addWidget(m_link);
        // Nothing above ticks a box or hides a control; this first call applies the default
        // selection and the initial visibility.
        refresh();
    }

    // Brings the widgets in line with the state. Call it after each change to the state, and from
    // a coroutine only once the guard shows that the sheet still exists.
    void refresh() {
        // Marks the setChecked() calls below as redrawing and not as the user's ticks.
        m_updating = true;
        for (const auto& [option, box] : m_rows) {
            box->setChecked(m_state->selected.contains(option.key));
            // An unavailable option stays locked even when nothing is running, so the user can't
            // add its key to the selection.
            box->setEnabled(option.available && !m_state->busy);
        }
        m_updating = false;
        const bool progress = m_state->selected.contains(kProgressKey);
        m_preview->setVisible(progress);
        m_preview->setText(m_state->previewed ? QStringLiteral("Progress Report previewed")
                                              : QStringLiteral("Preview Progress Report"));
        m_preview->setEnabled(!m_state->busy);
        // Shown just while the progress report is ticked and unpreviewed; with it unticked there
        // is nothing to preview and no warning.
        m_previewWarning->setVisible(progress && !m_state->previewed);
        // One result serves both the ZIP and the link button, so the two can't differ on when
        // sharing is allowed.
        const bool canShare = mobileReportPackCanShare(m_state->busy, m_state->selected, m_state->previewed);
        m_zip->setText(m_state->busy ? QStringLiteral("Preparing reports\u2026") : QStringLiteral("Share report pack as ZIP"));
        m_zip->setEnabled(canShare);
        m_error->setVisible(m_state->error.has_value());
        m_error->setText(m_state->error.value_or(QString()));
        m_link->setVisible(m_state->linkAvailable);
        m_link->setEnabled(canShare);
    }

private:
    // Gathers the pack, asks the questions over it, gathers again for the dates answered, lays the
    // answers on top and shows the PDF. The state takes the pack only at the end, so a cancelled
    // or failed run leaves an earlier preview as it was.
    QCoro::Task<void> preview() {
        // The sheet can be closed at any suspension below, which would leave `this` dangling.
        // After each co_await the widget is reached through the guard, and the state through the
        // local shared pointer.
        QPointer<ReportPackSheetBody> guard(this);
        const std::shared_ptr<PackState> state = m_state;
        state->busy = true;
        refresh();
        try {
            // No dates are passed, so the first gathering uses the default period: a report raised
            // on 14 March covers 8 to 14 March. The user can then change those dates in the
            // questions.
            const ProgressReportPack gathered = co_await buildMobileFullProgressReportPack(
                state->records, state->photoEntries, state->project, state->report, state->selected);
            // With the sheet gone there is no widget left to ask the questions over.
            if (!guard) {
                co_return;
            }
            const MobileProgressQuestionnaire& ask = questionnaireOverride();
            const std::optional<ProgressReportPack> answered =
                ask ? co_await ask(guard.data(), gathered)
                    : co_await showMobileProgressReportQuestionnaire(guard.data(), gathered);
            // No answer means the questions were cancelled: unlock the sheet and change nothing
            // else.
            if (!answered) {
                state->busy = false;
                if (guard) {
                    guard->refresh();
                }
                co_return;
            }
            const ProgressReportPackFields& a = answered->fields();
            const std::optional<QDate> start = a.reportStartDate;
            const std::optional<QDate> end = a.reportEndDate;
            // The answered dates can differ from the default period, and what the pack contains
            // depends on the period. The content is therefore gathered afresh, and the answered
            // pack serves only as the source of the answers.
            const ProgressReportPack rebuilt = co_await buildMobileFullProgressReportPack(
                state->records, state->photoEntries, state->project, state->report, state->selected, start, end);
            // The rebuilt pack knows nothing of the answers, so they are handed over one by one. A
            // new question needs its own line here or its answer is lost. The period's dates are
            // absent because the rebuild has already taken them.
            ProgressReportPackChanges changes;
            // An answer left unset is handed over as an empty text, here and for the score and the
            // visit dates below.
            changes.additionalProjectNotes = a.additionalProjectNotes.value_or(QString());
            changes.clientName = a.clientName;
            changes.executiveSummary = a.executiveSummary;
            changes.healthSafetyScore = a.healthSafetyScore.value_or(QString());
            changes.includeProgramme = a.includeProgramme;
            changes.includeProgrammeChanges = a.includeProgrammeChanges;
            changes.includeWeather = a.includeWeather;
            changes.includeVariations = a.includeVariations;
            changes.includeRfis = a.includeRfis;
            changes.includeActions = a.includeActions;
            changes.includeSiteNotes = a.includeSiteNotes;
            changes.includePhotos = a.includePhotos;
            changes.preparedBy = a.preparedBy;
            changes.reportDate = a.reportDate;
            changes.reportReference = a.reportReference;
            changes.revision = a.revision;
            changes.siteVisitDates = a.siteVisitDates.value_or(QString());
            changes.supportingReports = a.supportingReports;
            const ProgressReportPack pack = rebuilt.copyWith(changes);
            const ProgressReportPdfService service;
            co_await service.previewProgressReport(pack);
            // Reached only when the preview did not throw. The progress option builds its PDF from
            // this pack, so what is shared comes from the same data that was previewed.
            state->prepared = pack;
            state->previewed = true;
            state->busy = false;
        } catch (...) {
            state->busy = false;
            if (guard) {
                showCorvaneSnackBar(guard, QStringLiteral("The Progress Report could not be previewed: ") +
                                               errorText(std::current_exception()));
            }
        }
        if (guard) {
            guard->refresh();
        }
    }

    // Runs the ZIP share and leaves the sheet open afterwards, whether it worked or not, so the
    // user can share again or go on to create a link.
    QCoro::Task<void> shareZip() {
        QPointer<ReportPackSheetBody> guard(this);
        const std::shared_ptr<PackState> state = m_state;
        // Taken before the first suspension, while this widget is certain to exist; the share
        // sheet needs it only after the PDFs are built.
        const QRect anchor = nativeShareOrigin(this);
        state->busy = true;
        state->error.reset();
        refresh();
        try {
            // The guard goes along so that the share can be dropped if the sheet closes while the
            // PDFs are being built.
            co_await shareMobileReportPackZip(requestOf(*state), QPointer<QWidget>(guard.data()), anchor);
        } catch (...) {
            // The cause is not shown: every failure on this path gives the same text, which
            // refresh() puts under the ZIP button.
            state->error = QStringLiteral("The report pack could not be prepared or shared. Please try again.");
        }
        state->busy = false;
        if (guard) {
            guard->refresh();
        }
    }

    // On success the sheet ends with the link as its result; on failure it stays open, unlocked,
    // with the cause in a snack bar.
    QCoro::Task<void> createLink() {
        QPointer<ReportPackSheetBody> guard(this);
        const std::shared_ptr<PackState> state = m_state;
        state->busy = true;
        refresh();
        try {
            const QUrl link = co_await createMobileClientReportPack(requestOf(*state));
            state->busy = false;
            if (guard) {
                // The text given here is what showMobileClientReportPackBuilder receives from the
                // sheet. The return that follows skips refresh(), as the sheet is finishing.
                mobile::finishMobileBottomSheet(guard, link.toString());
            }
            co_return;
        } catch (...) {
            state->busy = false;
            if (guard) {
                showCorvaneSnackBar(guard, QStringLiteral("The client report link could not be created: ") +
                                               errorText(std::current_exception()));
            }
        }
        if (guard) {
            guard->refresh();
        }
    }

    // Shared with the coroutine that opened the sheet and with running actions, so it can outlive
    // this widget.
    std::shared_ptr<PackState> m_state;
    // In the order of the options. The boxes belong to their row widgets through Qt's parent
    // chain, so these pointers are not to be deleted here.
    QList<std::pair<MobileReportPackOption, QCheckBox*>> m_rows;
    MobilePrimaryButton* m_preview = nullptr;
    QLabel* m_previewWarning = nullptr;
    MobilePrimaryButton* m_zip = nullptr;
    QLabel* m_error = nullptr;
    MobilePrimaryButton* m_link = nullptr;
    // True only while refresh() sets the boxes; the toggle handler ignores signals during that
    // time.
    bool m_updating = false;
};

QCoro::Task<bool> probeClientLinks() {
    // Tests whether an override is set, not its value, so an override of false also skips the
    // backend.
    if (linkAvailableOverride()) {
        co_return *linkAvailableOverride();
    }
    const ClientReportPackRepository repository;
    co_return co_await repository.isAvailable();
}

} // namespace

// The override holds for the whole process until it is set again, so a test that sets it should
// restore it with an empty function.
void setMobileProgressQuestionnaireForTesting(MobileProgressQuestionnaire questionnaire) {
    questionnaireOverride() = std::move(questionnaire);
}

void setMobileClientLinkAvailableForTesting(std::optional<bool> available) { linkAvailableOverride() = available; }

// The texts are taken by value because this coroutine suspends until the dialog closes, by which
// time a caller's temporaries would be gone.
QCoro::Task<void> showMobileClientReportLinkDialog(QWidget* context, QString link, bool copied, QString subject,
                                                   QString message) {
    QPointer<QWidget> guard(context);
    auto* dialog = new QDialog(context);
    dialog->setObjectName(QStringLiteral("client-report-link-dialog"));
    dialog->setWindowTitle(QStringLiteral("Client report link ready"));
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(styledPlainText(QStringLiteral("Client report link ready"),
                                      QStringLiteral("font-size:18px;font-weight:800;"), dialog));
    column->addWidget(
        styledPlainText(QStringLiteral("The selected PDFs are available from this public link."), {}, dialog,
                        QStringLiteral("client-link-intro")));
    if (copied) {
        column->addWidget(styledPlainText(QStringLiteral("The link has been copied automatically."), {},
                                          dialog, QStringLiteral("client-link-copied")));
    }
    // A link has no spaces: it wraps anywhere so the dialog fits a phone's width.
    auto* linkText = new QPlainTextEdit(link, dialog);
    linkText->setObjectName(QStringLiteral("client-link-text"));
    linkText->setReadOnly(true);
    linkText->setWordWrapMode(QTextOption::WrapAnywhere);
    // Room for six lines plus 16 pixels: a line spacing of 20 gives 136. A longer link scrolls
    // inside the box.
    linkText->setFixedHeight(6 * linkText->fontMetrics().lineSpacing() + 16);
    column->addWidget(linkText);
    auto* buttons = new QHBoxLayout();
    auto* copy = new QPushButton(QStringLiteral("Copy"), dialog);
    copy->setObjectName(QStringLiteral("client-link-copy"));
    auto* share = new QPushButton(QStringLiteral("Share / email"), dialog);
    share->setObjectName(QStringLiteral("client-link-share"));
    buttons->addStretch(1);
    buttons->addWidget(copy);
    buttons->addWidget(share);
    column->addLayout(buttons);
    // The inner lambda captures nothing and takes the link as a parameter. Parameters are copied
    // into the coroutine's frame, while captures stay in the closure, which dies with the
    // connection when the dialog is deleted, perhaps before the copy ends.
    QObject::connect(copy, &QPushButton::clicked, dialog, [link] {
        [](QString text) -> QCoro::Task<void> {
            // A failed copy is ignored on purpose, and the link can still be selected in the box
            // above. An escaping exception would have no one awaiting it.
            try {
                co_await Clipboard::current().setText(text);
            } catch (...) {
            }
        }(link);
    });
    // The share can be started from a closure that holds no raw pointer: this one turns null once
    // the dialog is deleted.
    QPointer<QDialog> dialogGuard(dialog);
    QObject::connect(share, &QPushButton::clicked, dialog, [dialogGuard, subject, message] {
        [](QPointer<QDialog> owner, QString s, QString m) -> QCoro::Task<void> {
            co_await shareExternalReviewLink(owner.data(), s, m);
        }(dialogGuard, subject, message);
    });
    // Leaves 32 pixels beside the dialog, within 240 to 520: a window 390 wide gives 358, one of
    // 1000 gives 520 and one of 260 gives 240.
    if (QWidget* window = context ? context->window() : nullptr) {
        dialog->setMaximumWidth(std::max(240, std::min(520, window->width() - 32)));
    }
    // open() returns at once and keeps the event loop running; the coroutine waits for the
    // finished signal on the next line.
    dialog->open();
    co_await qCoro(dialog, &QDialog::finished);
    delete dialog;
}

QCoro::Task<void> showMobileClientReportPackBuilder(QWidget* context, QList<ProjectActionItem> records,
                                                    QList<mobile::MobilePhotoLogEntry> photoEntries,
                                                    projects::Project project, ProjectActionItem report,
                                                    std::function<void()> onReady) {
    QPointer<QWidget> guard(context);
    auto state = std::make_shared<PackState>();
    state->records = records;
    state->photoEntries = photoEntries;
    state->project = project;
    state->report = report;

    // The task starts here and is awaited after the options, so the probe and the option loading
    // overlap instead of adding up.
    QCoro::Task<bool> probe = probeClientLinks();
    // The state owns the options, whose progress closure owns the getter. A strong pointer in the
    // getter would close that circle and the state would not be freed.
    const std::weak_ptr<PackState> weak = state;
    // Read at the time the PDF is built, not when the options are made, so it finds a pack
    // previewed later. None is returned when the state has gone.
    MobilePreparedPackGetter prepared = [weak]() -> std::optional<ProgressReportPack> {
        const std::shared_ptr<PackState> held = weak.lock();
        return held ? held->prepared : std::nullopt;
    };
    state->options = co_await mobileReportPackOptions(guard, records, prepared, photoEntries, project, report);
    state->linkAvailable = co_await probe;
    // The context may have been closed during the loading; the builder then ends without calling
    // onReady.
    if (!guard) {
        co_return;
    }
    // Needs the finished options, so it comes after loading and before the sheet's first refresh,
    // which turns these keys into ticks.
    state->selected = mobileDefaultReportPackSelection(state->options, report, !photoEntries.isEmpty());
    if (onReady) {
        onReady();
    }
    // The result is none when the sheet is dismissed and the link's text when createLink finishes
    // it. A ZIP share produces no result.
    const std::optional<QVariant> result = co_await mobile::showMobileBottomSheet(guard, [state]() {
        auto* body = new ReportPackSheetBody(state);
        return new mobile::MobileBottomSheetShell(QStringLiteral("\U0001F4C1"), QColor(0x6C, 0x63, 0xFF),
                                                  QStringLiteral("Report Pack"), body);
    });
    if (!result || !guard) {
        co_return;
    }
    const QString link = result->toString();
    if (link.isEmpty()) {
        co_return;
    }
    // Records whether the automatic copy worked. A clipboard failure doesn't end the flow: the
    // dialog still opens, without the line saying that the link was copied.
    bool copied = false;
    try {
        co_await Clipboard::current().setText(link);
        copied = true;
    } catch (...) {
        copied = false;
    }
    if (!guard) {
        co_return;
    }
    const QString subject = project.projectName + QStringLiteral(" - ") + report.title;
    // The link is part of the message itself, on a second line, because the dialog's share button
    // passes on only the subject and this text.
    const QString message = report.title + QStringLiteral(" - progress report pack\n") + link;
    co_await showMobileClientReportLinkDialog(guard, link, copied, subject, message);
}

} // namespace corvane::reports

/*
 * Lets the user tick a visit's documents, builds them as PDFs and sends them out as one ZIP or as
 * a published client link. Both buttons follow the same path: copy the dialog's state, go busy,
 * re-read the project, build the files, deliver them, then register each one. The ticks, the busy
 * flag and the probe's answer are members, and `refresh` derives the state of the controls from
 * them. The work runs in coroutines that may outlive the dialog, so they use copies and check a
 * guarded pointer before touching it again.
 */
#include "features/reports/presentation/site_visits/visit_report_pack_dialog.h"

#include "core/async/tasks.h"
#include "core/platform/share/share_services.h"
#include "core/sharing/external_review_link_share.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/portal_theme.h"
#include "core/theme/readable_ink.h"
#include "core/zip/zip_writer.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/reports/domain/visit_report_pack_names.h"
#include "features/reports/presentation/pdf/site_visit_notes_pdf.h"
#include "features/reports/presentation/site_visits/visit_report_documents.h"
#include "shared/widgets/glyph_pixmap.h"
#include "shared/widgets/progress_ring.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <stdexcept>

namespace corvane::reports {
namespace {

using actions::ProjectActionItem;

// Gives a text for the two kinds that can be unavailable; the others are offered for every visit
// and get an empty string.
QString packUnavailableReason(SiteVisitReportKind kind) {
    switch (kind) {
    case SiteVisitReportKind::Programme:
        return QStringLiteral("No programme snapshot is saved for this visit.");
    case SiteVisitReportKind::PhotoLog:
        return QStringLiteral("No photos are linked to this visit.");
    default:
        return {};
    }
}

// The kind's key ends the object names of its tick box and its reason label, so changing a key
// renames those widgets too.
QString packKindName(SiteVisitReportKind kind) {
    return siteVisitReportKindTexts(kind).key;
}

// Rethrows the stored exception to learn its type, so `failure` must not be null. Anything not
// derived from std::exception gives "Unknown error".
QString failureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}

} // namespace

// The parameters are taken by value because the coroutine suspends during each build, and its
// frame must own what it reads afterwards.
QCoro::Task<QList<ClientReportPackFile>> buildDesktopVisitReportPackFiles(QList<ProjectActionItem> items, projects::Project project,
                                                                          ProjectActionItem visit, QSet<SiteVisitReportKind> kinds,
                                                                          programme::ProgrammeTitleDefaults defaults) {
    const VisitDocumentInputs inputs = visitDocumentInputs(project, visit, items);
    QList<ClientReportPackFile> files;
    // Walks the fixed list of kinds and not the `kinds` set, since a QSet has no dependable order.
    // Ticking the photo log before the site notes therefore does not change the order of the
    // files.
    for (const SiteVisitReportKind kind : siteVisitReportKinds()) {
        if (!kinds.contains(kind)) {
            continue;
        }
        QByteArray bytes;
        if (kind == SiteVisitReportKind::Programme) {
            // The dialog offers the programme when a snapshot source exists, but the build needs
            // task rows. Throwing here drops the files built so far, so a pack is never delivered
            // without a document that was asked for.
            if (inputs.snapshotTasks.isEmpty()) {
                throw std::runtime_error("No programme snapshot exists for this visit.");
            }
            QCoro::Task<QByteArray> previewing = previewVisitProgramme(project, defaults, visit, inputs.snapshotTasks);
            bytes = co_await std::move(previewing);
        } else if (kind == SiteVisitReportKind::SiteNotes) {
            QCoro::Task<QByteArray> building = buildSharedSiteVisitNotesPdf(inputs.carried, defaults, inputs.own, project, visit);
            bytes = co_await std::move(building);
        } else if (kind == SiteVisitReportKind::PhotoLog) {
            QCoro::Task<QByteArray> building = buildVisitPhotoLogPdf(project, defaults, visit, inputs.photoEntries);
            bytes = co_await std::move(building);
        } else {
            // This branch takes every kind not named above, so a newly added kind would be built
            // as a progress summary until it has a branch of its own.
            QCoro::Task<QByteArray> building =
                buildDesktopVisitProgressPdf(inputs.carried, defaults, inputs.own, inputs.photoEntries, inputs.snapshotTasks, project, visit);
            bytes = co_await std::move(building);
        }
        const SiteVisitReportKindTexts& texts = siteVisitReportKindTexts(kind);
        files.append(ClientReportPackFile{texts.packFileKey, texts.documentName, visitReportPackFileName(project, visit, kind), bytes});
    }
    co_return files;
}

// Records the files one at a time, so an exception part way leaves the earlier entries in place.
// One notice is returned at most, and a later one replaces an earlier one: with notices from the
// first and third of three files, the third's is returned.
QCoro::Task<std::optional<QString>> recordDesktopVisitReportPackExports(QList<ClientReportPackFile> files, projects::Project project,
                                                                        ProjectActionItem visit) {
    std::optional<QString> notice;
    const QString reference = visitReportPackReference(visit);
    // The project manager's name stands in when the visit has no `raisedBy`.
    const std::optional<QString> issuedBy = visit.raisedBy ? visit.raisedBy : project.projectManagerName;
    for (const ClientReportPackFile& file : files) {
        // The file's title serves as both report type and title, and both ends of the period are
        // the visit's `raisedAt`, so the entry covers a single point in time. All files of a pack
        // carry the same reference.
        issued_documents::PdfReportExport issue{.bytes = file.bytes,
                                                .fileName = file.fileName,
                                                .issuedTo = project.clientName,
                                                .projectId = project.id,
                                                .reference = reference,
                                                .reportType = file.title,
                                                .title = file.title,
                                                .workspaceId = project.workspaceId,
                                                .issuedBy = issuedBy,
                                                .revisionReference = std::nullopt,
                                                .periodStart = visit.raisedAt,
                                                .periodEnd = visit.raisedAt};
        QCoro::Task<std::optional<QString>> recording =
            issued_documents::recordPdfReportExportTelling(std::move(issue));
        const std::optional<QString> told = co_await std::move(recording);
        if (told) {
            notice = told;
        }
    }
    co_return notice;
}

void VisitReportPackDialog::showEvent(QShowEvent* event) {
    // Inked on the dialog's ground as it is shown: the theme's panel, or the plain light one.
    const QColor ground = palette().color(QPalette::Window);
    const QString muted = readableInk(PortalTheme::mutedText(this), ground).name();
    // These labels exist just for unavailable kinds, so the list may be empty.
    for (QLabel* reason : std::as_const(m_reasons)) {
        reason->setStyleSheet(QStringLiteral("color: %1; margin-left: 24px;").arg(muted));
    }
    m_serviceNote->setStyleSheet(QStringLiteral("color: %1;").arg(readableInk(QColor(0xD9, 0x77, 0x06), ground).name()));
    QDialog::showEvent(event);
}

VisitReportPackDialog::VisitReportPackDialog(projects::Project project, ProjectActionItem visit, QList<ProjectActionItem> items,
                                             VisitReportPackEnvironment environment, QWidget* parent)
    : QDialog(parent), m_project(std::move(project)), m_visit(std::move(visit)), m_items(std::move(items)),
      m_environment(std::move(environment)) {
    setObjectName(QStringLiteral("visitReportPackDialog"));
    setWindowTitle(QStringLiteral("Visit report pack"));
    setModal(true);
    setMinimumWidth(460);

    // Availability is worked out once, from the project and items passed in. The later build
    // re-reads the project but uses these same items.
    const VisitDocumentInputs inputs = visitDocumentInputs(m_project, m_visit, m_items);
    m_available = {SiteVisitReportKind::SiteNotes, SiteVisitReportKind::ProgressSummary};
    if (inputs.snapshotSource) {
        m_available.insert(SiteVisitReportKind::Programme);
    }
    if (!inputs.photoEntries.isEmpty()) {
        m_available.insert(SiteVisitReportKind::PhotoLog);
    }
    // Everything available starts ticked. Boxes of unavailable kinds stay disabled, which keeps
    // `m_selected` within `m_available`.
    m_selected = m_available;

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    auto* titleRow = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("visitReportPackIcon"));
    icon->setPixmap(glyphPixmap(QStringLiteral("\u2B07"), QColor(0x6C, 0x63, 0xFF), 22));
    titleRow->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("Visit report pack"));
    title->setObjectName(QStringLiteral("visitReportPackTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 3);
    title->setFont(titleFont);
    titleRow->addWidget(title, 1);
    layout->addLayout(titleRow);

    auto* text = new QLabel(m_visit.title + QLatin1Char('\n') + QStringLiteral("Choose the PDFs to include in the ZIP file or client link."));
    text->setObjectName(QStringLiteral("visitReportPackText"));
    // The visit title is free text, so plain format makes any markup in it show as typed.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    layout->addWidget(text);

    for (const SiteVisitReportKind kind : siteVisitReportKinds()) {
        auto* check = new QCheckBox(siteVisitReportKindTexts(kind).packLabel);
        check->setObjectName(QStringLiteral("visitReportPackCheck_") + packKindName(kind));
        // The handler changes `m_selected` first and then refreshes, because `refresh` sets the
        // boxes from that set. Clearing the last tick also disables both delivery buttons.
        connect(check, &QCheckBox::toggled, this, [this, kind](bool on) {
            if (on) {
                m_selected.insert(kind);
            } else {
                m_selected.remove(kind);
            }
            refresh();
        });
        m_checks.insert(kind, check);
        layout->addWidget(check);
        if (!m_available.contains(kind)) {
            auto* reason = new QLabel(packUnavailableReason(kind));
            reason->setObjectName(QStringLiteral("visitReportPackReason_") + packKindName(kind));
            reason->setWordWrap(true);
            m_reasons.append(reason);
            layout->addWidget(reason);
        }
    }

    m_serviceNote = new QLabel(QStringLiteral("The client-link service is not available in this environment. The ZIP download is still available."));
    m_serviceNote->setObjectName(QStringLiteral("visitReportPackServiceNote"));
    m_serviceNote->setWordWrap(true);
    // Stays hidden until the probe reports that the service is missing, so it does not show while
    // the answer is pending.
    m_serviceNote->hide();
    layout->addWidget(m_serviceNote);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_cancel->setObjectName(QStringLiteral("visitReportPackCancel"));
    connect(m_cancel, &QPushButton::clicked, this, &VisitReportPackDialog::reject);
    buttons->addWidget(m_cancel);
    m_zip = new QPushButton(QStringLiteral("PDF ZIP"));
    m_zip->setObjectName(QStringLiteral("visitReportPackZip"));
    m_zip->setIcon(glyphIcon(QStringLiteral("\u2B07"), QColor(0x6C, 0x63, 0xFF)));
    // The ring is a child of the ZIP button outside any layout, hence the fixed size and position.
    m_zipRing = new ProgressRing(QColor(0x6C, 0x63, 0xFF), m_zip);
    m_zipRing->setObjectName(QStringLiteral("visitReportPackZipProgress"));
    m_zipRing->setFixedSize(14, 14);
    m_zipRing->move(8, 8);
    m_zipRing->hide();
    // A click handler cannot await, so the coroutine is started and left to run; it catches its
    // own build and delivery errors and reports them.
    connect(m_zip, &QPushButton::clicked, this, [this] { fireAndForget(shareZip()); });
    buttons->addWidget(m_zip);
    m_clientLink = new QPushButton(QStringLiteral("Client link"));
    m_clientLink->setObjectName(QStringLiteral("visitReportPackClientLink"));
    connect(m_clientLink, &QPushButton::clicked, this, [this] { fireAndForget(createClientLink()); });
    buttons->addWidget(m_clientLink);
    layout->addLayout(buttons);
    // Has to come last, as `refresh` uses the tick boxes, the buttons and the ring, and those
    // pointers are not set before this point.
    refresh();
}

// Until the answer arrives `m_linkAvailable` is false and "Client link" stays disabled, while the
// ZIP can already be used. An environment without a repository factory gets a default-constructed
// repository.
QCoro::Task<void> VisitReportPackDialog::probeClientLinkService() {
    QPointer<VisitReportPackDialog> self(this);
    const ClientReportPackRepository repository = m_environment.repository ? m_environment.repository() : ClientReportPackRepository();
    QCoro::Task<bool> probing = repository.isAvailable();
    const bool available = co_await std::move(probing);
    // The dialog may have been destroyed during the wait, so members are reached through `self`
    // from here on.
    if (!self) {
        co_return;
    }
    self->m_linkAvailable = available;
    self->m_serviceNote->setVisible(!available);
    self->refresh();
}

// Escape and the window's close button also arrive here through QDialog, so while a pack is being
// prepared none of them closes the dialog.
void VisitReportPackDialog::reject() {
    if (!m_busy) {
        QDialog::reject();
    }
}

void VisitReportPackDialog::setBusy(bool busy) {
    m_busy = busy;
    refresh();
}

// Brings all controls in line with the members, so call it after changing the selection, the busy
// flag or the link availability.
void VisitReportPackDialog::refresh() {
    for (auto it = m_checks.begin(); it != m_checks.end(); ++it) {
        // Setting a box would otherwise emit `toggled`, whose handler calls `refresh` again.
        const QSignalBlocker quiet(it.value());
        it.value()->setChecked(m_selected.contains(it.key()));
        it.value()->setEnabled(!m_busy && m_available.contains(it.key()));
    }
    m_cancel->setEnabled(!m_busy);
    m_zip->setEnabled(!m_busy && !m_selected.isEmpty());
    // The icon gives way to the ring while busy. The busy flag is shared, so the ring also shows
    // on this button while a client link is being made.
    m_zip->setIcon(m_busy ? QIcon() : glyphIcon(QStringLiteral("\u2B07"), QColor(0x6C, 0x63, 0xFF)));
    m_zipRing->setVisible(m_busy);
    m_clientLink->setEnabled(!m_busy && !m_selected.isEmpty() && m_linkAvailable);
}

namespace {

// Wraps a project in a task so that both branches of the choice in `buildPackFilesAfresh` have the
// same type.
QCoro::Task<projects::Project> givenPackProject(projects::Project project) {
    co_return project;
}

// Re-reads the project into `latest` and builds the selected PDFs; holds copies only, as the
// dialog may close while it runs.
QCoro::Task<QList<ClientReportPackFile>> buildPackFilesAfresh(VisitReportPackEnvironment environment, projects::Project project,
                                                              ProjectActionItem visit, QList<ProjectActionItem> items,
                                                              QSet<SiteVisitReportKind> kinds, projects::Project* latest) {
    // The re-read is optional, but `loadDefaults` is called without a check and must be set.
    // `latest` points into the caller's frame, which stays alive because the caller awaits this
    // task. It is filled before the build, so the caller names and registers the files with the
    // same project they were built from.
    QCoro::Task<projects::Project> rereading = environment.latestProject ? environment.latestProject(project) : givenPackProject(project);
    *latest = co_await std::move(rereading);
    QCoro::Task<programme::ProgrammeTitleDefaults> loading = environment.loadDefaults();
    const programme::ProgrammeTitleDefaults defaults = co_await std::move(loading);
    QCoro::Task<QList<ClientReportPackFile>> building = buildDesktopVisitReportPackFiles(items, *latest, visit, kinds, defaults);
    QList<ClientReportPackFile> files = co_await std::move(building);
    co_return files;
}

} // namespace

QCoro::Task<void> VisitReportPackDialog::shareZip() {
    // Guards against a second start, since two runs would share one busy flag.
    if (m_busy || m_selected.isEmpty()) {
        co_return;
    }
    QPointer<VisitReportPackDialog> self(this);
    // Taken before the first suspension, while the dialog is certain to exist.
    const QRect anchor = nativeShareOrigin(this);
    // From here the work uses copies. If the dialog is destroyed during the build, the sharing and
    // registering still run to the end.
    const VisitReportPackEnvironment environment = m_environment;
    const std::function<void()> refreshLog = m_environment.refreshLog;
    const projects::Project project = m_project;
    const ProjectActionItem visit = m_visit;
    const QList<ProjectActionItem> items = m_items;
    const QSet<SiteVisitReportKind> kinds = m_selected;
    setBusy(true);
    std::exception_ptr failure;
    std::optional<QString> notice;
    // The exception is kept and not handled in place, so the steps after the block run for success
    // and failure alike.
    try {
        projects::Project latest;
        QCoro::Task<QList<ClientReportPackFile>> building = buildPackFilesAfresh(environment, project, visit, items, kinds, &latest);
        const QList<ClientReportPackFile> files = co_await std::move(building);
        zip::ZipWriter writer;
        for (const ClientReportPackFile& file : files) {
            writer.add(file.fileName, file.bytes);
        }
        const QByteArray archive = writer.bytes();
        const QString subject = latest.projectName + QStringLiteral(" - ") + visit.title;
        // One file gives "containing 1 PDF.", three give "containing 3 PDFs.".
        const QString text = QStringLiteral("%1 report pack containing %2 %3.")
                                 .arg(visit.title)
                                 .arg(files.size())
                                 .arg(files.size() == 1 ? QStringLiteral("PDF") : QStringLiteral("PDFs"));
        const QString zipName = visitReportPackZipName(latest, visit);
        QCoro::Task<void> sharing = ShareSheet::current().shareFile(archive, zipName,
                                                                    QStringLiteral("application/zip"), subject, text, anchor);
        co_await std::move(sharing);
        // Comes after sharing, so a build or share that throws registers nothing.
        QCoro::Task<std::optional<QString>> recording = recordDesktopVisitReportPackExports(files, latest, visit);
        notice = co_await std::move(recording);
    } catch (...) {
        failure = std::current_exception();
    }
    // Runs after a failure as well, because some entries may have been recorded before it. It also
    // runs when the dialog is gone, which is why the callback was copied.
    if (refreshLog) {
        refreshLog();
    }
    if (!self) {
        co_return;
    }
    self->setBusy(false);
    if (failure) {
        showCorvaneSnackBar(self, QStringLiteral("The report pack could not be prepared or shared. Please try again."));
    } else if (notice) {
        showCorvaneSnackBar(self, *notice);
    }
}

QCoro::Task<void> VisitReportPackDialog::createClientLink() {
    if (m_busy || m_selected.isEmpty() || !m_linkAvailable) {
        co_return;
    }
    QPointer<VisitReportPackDialog> self(this);
    const std::function<void()> refreshLog = m_environment.refreshLog;
    const ClientReportPackRepository repository = m_environment.repository ? m_environment.repository() : ClientReportPackRepository();
    const QUrl backendBase = m_environment.backendBase;
    const VisitReportPackEnvironment environment = m_environment;
    const projects::Project project = m_project;
    const ProjectActionItem visit = m_visit;
    const QList<ProjectActionItem> items = m_items;
    const QSet<SiteVisitReportKind> kinds = m_selected;
    setBusy(true);
    std::exception_ptr failure;
    std::optional<QString> notice;
    std::optional<QUrl> link;
    try {
        projects::Project latest;
        QCoro::Task<QList<ClientReportPackFile>> building = buildPackFilesAfresh(environment, project, visit, items, kinds, &latest);
        const QList<ClientReportPackFile> files = co_await std::move(building);
        // A workspace id that is absent, empty or just spaces counts as no workspace, and the pack
        // is refused before anything is published.
        const QString workspaceId = latest.workspaceId.value_or(QString()).trimmed();
        if (workspaceId.isEmpty()) {
            throw std::runtime_error("This project is not linked to a workspace.");
        }
        QCoro::Task<ClientReportPackResult> creating =
            repository.createPack(files, latest.id, visit.id, visit.title, visitClientPackWeekLabel(visit), workspaceId);
        const ClientReportPackResult result = co_await std::move(creating);
        // Registered once the pack exists, so a failed publication leaves no entries.
        QCoro::Task<std::optional<QString>> recording = recordDesktopVisitReportPackExports(files, latest, visit);
        notice = co_await std::move(recording);
        link = clientReportPackLink(backendBase, result.shareToken);
    } catch (...) {
        failure = std::current_exception();
    }
    if (refreshLog && !failure) {
        refreshLog();
    }
    if (!self) {
        co_return;
    }
    self->setBusy(false);
    // On failure the dialog stays open with its ticks unchanged, so the user can try again or
    // choose the ZIP.
    if (failure) {
        showCorvaneSnackBar(self, QStringLiteral("The client link could not be created: ") + failureText(failure));
        co_return;
    }
    // Must be set before `accept`, because closing wakes the code that opened the dialog, and that
    // code reads `link` to decide whether there is something to share.
    self->m_link = link;
    // The dialog closes now, so a word about the register goes to the screen it was opened from.
    const QPointer<QWidget> opener = self->parentWidget();
    self->accept();
    if (notice && opener) {
        showCorvaneSnackBar(opener.data(), *notice);
    }
}

} // namespace corvane::reports

/*
 * Shows the list of issued PDFs with filter chips and day groups, and keeps it in step with loads
 * and flags set from outside. The constructor builds the header widgets once; the content below is
 * thrown away and built anew by rebuild() whenever the entries, a filter or the reprint flag
 * change. Widgets hold no state of their own that matters: clicks write to the member fields, and
 * the next build reads them. Loads run as coroutines numbered by a counter, so a result that
 * arrives after a newer load has begun is dropped. All of it expects to run on the GUI thread.
 */
#include "features/reports/presentation/pdf_issue_log.h"

#include "core/async/tasks.h"
#include "core/time/clock.h"
#include "features/issued_documents/domain/report_revision_series.h"
#include "features/reports/presentation/pdf_issue_log_colours.h"
#include "features/reports/presentation/pdf_issue_log_glyphs.h"
#include "features/reports/presentation/pdf_issue_log_row.h"
#include "features/reports/presentation/pdf_issue_log_view.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/focus_place.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::reports {

namespace {

// The checked look comes from the panel's fields, not from the button. A click toggles the chip
// itself, but the handlers then rebuild the content, so pressing a chip that is already selected
// gives a fresh copy that is still checked.
QPushButton* issueLogChip(const QString& text, bool selected, const QString& name, QWidget* parent) {
    auto* chip = new QPushButton(text, parent);
    chip->setObjectName(name);
    chip->setProperty("buttonKind", QStringLiteral("segmented"));
    chip->setCheckable(true);
    chip->setChecked(selected);
    return chip;
}

// Plain text is set explicitly, because a QLabel otherwise guesses and may render text with tags
// as rich text.
QLabel* issueLogBodyText(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The closing rebuild() uses the heading, the register button, the count pill and the content
// layout, so these must exist before it runs. A new header widget that rebuildHeader() or
// layoutHeader() touches has to be created above that call too.
PdfIssueLog::PdfIssueLog(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pdfIssueLog"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("pdfIssueLogHeader"));
    m_headerLayout = new QBoxLayout(QBoxLayout::TopToBottom, header);
    m_headerLayout->setContentsMargins(0, 0, 0, 0);
    m_headerLayout->setSpacing(12);
    auto* texts = new QVBoxLayout;
    m_heading = new QLabel(QStringLiteral("PDF issue log"), header);
    m_heading->setObjectName(QStringLiteral("pdfIssueLogHeading"));
    QFont titleFont = m_heading->font();
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    m_heading->setFont(titleFont);
    m_heading->setWordWrap(true);
    texts->addWidget(m_heading);
    auto* text = new QLabel(
        QStringLiteral("Progress, Programme, Project Event, Commercial and Actions PDFs are listed here for later review."),
        header);
    text->setObjectName(QStringLiteral("pdfIssueLogIntro"));
    text->setWordWrap(true);
    texts->addWidget(text);
    m_headerLayout->addLayout(texts, 1);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    m_registerButton = new QPushButton(header);
    m_registerButton->setObjectName(QStringLiteral("pdfIssueLogRegisterButton"));
    // The action is looked up at the moment of the click, so it can be set or replaced after
    // construction without a rebuild. The test is needed because calling an empty std::function
    // throws.
    connect(m_registerButton, &QPushButton::clicked, this, [this] {
        if (m_issueRegister) {
            m_issueRegister();
        }
    });
    actions->addWidget(m_registerButton, 0, Qt::AlignTop);
    m_countPill = new QLabel(header);
    m_countPill->setObjectName(QStringLiteral("pdfIssueLogCount"));
    actions->addWidget(m_countPill, 0, Qt::AlignTop);
    actions->addStretch(1);
    m_headerLayout->addLayout(actions, 0);
    layout->addWidget(header);

    m_content = new QWidget(this);
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(10);
    layout->addWidget(m_content, 1);
    rebuild();
}

void PdfIssueLog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutHeader();
}

void PdfIssueLog::layoutHeader() {
    // The button and the count go under the heading when the panel cannot give the heading its
    // line, the buttons theirs and the introduction a readable column beside them.
    constexpr int kIntroColumn = 220;
    // Measured from the panel's own width, not the header's, whose geometry may not have been
    // updated yet when this runs during a resize or a rebuild.
    const QMargins margins = contentsMargins() + layout()->contentsMargins();
    const int room = width() - margins.left() - margins.right();
    // With a heading 150 wide, a button of 120 and a pill of 60 this is 220 + 120 + 60 + 8 + 12 =
    // 420. Adding the layout margins of 16 on each side, the panel goes side by side from a width
    // of 452 and stacks below that.
    const int needed = std::max(m_heading->sizeHint().width(), kIntroColumn) + m_registerButton->sizeHint().width() +
                       m_countPill->sizeHint().width() + 8 + m_headerLayout->spacing();
    const QBoxLayout::Direction direction = room >= needed ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_headerLayout->direction() != direction) {
        m_headerLayout->setDirection(direction);
    }
}

// The counter, the loading flag and the rebuild come before the coroutine starts, because a load
// that is already finished may end inside the call. Setting the flag afterwards would leave the
// panel on "Loading" for good.
void PdfIssueLog::showLoad(QCoro::Task<QList<issued_documents::ReportExportLogEntry>> load) {
    const quint64 generation = ++m_loadGeneration;
    m_loading = true;
    rebuild();
    fireAndForget(awaitLoad(std::move(load), generation));
}

QCoro::Task<void> PdfIssueLog::awaitLoad(QCoro::Task<QList<issued_documents::ReportExportLogEntry>> load,
                                         quint64 generation) {
    // The panel can be destroyed while the load is awaited. The QPointer turns null in that case,
    // and it lives in the coroutine, so it can be read when the panel is gone.
    QPointer<PdfIssueLog> self(this);
    std::optional<QList<issued_documents::ReportExportLogEntry>> loaded;
    try {
        loaded = co_await load;
    } catch (...) {
        // An exception of any kind ends as an empty optional, which is how a failure is told apart
        // from a load that gave an empty list.
        loaded.reset();
    }
    // The pointer is tested first, since reading m_loadGeneration needs a living panel. If load 2
    // starts while load 1 runs, load 1 resumes with 1 against a counter of 2 and leaves without
    // touching the fields; the loading flag then stays set until load 2 ends.
    if (!self || generation != m_loadGeneration) {
        co_return;
    }
    m_loading = false;
    m_loadFailed = !loaded.has_value();
    // A failed load leaves the earlier entries in place, so the count goes on showing them while
    // the body shows the failure text.
    if (loaded) {
        m_entries = std::move(loaded);
    }
    rebuild();
}

// Rows receive this flag when they are constructed, so a change needs a full rebuild. An unchanged
// value returns without one.
void PdfIssueLog::setReprintRunning(bool running) {
    if (m_reprintRunning != running) {
        m_reprintRunning = running;
        rebuild();
    }
}

// Only the header shows this flag, so the rows and the keyboard focus in the content are left
// alone.
void PdfIssueLog::setIssueRegisterPreparing(bool preparing) {
    if (m_preparingRegister != preparing) {
        m_preparingRegister = preparing;
        rebuildHeader();
    }
}

void PdfIssueLog::rebuildHeader() {
    m_registerButton->setText(m_preparingRegister ? QStringLiteral("Preparing...") : QStringLiteral("Issue register"));
    m_registerButton->setIcon(pdfIssueLogGlyphIcon(m_preparingRegister ? QStringLiteral("hourglass")
                                                                       : QStringLiteral("pdf"),
                                                   palette().color(QPalette::ButtonText)));
    const bool registerEmpty = !m_entries || m_entries->isEmpty();
    // The register needs a finished load with at least one entry, and no register already in
    // preparation. A panel that was never loaded and one with an empty list are treated alike.
    m_registerButton->setEnabled(!m_loading && !registerEmpty && !m_preparingRegister);
    const qsizetype issued = m_entries ? m_entries->size() : 0;
    m_countPill->setText(m_loading       ? QStringLiteral("Loading")
                         : issued == 1 ? QStringLiteral("1 PDF")
                                       : QString::number(issued) + QStringLiteral(" PDFs"));
    // Has to follow the new texts, as their width decides whether the header fits on one line:
    // "Preparing..." and "Issue register" differ in length.
    layoutHeader();
}

void PdfIssueLog::rebuild() {
    rebuildHeader();
    // A pressed chip or reopen button is built again; the keyboard stays on its new copy.
    const FocusPlace focused = focusPlaceIn(m_content);
    // The stretch at the end is also a layout item but has no widget, hence the inner test.
    // Deleting an item does not delete its widget. The widget goes through deleteLater() because
    // rebuild() is often called from the click of a chip inside it, and the sender must outlive
    // its own signal.
    while (QLayoutItem* item = m_contentLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Out of the panel at once, so nothing looks into it before it is deleted.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    m_contentLayout->addWidget(buildBody());
    m_contentLayout->addStretch(1);
    // Needs the new body in place, since the remembered focus is looked up among the new widgets.
    restoreFocusPlace(m_content, focused);
}

// Highlighting follows `appliedType`, which the view has worked out, while clicks write
// m_selectedType, which the view reads on the next build. Each handler changes its field first and
// rebuilds after, or the new chips would show the old choice.
QWidget* PdfIssueLog::buildFilters(const QStringList& reportTypes, const std::optional<QString>& appliedType,
                                   bool showRevisionChips) {
    auto* filters = new QWidget(m_content);
    filters->setObjectName(QStringLiteral("pdfIssueLogFilters"));
    auto* flow = new FlowLayout(filters, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    if (showRevisionChips) {
        auto* all = issueLogChip(QStringLiteral("All revisions"), !m_currentOnly,
                                 QStringLiteral("pdfIssueLogAllRevisions"), filters);
        auto* current = issueLogChip(QStringLiteral("Current issues"), m_currentOnly,
                                     QStringLiteral("pdfIssueLogCurrentIssues"), filters);
        connect(all, &QPushButton::clicked, this, [this] {
            m_currentOnly = false;
            rebuild();
        });
        connect(current, &QPushButton::clicked, this, [this] {
            m_currentOnly = true;
            rebuild();
        });
        flow->addWidget(all);
        flow->addWidget(current);
    }
    auto* allTypes = issueLogChip(QStringLiteral("All report types"), !appliedType,
                                  QStringLiteral("pdfIssueLogAllTypes"), filters);
    connect(allTypes, &QPushButton::clicked, this, [this] {
        m_selectedType.reset();
        rebuild();
    });
    flow->addWidget(allTypes);
    for (const QString& type : reportTypes) {
        // Comparing the optional with the type is false while no type is applied, so then just
        // "All report types" is checked. The handler captures the type by value, as the loop's
        // reference is gone by the time of a click.
        auto* chip = issueLogChip(type, appliedType == type, QStringLiteral("pdfIssueLogTypeChip"), filters);
        connect(chip, &QPushButton::clicked, this, [this, type] {
            m_selectedType = type;
            rebuild();
        });
        flow->addWidget(chip);
    }
    return filters;
}

// Each state returns as soon as it has added its widgets, so the order of the tests is the order
// of precedence: failure, nothing loaded, empty list, no match, then the days. The filters are
// added before these tests, so they stay reachable when the current choice matches nothing.
QWidget* PdfIssueLog::buildBody() {
    auto* body = new QWidget(m_content);
    body->setObjectName(QStringLiteral("pdfIssueLogBody"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    const QList<issued_documents::ReportExportLogEntry> entries =
        m_entries.value_or(QList<issued_documents::ReportExportLogEntry>());
    const PdfIssueLogView view = buildPdfIssueLogView(entries, m_selectedType, m_currentOnly);
    if (view.showsFilters()) {
        layout->addWidget(buildFilters(view.reportTypes, view.appliedType, view.anySuperseded));
    }

    if (m_loadFailed) {
        QLabel* failed = issueLogBodyText(QStringLiteral("PDF issue log could not be loaded."), "pdfIssueLogFailed", body);
        failed->setStyleSheet(QStringLiteral("color: %1;").arg(pdf_issue_log_colours::kLoadFailed.name()));
        layout->addWidget(failed);
        return body;
    }
    // Without a list there are two cases: a load in progress shows the bar, and a panel that has
    // not been given a load yet shows an empty body.
    if (!m_entries) {
        if (m_loading) {
            auto* progress = new QProgressBar(body);
            progress->setObjectName(QStringLiteral("pdfIssueLogProgress"));
            // Equal limits put the bar in its busy state, as the length of the load is not known.
            progress->setRange(0, 0);
            progress->setMaximumWidth(120);
            layout->addWidget(progress);
            layout->addWidget(issueLogBodyText(QStringLiteral("Loading PDF issue log..."), "pdfIssueLogLoading", body));
        }
        return body;
    }
    if (entries.isEmpty()) {
        layout->addWidget(issueLogBodyText(
            QStringLiteral("No PDF reports have been logged yet. New reports will appear here after they are created."),
            "pdfIssueLogEmpty", body));
        return body;
    }
    // Entries exist here, so an empty set of days comes from the filters and gets a different
    // message from an empty log.
    if (view.days.isEmpty()) {
        layout->addWidget(issueLogBodyText(QStringLiteral("No PDFs match this filter."), "pdfIssueLogNoMatch", body));
        return body;
    }

    // Built from the full list and not from the filtered days, so the label of a superseded row
    // can be worked out from an entry that the filters hide.
    QHash<QString, issued_documents::ReportExportLogEntry> byId;
    for (const issued_documents::ReportExportLogEntry& entry : entries) {
        byId.insert(entry.id(), entry);
    }
    // Read once, so the day headings of one build are all named relative to the same date.
    const QDate today = Clock::instance().today();
    for (const PdfIssueLogDayGroup& group : view.days) {
        auto* dayHeader = new QWidget(body);
        dayHeader->setObjectName(QStringLiteral("pdfIssueLogDay"));
        auto* dayLayout = new QHBoxLayout(dayHeader);
        dayLayout->setContentsMargins(0, 6, 0, 0);
        auto* icon = new QLabel(dayHeader);
        icon->setPixmap(pdfIssueLogGlyphPixmap(QStringLiteral("calendar"), palette().color(QPalette::WindowText), 16));
        dayLayout->addWidget(icon);
        auto* dayLabel = new QLabel(pdfIssueLogDayLabel(group.day, today), dayHeader);
        dayLabel->setObjectName(QStringLiteral("pdfIssueLogDayLabel"));
        QFont dayFont = dayLabel->font();
        dayFont.setBold(true);
        dayLabel->setFont(dayFont);
        dayLayout->addWidget(dayLabel, 1);
        auto* dayCount = new QLabel(pdfIssueLogDayCount(group.entries.size()), dayHeader);
        dayCount->setObjectName(QStringLiteral("pdfIssueLogDayCount"));
        dayLayout->addWidget(dayCount);
        layout->addWidget(dayHeader);
        for (const issued_documents::ReportExportLogEntry& entry : group.entries) {
            // The reprint action is handed over while the row is built, and setReprintAction()
            // does not rebuild; set it before the load is shown so the rows are built with it.
            layout->addWidget(new PdfIssueLogRow(
                entry, m_reprintRunning, view.isCurrent(entry),
                issued_documents::supersededRevisionLabel(entry, entries, byId), m_reprint, body));
        }
    }
    return body;
}

} // namespace corvane::reports

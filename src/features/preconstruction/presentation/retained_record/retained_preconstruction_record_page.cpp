/*
 * Shows the retained tender record of one project, read-only, inside a portal shell. Two watched
 * values drive the page: the current workspace member, watched from construction, and the record,
 * watched only once that member may view it. Each callback stores its value and calls render(),
 * which empties the body and builds one view from the stored state: a loading ring, a message card
 * or the full record. The free functions build the parts of that view and keep no state, so a
 * change in data leads to a complete rebuild, not an update in place.
 */
#include "features/preconstruction/presentation/retained_record/retained_preconstruction_record_page.h"

#include "core/async/tasks.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/state/watch_with.h"
#include "features/design/presentation/preconstruction_design_card.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/progress_ring.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::preconstruction {
namespace {

// A fixed tile width lets the facts line up in columns when the flow layout wraps them onto
// further rows.
constexpr int kFactWidth = 220;
constexpr int kRecordGap = 16;

// Common base for the text on this page. Plain text matters because names and clients come from
// stored data and must not be read as markup. Wrapping is on by default, so labels that have to
// stay on one line switch it off afterwards. An empty style leaves the label with the inherited
// look.
QLabel* recordLabel(const QString& text, const char* objectName, const QString& style, QWidget* parent = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    if (!style.isEmpty()) {
        label->setStyleSheet(style);
    }
    return label;
}

QLabel* iconTile(const QString& glyph, QWidget* parent = nullptr) {
    auto* icon = new QLabel(glyph, parent);
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(44, 44);
    icon->setStyleSheet(QStringLiteral("font-size: 22px; background: rgba(108, 99, 255, 0.14); border-radius: 10px;"));
    return icon;
}

// A centred card: icon, title in large bold type, text below.
QWidget* recordMessage(const QString& glyph, const QString& title, const QString& text) {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setSpacing(10);
    auto* icon = recordLabel(glyph, "retainedRecordMessageIcon", QStringLiteral("font-size: 34px;"));
    icon->setAlignment(Qt::AlignCenter);
    auto* heading = recordLabel(title, "retainedRecordMessageTitle", QStringLiteral("font-size: 20px; font-weight: 700;"));
    heading->setAlignment(Qt::AlignCenter);
    auto* body = recordLabel(text, "retainedRecordMessageText", {});
    body->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    layout->addWidget(heading);
    layout->addWidget(body);
    // The content is created without a parent and handed to the panel, which is what the caller
    // receives and places.
    auto* panel = new PortalPanel(content, QMargins(28, 28, 28, 28));
    panel->setObjectName(QStringLiteral("retainedRecordMessage"));
    return panel;
}

// Expects content without a place of its own yet: adding it to the column's layout reparents it,
// so the same widget can't be put in two panels.
QWidget* recordPanel(const char* objectName, const QString& title, const QString& glyph, QWidget* content) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* heading = new QWidget(column);
    auto* headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->setSpacing(10);
    auto* icon = recordLabel(glyph, "retainedRecordPanelIcon", QStringLiteral("font-size: 18px;"));
    icon->setWordWrap(false);
    headingRow->addWidget(icon);
    // Stretch 1 gives the title the rest of the row, leaving the icon at its natural width on the
    // left.
    headingRow->addWidget(recordLabel(title, "retainedRecordPanelTitle", QStringLiteral("font-size: 16px; font-weight: 700;")), 1);
    layout->addWidget(heading);
    layout->addWidget(content);
    auto* panel = new PortalPanel(column, QMargins(20, 18, 20, 18));
    panel->setObjectName(QString::fromLatin1(objectName));
    return panel;
}

QWidget* emptyBaseline(const QString& text) {
    return recordLabel(text, "retainedRecordEmptyBaseline", QStringLiteral("color: #4B5563;"));
}

// The label is upper-cased here, so callers pass ordinary case: "Tender value" is displayed as
// "TENDER VALUE". The value is shown exactly as given, already formatted.
QWidget* fact(const QString& label, const QString& value) {
    auto* tile = new QFrame;
    tile->setObjectName(QStringLiteral("retainedRecordFact"));
    tile->setFixedWidth(kFactWidth);
    // Selecting by object name keeps the border on the tile alone. QLabel derives from QFrame, so
    // a plain QFrame selector would also draw a box around both labels inside.
    tile->setStyleSheet(QStringLiteral("#retainedRecordFact { border: 1px solid rgba(148, 163, 184, 0.45); border-radius: 10px; }"));
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(4);
    layout->addWidget(recordLabel(label.toUpper(), "retainedRecordFactLabel",
                                  QStringLiteral("font-size: 11px; font-weight: 600; color: #4B5563; letter-spacing: 1px;")));
    layout->addWidget(recordLabel(value, "retainedRecordFactValue", QStringLiteral("font-size: 15px; font-weight: 700;")));
    return tile;
}

QFrame* divider() {
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("retainedRecordDivider"));
    // The visible line is the one-pixel background set below; the style removes the frame's own
    // border.
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: rgba(148, 163, 184, 0.35); border: none;"));
    return line;
}

// Columns share the width 3:1:1:1, and the same factors in each row are what align the rows, as
// each has its own layout. In a row 636 px wide the three gaps take 36, leaving 300 px for the
// name and 100 px for each other column, provided no label needs more.
QWidget* programmeRow(const RetainedProgrammeLine& line) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("retainedProgrammeRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(12);
    layout->addWidget(recordLabel(line.name, "retainedProgrammeName", QStringLiteral("font-weight: 700;")), 3);
    layout->addWidget(recordLabel(line.tradeOrType, "retainedProgrammeTrade", {}), 1);
    layout->addWidget(recordLabel(retainedDateText(line.start), "retainedProgrammeStart", {}), 1);
    layout->addWidget(recordLabel(retainedDateText(line.end), "retainedProgrammeEnd", {}), 1);
    return row;
}

// The name takes whatever the three fixed columns leave. Those use 3 × 150 px plus 3 gaps of 12
// px, 486 px in all, so figures line up from row to row whatever the length of the role name.
QWidget* labourRoleRow(const RetainedLabourLine& line) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("retainedLabourRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(12);
    layout->addWidget(recordLabel(line.name, "retainedLabourName", QStringLiteral("font-weight: 700;")), 1);
    // Appends to the row's layout, so the order of the calls below is the order of the columns
    // from left to right.
    const auto column = [&](const QString& text, const char* name) {
        QLabel* label = recordLabel(text, name, {});
        label->setFixedWidth(150);
        layout->addWidget(label);
    };
    column(QString::number(line.workingWeeks) + QStringLiteral(" working weeks"), "retainedLabourWeeks");
    column(QString::number(line.operativeDays) + QStringLiteral(" operative days"), "retainedLabourDays");
    column(QString::number(line.weekendDays) + QStringLiteral(" weekend days"), "retainedLabourWeekendDays");
    return row;
}

// Stacks the rows with dividers between them but none at either end: three rows get two dividers,
// one row gets none. The layout takes over the widgets passed in. An empty list gives an empty
// box, not a null pointer, so the result can be placed without a check.
QWidget* linesOf(const QList<QWidget*>& rows) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            layout->addWidget(divider());
        }
        layout->addWidget(rows[i]);
    }
    return box;
}

// The caption follows hasBaseline() while the "Locked" pill follows capturedAt, so the two are
// decided separately.
QWidget* headerCard(const RetainedPreconstructionRecord& record) {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(iconTile(QStringLiteral("\u23F2")), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(recordLabel(record.hasBaseline() ? QStringLiteral("AWARD-TIME TENDER BASELINE")
                                                      : QStringLiteral("RETAINED TENDER RECORD"),
                                 "retainedRecordCaption",
                                 QStringLiteral("font-size: 11px; font-weight: 700; color: #5B52F0; letter-spacing: 1px;")));
    texts->addWidget(recordLabel(record.tenderName, "retainedRecordTenderName", QStringLiteral("font-size: 22px; font-weight: 700;")));
    texts->addWidget(recordLabel(record.clientName + QStringLiteral(" \u00b7 ") + retainedMoneyText(record.tenderValue) +
                                     QStringLiteral(" \u00b7 Return deadline ") + retainedDateText(record.tenderReturnAt),
                                 "retainedRecordSubline", QStringLiteral("color: #4B5563;")));
    // The texts stretch and the icon and pill don't, which keeps the pill at the right edge.
    row->addLayout(texts, 1);
    if (record.capturedAt) {
        auto* pill = recordLabel(QStringLiteral("Locked ") + retainedCapturedAtText(*record.capturedAt), "retainedRecordLockedPill",
                                 QStringLiteral("background: #DCFCE7; color: #166534; font-weight: 700; border-radius: 12px; "
                                                "padding: 4px 12px;"));
        // Undoes the wrapping that recordLabel turns on; otherwise the pill could break over
        // several lines when a long tender name squeezes the row.
        pill->setWordWrap(false);
        row->addWidget(pill, 0, Qt::AlignTop);
    }
    auto* panel = new PortalPanel(content, QMargins(20, 18, 20, 18));
    panel->setObjectName(QStringLiteral("retainedRecordHeader"));
    return panel;
}

// Builds the whole record view from top to bottom: header, notice, submitted facts, programme,
// labour. The object name set here is also a signal to render(), which compares it to decide
// whether the body needs a stretch, so change both together.
QWidget* recordContent(const RetainedPreconstructionRecord& record) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("retainedRecordContent"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kRecordGap);
    layout->addWidget(headerCard(record));

    // The wording depends on hasBaseline(): either it says that live data may have moved on since
    // the award, or that no award-time snapshot exists and only the saved tender details can be
    // shown.
    auto* notice = recordLabel(
        record.hasBaseline()
            ? QStringLiteral("This is the immutable tender baseline captured when the project was secured. The live programme "
                             "and labour model may now be different.")
            : QStringLiteral("No award-time programme or labour snapshot is available for this tender. The saved tender details "
                             "remain available; an original award baseline cannot be reconstructed reliably from later live "
                             "changes."),
        "retainedRecordNotice",
        QStringLiteral("background: #FEF3C7; color: #92400E; border: 1px solid #FCD34D; border-radius: 10px; padding: 12px; "
                       "font-weight: 700;"));
    layout->addWidget(notice);

    auto* facts = new QWidget;
    auto* flow = new FlowLayout(facts, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(fact(QStringLiteral("Tender value"), retainedMoneyText(record.tenderValue)));
    flow->addWidget(fact(QStringLiteral("Proposed margin"), retainedMarginText(record.tenderMargin)));
    // The fallback covers only an estimator that is absent.
    flow->addWidget(fact(QStringLiteral("Lead estimator"), record.leadEstimator.value_or(QStringLiteral("Not recorded"))));
    flow->addWidget(fact(QStringLiteral("Tender return"), retainedDateText(record.tenderReturnAt)));
    layout->addWidget(recordPanel("retainedRecordSubmittedPanel", QStringLiteral("Submitted tender information"),
                                  QStringLiteral("\u21EA"), facts));

    // The readers turn stored JSON into lines for display. Either function may be unset, and
    // calling an empty std::function throws, so each is tested before use.
    const RetainedRecordReaders& readers = retainedRecordReaders();
    QList<RetainedProgrammeLine> programme;
    if (readers.programmeLine) {
        for (const Json& row : record.programmeTasks) {
            // A task the reader returns nothing for is left out and the rest still appear: of five
            // stored tasks with one such, four become rows.
            if (std::optional<RetainedProgrammeLine> line = readers.programmeLine(row)) {
                programme.append(*line);
            }
        }
    }
    QWidget* programmeBody = nullptr;
    // Tests the tasks stored in the record, not the parsed lines, so this text is shown only when
    // the record itself holds no tasks.
    if (record.programmeTasks.isEmpty()) {
        programmeBody = emptyBaseline(QStringLiteral("No tender programme was captured."));
    } else {
        QList<QWidget*> rows;
        // Rows are created in the order orderedProgrammeLines returns, which is also the order
        // linesOf stacks them.
        for (const RetainedProgrammeLine& line : orderedProgrammeLines(programme)) {
            rows.append(programmeRow(line));
        }
        programmeBody = linesOf(rows);
    }
    layout->addWidget(recordPanel("retainedRecordProgrammePanel", QStringLiteral("Original tender programme"),
                                  QStringLiteral("\u2630"), programmeBody));

    // Stays empty when the record has no labour model or no reader is set, and the panel then
    // shows its empty text. A list that is present but has no roles counts as a model and takes
    // the other branch.
    std::optional<QList<RetainedLabourLine>> labour;
    if (record.labourModel && readers.labourLines) {
        labour = readers.labourLines(*record.labourModel);
    }
    QWidget* labourBody = nullptr;
    if (!labour) {
        labourBody = emptyBaseline(QStringLiteral("No tender labour model was captured."));
    } else {
        QList<QWidget*> rows;
        for (const RetainedLabourLine& line : *labour) {
            rows.append(labourRoleRow(line));
        }
        labourBody = linesOf(rows);
    }
    layout->addWidget(recordPanel("retainedRecordLabourPanel", QStringLiteral("Original tender labour model"),
                                  QStringLiteral("\u263A"), labourBody));
    // Takes up spare height below the last panel, so the panels keep their natural size on a tall
    // window.
    layout->addStretch(1);
    return content;
}

} // namespace

// The health check's stage for a project that is running: that of a won tender.
constexpr int kLiveProjectHealthStage = 4;

// Builds the body and the shell around it first and starts the member watch last, so that
// m_bodyLayout exists whenever a callback reaches render(). The record watch is not started here
// but from the member callback.
RetainedPreconstructionRecordPage::RetainedPreconstructionRecordPage(ProviderContainer& container, PageNavigator* navigator,
                                                                     QString projectId, QWidget* parent)
    : QWidget(parent), m_container(container), m_navigator(navigator), m_projectId(std::move(projectId)) {
    setObjectName(QStringLiteral("retainedPreconstructionRecordPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("retainedRecordBody"));
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);

    auto* workspace = new QPushButton(QStringLiteral("\u2190  Project workspace"));
    workspace->setObjectName(QStringLiteral("retainedRecordProjectWorkspace"));
    workspace->setProperty("buttonKind", QStringLiteral("outlined"));
    connect(workspace, &QPushButton::clicked, this, [this] {
        // The navigator isn't owned by the page, so it is tested at the time of the click; without
        // one the button does nothing.
        if (m_navigator) {
            m_navigator->go(QStringLiteral("/projects/") + m_projectId);
        }
    });

    // The project's own way into its health check, whether or not it came from a tender.
    auto* health = new QPushButton(QStringLiteral("Project Health Check"));
    health->setObjectName(QStringLiteral("retainedRecordHealthCheck"));
    health->setProperty("buttonKind", QStringLiteral("outlined"));
    connect(health, &QPushButton::clicked, this, [this] {
        // Openers are fetched on each click, not when the page is built, so the button uses
        // whatever is registered at that moment. With no health check opener, or no navigator, the
        // click is ignored.
        const design::PreconstructionDesignOpeners openers = design::preconstructionDesignOpeners();
        if (m_navigator && openers.healthCheck) {
            // The click handler can't await the task, so it is started and left to run on its own.
            fireAndForget(openers.healthCheck(m_container, *m_navigator, m_projectId, kLiveProjectHealthStage));
        }
    });

    DesktopPortalShell::Options options;
    options.title = QStringLiteral("Pre-construction record");
    options.subtitle = QStringLiteral("Retained tender details and any captured award-time baseline.");
    options.currentRoute = QStringLiteral("/projects/") + m_projectId;
    options.projectId = m_projectId;
    options.showProjectSidebar = false;
    options.showBackButton = true;
    options.homeRoute = QStringLiteral("/dashboard");
    options.backRoute = QStringLiteral("/projects");
    options.scrollable = true;
    options.actions = {health, workspace};
    options.child = m_body;
    // The options are moved into the shell, along with the body and the two buttons they point to,
    // so they must be complete by now and not read afterwards.
    outer->addWidget(new DesktopPortalShell(m_container, m_navigator.data(), std::move(options), this));

    watchWith(this, m_container, permissions::currentWorkspaceMemberProvider,
              [this](const AsyncValue<std::optional<permissions::WorkspaceMember>>& value) {
                  // The order matters: watchRecord() and render() both read m_member, so the new
                  // value has to be stored before either runs.
                  m_member = value;
                  watchRecord();
                  render();
              });
}

// Called on every member update, but starts at most one record watch for the life of the page.
// Until a permitted member arrives it returns early, and a later update can still start the watch.
void RetainedPreconstructionRecordPage::watchRecord() {
    // The record is asked for only once the member may read it.
    const std::optional<permissions::WorkspaceMember>* member = m_member.valueIfAny();
    // The tests go from outside in, each guarding the next: no value yet, a value without a
    // member, then a member without the right to view. Reordering them would dereference something
    // empty.
    if (m_watchingRecord || !member || !*member || !canViewRetainedRecord(**member)) {
        return;
    }
    // Set before subscribing, so a member update that arrives during the call can't start a second
    // watch. It is not reset if the right to view is lost later; render() checks that right again
    // each time and then withholds the record.
    m_watchingRecord = true;
    watchWith(this, m_container, retainedPreconstructionRecordProvider(m_projectId),
              [this](const AsyncValue<std::optional<RetainedPreconstructionRecord>>& value) {
                  m_record = value;
                  render();
              });
}

// Safe to call after any state change, as it depends only on m_member and m_record. The member is
// judged before the record, so record data, and even its loading or error state, is shown only to
// someone who may view it.
void RetainedPreconstructionRecordPage::render() {
    // Empties the layout completely, including the stretch a previous call may have added; takeAt
    // returns null once nothing is left.
    while (QLayoutItem* item = m_bodyLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater waits for the event loop, so the old view is hidden now; otherwise it
            // could stay visible over the new one until then.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands the item to the caller, and deleting it doesn't delete the widget it held.
        // A stretch has no widget and needs only this.
        delete item;
    }
    QWidget* shown = nullptr;
    const auto loadingView = [] {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("retainedRecordLoading"));
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 48, 0, 48);
        layout->addWidget(new ProgressRing, 0, Qt::AlignCenter);
        return box;
    };
    const std::optional<permissions::WorkspaceMember>* member = m_member.valueIfAny();
    // The ring appears only while there is no member value at all. If one is already held during a
    // reload, the page goes on with it and doesn't flicker back to loading.
    if (m_member.isLoading() && !member) {
        shown = loadingView();
    } else if (!member || !*member || !canViewRetainedRecord(**member)) {
        // Reached for whatever is not a permitted member: no value, a value without a member, or a
        // member who fails canViewRetainedRecord.
        shown = recordMessage(QStringLiteral("\U0001F512"), QStringLiteral("Commercial access required"),
                              QStringLiteral("This retained tender baseline is available to managers, administrators and "
                                             "the project commercial/QS team."));
    } else if (m_record.isLoading()) {
        // Unlike the member case, a record marked as loading shows the ring even if an earlier
        // value is held.
        shown = loadingView();
    } else if (m_record.hasError()) {
        shown = recordMessage(QStringLiteral("\u26A0"), QStringLiteral("The retained tender record could not be loaded"),
                              m_record.errorMessage());
    } else if (const std::optional<RetainedPreconstructionRecord>* record = m_record.valueIfAny(); !record || !*record) {
        // Covers both a missing value and a value that says there is no record for this project.
        shown = recordMessage(QStringLiteral("\U0001F5C3"), QStringLiteral("No linked pre-construction record"),
                              QStringLiteral("This project was not promoted from a retained Corvane tender record."));
    } else {
        // Both dereferences hold because the branch before has ruled out a null pointer and an
        // empty optional.
        shown = recordContent(**record);
    }
    m_bodyLayout->addWidget(shown);
    // The record view ends in a stretch of its own and should have the full height. The ring and
    // the message cards have none, so one is added below to keep them at the top of the page.
    if (shown->objectName() != QStringLiteral("retainedRecordContent")) {
        m_bodyLayout->addStretch(1);
    }
}

} // namespace corvane::preconstruction

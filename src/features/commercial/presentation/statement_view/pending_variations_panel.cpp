/*
 * Shows the records waiting to be taken in as variations, each with buttons for deciding what
 * happens to it. The constructor builds the fixed header, and update sets the count and loading
 * state, then rebuilds the rows if their content key has changed. Each row's buttons pass a copy
 * of its record to the callbacks given at construction. The panel changes no record itself, so a
 * decision becomes visible when the caller next calls update.
 */
#include "features/commercial/presentation/statement_view/pending_variations_panel.h"

#include "features/commercial/domain/statement_money.h"
#include "features/commercial/domain/statement_text_utilities.h"
#include "features/commercial/presentation/statement_view/statement_grid_rules.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::commercial {

namespace {

// Compared exactly, case included, when a row decides whether a breakdown has been requested.
const QString kBreakdownRequestedTag = QStringLiteral("qs-resource-breakdown-requested");

// Joins the known facts with bars. Only the raised date is certain to appear: with no owner and a
// zero value the line is just that date.
QString pendingFactsLine(const actions::ProjectActionItem& record) {
    // Converted to local time before the date is taken, so a record raised near midnight shows the
    // user's own day.
    QStringList facts{QStringLiteral("Raised ") + record.raisedAt.toLocal().date().toString(QStringLiteral("dd/MM/yy"))};
    const QString owner = actionOwnerLabel(record);
    if (!owner.isEmpty()) {
        facts << QStringLiteral("Requested by ") + owner;
    }
    const Money value = parseMoney(record.costImpact);
    // A cost that parses to zero is left out instead of being shown as a zero amount.
    if (!value.isZero()) {
        facts << QStringLiteral("Value ") + moneyText(value);
    }
    return facts.join(QStringLiteral(" | "));
}

// What the rows show, so they are rebuilt only when it changes.
QString pendingRowsKey(const QList<actions::ProjectActionItem>& pending,
                       const variations::VariationResourceEstimates& estimates) {
    // Anything a row displays must be reflected in this key, or a change to it will not reach the
    // screen. Owner, cost, details and reference are not listed themselves, so they rely on
    // updatedAt changing with them.
    QStringList parts;
    for (const actions::ProjectActionItem& record : pending) {
        const auto estimate = estimates.constFind(record.id);
        // Control characters separate the fields and the records, as ordinary punctuation may
        // occur in a title and blur where one field ends. A record without an estimate contributes
        // "-"; one with an estimate adds its summary and a 0 or 1 for empty or filled, because
        // that flag decides whether the row shows the summary.
        parts << record.id + u'\x1f' + record.updatedAt.toUtcIsoString() + u'\x1f' + record.title + u'\x1f' +
                     record.tags.join(u',') + u'\x1f' +
                     (estimate == estimates.constEnd() ? QStringLiteral("-") : internalEstimateSummaryText(*estimate) +
                                                                                   (estimate->isEmpty() ? u'0' : u'1'));
    }
    return parts.join(u'\x1e');
}

QPushButton* decisionButton(const QString& name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setProperty("buttonKind", QStringLiteral("outlined"));
    return button;
}

} // namespace

// Builds the parts that stay for the panel's lifetime. The count pill has no text until the first
// update, which also decides whether the panel is visible at all.
PendingVariationsPanel::PendingVariationsPanel(Operations operations, QWidget* parent)
    : QWidget(parent), m_operations(std::move(operations)) {
    setObjectName(QStringLiteral("pendingVariationsPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    content->setStyleSheet(QStringLiteral("QLabel { color: #111827; background: transparent; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* icon = new QLabel(content);
    icon->setPixmap(glyphPixmap(QStringLiteral("\u21C4"), QColor(0xF59E0B), 24));
    header->addWidget(icon, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Pending variations from Actions"), content);
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 900;"));
    titles->addWidget(title);
    auto* line = new QLabel(QStringLiteral("Variation items logged in Actions / RFIs can be added into the commercial "
                                           "statement and edited below."),
                            content);
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("color: #475569; font-size: 12px;"));
    titles->addWidget(line);
    header->addLayout(titles, 1);
    auto* pill = new QFrame(content);
    pill->setObjectName(QStringLiteral("pendingCountPill"));
    pill->setFixedWidth(112);
    // The rule names the pill's id because a QLabel is also a QFrame: a rule for QFrame would draw
    // the same border around both labels inside.
    pill->setStyleSheet(QStringLiteral("#pendingCountPill { background: #FFFBEB; border: 1px solid #FCD34D; border-radius: 10px; }"));
    auto* pillColumn = new QVBoxLayout(pill);
    pillColumn->setContentsMargins(10, 6, 10, 6);
    pillColumn->setSpacing(1);
    m_pillCaption = new QLabel(pill);
    m_pillCaption->setObjectName(QStringLiteral("pendingPillCaption"));
    m_pillCaption->setStyleSheet(QStringLiteral("font-size: 10px; font-weight: 700; color: #92400E;"));
    m_pillValue = new QLabel(pill);
    m_pillValue->setObjectName(QStringLiteral("pendingPillValue"));
    m_pillValue->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 900;"));
    pillColumn->addWidget(m_pillCaption);
    pillColumn->addWidget(m_pillValue);
    header->addWidget(pill, 0, Qt::AlignTop);
    column->addLayout(header);

    m_checking = new QLabel(QStringLiteral("Checking action register for pending variations..."), content);
    m_checking->setObjectName(QStringLiteral("pendingChecking"));
    m_checking->setStyleSheet(QStringLiteral("color: #475569;"));
    column->addWidget(m_checking);
    // Rows have their own layout, so replacing them leaves the header and the checking line alone.
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setSpacing(10);
    column->addLayout(m_rowsLayout);

    outer->addWidget(new PortalPanel(content, QMargins(18, 16, 18, 16), true));
}

// Loading with no records shows "Checking", "..." and the checking line. Loading with three
// records keeps their rows on view under the "Checking" pill. Once loaded, three records show
// "Pending" and 3, while an empty list hides the whole panel.
void PendingVariationsPanel::update(const QList<actions::ProjectActionItem>& pending, bool loading,
                                    const variations::VariationResourceEstimates& estimates) {
    setVisible(loading || !pending.isEmpty());
    m_pillCaption->setText(loading ? QStringLiteral("Checking") : QStringLiteral("Pending"));
    m_pillValue->setText(loading ? QStringLiteral("...") : QString::number(pending.size()));
    m_checking->setVisible(loading && pending.isEmpty());

    const QString key = pendingRowsKey(pending, estimates);
    // The pill and visibility are set before this return because the loading state is not part of
    // the key. Skipping the rebuild keeps the existing row widgets, and with them any keyboard
    // focus on a button.
    if (key == m_shownKey && m_rows.size() == pending.size()) {
        return;
    }
    m_shownKey = key;
    for (QWidget* row : m_rows) {
        // A button in the row may have led to this update, so the row is hidden now and destroyed
        // later, when control is back in the event loop.
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    for (const actions::ProjectActionItem& record : pending) {
        const auto estimate = estimates.constFind(record.id);
        // The pointer refers into the caller's container and is used only while the row is being
        // built; the button handlers do not keep it.
        QWidget* row = pendingRow(record, estimate == estimates.constEnd() ? nullptr : &*estimate);
        m_rowsLayout->addWidget(row);
        m_rows << row;
    }
}

// Builds one row: reference, texts, then buttons. A null estimate and an empty one are treated
// alike. The row is returned without a parent, and the layout in update adopts it.
QWidget* PendingVariationsPanel::pendingRow(const actions::ProjectActionItem& record,
                                            const variations::VariationResourceEstimate* estimate) {
    auto* row = new QFrame;
    // Carrying the record id in the name ties the style rule below to this one row and lets the
    // row be found by its record.
    row->setObjectName(QStringLiteral("pendingVariation_") + record.id);
    row->setStyleSheet(QStringLiteral("#%1 { background: #FFFFFF; border: 1px solid #E5E7EB; border-radius: 12px; }")
                           .arg(row->objectName()));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(14, 12, 14, 12);
    line->setSpacing(12);

    // A non-blank reference of the record's own is preferred, trimmed; otherwise the display
    // reference stands in.
    const QString reference = record.reference && !record.reference->trimmed().isEmpty() ? record.reference->trimmed()
                                                                                         : record.displayReference();
    auto* pill = new QLabel(reference, row);
    pill->setObjectName(QStringLiteral("pendingReference"));
    pill->setFixedWidth(76);
    pill->setAlignment(Qt::AlignCenter);
    pill->setStyleSheet(QStringLiteral("background: #FEF3C7; color: #92400E; border-radius: 8px; padding: 4px;"
                                       " font-weight: 800; font-size: 11px;"));
    line->addWidget(pill, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* title = new QLabel(record.title, row);
    title->setObjectName(QStringLiteral("pendingTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: 800;"));
    texts->addWidget(title);
    auto* facts = new QLabel(pendingFactsLine(record), row);
    facts->setObjectName(QStringLiteral("pendingFacts"));
    facts->setStyleSheet(QStringLiteral("color: #475569; font-size: 12px;"));
    texts->addWidget(facts);
    // Missing details and details of nothing but spaces both leave the label out, so no gap
    // appears.
    const QString details = record.details.value_or(QString()).trimmed();
    if (!details.isEmpty()) {
        auto* shown = new QLabel(details, row);
        shown->setObjectName(QStringLiteral("pendingDetails"));
        shown->setWordWrap(true);
        shown->setStyleSheet(QStringLiteral("color: #334155; font-size: 12px;"));
        // Room for two lines of text: a line spacing of 15 px gives 32 px. Longer details are cut
        // off at that height.
        shown->setMaximumHeight(2 * shown->fontMetrics().lineSpacing() + 2);
        texts->addWidget(shown);
    }
    const bool hasEstimate = estimate && !estimate->isEmpty();
    if (hasEstimate) {
        auto* summary = new QLabel(QStringLiteral("\U0001F512 ") + internalEstimateSummaryText(*estimate), row);
        summary->setObjectName(QStringLiteral("internalEstimateSummary"));
        summary->setStyleSheet(QStringLiteral("color: #0F766E; font-size: 12px; font-weight: 700;"));
        texts->addWidget(summary);
    }
    line->addLayout(texts, 1);

    // The tag counts only until an estimate with content exists. After that the button reads
    // "Request breakdown" again and can be pressed, so a further one can be requested.
    const bool requested = record.tags.contains(kBreakdownRequestedTag) && !hasEstimate;
    auto* request = decisionButton(QStringLiteral("requestBreakdown"),
                                   requested ? QStringLiteral("Breakdown requested") : QStringLiteral("Request breakdown"), row);
    // Each button is enabled only if its operation was supplied; this one also stays disabled
    // while a request is outstanding.
    request->setEnabled(!requested && bool(m_operations.requestBreakdown));
    auto* notRequired = decisionButton(QStringLiteral("notRequired"), QStringLiteral("Not required"), row);
    notRequired->setEnabled(bool(m_operations.markNotRequired));
    auto* add = decisionButton(QStringLiteral("addVariationFromRecord"), QStringLiteral("Add variation"), row);
    add->setEnabled(bool(m_operations.addVariation));
    // The handler captures copies of the record and the operation, so it does not depend on the
    // caller's list outliving update. With the button as context, the connection ends when the row
    // is destroyed.
    const auto bind = [record](QPushButton* button, const std::function<void(const actions::ProjectActionItem&)>& operation) {
        QObject::connect(button, &QPushButton::clicked, button, [record, operation] {
            // Calling an empty std::function would throw, so the handler checks for itself as well
            // as relying on the disabled button.
            if (operation) {
                operation(record);
            }
        });
    };
    bind(request, m_operations.requestBreakdown);
    bind(notRequired, m_operations.markNotRequired);
    bind(add, m_operations.addVariation);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(request);
    buttons->addWidget(notRequired);
    buttons->addWidget(add);
    line->addLayout(buttons);
    return row;
}

} // namespace corvane::commercial

/*
 * Builds the leads list as Qt widgets: a header with title, search field and optional import
 * button, then one row widget per lead, or an explanatory message when there are none.
 * leadRegisterRows first joins each lead with its maps and journal into plain row data, which the
 * widgets then display without looking anything up again. User actions leave through the callbacks
 * handed to the constructors; the widgets change no lead themselves. Header and rows each build
 * their parts once and afterwards move those same parts between layouts as the width crosses fixed
 * breakpoints.
 */
#include "features/preconstruction/presentation/lead_register/lead_register.h"

#include "features/preconstruction/domain/lead_journal_views.h"
#include "features/preconstruction/domain/lead_register_rules.h"
#include "features/preconstruction/domain/preconstruction_money.h"

#include "core/text/uk_format.h"
#include "core/time/clock.h"
#include "shared/badges/project_sector_badge.h"
#include "shared/widgets/clamped_label.h"
#include "shared/widgets/named_controls.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QStringList>
#include <QTimer>
#include <QPointer>
#include <QToolButton>

namespace corvane::preconstruction {
namespace {

// Register width in pixels from which the search field sits beside the title: 760 is beside, 759
// is stacked.
constexpr int kSearchBesideWidth = 760;
// Row width from which identity, values and buttons share one line. The row constructor also
// passes it to arrange as the starting width.
constexpr int kRowWideWidth = 1050;
// Row width from which the five context values share one line. It is tested separately from
// kRowWideWidth, so a row of 900 stacks its main parts but still keeps the context on a single
// line.
constexpr int kContextLineWidth = 850;

// A maxLines of 0 means no limit and yields an ordinary label; a positive value yields a clamped
// one whose height is capped. With a line spacing of 16 and two lines the cap is 16 * 2 + 4 = 36
// pixels.
QLabel* registerLabel(const QString& text, const QString& style, QWidget* parent, const QString& name = {}, int maxLines = 0) {
    if (maxLines == 0) {
        return styledPlainText(text, style, parent, name);
    }
    // A long name or value shows its first lines whole and is cut at the end of its last one.
    auto* label = new ClampedLabel(text, maxLines, parent);
    label->setStyleSheet(style);
    label->setObjectName(name);
    // The style sheet's font, not the default one, sets the height of a line.
    label->ensurePolished();
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * maxLines + 4);
    return label;
}

// Converts to local time before taking the date, so the day shown is the user's calendar day:
// 23:30 UTC on 30 June reads as 1 Jul in a zone one hour ahead.
QString registerDate(const DateTime& value) {
    return text::formatDate(value.toLocal().toQDateTime().date(), QStringLiteral("d MMM yyyy"));
}

// A small caption over a value of at most two lines.
QWidget* captioned(const QString& caption, const QString& value, const QString& valueColour, const QString& name, QWidget* parent,
                   bool keepTwoLines = false) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(registerLabel(caption, QStringLiteral("color: #4B5563; font-size: 10px; font-weight: 800;"), box,
                                    QStringLiteral("leadValueCaption")));
    // The context's values keep room for two lines and wrap on when narrow; the others stop at two.
    auto* text = registerLabel(value, QStringLiteral("color: %1; font-size: 13px; font-weight: 700;").arg(valueColour), box,
                               QStringLiteral("leadValueText"), keepTwoLines ? 0 : 2);
    // Top alignment together with the stretch below keeps captions and values level across
    // neighbouring boxes whose texts differ in length.
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (keepTwoLines) {
        // registerLabel polishes clamped labels only, and this one is unclamped, so the style's
        // 13px font has to be applied here before its metrics are read.
        text->ensurePolished();
        text->setMinimumHeight(text->fontMetrics().lineSpacing() * 2 + 4);
    }
    layout->addWidget(text);
    layout->addStretch(1);
    return box;
}

// Matches the exact, case-sensitive words; any other text, an empty one included, gets the blue
// style. Each result has to end in a semicolon because the row appends further declarations to it.
QString pillStyle(const QString& temperature) {
    if (temperature == QLatin1String("Hot")) {
        return QStringLiteral("color: #B42318; background: #FEE4E2;");
    }
    if (temperature == QLatin1String("Warm")) {
        return QStringLiteral("color: #B54708; background: #FFF1D6;");
    }
    return QStringLiteral("color: #175CD3; background: #E8F1FF;");
}

} // namespace

QString leadQuickActionLabel(LeadQuickAction action) {
    switch (action) {
    case LeadQuickAction::assign:
        return QStringLiteral("Assign owner");
    case LeadQuickAction::note:
        return QStringLiteral("Update status");
    case LeadQuickAction::contact:
        return QStringLiteral("Record client contact");
    case LeadQuickAction::journal:
        return QStringLiteral("View lead journal");
    case LeadQuickAction::receiveTender:
        return QStringLiteral("Add tender information");
    case LeadQuickAction::dismiss:
        return QStringLiteral("Delete lead");
    }
    // Reached only by a value outside the enumerators above. The switch has no default, so a
    // compiler can warn when a new action lacks a label.
    return {};
}

// Returns one row per shown lead, in the same order. Optional fields stay unset when nothing is
// recorded, and the row widget turns that into texts such as "Not recorded" or "Unassigned".
QList<LeadRegisterRowData> leadRegisterRows(const QList<IntelligenceOpportunity>& shown, const LeadMaps& maps,
                                            const LeadJournal& journal, const DateTime& now) {
    // Working copies, because maps is const and the journal's views are applied on top of the
    // dates it holds. The context below is still given the original maps and the journal, so
    // temperature and status are not worked out from these copies.
    QHash<QString, DateTime> lastContacts = maps.lastContacts;
    QHash<QString, DateTime> nextFollowUps = maps.nextFollowUps;
    applyLeadJournalViews(leadJournalViews(journal), lastContacts, nextFollowUps);
    const LeadContext context{maps, journal, now};
    QList<LeadRegisterRowData> rows;
    for (const IntelligenceOpportunity& lead : shown) {
        LeadRegisterRowData row;
        row.lead = lead;
        // The contains test keeps a lead without metadata apart from one whose metadata is merely
        // blank; value() alone would return a default object for both.
        if (maps.metadataById.contains(lead.id)) {
            row.metadata = maps.metadataById.value(lead.id);
        }
        row.client = leadClient(lead, maps);
        row.tenderReceipt = leadTenderReceiptDate(lead, maps);
        // A lead with no journal yields an empty list and so a count of 0, for which the row draws
        // no badge.
        row.journalCount = int(journal.value(lead.id).size());
        if (lastContacts.contains(lead.id)) {
            row.lastContact = lastContacts.value(lead.id);
        }
        if (nextFollowUps.contains(lead.id)) {
            row.nextFollowUp = nextFollowUps.value(lead.id);
        }
        // A blank owner name counts as no owner. The name is stored as it was found; trimming
        // serves the test alone.
        if (const QString owner = maps.ownerNames.value(lead.id); !owner.trimmed().isEmpty()) {
            row.owner = owner;
        }
        row.temperature = leadTemperature(lead, context);
        row.status = leadCurrentStatus(lead, context);
        rows << row;
    }
    return rows;
}

LeadRegister::LeadRegister(int trackedCount, double trackedValue, QList<LeadRegisterRowData> rows, const QString& search,
                           bool focusSearch, LeadRegisterCallbacks callbacks, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("leadRegister"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    m_header = new QGridLayout;
    m_header->setContentsMargins(0, 0, 0, 0);
    m_header->setHorizontalSpacing(16);
    m_header->setVerticalSpacing(10);
    m_title = new QWidget(this);
    auto* titleLayout = new QVBoxLayout(m_title);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(4);
    titleLayout->addWidget(registerLabel(QStringLiteral("LEADS PORTFOLIO"), QStringLiteral("color: #111827; font-size: 12px; font-weight: 900;"),
                                         m_title, QStringLiteral("leadRegisterTitle")));
    // Count and value come in as parameters rather than from rows, which may be empty while leads
    // are tracked. A count of 1 reads "1 tracked lead", while 0 and 2 take the plural.
    titleLayout->addWidget(registerLabel(QStringLiteral("%1 tracked %2 \u00b7 %3 potential value. Open a row to manage its status or add "
                                                        "formal tender information.")
                                             .arg(trackedCount)
                                             .arg(trackedCount == 1 ? QStringLiteral("lead") : QStringLiteral("leads"))
                                             .arg(money(trackedValue)),
                                         QStringLiteral("color: #4B5563; font-size: 12px;"), m_title, QStringLiteral("leadRegisterSummary")));
    m_search = new QLineEdit(search, this);
    m_search->setObjectName(QStringLiteral("leadRegisterSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search project, client or owner"));
    m_search->setClearButtonEnabled(true);
    // textEdited reports the user's editing and not setText, so filling the field from code does
    // not start a search. The lambda keeps its own copy of the callback, as the callbacks
    // parameter ends with the constructor.
    connect(m_search, &QLineEdit::textEdited, this, [changed = callbacks.searchChanged](const QString& text) {
        if (changed) {
            changed(text);
        }
    });
    if (focusSearch) {
        // Puts the caret behind the text already there, so with a search of "mill" it stands at 4
        // and further typing carries on the word.
        m_search->setCursorPosition(int(search.size()));
        // Once shown: a hidden field cannot take the focus.
        QTimer::singleShot(0, m_search, [field = m_search] { field->setFocus(Qt::OtherFocusReason); });
    }
    // Without an import callback no button is created, which is why arrangeHeader tests m_import
    // each time it places the header.
    if (callbacks.importLeads) {
        auto* import = new QPushButton(QStringLiteral("Import leads"), this);
        import->setObjectName(QStringLiteral("leadRegisterImport"));
        import->setProperty("buttonKind", QStringLiteral("outlined"));
        import->setToolTip(QStringLiteral("Import discovered leads from a CSV file or an Excel workbook"));
        connect(import, &QPushButton::clicked, this, [importLeads = callbacks.importLeads] { importLeads(); });
        m_import = import;
    }
    layout->addLayout(m_header);
    // Has to follow the creation of title, search field and import button, since it puts them into
    // the grid. It also sets m_searchBeside, against which resizeEvent compares later widths.
    arrangeHeader(true);

    if (rows.isEmpty()) {
        auto* empty = new QWidget(this);
        empty->setObjectName(QStringLiteral("leadRegisterEmpty"));
        auto* emptyLayout = new QVBoxLayout(empty);
        emptyLayout->setContentsMargins(0, 24, 0, 24);
        emptyLayout->setSpacing(6);
        // Tells a search without hits from an empty register. With 12 leads tracked and "mill"
        // typed the search message shows; with none tracked the same text still gives "No leads
        // have been added yet".
        const bool searched = trackedCount > 0 && !search.trimmed().isEmpty();
        auto* title = registerLabel(searched ? QStringLiteral("No leads match your search") : QStringLiteral("No leads have been added yet"),
                                    QStringLiteral("color: #111827; font-size: 15px; font-weight: 800;"), empty,
                                    QStringLiteral("leadRegisterEmptyTitle"));
        title->setAlignment(Qt::AlignCenter);
        auto* hint = registerLabel(searched ? QStringLiteral("Search by project, client, owner, location, contact or status.")
                                            : QStringLiteral("Use Add project \u2192 Lead on the dashboard to record a potential project."),
                                   QStringLiteral("color: #4B5563; font-size: 12px;"), empty, QStringLiteral("leadRegisterEmptyHint"));
        hint->setAlignment(Qt::AlignCenter);
        emptyLayout->addWidget(title);
        emptyLayout->addWidget(hint);
        layout->addWidget(empty);
        return;
    }
    for (qsizetype index = 0; index < rows.size(); ++index) {
        // A divider goes above each row, the first included, so it also separates the list from
        // the header.
        auto* divider = new QFrame(this);
        divider->setObjectName(QStringLiteral("leadRegisterDivider"));
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background: #E5E7EB; border: none;"));
        layout->addWidget(divider);
        layout->addWidget(new LeadRegisterRow(rows.at(index), callbacks, this));
    }
}

// Moves the existing widgets between the two header layouts. They leave the grid first because
// adding a widget again does not clear its old cell; removeWidget neither deletes nor hides it,
// and does nothing on the first call, when the grid is still empty.
void LeadRegister::arrangeHeader(bool beside) {
    m_searchBeside = beside;
    m_header->removeWidget(m_title);
    m_header->removeWidget(m_search);
    if (m_import) {
        m_header->removeWidget(m_import);
    }
    if (beside) {
        m_search->setFixedWidth(240);
        m_header->addWidget(m_title, 0, 0);
        m_header->addWidget(m_search, 0, 1, Qt::AlignTop);
        if (m_import) {
            m_header->addWidget(m_import, 0, 2, Qt::AlignTop);
        }
        m_header->setColumnStretch(0, 1);
        m_header->setColumnStretch(1, 0);
    } else {
        // setFixedWidth(240) set both minimum and maximum, so both must be lifted here, or the
        // field would stay 240 pixels wide on its own line.
        m_search->setMinimumWidth(0);
        m_search->setMaximumWidth(QWIDGETSIZE_MAX);
        m_header->addWidget(m_title, 0, 0);
        m_header->addWidget(m_search, 1, 0);
        if (m_import) {
            m_header->addWidget(m_import, 2, 0, Qt::AlignLeft);
        }
        // Takes back any stretch from column 1, which is empty when stacked. Column 0 keeps the
        // stretch of 1 it got from the constructor's first arrangement.
        m_header->setColumnStretch(1, 0);
    }
}

void LeadRegister::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rearranges only when the breakpoint is crossed, so dragging the window from 900 to 800
    // leaves the header alone and going on to 750 stacks it.
    const bool beside = event->size().width() >= kSearchBesideWidth;
    if (beside != m_searchBeside) {
        arrangeHeader(beside);
    }
}

// Creates all parts once, then leaves their placing to arrange. Data and callbacks are references
// that need not outlive the constructor, so whatever a later click uses is copied into members or
// lambdas.
LeadRegisterRow::LeadRegisterRow(const LeadRegisterRowData& data, const LeadRegisterCallbacks& callbacks, QWidget* parent)
    : QWidget(parent)
    , m_lead(data.lead)
    , m_open(callbacks.open) {
    setObjectName(QStringLiteral("leadRegisterRow"));
    setCursor(Qt::PointingHandCursor);
    const IntelligenceOpportunity& lead = data.lead;
    // Shared by the journal button, the menu entries and the owner link. It holds its own copies
    // of callback and lead, and with no callback set those controls do nothing.
    const auto act = [action = callbacks.action, lead](LeadQuickAction chosen) {
        if (action) {
            action(chosen, lead);
        }
    };

    m_identity = new QWidget(this);
    m_identity->setObjectName(QStringLiteral("leadIdentity"));
    auto* identity = new QHBoxLayout(m_identity);
    identity->setContentsMargins(0, 0, 0, 0);
    identity->setSpacing(12);
    auto* badge = new ProjectSectorBadge(QColor(0x6C, 0x63, 0xFF), {lead.sector, lead.projectType, lead.canonicalName, data.client}, 48, 12,
                                         m_identity);
    identity->addWidget(badge, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(3);
    names->addWidget(registerLabel(lead.canonicalName, QStringLiteral("color: #111827; font-size: 15px; font-weight: 800;"), m_identity,
                                   QStringLiteral("preconstructionLeadName"), 2));
    names->addWidget(registerLabel(data.client + QStringLiteral(" \u00b7 ") + lead.address, QStringLiteral("color: #374151; font-size: 12px;"),
                                   m_identity, QStringLiteral("leadClientLine")));
    // Only what is recorded of the sector and type: a lead with neither shows no bare separator.
    QStringList kinds{lead.sector.trimmed(), lead.projectType.trimmed()};
    // Both texts are trimmed beforehand, so one made of spaces is empty by now, and QString()
    // compares equal to any empty string. "Retail" with a blank type therefore shows as "Retail"
    // alone.
    kinds.removeAll(QString());
    QLabel* kindLine = registerLabel(kinds.join(QStringLiteral(" \u00b7 ")), QStringLiteral("color: #4B5563; font-size: 12px;"),
                                     m_identity, QStringLiteral("leadSectorLine"));
    // With neither recorded the line is hidden, so it takes up no height in the column.
    kindLine->setVisible(!kinds.isEmpty());
    names->addWidget(kindLine);
    names->addStretch(1);
    identity->addLayout(names, 1);

    m_values = new QWidget(this);
    auto* values = new QHBoxLayout(m_values);
    values->setContentsMargins(0, 0, 0, 0);
    values->setSpacing(16);
    // The local calendar day, matching the way registerDate shows dates, so the colour for a past
    // tender date is judged by the same kind of day the user reads.
    const QDate today = Clock::instance().now().toLocal().toQDateTime().date();
    values->addWidget(captioned(QStringLiteral("EXPECTED TENDER"),
                                data.tenderReceipt ? registerDate(*data.tenderReceipt) : QStringLiteral("Not recorded"),
                                leadTenderDateIsPast(data.tenderReceipt, today) ? QStringLiteral("#C2410C") : QStringLiteral("#111827"),
                                QStringLiteral("leadExpectedTender"), m_values),
                      1);
    // Missing metadata and metadata without a start date both end as an unset value and read "Not
    // recorded".
    const std::optional<DateTime> start = data.metadata ? data.metadata->expectedStart : std::nullopt;
    values->addWidget(captioned(QStringLiteral("EXPECTED START"), start ? registerDate(*start) : QStringLiteral("Not recorded"),
                                QStringLiteral("#111827"), QStringLiteral("leadExpectedStart"), m_values),
                      1);
    values->addWidget(captioned(QStringLiteral("ESTIMATED VALUE"), money(lead.estimatedValue), QStringLiteral("#111827"),
                                QStringLiteral("leadEstimatedValue"), m_values),
                      1);

    m_buttons = new QWidget(this);
    auto* buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    auto* pill = new QLabel(data.temperature, m_buttons);
    pill->setObjectName(QStringLiteral("leadTemperaturePill"));
    pill->setAlignment(Qt::AlignCenter);
    pill->setStyleSheet(pillStyle(data.temperature) + QStringLiteral(" border-radius: 11px; padding: 3px 12px; font-size: 12px; font-weight: 800;"));
    buttons->addWidget(pill, 0, Qt::AlignVCenter);
    auto* journal = new QToolButton(m_buttons);
    journal->setObjectName(QStringLiteral("leadJournalButton"));
    journal->setText(QStringLiteral("\u21BA"));
    journal->setToolTip(QStringLiteral("Open lead journal"));
    journal->setFixedSize(36, 36);
    journal->setStyleSheet(QStringLiteral("QToolButton { color: #374151; font-size: 18px; border: 1px solid #E5E7EB; border-radius: 18px; "
                                          "background: #FFFFFF; }"));
    connect(journal, &QToolButton::clicked, this, [act] { act(LeadQuickAction::journal); });
    if (data.journalCount > 0) {
        auto* count = new QLabel(QString::number(data.journalCount), journal);
        count->setObjectName(QStringLiteral("leadJournalBadge"));
        count->setAlignment(Qt::AlignCenter);
        count->setStyleSheet(QStringLiteral("color: #FFFFFF; background: #5B52F0; border-radius: 8px; font-size: 10px; font-weight: 800;"));
        // The badge is placed by hand on the button, outside any layout. Starting at 20 and 16
        // wide it ends at 36, the button's fixed width, and so sits in the top right corner; the
        // radius of 8 makes it round.
        count->setGeometry(20, 0, 16, 16);
    }
    buttons->addWidget(journal, 0, Qt::AlignVCenter);
    auto* more = new QToolButton(m_buttons);
    more->setObjectName(QStringLiteral("leadActionsButton"));
    more->setText(QStringLiteral("\u22EE"));
    more->setToolTip(QStringLiteral("Lead actions"));
    more->setFixedSize(36, 36);
    more->setPopupMode(QToolButton::InstantPopup);
    more->setStyleSheet(QStringLiteral("QToolButton { color: #374151; font-size: 18px; border: none; } "
                                       "QToolButton::menu-indicator { image: none; width: 0px; }"));
    auto* menu = new QMenu(more);
    menu->setObjectName(QStringLiteral("leadActionsMenu"));
    for (const LeadQuickAction action : {LeadQuickAction::assign, LeadQuickAction::note, LeadQuickAction::contact, LeadQuickAction::journal,
                                         LeadQuickAction::receiveTender, LeadQuickAction::dismiss}) {
        // The separator sets the tender entry and the deletion apart from the four entries before
        // them.
        if (action == LeadQuickAction::receiveTender) {
            menu->addSeparator();
        }
        QAction* entry = menu->addAction(leadQuickActionLabel(action));
        entry->setData(int(action));
        // Run after the menu has closed and the row may be rebuilt.
        connect(entry, &QAction::triggered, this, [act, action] { act(action); }, Qt::QueuedConnection);
    }
    more->setMenu(menu);
    buttons->addWidget(more, 0, Qt::AlignVCenter);

    m_context = new QWidget(this);
    m_context->setObjectName(QStringLiteral("leadActionContext"));
    m_context->setStyleSheet(QStringLiteral("#leadActionContext { background: #F9FAFB; border-radius: 12px; }"));
    m_contextGrid = new QGridLayout(m_context);
    m_contextGrid->setContentsMargins(14, 10, 14, 10);
    m_contextGrid->setHorizontalSpacing(16);
    m_contextGrid->setVerticalSpacing(10);
    // The order in which values are appended here matters: flowRows and arrange match widths and
    // stretches to them by position. Adding, removing or moving a value means changing those
    // tables and the counts of five with it.
    m_contextValues << captioned(QStringLiteral("CURRENT STATUS"), data.status, QStringLiteral("#111827"), QStringLiteral("leadContextStatus"),
                                 m_context, true);
    auto* owner = new QWidget(m_context);
    owner->setObjectName(QStringLiteral("leadContextOwner"));
    auto* ownerLayout = new QVBoxLayout(owner);
    ownerLayout->setContentsMargins(0, 0, 0, 0);
    ownerLayout->setSpacing(2);
    ownerLayout->addWidget(registerLabel(QStringLiteral("OWNER"), QStringLiteral("color: #4B5563; font-size: 10px; font-weight: 800;"), owner,
                                         QStringLiteral("leadValueCaption")));
    auto* ownerLink = new QPushButton(data.owner.value_or(QStringLiteral("Unassigned")) + QStringLiteral("  \u25BE"), owner);
    ownerLink->setObjectName(QStringLiteral("leadOwnerLink"));
    ownerLink->setFlat(true);
    ownerLink->setCursor(Qt::PointingHandCursor);
    ownerLink->setStyleSheet(QStringLiteral("QPushButton { color: #0E9384; font-size: 13px; font-weight: 800; text-align: left; border: none; "
                                            "padding: 0; background: transparent; }"));
    connect(ownerLink, &QPushButton::clicked, this, [act] { act(LeadQuickAction::assign); });
    ownerLayout->addWidget(ownerLink, 0, Qt::AlignLeft);
    ownerLink->ensurePolished();
    ownerLink->setMinimumHeight(ownerLink->fontMetrics().lineSpacing() + 4);
    // Stands in for the second text line the other context values reserve. With a line spacing of
    // 17 the link's 21 and this 17 make 38, the same as 17 * 2 + 4 in captioned.
    ownerLayout->addSpacing(ownerLink->fontMetrics().lineSpacing());
    ownerLayout->addStretch(1);
    m_contextValues << owner;
    m_contextValues << captioned(QStringLiteral("LAST CONTACT"),
                                 data.lastContact ? registerDate(*data.lastContact) : QStringLiteral("Not contacted"), QStringLiteral("#111827"),
                                 QStringLiteral("leadContextLastContact"), m_context, true);
    m_contextValues << captioned(QStringLiteral("NEXT FOLLOW-UP"),
                                 data.nextFollowUp ? registerDate(*data.nextFollowUp) : QStringLiteral("Not scheduled"),
                                 QStringLiteral("#111827"), QStringLiteral("leadContextNextFollowUp"), m_context, true);
    // Each test guards the one after it: metadata must exist before its contact name is read, and
    // the name before it is trimmed. A name of spaces counts as not recorded.
    const QString contactName = data.metadata && data.metadata->contactName && !data.metadata->contactName->trimmed().isEmpty()
                                    ? data.metadata->contactName->trimmed()
                                    : QStringLiteral("Contact not recorded");
    QStringList reach;
    if (data.metadata) {
        // Telephone comes first, then email. Missing or blank parts are left out, so a single one
        // stands without a separator.
        for (const std::optional<QString>& part : {data.metadata->contactPhone, data.metadata->contactEmail}) {
            if (part && !part->trimmed().isEmpty()) {
                reach << part->trimmed();
            }
        }
    }
    m_contextValues << captioned(QStringLiteral("COMPANY CONTACT"),
                                 contactName + QStringLiteral(" \u00b7 ") + data.client + QLatin1Char('\n') +
                                     (reach.isEmpty() ? QStringLiteral("Telephone and email not recorded") : reach.join(QStringLiteral(" \u00b7 "))),
                                 QStringLiteral("#111827"), QStringLiteral("leadContextCompany"), m_context, true);

    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(4, 10, 4, 10);
    m_grid->setHorizontalSpacing(18);
    m_grid->setVerticalSpacing(12);
    // Must come last, as it needs every part and the grid. The row's real width is not known yet,
    // so it starts in the wide form, and resizeEvent corrects that later.
    arrange(kRowWideWidth);
}

QList<int> LeadRegisterRow::flowRows(int width) {
    // Which line of the wrapping flow each context value takes at this width.
    const int widths[] = {300, 160, 170, 180, 400};
    // The 36 is the horizontal margins around the values, 4 on each side of the row's grid and 14
    // on each side of the context's. The lower bound of 0 covers widths smaller than that.
    const int available = std::max(0, width - 36);
    QList<int> rows;
    int row = 0;
    int used = 0;
    for (int index = 0; index < 5; ++index) {
        // Testing used > 0 lets a value wider than the whole line still take a line of its own,
        // without an empty line before it.
        if (used > 0 && used + 16 + widths[index] > available) {
            ++row;
            used = 0;
        }
        used += (used > 0 ? 16 : 0) + widths[index];
        rows << row;
    }
    return rows;
}

// Chooses among three forms: from 1050 everything but the context on one line, from 850 the main
// parts stacked over a one-line context, and below that a wrapped context as well. It can be
// called for any width at any time after construction.
void LeadRegisterRow::arrange(int width) {
    const bool wide = width >= kRowWideWidth;
    const bool line = width >= kContextLineWidth;
    const QList<int> flow = line ? QList<int>() : flowRows(width);
    // Returns early when the form would stay the same. The flow is part of the test because narrow
    // rows differ in their line breaks alone; in the one-line form it is empty, so widths of 900
    // and 1000 count as equal.
    if (m_arranged && wide == m_wide && line == m_contextLine && flow == m_flow) {
        return;
    }
    m_arranged = true;
    m_flow = flow;
    m_wide = wide;
    m_contextLine = line;
    for (QWidget* part : {m_identity, m_values, m_buttons, m_context}) {
        m_grid->removeWidget(part);
    }
    // Column stretches stay with the grid after its widgets are removed. Without this reset the
    // wide form's stretch on column 1 would still act in the stacked form, which stretches column
    // 0.
    for (int column = 0; column < 3; ++column) {
        m_grid->setColumnStretch(column, 0);
    }
    if (wide) {
        m_identity->setFixedWidth(330);
        m_grid->addWidget(m_identity, 0, 0, Qt::AlignTop);
        m_grid->addWidget(m_values, 0, 1, Qt::AlignTop);
        m_grid->addWidget(m_buttons, 0, 2, Qt::AlignTop | Qt::AlignRight);
        m_grid->addWidget(m_context, 1, 0, 1, 3);
        m_grid->setColumnStretch(1, 1);
    } else {
        // Lifts the fixed width of 330 from the wide form, so the identity can use the whole line.
        m_identity->setMinimumWidth(0);
        m_identity->setMaximumWidth(QWIDGETSIZE_MAX);
        m_grid->addWidget(m_identity, 0, 0, 1, 3);
        m_grid->addWidget(m_values, 1, 0, 1, 3);
        m_grid->addWidget(m_context, 2, 0, 1, 3);
        m_grid->addWidget(m_buttons, 3, 0, 1, 3, Qt::AlignRight);
        m_grid->setColumnStretch(0, 1);
    }

    for (QWidget* value : m_contextValues) {
        m_contextGrid->removeWidget(value);
    }
    for (int column = 0; column < 5; ++column) {
        m_contextGrid->setColumnStretch(column, 0);
    }
    if (line) {
        // Shares of the spare width by position: of 21 parts the status gets 5 and the company
        // contact 7, a third.
        const int stretches[] = {5, 3, 3, 3, 7};
        for (int index = 0; index < m_contextValues.size(); ++index) {
            QWidget* value = m_contextValues.at(index);
            // Undoes the fixed width an earlier wrapped arrangement may have left on the value.
            value->setMinimumWidth(0);
            value->setMaximumWidth(QWIDGETSIZE_MAX);
            m_contextGrid->addWidget(value, 0, index);
            m_contextGrid->setColumnStretch(index, stretches[index]);
        }
    } else {
        // A wrapping flow of fixed widths.
        const int widths[] = {300, 160, 170, 180, 400};
        int column = 0;
        for (int index = 0; index < m_contextValues.size(); ++index) {
            QWidget* value = m_contextValues.at(index);
            // The column starts again at 0 whenever the line number changes, so a flow of 0, 0, 0,
            // 1, 1 gives columns 0, 1, 2, 0, 1.
            if (index > 0 && flow.at(index) != flow.at(index - 1)) {
                column = 0;
            }
            value->setFixedWidth(widths[index]);
            m_contextGrid->addWidget(value, flow.at(index), column);
            ++column;
        }
        // Column 4 holds no value here, since five on one line would need far more than 850
        // pixels. Its stretch takes up any width left over, so the values are not spread apart.
        m_contextGrid->setColumnStretch(4, 1);
    }
    // The fixed-width flow does not answer a height for a width: hold its lines' height.
    m_context->setMinimumHeight(0);
    // In the one-line form the minimum stays at the 0 just set, which clears the height held for
    // an earlier wrapped arrangement.
    if (!line) {
        m_context->setMinimumHeight(m_context->minimumSizeHint().height());
    }
    setMinimumHeight(0);
    if (!wide) {
        // The context's minimum has to be settled before this, because the row's own
        // minimumSizeHint takes it in through the layout.
        setMinimumHeight(minimumSizeHint().height() + 16);
    }
}

void LeadRegisterRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Not inside the layout pass that resized the row: rearranging there would resize it again.
    QPointer<LeadRegisterRow> self(this);
    // The width is read when the timer fires, not when the event came, so after several quick
    // resizes the first call already uses the latest width and the others return early from
    // arrange. The pointer check covers a row deleted in between.
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->arrange(self->width());
        }
    });
}

// Accepting the press makes this row the receiver of the matching release. QWidget's default would
// ignore it and pass it on to the parent, and a click would then not open the lead.
void LeadRegisterRow::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void LeadRegisterRow::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // Opens on a left release inside the row, so dragging off it before letting go cancels the
    // click. Buttons in the row take their own mouse events and do not open the lead as well.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_open) {
        m_open(m_lead);
    }
}

} // namespace corvane::preconstruction

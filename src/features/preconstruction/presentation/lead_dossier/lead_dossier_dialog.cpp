/*
 * Shows the details of one lead in an overlay dialog, with action tiles, decision buttons and
 * section chips above the chosen section. Rather than updating widgets in place, rebuild() makes
 * the whole brief again from the controller's current state and m_section, and swaps it into the
 * scroll area. The buttons start asynchronous work that can outlast the dialog, so guarded
 * pointers are checked again before the dialog is touched afterwards. openLeadWorkspace is the way
 * in: it creates the dialog, waits for it and deletes it, or sends a manual lead to a details view
 * of its own.
 */
#include "features/preconstruction/presentation/lead_dossier/lead_dossier_dialog.h"

#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/domain/lead_dossier_rules.h"
#include "features/preconstruction/domain/preconstruction_money.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page_controller.h"
#include "features/preconstruction/presentation/lead_dossier/lead_dossier_operations.h"
#include "features/preconstruction/presentation/lead_register/lead_operations.h"
#include "features/preconstruction/presentation/tender_dashboards/tender_modules.h"
#include "features/preconstruction/presentation/tender_dialogs/tender_dialogs.h"

#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/json/json.h"
#include "core/navigation/page_navigator.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/state/provider_container.h"
#include "core/text/uk_format.h"
#include "core/theme/corvane_theme.h"
#include "features/auth/data/auth_providers.h"
#include "shared/widgets/named_controls.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::preconstruction {
namespace {

QPushButton* dossierButton(const QString& text, const QString& name, const char* kind, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setProperty("buttonKind", QString::fromLatin1(kind));
    // Qt makes push buttons inside a dialog auto-default, so pressing Enter could click one of
    // them. Turning this off keeps Enter from setting off a decision.
    button->setAutoDefault(false);
    return button;
}

// Gives the day in local time, so an entry stored at 23:30 UTC during UK summer time shows the
// following day on a UK machine.
QString dossierDate(const DateTime& value) {
    return text::formatDate(value.toLocal().toQDateTime().date(), QStringLiteral("d MMM yyyy"));
}

// The value cut to two lines with an ellipsis.
class DossierTwoLineLabel : public QLabel {
public:
    DossierTwoLineLabel(QString text, QWidget* parent)
        : QLabel(parent)
        , m_full(std::move(text)) {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setToolTip(m_full);
        setText(m_full);
    }

protected:
    // Works the text out again from m_full at each resize, so a label that grows gets back the
    // words it had lost.
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        const QFontMetrics metrics(font());
        const int width = std::max(20, event->size().width());
        QString shown = m_full;
        // Measures the full text wrapped at this width, in a box 10000 high so that the box does
        // not limit the result. With a line spacing of 16, a text taller than 32 is cut and a
        // shorter one is shown in full.
        if (metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, m_full).height() >
            metrics.lineSpacing() * 2) {
            // The first line as it wraps, then the rest elided on the second.
            QString first;
            const QStringList words = m_full.split(QLatin1Char(' '));
            int used = 0;
            for (; used < words.size(); ++used) {
                const QString next =
                    first.isEmpty() ? words.at(used) : first + QLatin1Char(' ') + words.at(used);
                // The joined text is measured each time, and not the single word, because the
                // spaces and the words already taken count towards the width too.
                if (metrics.horizontalAdvance(next) > width) {
                    break;
                }
                first = next;
            }
            const QString rest = words.mid(std::max(used, 1)).join(QLatin1Char(' '));
            shown = (first.isEmpty() ? QString() : first + QLatin1Char('\n')) +
                    metrics.elidedText(rest, Qt::ElideRight, width);
        }
        // Setting the text can make the layout resize the label again; leaving an unchanged text
        // alone ends that round.
        if (shown != text()) {
            setText(shown);
        }
    }

private:
    QString m_full;
};

QWidget* dossierPositionTile(const QString& caption, const QString& value, const QString& name,
                             QWidget* parent) {
    auto* tile = new QFrame(parent);
    tile->setObjectName(name);
    tile->setMinimumHeight(76);
    // The rule names this one frame. QLabel is itself a QFrame, so a plain QFrame rule would draw
    // the border round the caption and the value as well.
    tile->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: #F9FAFB; border: 1px solid #E5E7EB; border-radius: 10px; }")
            .arg(name));
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    column->addWidget(styledPlainText(caption,
                                      QStringLiteral("color: #4B5563; font-size: 10px; font-weight: 900;"),
                                      tile, QStringLiteral("dossierTileCaption")));
    auto* shown = new DossierTwoLineLabel(value, tile);
    shown->setObjectName(QStringLiteral("dossierTileValue"));
    shown->setStyleSheet(QStringLiteral("color: #111827; font-size: 13px; font-weight: 700;"));
    // text() may hold the cut version with a line break in it, so the whole value is kept as a
    // property too.
    shown->setProperty("fullText", value);
    column->addWidget(shown);
    column->addStretch(1);
    return tile;
}

} // namespace

// Places its tiles by hand, as the number per row depends on the width. The height-for-width
// policy makes a parent layout ask heightForWidth, which has to arrive at the same rows as
// resizeEvent; otherwise tiles would be cut off or leave a blank strip.
DossierTileGrid::DossierTileGrid(QList<QWidget*> tiles, int wideFrom, int wideCount, int narrowCount, int gap,
                                 QWidget* parent)
    : QWidget(parent)
    , m_tiles(std::move(tiles))
    , m_wideFrom(wideFrom)
    , m_wideCount(wideCount)
    , m_narrowCount(narrowCount)
    , m_gap(gap) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // resizeEvent positions the tiles in this widget's coordinates, so they have to be its
    // children, whatever parent they were built with.
    for (QWidget* tile : m_tiles) {
        tile->setParent(this);
    }
}

// Takes the largest of the wanted height, the set minimum and the minimum hint. A position tile
// that wants 60 still gets its minimum of 76, and one whose text needs 90 gets 90.
int DossierTileGrid::tileHeight(QWidget* tile, int width) {
    const int wanted = tile->hasHeightForWidth() ? tile->heightForWidth(width) : tile->sizeHint().height();
    return std::max({wanted, tile->minimumHeight(), tile->minimumSizeHint().height()});
}

// Adds up the tallest tile of each row, with a gap between rows but none after the last. Four
// tiles of 76 at two per row with a gap of 10 give 76 + 10 + 76 = 162; at four per row they give
// 76. A grid without tiles is 0 high.
int DossierTileGrid::heightForWidth(int width) const {
    const int perRow = dossierTilesPerRow(width, m_wideFrom, m_wideCount, m_narrowCount);
    const int tileWidth = dossierTileWidth(width, perRow, m_gap);
    int total = 0;
    // The loop steps by perRow, so that has to be at least 1 or it would not move on; the last row
    // may hold fewer tiles. The same holds in resizeEvent.
    for (int first = 0; first < m_tiles.size(); first += perRow) {
        int row = 0;
        for (int index = first; index < std::min<int>(first + perRow, m_tiles.size()); ++index) {
            row = std::max(row, tileHeight(m_tiles.at(index), tileWidth));
        }
        total += row + (first > 0 ? m_gap : 0);
    }
    return total;
}

QSize DossierTileGrid::sizeHint() const {
    // When the grid has no width, 400 stands in so that a height can still be worked out.
    const int width = this->width() > 0 ? this->width() : 400;
    return QSize(width, heightForWidth(width));
}

// A minimum width of 0 lets the grid be squeezed instead of forcing its parent wider, while the
// height still has room for the rows at the present width.
QSize DossierTileGrid::minimumSizeHint() const {
    return QSize(0, heightForWidth(std::max(1, width())));
}

// Goes through each row twice: once to find its tallest tile, then to give that height to the
// whole row so that the borders line up. With tiles 190 wide and a gap of 10, the columns start at
// 0, 200, 400 and 600.
void DossierTileGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int width = event->size().width();
    const int perRow = dossierTilesPerRow(width, m_wideFrom, m_wideCount, m_narrowCount);
    const int tileWidth = dossierTileWidth(width, perRow, m_gap);
    int top = 0;
    for (int first = 0; first < m_tiles.size(); first += perRow) {
        const int last = std::min<int>(first + perRow, m_tiles.size());
        int row = 0;
        for (int index = first; index < last; ++index) {
            row = std::max(row, tileHeight(m_tiles.at(index), tileWidth));
        }
        for (int index = first; index < last; ++index) {
            m_tiles.at(index)->setGeometry((index - first) * (tileWidth + m_gap), top, tileWidth, row);
        }
        top += row + m_gap;
    }
    // A different number per row means a different total height, so the parent layout is told to
    // ask again. Remembering the last number keeps a resize within the same arrangement from
    // starting another layout pass.
    if (perRow != m_perRow) {
        m_perRow = perRow;
        updateGeometry();
    }
}

FitRing::FitRing(int score, QWidget* parent)
    : QWidget(parent)
    , m_score(score) {
    setObjectName(QStringLiteral("dossierFitRing"));
    setFixedSize(76, 76);
    setToolTip(QString::number(score) + QStringLiteral(" FIT"));
}

QColor FitRing::colour() const {
    return fitRingIsGreen(m_score) ? QColor(0x16, 0xA3, 0x4A) : QColor(0x6C, 0x63, 0xFF);
}

void FitRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is 7 wide and centred on the outline, so 3.5 pixels fall outside it; the inset of 5
    // keeps the whole ring inside the widget.
    const QRectF ring = QRectF(rect()).adjusted(5, 5, -5, -5);
    painter.setPen(QPen(QColor(0xE5, 0xE7, 0xEB), 7, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(ring);
    // The limit applies to the arc alone. The number is printed as it is, so a score of 130 gives
    // a full ring around 130.
    const double share = std::clamp(m_score / 100.0, 0.0, 1.0);
    painter.setPen(QPen(colour(), 7, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The start
    // is therefore at twelve o'clock, and the negative span runs clockwise: a score of 75 spans
    // -4320, three quarters of the circle.
    painter.drawArc(ring, 90 * 16, -int(share * 360 * 16));
    painter.setPen(QColor(0x11, 0x18, 0x27));
    QFont number = font();
    number.setPixelSize(20);
    number.setBold(true);
    painter.setFont(number);
    painter.drawText(QRectF(0, 14, width(), 30), Qt::AlignCenter, QString::number(m_score));
    QFont caption = font();
    caption.setPixelSize(9);
    caption.setBold(true);
    painter.setFont(caption);
    painter.setPen(QColor(0x6B, 0x72, 0x80));
    painter.drawText(QRectF(0, 42, width(), 14), Qt::AlignCenter, QStringLiteral("FIT"));
}

// Builds the parts that last as long as the dialog, the title row and the scroll area, and leaves
// the lead's content to rebuild(). That call comes last because it fills m_scroll. The lead is
// held by value, so its own fields stay as they were when the dialog opened.
LeadDossierDialog::LeadDossierDialog(QWidget* page, IntelligencePageController* controller,
                                     IntelligenceOpportunity lead)
    : NotificationOverlayDialog(page, QSize(1280, 860), 24)
    , m_page(page)
    , m_controller(controller)
    , m_lead(std::move(lead)) {
    setObjectName(QStringLiteral("leadDossierDialog"));
    setWindowTitle(QStringLiteral("Lead details"));
    CorvaneTheme::apply(panel(), CorvaneTheme::light());
    panel()->setObjectName(QStringLiteral("leadDossierPanel"));
    // setStyleSheet replaces the whole sheet, so the new rules are added to the text already
    // there. The frame rule applies only while it matches the object name set above.
    panel()->setStyleSheet(
        panel()->styleSheet() +
        QStringLiteral(" QFrame#leadDossierPanel { background: #FFFFFF; border-radius: 18px; }"
                       " QLabel { background: transparent; }"));
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 18, 24, 18);
    column->setSpacing(12);
    auto* head = new QHBoxLayout;
    head->addWidget(styledPlainText(QStringLiteral("Lead details"),
                                    QStringLiteral("color: #111827; font-size: 21px; font-weight: 800;"),
                                    panel(), QStringLiteral("leadDossierTitle")),
                    1);
    // The health check gets its project from the backend, so its button exists only when
    // persistence is enabled.
    if (controller->persistenceEnabled()) {
        auto* health = dossierButton(QStringLiteral("Project Health Check"),
                                     QStringLiteral("leadDossierHealthCheck"), "text", panel());
        connect(health, &QPushButton::clicked, this, &LeadDossierDialog::openHealthCheck);
        head->addWidget(health);
    }
    auto* close = new QToolButton(panel());
    close->setObjectName(QStringLiteral("leadDossierClose"));
    close->setText(QStringLiteral("\u2715"));
    close->setToolTip(QStringLiteral("Close lead details"));
    close->setAutoRaise(true);
    close->setStyleSheet(QStringLiteral("color: #374151; font-size: 16px;"));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    head->addWidget(close);
    column->addLayout(head);
    m_scroll = new QScrollArea(panel());
    m_scroll->setObjectName(QStringLiteral("leadDossierScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // With no sideways scrolling and a resizable content widget, the brief is fitted to the width
    // of the viewport, which is what lets the tile grid change its number per row.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, #leadDossierBrief { background: #FFFFFF; }"));
    column->addWidget(m_scroll, 1);
    rebuild();
}

void LeadDossierDialog::rebuild() {
    if (!m_controller) {
        return;
    }
    const int scrolled = m_scroll->verticalScrollBar() ? m_scroll->verticalScrollBar()->value() : 0;
    // setWidget would delete the old brief at once, while one of its buttons may still be sending
    // the clicked signal that led here. Taking it out first hands over ownership, and deleteLater
    // removes it once control is back in the event loop.
    QWidget* previous = m_scroll->takeWidget();
    m_scroll->setWidget(buildBrief());
    if (previous) {
        previous->deleteLater();
    }
    // A scroll bar limits a value to its range, and the new brief may not have been laid out yet,
    // so restoring the position at once could land too high. The zero timer lets the event loop
    // run first; the context and the guarded pointer cover a dialog that goes away in between.
    QTimer::singleShot(0, m_scroll, [scroll = QPointer<QScrollArea>(m_scroll), scrolled] {
        if (scroll) {
            scroll->verticalScrollBar()->setValue(scrolled);
        }
    });
}

// The choice is kept in m_section and not in the chips, since those are replaced along with the
// rest of the brief.
void LeadDossierDialog::chooseSection(DossierSection section) {
    m_section = section;
    rebuild();
}

// Needs m_controller to be set, which rebuild() checks beforehand. The controller's maps are read
// anew on each call, so a change made by one of the actions appears with the next rebuild.
QWidget* LeadDossierDialog::buildBrief() {
    auto* brief = new QWidget;
    brief->setObjectName(QStringLiteral("leadDossierBrief"));
    auto* column = new QVBoxLayout(brief);
    column->setContentsMargins(0, 0, 10, 0);
    column->setSpacing(14);
    const OpportunityDossier dossier = leadDossier(m_lead, m_controller->leadMaps());

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(styledPlainText(QStringLiteral("INTELLIGENCE BRIEF"),
                                      QStringLiteral("color: #5B52F0; font-size: 11px; font-weight: 900;"),
                                      brief, QStringLiteral("leadDossierCaption")));
    titles->addWidget(styledPlainText(m_lead.canonicalName,
                                      QStringLiteral("color: #111827; font-size: 24px; font-weight: 900;"),
                                      brief, QStringLiteral("leadDossierName")));
    titles->addWidget(styledPlainText(
        QStringList{m_lead.projectType, m_lead.address, money(m_lead.estimatedValue)}.join(
            QStringLiteral("  \u00b7  ")),
        QStringLiteral("color: #4B5563; font-size: 13px;"), brief, QStringLiteral("leadDossierFacts")));
    header->addLayout(titles, 1);
    header->addWidget(new FitRing(m_lead.fitBreakdown.score(), brief), 0, Qt::AlignTop);
    column->addLayout(header);
    column->addWidget(buildActionPosition(brief));
    column->addWidget(buildFooter(brief));
    column->addWidget(buildChips(brief));

    DossierSectionInput input;
    input.lead = m_lead;
    input.dossier = dossier;
    // The outcome is left untouched when the controller has none for this lead, because value()
    // would hand back a default one that looks as if it had been recorded.
    if (m_controller->leadOutcomes().contains(m_lead.id)) {
        input.outcome = m_controller->leadOutcomes().value(m_lead.id);
    }
    // The callbacks below are handed to the section, so they reach the dialog through a guarded
    // pointer and do nothing once it has been deleted.
    QPointer<LeadDossierDialog> self(this);
    input.recordOutcome = [self] {
        if (self && self->m_page && self->m_controller) {
            fireAndForget(recordOutcome(self->m_page, self->m_controller, self->m_lead));
        }
    };
    input.search = [self](QWidget* from, QUrl url) {
        if (self) {
            self->search(from, std::move(url));
        }
    };
    column->addWidget(buildDossierSection(m_section, input, brief));
    column->addStretch(1);
    return brief;
}

// Derives the position from the lead's journal, with the controller's maps supplying the owner and
// a spare follow-up date. A contact entry of 1 March followed by a plain note of 5 March gives the
// note as current position and 1 March as last contact.
QWidget* LeadDossierDialog::buildActionPosition(QWidget* parent) {
    QList<LeadActionJournalEntry> entries =
        m_controller->container().read(leadActionJournalProvider).value(m_lead.id);
    // Oldest first, so last() is the newest entry. The sort is stable: of two entries with the
    // same time, the one further on in the journal counts as the newer.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LeadActionJournalEntry& a, const LeadActionJournalEntry& b) {
                         return a.recordedAt < b.recordedAt;
                     });
    const std::optional<LeadActionJournalEntry> latest =
        entries.isEmpty() ? std::nullopt : std::optional(entries.last());
    std::optional<LeadActionJournalEntry> latestContact;
    // A later contact entry overwrites an earlier one, which leaves the newest; entries without
    // contact are passed over.
    for (const LeadActionJournalEntry& entry : entries) {
        if (entry.contacted) {
            latestContact = entry;
        }
    }
    const LeadMaps& maps = m_controller->leadMaps();
    // The newest entry decides. If it has no follow-up date, the one in the controller's maps is
    // used; dates on older entries are not looked at.
    std::optional<DateTime> followUp = latest ? latest->nextFollowUpAt : std::nullopt;
    if (!followUp && maps.nextFollowUps.contains(m_lead.id)) {
        followUp = maps.nextFollowUps.value(m_lead.id);
    }
    // A blank summary is treated like an empty journal, and the tile then reads Qualification
    // required.
    const QString position = latest ? latest->summary.trimmed() : QString();
    const QString ownerName = maps.ownerNames.value(m_lead.id).trimmed();
    QString contact = QStringLiteral("Not contacted");
    if (latestContact) {
        const QString who = latestContact->contactName.value_or(QString()).trimmed();
        contact = (who.isEmpty() ? QString() : who + QStringLiteral(" \u00b7 ")) +
                  dossierDate(latestContact->recordedAt);
    }

    // Within this method panel means this frame and hides the dialog's own panel().
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("leadActionPosition"));
    panel->setStyleSheet(QStringLiteral("QFrame#leadActionPosition { background: #FFFFFF; border: 1px solid "
                                        "#E5E7EB; border-radius: 14px; }"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    column->addWidget(styledPlainText(QStringLiteral("ACTION POSITION"),
                                      QStringLiteral("color: #4B5563; font-size: 11px; font-weight: 900;"),
                                      panel));
    // The four figures at the end are wideFrom, wideCount, narrowCount and gap: four tiles abreast
    // on a wide grid, two rows of two on a narrow one, 10 pixels apart.
    auto* tiles = new DossierTileGrid(
        {dossierPositionTile(QStringLiteral("CURRENT POSITION"),
                             position.isEmpty() ? QStringLiteral("Qualification required") : position,
                             QStringLiteral("leadPositionCurrent"), panel),
         dossierPositionTile(QStringLiteral("ACTION OWNER"),
                             ownerName.isEmpty() ? QStringLiteral("Unassigned") : ownerName,
                             QStringLiteral("leadPositionOwner"), panel),
         dossierPositionTile(QStringLiteral("LAST CONTACT"), contact, QStringLiteral("leadPositionContact"),
                             panel),
         dossierPositionTile(QStringLiteral("NEXT FOLLOW-UP"),
                             followUp ? dossierDate(*followUp) : QStringLiteral("Not scheduled"),
                             QStringLiteral("leadPositionFollowUp"), panel)},
        760, 4, 2, 10, panel);
    tiles->setObjectName(QStringLiteral("leadActionTiles"));
    column->addWidget(tiles);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    const bool hasOwner = maps.ownerNames.contains(m_lead.id);
    auto* assign = dossierButton(hasOwner ? QStringLiteral("Change owner") : QStringLiteral("Assign owner"),
                                 QStringLiteral("leadDossierAssignOwner"), "outlined", panel);
    auto* record = dossierButton(QStringLiteral("Record contact"), QStringLiteral("leadDossierRecordContact"),
                                 "outlined", panel);
    auto* update = dossierButton(QStringLiteral("Add update"), QStringLiteral("leadDossierAddUpdate"),
                                 "outlined", panel);
    auto* journal = dossierButton(QStringLiteral("View journal"), QStringLiteral("leadDossierViewJournal"),
                                  "text", panel);
    for (QPushButton* button : {assign, record, update, journal}) {
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    // The inner lambda copies what the action needs, so the action does not have to reach into a
    // dialog that may close while it runs.
    connect(assign, &QPushButton::clicked, this, [this] {
        runAndRebuild([page = m_page, controller = m_controller, lead = m_lead] {
            return assignLeadOwner(page, controller, lead);
        });
    });
    // Recording a contact and adding an update run the same operation; the last argument, true
    // here and false below, is the only difference.
    connect(record, &QPushButton::clicked, this, [this] {
        runAndRebuild([page = m_page, controller = m_controller, lead = m_lead] {
            return captureLeadUpdate(page, controller, lead, true);
        });
    });
    connect(update, &QPushButton::clicked, this, [this] {
        runAndRebuild([page = m_page, controller = m_controller, lead = m_lead] {
            return captureLeadUpdate(page, controller, lead, false);
        });
    });
    connect(journal, &QPushButton::clicked, this, [this] {
        if (m_page && m_controller) {
            fireAndForget(showLeadJournal(m_page, m_controller, m_lead));
        }
    });
    return panel;
}

QWidget* LeadDossierDialog::buildFooter(QWidget* parent) {
    auto* footer = new QWidget(parent);
    footer->setObjectName(QStringLiteral("leadDossierFooter"));
    auto* column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(styledPlainText(
        QStringLiteral("\U0001F6E1 ") + m_lead.sourceLabel + QStringLiteral(" \u00b7 Verified ") +
            dossierDate(m_lead.verifiedAt),
        QStringLiteral("color: #4B5563; font-size: 12px;"), footer, QStringLiteral("leadDossierSource")));
    const bool pursuing =
        m_controller->leadDecisions().contains(m_lead.id) ||
        (!m_controller->leadDecisions().contains(m_lead.id) && m_lead.stage == OpportunityStage::pursuing);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    auto* pursue = dossierButton(pursuing ? QStringLiteral("Pursuing") : QStringLiteral("Pursue"),
                                 QStringLiteral("leadDossierPursue"), "filled", footer);
    auto* move = dossierButton(QStringLiteral("Tender received \u00b7 move to Pre-construction"),
                               QStringLiteral("leadDossierMoveToTender"), "outlined", footer);
    buttons->addWidget(pursue);
    buttons->addWidget(move);
    buttons->addStretch(1);
    column->addLayout(buttons);
    // The rebuild follows at once and does not wait for the decision to finish, so the button
    // shows what the controller holds at that moment. The pressed button survives this because
    // rebuild() defers deleting the old brief.
    connect(pursue, &QPushButton::clicked, this, [this] {
        if (!m_page || !m_controller) {
            return;
        }
        fireAndForget(recordDecision(m_page, m_controller, m_lead, OpportunityDecision::pursue));
        rebuild();
    });
    connect(move, &QPushButton::clicked, this, [this] {
        // reject() closes the dialog and openLeadWorkspace then deletes it, so what the next step
        // needs is copied first. The timer takes the controller as its context, since one tied to
        // the dialog would be dropped with it.
        QPointer<QWidget> page = m_page;
        QPointer<IntelligencePageController> controller = m_controller;
        const IntelligenceOpportunity lead = m_lead;
        reject();
        // Once this press has been handled and the dossier has gone.
        QTimer::singleShot(0, controller, [page, controller, lead] {
            if (page && controller) {
                fireAndForget(receiveTenderFromOpportunity(page, controller, lead));
            }
        });
    });
    return footer;
}

QWidget* LeadDossierDialog::buildChips(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("leadDossierChips"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; } "
                                         "QWidget#leadDossierChipRow { background: #FFFFFF; }"));
    auto* row = new QWidget(scroll);
    row->setObjectName(QStringLiteral("leadDossierChipRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 3, 0, 3);
    layout->setSpacing(8);
    const std::pair<DossierSection, QString> chips[] = {
        {DossierSection::overview, QStringLiteral("Overview")},
        {DossierSection::contacts, QStringLiteral("Who to speak to")},
        {DossierSection::timeline, QStringLiteral("Project intelligence")},
        {DossierSection::delivery, QStringLiteral("Delivery fit")},
        {DossierSection::learning, QStringLiteral("Outcome & learning")},
    };
    for (const auto& [section, label] : chips) {
        // "&" would mark a shortcut: doubled, it is shown as it is.
        auto* chip = new QPushButton(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")), row);
        chip->setObjectName(QStringLiteral("leadDossierChip"));
        chip->setCheckable(true);
        chip->setChecked(section == m_section);
        chip->setAutoDefault(false);
        // The colours are fixed here from m_section, so a change of section shows only when the
        // chips are built again.
        chip->setStyleSheet(section == m_section
                                ? QStringLiteral("QPushButton { background: #EDE9FE; color: #4C1D95; border: "
                                                 "1px solid #6C63FF; border-radius: 14px; "
                                                 "padding: 5px 14px; font-weight: 800; }")
                                : QStringLiteral("QPushButton { background: #FFFFFF; color: #374151; border: "
                                                 "1px solid #D1D5DB; border-radius: 14px; "
                                                 "padding: 5px 14px; font-weight: 700; }"));
        layout->addWidget(chip);
        // The loop's section refers into the local array of chips, which is gone by the time of a
        // click, so a copy is captured.
        const DossierSection chosen = section;
        connect(chip, &QPushButton::clicked, this, [this, chosen] {
            // Rebuilding removes the chip pressed: after its signal.
            QTimer::singleShot(0, this, [this, chosen] { chooseSection(chosen); });
        });
    }
    layout->addStretch(1);
    scroll->setWidget(row);
    // Vertical scrolling is off, so the height must leave room for the horizontal bar, which would
    // otherwise cover the chips when it appears. A row of 36 and a bar of 14 make 52. It is
    // measured after the chips are added because the size hint depends on them.
    scroll->setFixedHeight(row->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height() + 2);
    return scroll;
}

// Runs an action and rebuilds the brief once it has finished. The coroutine lambda captures
// nothing: captures live in the lambda object, which is gone after this statement, while
// parameters are copied into the coroutine and last until it ends.
void LeadDossierDialog::runAndRebuild(std::function<QCoro::Task<void>()> action) {
    QPointer<LeadDossierDialog> self(this);
    fireAndForget(
        [](QPointer<LeadDossierDialog> self, std::function<QCoro::Task<void>()> action) -> QCoro::Task<void> {
            auto running = action();
            co_await std::move(running);
            // The dialog may have been closed or deleted while the action ran, and in neither case
            // is there a brief to renew.
            if (self && self->isVisible()) {
                self->rebuild();
            }
        }(self, std::move(action)));
}

// Asks the backend for the lead's health project, then opens its page. A failure ends in a
// message, while a dialog closed in the meantime ends the work quietly.
void LeadDossierDialog::openHealthCheck() {
    if (!m_controller) {
        return;
    }
    QPointer<LeadDossierDialog> self(this);
    QPointer<IntelligencePageController> controller = m_controller;
    fireAndForget([](QPointer<LeadDossierDialog> self, QPointer<IntelligencePageController> controller,
                     QString leadId) -> QCoro::Task<void> {
        ProviderContainer& container = controller->container();
        // The container can be destroyed during a wait, and the reference alone cannot tell. The
        // weak pointer, taken before the first wait, is therefore checked before the container is
        // used again.
        std::weak_ptr<ProviderContainer*> life = container.life();
        // Stays silent when the dossier is closed or gone, when the controller is gone, or when
        // showMessage is not set.
        const auto failed = [&] {
            if (self && self->isVisible() && controller && controller->showMessage) {
                controller->showMessage(
                    QStringLiteral("Could not open the health check. Check your project access and retry."));
            }
        };
        // A missing client, an exception from the call and a reply without text all leave this
        // empty, so the one check further down handles all three.
        QString projectId;
        try {
            backend::SupabaseClient* client = container.read(auth::supabaseProvider);
            if (!client) {
                throw std::runtime_error("No backend client.");
            }
            const Json arguments = Json{{"p_opportunity_id", leadId.toStdString()}};
            const backend::TableQuery ensure =
                client->rpc(QStringLiteral("ensure_lead_health_workspace"), arguments);
            const Json result = co_await ensure.execute();
            projectId = json::text(result).value_or(QString());
        } catch (const std::exception& failure) {
            qDebug().noquote() << QStringLiteral("Lead health check not opened: ") +
                                      QString::fromUtf8(failure.what());
        }
        if (!self || !controller || life.expired()) {
            co_return;
        }
        const TenderModulePages& pages = tenderModulePages();
        PageNavigator* navigator = controller->navigator();
        if (projectId.isEmpty() || !pages.healthCheck || !navigator) {
            failed();
            co_return;
        }
        // If the dossier was closed while the call ran, no page is opened over whatever the user
        // has gone on to.
        if (!self->isVisible()) {
            co_return;
        }
        try {
            // The opener reads the project afresh and waits until its page is closed again.
            auto opening = pages.healthCheck(container, *navigator, projectId, 1);
            co_await std::move(opening);
        } catch (const std::exception& failure) {
            qDebug().noquote() << QStringLiteral("Lead health check not opened: ") +
                                      QString::fromUtf8(failure.what());
            if (!life.expired()) {
                failed();
            }
        }
    }(self, controller, m_lead.id));
}

// Starts the launch and speaks up only if it did not work; a false answer and an exception are
// treated alike.
void LeadDossierDialog::search(QWidget* from, QUrl url) {
    QPointer<QWidget> card(from);
    QPointer<IntelligencePageController> controller = m_controller;
    fireAndForget([](QPointer<QWidget> card, QPointer<IntelligencePageController> controller,
                     QUrl url) -> QCoro::Task<void> {
        bool opened = false;
        try {
            auto opening = urlLauncher().open(url);
            opened = co_await std::move(opening);
        } catch (const std::exception&) {
            opened = false;
        }
        // The message depends on the widget the search came from: once that is hidden or deleted,
        // by closing the dialog or by a rebuild, nothing is shown.
        if (!opened && card && card->isVisible() && controller && controller->showMessage) {
            controller->showMessage(QStringLiteral("LinkedIn could not be opened."));
        }
    }(card, controller, std::move(url)));
}

QCoro::Task<void> openLeadWorkspace(QWidget* page, IntelligencePageController* controller,
                                    IntelligenceOpportunity lead) {
    // A manual lead gets its own details view and no dossier. The lead is passed on before the
    // move further down, which happens only on the other path.
    if (lead.isManual()) {
        auto details = openManualLeadDetails(page, controller, lead);
        co_await std::move(details);
        co_return;
    }
    QPointer<LeadDossierDialog> dialog(new LeadDossierDialog(page, controller, std::move(lead)));
    auto showing = showOverlayDialog(dialog);
    co_await std::move(showing);
    // If the dialog was already destroyed during the wait, the guarded pointer is null and
    // deleting null does nothing, so it cannot be deleted twice.
    delete dialog.data();
}

} // namespace corvane::preconstruction

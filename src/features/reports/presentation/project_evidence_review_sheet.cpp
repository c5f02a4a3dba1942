/*
 * Counts what each part of an evidence report would hold, lets the user switch parts on or off,
 * and hands the chosen set back to a waiting coroutine. The constructor tallies the inputs once,
 * then builds header, content and footer from those tallies, so the numbers stay fixed while the
 * sheet is open. The row switches edit one shared list of keys through toggle(), which also
 * enables or disables the create button. Pressing that button stores the list as the result before
 * accepting. Section keys are plain strings that must agree between the table, the counts and the
 * list of included keys.
 */
#include "features/reports/presentation/project_evidence_review_sheet.h"

#include "core/theme/portal_theme.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvane::reports {

namespace {

// The same colour is written out by hand in two style sheets below: as rgba(180, 83, 9, 0.12)
// behind the header icon and as #B45309 on the create button. A change here has to be repeated in
// both.
const QColor kEvidenceAccent(0xB4, 0x53, 0x09);

// The pointers refer to string literals, so nothing here is owned or freed. Labels, descriptions
// and glyphs are read back as UTF-8, keys as Latin-1, so a key has to stay plain ASCII.
struct EvidenceSectionText {
    const char* key;
    const char* label;
    const char* description;
    const char* glyph;
};

// The switches in their order on the sheet, with the keys the pack tests.
const EvidenceSectionText kEvidenceSections[] = {
    {"projectParticulars", "Project particulars", "Project, client, contract value, PM/QS and site details.", "\u2302"},
    {"delayAttribution", "Delay attribution summary",
     "Delay days by trade/client/designer from programme movements and logged delay days.", "\u231B"},
    {"programmeRecord", "Programme record", "Current programme rows with baseline, current dates and progress.", "\u2261"},
    {"programmeMovements", "Programme slippage history",
     "Old dates, new dates, days moved, trade and stated reason for each date change.", "\u21C4"},
    {"rfiSchedule", "RFI schedule", "Raised date, required-by date, supplied date, days late, status and response journal.", "?"},
    {"actionTracker", "Action tracker", "Action items, ownership, status, due dates and supporting notes.", "\u2714"},
    {"variations", "Variations", "Submitted/approved value, who approved, when approved and pending days to handover.", "\u00A3"},
    {"eotAndEwn", "Project events and formal submissions",
     "Potential events and contract-specific correspondence recorded in the Project Event Register.", "\u26A0"},
    {"progressOverview", "Progress overview",
     "Weekly/general progress updates only, as formal progress reports remain separate exhibits.", "\u25D4"},
    {"weatherRecord", "Weather record",
     "Full project weather history with conditions, rainfall, temperatures, wind, peak gusts and every configured threshold.",
     "\u2601"},
    {"siteEvidence", "Site visits and photo evidence", "Site visit notes and photo evidence counts from records and visits.", "\u25A3"},
    {"projectRecords", "Diaries, surveys and other project records",
     "Daily Site Diaries, Initial Site Surveys, meeting notes, H&S and every other shared mobile/desktop record not already "
     "covered above.",
     "\u2630"},
    {"issuedPdfs", "Issued PDF log", "Report and notice issue register, including generated file names and recipients.", "\u25A4"},
};

// An on/off switch drawn as a track with a knob; its accessible name is the section's label.
class EvidenceSectionSwitch final : public QAbstractButton {
public:
    // Strong focus lets the switch be reached by Tab as well as by click, which is why paintEvent
    // has to draw a focus outline of its own.
    explicit EvidenceSectionSwitch(QWidget* parent = nullptr) : QAbstractButton(parent) {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(44, 24);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Geometry follows from the fixed 44 by 24 size. The track is inset to 42 by 18 with a corner
    // radius of 9, and the knob is 24 - 6 = 18 across, as tall as the track. Its left edge sits at
    // 3 when off and at 44 - 18 - 3 = 23 when on.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF track = QRectF(rect()).adjusted(1, 3, -1, -3);
        painter.setPen(hasFocus() ? QPen(kEvidenceAccent.darker(130), 1.5) : Qt::NoPen);
        painter.setBrush(isChecked() ? kEvidenceAccent : QColor(0x94, 0xA3, 0xB8));
        painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
        const double knob = height() - 6;
        const double x = isChecked() ? width() - knob - 3 : 3;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(x, 3, knob, knob));
    }
};

// Returns a label without a parent; the layout it is added to gives it one. The colour goes into
// the style sheet as #rrggbb, so any transparency in it is dropped.
QLabel* sheetText(const QString& objectName, const QString& text, const QColor& colour, int pixelSize, bool bold = false) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent;")
                             .arg(colour.name())
                             .arg(pixelSize)
                             .arg(bold ? 700 : 400));
    return label;
}

// The context widget is only asked for theme colours and does not become the parent, so the caller
// has to put the pill in a layout.
QLabel* previewPill(const QString& label, const QString& value, const QWidget* context) {
    auto* pill = new QLabel(label + QStringLiteral(": ") + value);
    pill->setObjectName(QStringLiteral("evidencePreviewPill"));
    pill->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 12px; padding: 4px 10px; "
                                       "font-size: 12px; font-weight: 600; }")
                            .arg(PortalTheme::titleText(context).name(), PortalTheme::softSurface(context).name(),
                                 PortalTheme::divider(context).name()));
    return pill;
}

} // namespace

// Works from the inputs alone and touches no widget. Inputs with empty lists give zero for the
// record counts, while the project particulars still count as 1.
EvidenceReviewCounts evidenceReviewCounts(const ProjectEvidenceReviewInputs& inputs) {
    EvidenceReviewCounts counts;
    // This list serves twice: its size is the weather section's count, and the threshold days are
    // picked from it, so both numbers cover the same days.
    const auto window = projectEvidenceWeatherDays(inputs.project, inputs.weatherDays);
    counts.thresholdDays = evidenceWeatherDaySets(window, inputs.thresholds, nullptr).red.size();
    qsizetype actions = 0;
    qsizetype events = 0;
    qsizetype others = 0;
    for (const auto& record : inputs.siteRecords) {
        // The early-warning test is separate from the category. An early warning whose category is
        // "Action" adds one to both actions and events, but an early warning never lands in the
        // other records. Records of category "Variation" add to none of these four tallies.
        const bool earlyWarning = isEarlyWarningActionItem(record);
        counts.rfis += record.category == QLatin1String("RFI");
        actions += record.category == QLatin1String("Action");
        events += earlyWarning;
        others += !earlyWarning && record.category != QLatin1String("RFI") && record.category != QLatin1String("Action") &&
                  record.category != QLatin1String("Variation");
    }
    // Variations are counted from their own log, not from site records of that category, which is
    // why the loop above leaves those out.
    counts.variations = inputs.variationLogs.size();
    counts.delayDaysByParty = adjudicationDelayDaysByParty(inputs.siteRecords, inputs.delayLogs, inputs.programmeMovements);
    // Photos are summed over every site record whatever its category, because the site evidence
    // count is visits plus photos: 3 visits and two records holding 2 and 5 photos give 3 + 7 =
    // 10.
    qsizetype recordPhotos = 0;
    for (const auto& record : inputs.siteRecords) {
        recordPhotos += record.photoUrls.size();
    }
    // Every key in kEvidenceSections needs an entry here. buildContent() looks counts up with
    // QMap::value(), which gives 0 for an unknown key, so a misspelt one would show as an empty
    // section without any error. The map sorts by key; the order on the sheet comes from the
    // table.
    counts.sections = {
        {QStringLiteral("projectParticulars"), 1},
        {QStringLiteral("delayAttribution"), counts.delayDaysByParty.size()},
        {QStringLiteral("programmeRecord"), inputs.programmeTasks.size()},
        {QStringLiteral("programmeMovements"), inputs.programmeMovements.size()},
        {QStringLiteral("rfiSchedule"), counts.rfis},
        {QStringLiteral("actionTracker"), actions},
        {QStringLiteral("variations"), counts.variations},
        {QStringLiteral("eotAndEwn"), events},
        {QStringLiteral("progressOverview"), inputs.progressUpdates.size()},
        {QStringLiteral("weatherRecord"), window.size()},
        {QStringLiteral("siteEvidence"), inputs.siteVisits.size() + recordPhotos},
        {QStringLiteral("projectRecords"), others},
        {QStringLiteral("issuedPdfs"), inputs.issuedDocuments.size()},
    };
    return counts;
}

// The initialisers depend on member order: m_inputs takes over the argument first, then m_counts
// is worked out from m_inputs, since the parameter has been moved from by then. Declaring m_counts
// ahead of m_inputs in the class would count from an unbuilt object.
ProjectEvidenceReviewSheet::ProjectEvidenceReviewSheet(QWidget* context, ProjectEvidenceReviewInputs inputs)
    : CorvaneModalSheet(context, CorvaneModalSheetOptions{.heightShare = 0.9,
                                                          .dragRange = CorvaneSheetDragRange{0.55, 0.96},
                                                          .transparentBarrier = true}),
      m_inputs(std::move(inputs)), m_counts(evidenceReviewCounts(m_inputs)), m_included(evidenceReportSectionKeys()) {
    setObjectName(QStringLiteral("projectEvidenceReviewSheet"));
    // The rule is appended to the panel's existing style sheet; setting it alone would discard the
    // rules already there.
    panel()->setStyleSheet(panel()->styleSheet() +
                           QStringLiteral(" QFrame#corvaneModalSheetPanel { background-color: %1; border: 1px solid %2; }")
                               .arg(PortalTheme::panelBackground(context).name(), PortalTheme::divider(context).name()));
    setHeader(buildHeader());
    setContent(buildContent());
    setFooter(buildFooter());
}

QWidget* ProjectEvidenceReviewSheet::buildHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(20, 4, 16, 10);
    row->setSpacing(12);
    auto* tile = new QLabel;
    tile->setObjectName(QStringLiteral("evidenceReviewIcon"));
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(glyphPixmap(QStringLiteral("\U0001F4C1"), kEvidenceAccent, 22));
    tile->setStyleSheet(QStringLiteral("background: rgba(180, 83, 9, 0.12); border-radius: 12px;"));
    row->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(sheetText(QStringLiteral("evidenceReviewTitle"), QStringLiteral("Review Project Evidence Report"),
                               PortalTheme::titleText(this), 18, true));
    texts->addWidget(sheetText(QStringLiteral("evidenceReviewLine"), QStringLiteral("Select the factual project records to include in the PDF pack."),
                               PortalTheme::bodyText(this), 13));
    row->addLayout(texts, 1);
    auto* close = new QPushButton;
    close->setObjectName(QStringLiteral("evidenceReviewClose"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setIcon(glyphIcon(QStringLiteral("\u2715"), PortalTheme::bodyText(this)));
    close->setProperty("buttonKind", QStringLiteral("text"));
    close->setCursor(Qt::PointingHandCursor);
    // Closing goes through reject(), which leaves m_result unset, so the caller gets no selection.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(close, 0, Qt::AlignTop);
    return header;
}

// Reads only m_inputs and m_counts, so it describes all the given data and does not change when
// sections are switched off.
QWidget* ProjectEvidenceReviewSheet::previewSummary() {
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(sheetText(QStringLiteral("evidencePreviewProject"), m_inputs.project.projectName, PortalTheme::titleText(this), 16, true));
    auto* pills = new QWidget;
    auto* flow = new FlowLayout(pills, 8);
    const qsizetype days = m_counts.thresholdDays;
    flow->addWidget(previewPill(QStringLiteral("Delay parties"), QString::number(m_counts.delayDaysByParty.size()), this));
    flow->addWidget(previewPill(QStringLiteral("RFIs"), QString::number(m_counts.rfis), this));
    flow->addWidget(previewPill(QStringLiteral("Variations"), QString::number(m_counts.variations), this));
    // Only exactly one day takes the singular: 0 gives "0 days highlighted", 1 gives "1 day
    // highlighted".
    flow->addWidget(previewPill(QStringLiteral("Weather threshold days"),
                                QString::number(days) + (days == 1 ? QStringLiteral(" day") : QStringLiteral(" days")) +
                                    QStringLiteral(" highlighted"),
                                this));
    column->addWidget(pills);
    // Parties can be listed with zero days. If none has more than zero, the heading and list are
    // left out, although the "Delay parties" pill above still counts them.
    const bool anyDays = std::any_of(m_counts.delayDaysByParty.begin(), m_counts.delayDaysByParty.end(),
                                     [](const EvidencePartyDays& entry) { return entry.days > 0; });
    if (anyDays) {
        column->addWidget(sheetText(QStringLiteral("evidenceDelayHeading"), QStringLiteral("Delay days by party"), PortalTheme::titleText(this),
                                    13, true));
        auto* parties = new QWidget;
        parties->setObjectName(QStringLiteral("evidenceDelayParties"));
        auto* partyFlow = new FlowLayout(parties, 8);
        // Shows at most the first eight parties in the order they were counted, including any with
        // 0 days. With ten parties the pill above reads 10 and eight are listed here.
        for (qsizetype i = 0; i < m_counts.delayDaysByParty.size() && i < 8; ++i) {
            const auto& entry = m_counts.delayDaysByParty[i];
            partyFlow->addWidget(previewPill(entry.party, QString::number(entry.days) + QLatin1Char('d'), this));
        }
        column->addWidget(parties);
    }
    auto* panel = new PortalPanel(inner, QMargins(16, 14, 16, 14));
    panel->setObjectName(QStringLiteral("evidencePreviewSummary"));
    return panel;
}

// The key must be one from kEvidenceSections, because the glyph lookup dereferences its search
// result without testing for the end of the table. buildContent() meets this by passing keys taken
// from that table.
QWidget* ProjectEvidenceReviewSheet::sectionRow(const QString& key, const QString& label, const QString& description, qsizetype count) {
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* icon = new QLabel;
    icon->setFixedSize(32, 32);
    icon->setAlignment(Qt::AlignCenter);
    const auto& text = *std::find_if(std::begin(kEvidenceSections), std::end(kEvidenceSections),
                                     [&key](const EvidenceSectionText& s) { return key == QLatin1String(s.key); });
    icon->setPixmap(glyphPixmap(QString::fromUtf8(text.glyph), kEvidenceAccent, 18));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(sheetText(QStringLiteral("evidenceSectionLabel"), label, PortalTheme::titleText(this), 14, true));
    texts->addWidget(sheetText(QStringLiteral("evidenceSectionDescription"), description, PortalTheme::bodyText(this), 12));
    row->addLayout(texts, 1);
    auto* shownCount = sheetText(QStringLiteral("evidenceSectionCount"), QString::number(count), PortalTheme::titleText(this), 15, true);
    // sheetText() turns wrapping on; a count has to stay on one line. The minimum width keeps
    // short numbers right-aligned in a column of equal width.
    shownCount->setWordWrap(false);
    shownCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shownCount->setMinimumWidth(36);
    row->addWidget(shownCount);
    auto* toggle = new EvidenceSectionSwitch;
    toggle->setObjectName(QStringLiteral("evidenceSectionSwitch"));
    toggle->setProperty("sectionKey", key);
    toggle->setAccessibleName(label);
    // Set before the signal is connected, so the starting state does not call toggle(). That
    // matters because rows are built before the footer, while m_create is still null.
    toggle->setChecked(m_included.contains(key));
    // The key is captured by value since the reference parameter is gone by the time the user
    // clicks. The explicit this-> is needed because the local variable toggle hides the method of
    // that name.
    connect(toggle, &QAbstractButton::toggled, this, [this, key](bool on) { this->toggle(key, on); });
    row->addWidget(toggle);
    auto* panel = new PortalPanel(inner, QMargins(14, 10, 14, 10));
    panel->setObjectName(QStringLiteral("evidenceSectionRow"));
    panel->setProperty("sectionKey", key);
    return panel;
}

QWidget* ProjectEvidenceReviewSheet::buildContent() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 4, 20, 12);
    column->setSpacing(10);
    column->addWidget(previewSummary());
    for (const auto& section : kEvidenceSections) {
        const QString key = QString::fromLatin1(section.key);
        column->addWidget(sectionRow(key, QString::fromUtf8(section.label), QString::fromUtf8(section.description), m_counts.sections.value(key)));
    }
    // Takes up spare height so the rows stay together at the top.
    column->addStretch(1);
    return content;
}

// Creates m_create, which toggle() uses without a null test, so this has to run before a switch
// can be flipped.
QWidget* ProjectEvidenceReviewSheet::buildFooter() {
    auto* footer = new QWidget;
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(20, 10, 20, 16);
    row->setSpacing(12);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("evidenceReviewCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("outlined"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_create = new QPushButton(QStringLiteral("Create PDF bundle"));
    m_create->setObjectName(QStringLiteral("evidenceReviewCreate"));
    m_create->setIcon(glyphIcon(QStringLiteral("\u2630"), Qt::white));
    m_create->setStyleSheet(QStringLiteral("QPushButton { background-color: #B45309; color: #FFFFFF; border-radius: 10px; padding: 8px 14px; "
                                           "font-weight: 700; } QPushButton:disabled { background-color: #CBD5E1; color: #475569; }"));
    connect(m_create, &QPushButton::clicked, this, [this] {
        // The result is stored before accept(), so it is in place when the sheet closes. Turning
        // the list into a set drops the order in which sections were switched on.
        m_result = AdjudicationReportOptions(QSet<QString>(m_included.begin(), m_included.end()));
        accept();
    });
    for (QPushButton* button : {cancel, m_create}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(40);
        row->addWidget(button, 1);
    }
    return footer;
}

// Keeps m_included free of duplicates. A section switched off and on again goes to the end: A, B,
// C becomes B, C, A, so includedSections() does not promise the order on the sheet.
void ProjectEvidenceReviewSheet::toggle(const QString& key, bool on) {
    if (on && !m_included.contains(key)) {
        m_included.append(key);
    } else if (!on) {
        m_included.removeAll(key);
    }
    // With nothing included there is no pack to make, so the button stays disabled until a section
    // is switched on again.
    m_create->setEnabled(!m_included.isEmpty());
}

// The sheet can be destroyed during the wait, for instance along with its parent, so it is held by
// a QPointer and tested before use. The bool from opening is not used: the answer is read from
// result(), which is empty unless the create button was pressed.
QCoro::Task<std::optional<AdjudicationReportOptions>> showProjectEvidenceReviewSheet(ProjectEvidenceReviewSheet* sheet) {
    QPointer<ProjectEvidenceReviewSheet> guard = sheet;
    QCoro::Task<bool> opening = openCorvaneModalSheet(sheet);
    co_await std::move(opening);
    if (!guard) {
        co_return std::nullopt;
    }
    // Copied out of the sheet, because result() returns a reference to a member that goes away
    // with it.
    const std::optional<AdjudicationReportOptions> chosen = guard->result();
    co_return chosen;
}

} // namespace corvane::reports

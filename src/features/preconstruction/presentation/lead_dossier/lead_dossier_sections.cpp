/*
 * Draws the body of the lead brief as Qt widgets, one view for the section asked for.
 * buildDossierSection picks the view, and the view is put together from small shared pieces: a
 * headed column, a bordered card, a caption tile, an evidence line and a share bar. Text and
 * numbers are read from the input while the widgets are built, so a later change to the lead or
 * dossier shows once the section is built again. The buttons keep their own copies of the search
 * and outcome callbacks, which is how a click reaches the outside after the input is gone.
 */
#include "features/preconstruction/domain/lead_dossier_rules.h"
#include "features/preconstruction/domain/preconstruction_money.h"
#include "features/preconstruction/presentation/lead_dossier/lead_dossier_dialog.h"

#include "core/config/app_config.h"
#include "core/text/uk_format.h"
#include "shared/widgets/named_controls.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::preconstruction {
namespace {

// The colours are kept as hex text because they go into style sheets. The bar fills and timeline
// dots turn the same text into a QColor, so a change here reaches both words and drawings.
const QString kDossierDark = QStringLiteral("#111827");
const QString kDossierMuted = QStringLiteral("#6B7280");
// The accent deep enough to read as text on white and to carry white numbers.
const QString kDossierViolet = QStringLiteral("#5B52F0");
// Green and amber a step deep enough to read as words on the pale cards and tints they stand on.
const QString kDossierGreen = QStringLiteral("#15803D");
const QString kDossierAmber = QStringLiteral("#B45309");
const QString kDossierRed = QStringLiteral("#DC2626");
const QString kDossierBlue = QStringLiteral("#2563EB");

// The moment is turned into local time before its day is taken. A value of 23:30 UTC on 30 June is
// already 1 July in British Summer Time, and 1 July is what the reader sees.
QString dossierSectionDate(const DateTime& value) {
    return text::formatDate(value.toLocal().toQDateTime().date(), QStringLiteral("d MMM yyyy"));
}

// A QDate has neither time nor zone, so it is shown as it is; a conversion like the one above
// could only move it to a wrong day.
QString dossierSectionDay(const QDate& date) {
    return text::formatDate(date, QStringLiteral("d MMM yyyy"));
}

// The switch has no default, so a compiler with enum warnings on points out a tone that is added
// later without a colour. A value outside the listed ones falls through to the dark text colour.
QString dossierToneColour(ProgrammeCheckTone tone) {
    switch (tone) {
    case ProgrammeCheckTone::amber:
        return kDossierAmber;
    case ProgrammeCheckTone::red:
        return kDossierRed;
    case ProgrammeCheckTone::green:
        return kDossierGreen;
    }
    return kDossierDark;
}

// A heading line followed by its children.
QVBoxLayout* dossierBriefSection(const QString& heading, QWidget* box, const QString& name) {
    // The box gets its layout here, so it must arrive without one: Qt refuses a second layout on
    // the same widget. Callers add their content to the returned column, below the heading, and
    // may change its spacing, as the contacts and timeline views do.
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(styledPlainText(
        heading, QStringLiteral("color: %1; font-size: 11px; font-weight: 900;").arg(kDossierMuted), box,
        QStringLiteral("dossierSectionHeading")));
    return column;
}

QFrame* dossierCard(QWidget* parent, const QString& name,
                    const QString& background = QStringLiteral("#F9FAFB"),
                    const QString& border = QStringLiteral("#E5E7EB")) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    // The rule names this one object because a style sheet also reaches child widgets, and QLabel
    // is itself a QFrame: a bare QFrame rule would draw the border round the labels on the card
    // too. The name must therefore work as a selector, without spaces, and a card placed inside
    // another needs a name of its own to look different.
    frame->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
            .arg(name, background, border));
    return frame;
}

// A small coloured symbol and one wrapping line.
QWidget* dossierEvidenceLine(const QString& symbol, const QString& colour, const QString& text,
                             QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("dossierEvidenceLine"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Top alignment keeps the symbol beside the first line when the text wraps over several.
    row->addWidget(
        styledPlainText(symbol, QStringLiteral("color: %1; font-size: 13px; font-weight: 900;").arg(colour),
                        line, QStringLiteral("dossierEvidenceSymbol")),
        0, Qt::AlignTop);
    // The stretch of 1 hands the text the width the symbol leaves over, so it wraps as late as
    // possible.
    row->addWidget(styledPlainText(text, QStringLiteral("color: #374151; font-size: 12px;"), line,
                                   QStringLiteral("dossierEvidenceText")),
                   1);
    return line;
}

QWidget* dossierCaptionTile(const QString& caption, const QString& value, const QString& valueColour,
                            QWidget* parent, const QString& name) {
    QFrame* tile = dossierCard(parent, name);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    column->addWidget(styledPlainText(
        caption, QStringLiteral("color: %1; font-size: 10px; font-weight: 900;").arg(kDossierMuted), tile,
        QStringLiteral("dossierTileCaption")));
    column->addWidget(styledPlainText(
        value, QStringLiteral("color: %1; font-size: 13px; font-weight: 800;").arg(valueColour), tile,
        QStringLiteral("dossierTileValue")));
    // Takes up spare height at the bottom, so caption and value stay at the top of a tile that is
    // taller than its two lines, for instance beside a neighbour with a wrapping value.
    column->addStretch(1);
    return tile;
}

// A bar filled to `share` (0 to 1).
class DossierShareBar : public QWidget {
public:
    // The share is clamped once here, so painting needs no check: 1.2 fills the whole bar and a
    // negative share leaves it bare. An excess cannot be seen in the bar, so a caller that wants
    // it known has to print the figure beside it from the unclamped value.
    DossierShareBar(double share, QColor colour, QWidget* parent)
        : QWidget(parent)
        , m_share(std::clamp(share, 0.0, 1.0))
        , m_colour(colour) {
        setObjectName(QStringLiteral("dossierShareBar"));
        // A height of 8 with the corner radius of 4 used below gives half-round ends, so the two
        // numbers belong together. The minimum width stops a layout from squeezing the bar away
        // beside long labels.
        setFixedHeight(8);
        setMinimumWidth(60);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xE5, 0xE7, 0xEB));
        // The grey track covers the full width and has to come first, since the fill is painted
        // over it from the left. On a bar 200 pixels wide a share of 0.25 gives a fill of 50.
        painter.drawRoundedRect(rect(), 4, 4);
        painter.setBrush(m_colour);
        painter.drawRoundedRect(QRectF(0, 0, width() * m_share, height()), 4, 4);
    }

private:
    double m_share;
    QColor m_colour;
};

QWidget* dossierProgrammeWindow(const IntelligenceOpportunity& lead, const OpportunityDossier& dossier,
                                const QString& heading, QWidget* parent) {
    // Dates, weeks and check result come out of a single call, so the four tiles below describe
    // the same window.
    const LeadProgrammeWindow window = leadProgrammeWindow(lead, dossier);
    auto* box = new QWidget(parent);
    QVBoxLayout* column = dossierBriefSection(heading, box, QStringLiteral("leadProgrammeWindow"));
    // From 760 pixels the four tiles stand in one row, below that in two rows of two, with a gap
    // of 10.
    auto* tiles = new DossierTileGrid(
        {dossierCaptionTile(QStringLiteral("POTENTIAL START ON SITE"), dossierSectionDay(window.start),
                            kDossierDark, box, QStringLiteral("programmeStart")),
         dossierCaptionTile(QStringLiteral("POTENTIAL COMPLETION"), dossierSectionDay(window.completion),
                            kDossierDark, box, QStringLiteral("programmeCompletion")),
         dossierCaptionTile(QStringLiteral("INDICATIVE DURATION"),
                            QString::number(window.weeks) + QStringLiteral(" working weeks"), kDossierDark,
                            box, QStringLiteral("programmeDuration")),
         dossierCaptionTile(QStringLiteral("MASTER PROGRAMME CHECK"), window.check.text,
                            dossierToneColour(window.check.tone), box, QStringLiteral("programmeCheck"))},
        760, 4, 2, 10, box);
    tiles->setObjectName(QStringLiteral("programmeTiles"));
    column->addWidget(tiles);
    // The fixed sentence is joined straight to the delivery impact, so that text has to bring its
    // own full stop. With an empty impact the fixed sentence stands alone.
    column->addWidget(styledPlainText(
        dossier.deliveryImpact +
            QStringLiteral(" Dates are indicative until confirmed against the tender programme."),
        QStringLiteral("color: #4B5563; font-size: 12px;"), box, QStringLiteral("programmeNote")));
    return box;
}

QWidget* dossierOverviewView(const DossierSectionInput& input, QWidget* parent) {
    const IntelligenceOpportunity& lead = input.lead;
    const OpportunityDossier& dossier = input.dossier;
    // Laid out by hand instead of through dossierBriefSection, because this view has no heading of
    // its own: it stacks several parts, most with their own heading, 16 pixels apart.
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("dossierOverview"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    QFrame* assessment = dossierCard(view, QStringLiteral("dossierAssessment"), QStringLiteral("#F5F3FF"),
                                     QStringLiteral("#DDD6FE"));
    auto* assessmentColumn = new QVBoxLayout(assessment);
    assessmentColumn->setContentsMargins(14, 12, 14, 12);
    assessmentColumn->setSpacing(8);
    assessmentColumn->addWidget(
        styledPlainText(QStringLiteral("EXECUTIVE ASSESSMENT"),
                        QStringLiteral("color: #5B21B6; font-size: 11px; font-weight: 900;"), assessment));
    assessmentColumn->addWidget(
        styledPlainText(lead.summary, QStringLiteral("color: %1; font-size: 14px;").arg(kDossierDark),
                        assessment, QStringLiteral("dossierSummary")));
    // The risk sits inside the assessment card with the summary, apart from the list of lead risks
    // further down, since it comes from the dossier and not from the lead.
    assessmentColumn->addWidget(dossierEvidenceLine(
        QStringLiteral("\u26A1"), kDossierRed, QStringLiteral("Key risk: ") + dossier.keyRisk, assessment));
    column->addWidget(assessment);

    auto* evidence = new QWidget(view);
    QVBoxLayout* evidenceColumn = dossierBriefSection(QStringLiteral("SOURCE EVIDENCE"), evidence,
                                                      QStringLiteral("dossierSourceEvidence"));
    evidenceColumn->addWidget(
        styledPlainText(QStringLiteral("Open the original planning record, procurement notice or "
                                       "published article used to create this lead."),
                        QStringLiteral("color: #4B5563; font-size: 12px;"), evidence));
    const IntelligenceSourceEvidence record{lead.sourceLabel, QStringLiteral("Original URL not captured"),
                                            QStringLiteral("Source record"), lead.verifiedAt};
    QFrame* row = dossierCard(evidence, QStringLiteral("dossierEvidenceRow"));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(12, 10, 12, 10);
    // This layout belongs to no widget until addLayout below hands it to the row, which then owns
    // it. The labels are given the row as parent from the start, so they do not depend on that
    // step.
    auto* texts = new QVBoxLayout;
    texts->addWidget(styledPlainText(
        record.title, QStringLiteral("color: %1; font-size: 13px; font-weight: 800;").arg(kDossierDark),
        row));
    // The check date goes through the local-time conversion, so it names the reader's day and not
    // the UTC one.
    texts->addWidget(styledPlainText(record.linkText + QStringLiteral(" \u00b7 ") + record.kind +
                                         QStringLiteral(" \u00b7 checked ") +
                                         dossierSectionDate(record.checkedAt),
                                     QStringLiteral("color: %1; font-size: 12px;").arg(kDossierMuted), row,
                                     QStringLiteral("dossierEvidenceDetail")));
    rowLayout->addLayout(texts, 1);
    rowLayout->addWidget(
        styledPlainText(
            QStringLiteral("SOURCE LINK REQUIRED"),
            QStringLiteral(
                "color: #92400E; background: #FEF3C7; border-radius: 8px; padding: 3px 8px; font-size: 10px; "
                "font-weight: 900;"),
            row, QStringLiteral("dossierSourceBadge")),
        0, Qt::AlignVCenter);
    evidenceColumn->addWidget(row);
    column->addWidget(evidence);

    column->addWidget(
        dossierProgrammeWindow(lead, dossier, QStringLiteral("POTENTIAL DELIVERY WINDOW & CAPACITY"), view));

    auto* stakeholders = new QWidget(view);
    QVBoxLayout* stakeholderColumn = dossierBriefSection(QStringLiteral("PROJECT INTELLIGENCE"), stakeholders,
                                                         QStringLiteral("dossierStakeholders"));
    QList<QWidget*> tiles;
    // Five of the values are ready text and the tender date is formatted here, which lets one loop
    // build the tiles alike. The order of the entries is the order on screen.
    const std::pair<QString, QString> values[] = {
        {QStringLiteral("Client"), dossier.client},
        {QStringLiteral("Architect"), dossier.architect},
        {QStringLiteral("PQS"), dossier.costConsultant},
        {QStringLiteral("Project manager"), dossier.clientProjectManager},
        {QStringLiteral("Procurement"), dossier.procurementRoute},
        {QStringLiteral("Tender"), dossierSectionDate(dossier.anticipatedTenderDate)},
    };
    for (const auto& [caption, value] : values) {
        tiles << dossierCaptionTile(caption.toUpper(), value, kDossierDark, stakeholders,
                                    QStringLiteral("stakeholderTile"));
    }
    // The six tiles make three rows of two from 520 pixels and a single column of six below that.
    auto* grid = new DossierTileGrid(tiles, 520, 2, 1, 8, stakeholders);
    grid->setObjectName(QStringLiteral("stakeholderTiles"));
    stakeholderColumn->addWidget(grid);
    column->addWidget(stakeholders);

    auto* why = new QWidget(view);
    QVBoxLayout* whyColumn =
        dossierBriefSection(QStringLiteral("WHY CORVANE SELECTED THIS"), why, QStringLiteral("dossierWhy"));
    // Reasons for the lead come first with green ticks, then its risks with amber signs, both in
    // the order the lead holds them. If both lists are empty, the heading stands alone.
    for (const QString& reason : lead.fitReasons) {
        whyColumn->addWidget(dossierEvidenceLine(QStringLiteral("\u2713"), kDossierGreen, reason, why));
    }
    for (const QString& risk : lead.risks) {
        whyColumn->addWidget(dossierEvidenceLine(QStringLiteral("\u26A0"), kDossierAmber, risk, why));
    }
    column->addWidget(why);

    const FitBreakdown& fit = lead.fitBreakdown;
    auto* breakdown = new QWidget(view);
    QVBoxLayout* fitColumn = dossierBriefSection(QStringLiteral("CORVANE FIT  \u00b7  ") +
                                                     QString::number(fit.score()) + QStringLiteral("/100"),
                                                 breakdown, QStringLiteral("dossierFitBreakdown"));
    // Points and maximum travel together, so the bar and the figure of a row use the same scale.
    // The heading takes its total from score(), not from these rows, so a category added to the
    // breakdown needs a row here before the reader can see it.
    const std::tuple<QString, int, int> rows[] = {
        {QStringLiteral("Sector"), fit.sector, FitBreakdown::sectorMaximum},
        {QStringLiteral("Value"), fit.value, FitBreakdown::valueMaximum},
        {QStringLiteral("Geography"), fit.geography, FitBreakdown::geographyMaximum},
        {QStringLiteral("Project type"), fit.projectType, FitBreakdown::projectTypeMaximum},
        {QStringLiteral("Relationships"), fit.relationships, FitBreakdown::relationshipsMaximum},
        {QStringLiteral("Capacity"), fit.capacity, FitBreakdown::capacityMaximum},
    };
    for (const auto& [label, value, maximum] : rows) {
        auto* line = new QWidget(breakdown);
        line->setObjectName(QStringLiteral("dossierFitRow"));
        auto* lineRow = new QHBoxLayout(line);
        lineRow->setContentsMargins(0, 0, 0, 0);
        lineRow->setSpacing(10);
        auto* name = styledPlainText(
            label, QStringLiteral("color: #374151; font-size: 12px; font-weight: 700;"), line);
        // Every row has a layout of its own, so nothing lines up by itself. Fixed widths for the
        // name and the figure give the bars the same start and end in all rows.
        name->setFixedWidth(110);
        lineRow->addWidget(name);
        // The conversion to double comes before the division; with whole numbers 12 / 20 would be
        // 0 and the bar empty, where 0.6 is wanted. The maximum must be above zero.
        lineRow->addWidget(new DossierShareBar(double(value) / maximum, QColor(kDossierViolet), line), 1,
                           Qt::AlignVCenter);
        auto* score =
            styledPlainText(QString::number(value) + QStringLiteral("/") + QString::number(maximum),
                            QStringLiteral("color: %1; font-size: 12px; font-weight: 800;").arg(kDossierDark),
                            line, QStringLiteral("dossierFitScore"));
        score->setFixedWidth(52);
        // Aligned right within the fixed width, so the maxima stand under each other even when one
        // row has one digit of points and the next has two.
        score->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lineRow->addWidget(score);
        fitColumn->addWidget(line);
    }
    column->addWidget(breakdown);
    return view;
}

QWidget* dossierContactCard(const IntelligenceContact& contact, int number, const DossierSectionInput& input,
                            QWidget* parent) {
    // The number is the rank counted from 1. The first contact gets a violet tint and border, the
    // others a white card with a grey border.
    const bool first = number == 1;
    QFrame* frame = dossierCard(parent, QStringLiteral("dossierContactCard"),
                                first ? QStringLiteral("#F5F3FF") : QStringLiteral("#FFFFFF"),
                                first ? kDossierViolet : QStringLiteral("#E5E7EB"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    auto* disc = styledPlainText(
        QString::number(number),
        QStringLiteral(
            "color: #FFFFFF; background: %1; border-radius: 13px; font-size: 12px; font-weight: 900;")
            .arg(kDossierViolet),
        frame, QStringLiteral("dossierContactNumber"));
    // The side of 26 is twice the corner radius of 13 in the style above, which is what makes the
    // disc round; change both together.
    disc->setFixedSize(26, 26);
    disc->setAlignment(Qt::AlignCenter);
    top->addWidget(disc, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(styledPlainText(
        contact.name, QStringLiteral("color: %1; font-size: 14px; font-weight: 800;").arg(kDossierDark),
        frame, QStringLiteral("dossierContactName")));
    // A step deeper than the muted grey: it stands on the contact's violet tint.
    names->addWidget(styledPlainText(contact.role + QStringLiteral(" \u00b7 ") + contact.organisation,
                                     QStringLiteral("color: #4B5563; font-size: 12px;"), frame,
                                     QStringLiteral("dossierContactRole")));
    top->addLayout(names, 1);
    // Green is kept for the verified level. Any other level shares the amber badge and differs in
    // its label, so a new level shows as amber without a change here.
    const bool verified = contact.confidence == ContactConfidence::verified;
    top->addWidget(styledPlainText(contactConfidenceLabel(contact.confidence).toUpper(),
                                   verified
                                       ? QStringLiteral("color: #166534; background: #DCFCE7; border-radius: "
                                                        "8px; padding: 3px 8px; font-size: 10px; "
                                                        "font-weight: 900;")
                                       : QStringLiteral("color: #92400E; background: #FEF3C7; border-radius: "
                                                        "8px; padding: 3px 8px; font-size: 10px; "
                                                        "font-weight: 900;"),
                                   frame,
                                   verified ? QStringLiteral("dossierConfidenceVerified")
                                            : QStringLiteral("dossierConfidenceOther")),
                   0, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(
        dossierEvidenceLine(QStringLiteral("\u2B95"), kDossierViolet, contact.relationship, frame));
    column->addWidget(
        dossierEvidenceLine(QStringLiteral("\U0001F4A1"), kDossierAmber, contact.influence, frame));
    column->addWidget(
        dossierEvidenceLine(QStringLiteral("\u2794"), kDossierGreen, contact.recommendedApproach, frame));
    auto* divider = new QFrame(frame);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E5E7EB;"));
    column->addWidget(divider);
    auto* bottom = new QHBoxLayout;
    // The date is optional and is read only when present; without it the route stands alone, with
    // no trailing dot. It is tested apart from the confidence level, so the badge above does not
    // decide whether a date is shown.
    bottom->addWidget(styledPlainText(contact.contactRoute +
                                          (contact.verifiedAt ? QStringLiteral(" \u00b7 verified ") +
                                                                    dossierSectionDate(*contact.verifiedAt)
                                                              : QString()),
                                      QStringLiteral("color: #374151; font-size: 12px;"), frame,
                                      QStringLiteral("dossierContactRoute")),
                      1);
    auto* find = new QPushButton(QStringLiteral("Find on LinkedIn"), frame);
    find->setObjectName(QStringLiteral("dossierFindContact"));
    find->setProperty("buttonKind", QStringLiteral("outlined"));
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter could then
    // press this one and start a search the user did not ask for.
    find->setAutoDefault(false);
    bottom->addWidget(find);
    column->addLayout(bottom);
    // The address is put together while the card is built, from the contact as it is now; the
    // click merely passes it on. The false flag goes with people's search words, where the
    // practice cards pass true with company words.
    const QUrl url =
        professionalNetworkSearchUrl(appConfig().professionalNetworkHost, false, peopleSearchWords(contact));
    // Copied because input is a reference that need not last until the click. The frame as context
    // object ends the connection when the card is deleted, so the lambda cannot run with a
    // dangling frame.
    const auto search = input.search;
    QObject::connect(find, &QPushButton::clicked, frame, [frame, url, search] {
        // Calling an empty std::function throws, so without a search callback the button does
        // nothing.
        if (search) {
            search(frame, url);
        }
    });
    return frame;
}

QWidget* dossierNetworkPanel(const DossierSectionInput& input, QWidget* parent) {
    auto* panel = new QWidget(parent);
    QVBoxLayout* column = dossierBriefSection(QStringLiteral("RELATED PROFESSIONAL NETWORK"), panel,
                                              QStringLiteral("dossierNetworkPanel"));
    // The sector is lowered because it lands in the middle of a sentence: Hospitality becomes
    // hospitality. This also lowers any abbreviation in the sector name.
    column->addWidget(styledPlainText(
        QStringLiteral("PQS, client-side project management and architectural practices associated with ") +
            input.lead.sector.toLower() +
            QStringLiteral(
                " work. Use these as relationship-building targets, not just contacts for this project."),
        QStringLiteral("color: #4B5563; font-size: 12px;"), panel, QStringLiteral("dossierNetworkText")));
    // The caption is used twice, as the heading of the card and as an argument of
    // companySearchWords, so rewording it can change the search as well as the screen.
    const std::tuple<QString, QString, QString> practices[] = {
        {QStringLiteral("PQS / COST CONSULTANT"), input.dossier.costConsultant,
         QStringLiteral("Commercial advice, tender lists and procurement influence")},
        {QStringLiteral("CLIENT-SIDE PROJECT MANAGER"), input.dossier.clientProjectManager,
         QStringLiteral("Client brief, programme and contractor-selection influence")},
        {QStringLiteral("ARCHITECTURAL PRACTICE"), input.dossier.architect,
         QStringLiteral("Design-team intelligence and early contractor engagement")},
    };
    QList<QWidget*> cards;
    for (const auto& [caption, value, description] : practices) {
        // Decides what the card offers. A known practice shows its name and a search for its
        // contacts; otherwise the card shows the lead's sector followed by \"specialist search\"
        // and offers to find practices.
        const bool known = isKnownPractice(value);
        QFrame* practice = dossierCard(panel, QStringLiteral("dossierPracticeCard"));
        auto* practiceColumn = new QVBoxLayout(practice);
        practiceColumn->setContentsMargins(12, 10, 12, 10);
        practiceColumn->setSpacing(6);
        practiceColumn->addWidget(styledPlainText(
            caption, QStringLiteral("color: %1; font-size: 10px; font-weight: 900;").arg(kDossierMuted),
            practice));
        practiceColumn->addWidget(
            styledPlainText(known ? value : input.lead.sector + QStringLiteral(" specialist search"),
                            QStringLiteral("color: %1; font-size: 13px; font-weight: 800;").arg(kDossierDark),
                            practice, QStringLiteral("dossierPracticeName")));
        practiceColumn->addWidget(
            styledPlainText(description, QStringLiteral("color: #4B5563; font-size: 12px;"), practice));
        auto* find = new QPushButton(
            known ? QStringLiteral("Find company contacts") : QStringLiteral("Find practices"), practice);
        find->setObjectName(QStringLiteral("dossierFindPractice"));
        find->setProperty("buttonKind", QStringLiteral("outlined"));
        find->setAutoDefault(false);
        practiceColumn->addWidget(find);
        // The dossier value goes in as it stands, known or not, together with the caption and the
        // lead; the choice of words is left to companySearchWords and does not follow the name
        // shown on the card.
        const QUrl url = professionalNetworkSearchUrl(appConfig().professionalNetworkHost, true,
                                                      companySearchWords(caption, value, input.lead));
        const auto search = input.search;
        // The practice card is both the context of the connection and the widget handed over as
        // the one asking, so it is alive whenever the lambda runs.
        QObject::connect(find, &QPushButton::clicked, practice, [practice, url, search] {
            if (search) {
                search(practice, url);
            }
        });
        cards << practice;
    }
    // Three cards side by side need 850 pixels; below that they are stacked one to a row.
    auto* grid = new DossierTileGrid(cards, 850, 3, 1, 10, panel);
    grid->setObjectName(QStringLiteral("practiceCards"));
    column->addWidget(grid);
    return panel;
}

QWidget* dossierContactsView(const DossierSectionInput& input, QWidget* parent) {
    auto* view = new QWidget(parent);
    QVBoxLayout* column = dossierBriefSection(QStringLiteral("WHO SHOULD I SPEAK TO?"), view,
                                              QStringLiteral("dossierContacts"));
    // Replaces the 8 pixels set by dossierBriefSection, to keep the bordered cards a little
    // further apart.
    column->setSpacing(10);
    column->addWidget(
        styledPlainText(QStringLiteral("Ranked from evidenced relationships and project influence. "
                                       "Corvane never guesses a direct contact route."),
                        QStringLiteral("color: #4B5563; font-size: 12px;"), view));
    // Nothing is sorted here: the list order in the dossier is the ranking. The count is raised
    // before use, so the first contact gets 1, the number the card highlights.
    int number = 0;
    for (const IntelligenceContact& contact : input.dossier.contacts) {
        column->addWidget(dossierContactCard(contact, ++number, input, view));
    }
    // Added outside the loop, so a dossier without contacts still offers the three practice
    // searches.
    column->addWidget(dossierNetworkPanel(input, view));
    return view;
}

// A dot and, unless last, the thin line down to the next row's dot.
class DossierTimelineDot : public QWidget {
public:
    DossierTimelineDot(bool confirmed, bool last, QWidget* parent)
        : QWidget(parent)
        , m_confirmed(confirmed)
        , m_last(last) {
        // The object name tells confirmed from forecast events, matching the violet and amber dots
        // painted below.
        setObjectName(confirmed ? QStringLiteral("timelineDotConfirmed")
                                : QStringLiteral("timelineDotForecast"));
        // The width of 18 puts the centre at 9 and leaves 3 pixels on either side of the dot,
        // whose radius is 6. The minimum height leaves room for a visible line when the text
        // beside it is short.
        setFixedWidth(18);
        setMinimumHeight(40);
    }
    bool hasLine() const { return !m_last; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!m_last) {
            painter.setPen(QPen(QColor(0xD1, 0xD5, 0xDB), 2));
            // The line starts at 14, the lower edge of a dot centred at 8 with radius 6, and runs
            // to the bottom of the widget. The dot is painted afterwards, so it covers the end of
            // the pen stroke that reaches into it.
            painter.drawLine(QPointF(width() / 2.0, 14), QPointF(width() / 2.0, height()));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_confirmed ? QColor(kDossierViolet) : QColor(kDossierAmber));
        painter.drawEllipse(QPointF(width() / 2.0, 8), 6, 6);
    }

private:
    bool m_confirmed;
    bool m_last;
};

// The highlighted node and the plain ones differ in style and object name alone; the text is shown
// as given, without a check for an unknown practice.
QWidget* dossierMapNode(const QString& text, bool highlighted, QWidget* parent) {
    auto* node = styledPlainText(
        text,
        highlighted
            ? QStringLiteral(
                  "color: #FFFFFF; background: %1; border-radius: 10px; padding: 8px 14px; font-size: 12px; "
                  "font-weight: 900;")
                  .arg(kDossierViolet)
            : QStringLiteral("color: %1; background: #F3F4F6; border: 1px solid #E5E7EB; border-radius: "
                             "10px; padding: 8px 14px; "
                             "font-size: 12px; font-weight: 700;")
                  .arg(kDossierDark),
        parent,
        highlighted ? QStringLiteral("relationshipMapCustomer") : QStringLiteral("relationshipMapNode"));
    node->setAlignment(Qt::AlignCenter);
    return node;
}

QWidget* dossierTimelineView(const DossierSectionInput& input, QWidget* parent) {
    auto* view = new QWidget(parent);
    QVBoxLayout* column = dossierBriefSection(QStringLiteral("PROJECT INTELLIGENCE TIMELINE"), view,
                                              QStringLiteral("dossierTimeline"));
    // No gap between rows, because the connecting line ends at the bottom of its own row and any
    // spacing would cut it. The distance between events is made inside the row instead.
    column->setSpacing(0);
    const QList<OpportunityTimelineEvent>& events = input.dossier.timeline;
    for (int index = 0; index < events.size(); ++index) {
        const OpportunityTimelineEvent& event = events.at(index);
        auto* row = new QWidget(view);
        row->setObjectName(QStringLiteral("dossierTimelineRow"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        // With three events, indexes 0 and 1 draw a line and index 2 does not. Added without
        // alignment, so the dot widget grows to the height of the row and its line with it. An
        // empty list never gets here.
        layout->addWidget(new DossierTimelineDot(event.confirmed, index == events.size() - 1, row));
        auto* texts = new QVBoxLayout;
        // The bottom margin of 14 separates this event from the next. Being part of the row, it is
        // crossed by the line.
        texts->setContentsMargins(0, 0, 0, 14);
        texts->setSpacing(2);
        texts->addWidget(styledPlainText(
            dossierSectionDate(event.date),
            QStringLiteral("color: %1; font-size: 11px; font-weight: 800;").arg(kDossierMuted), row));
        texts->addWidget(styledPlainText(
            event.title, QStringLiteral("color: %1; font-size: 13px; font-weight: 800;").arg(kDossierDark),
            row, QStringLiteral("dossierTimelineTitle")));
        texts->addWidget(
            styledPlainText(event.detail, QStringLiteral("color: #4B5563; font-size: 12px;"), row));
        layout->addLayout(texts, 1);
        column->addWidget(row);
    }
    QFrame* map = dossierCard(view, QStringLiteral("dossierRelationshipMap"));
    auto* mapColumn = new QVBoxLayout(map);
    mapColumn->setContentsMargins(14, 12, 14, 14);
    mapColumn->setSpacing(8);
    mapColumn->addWidget(styledPlainText(
        QStringLiteral("RELATIONSHIP MAP"),
        QStringLiteral("color: %1; font-size: 11px; font-weight: 900;").arg(kDossierMuted), map));
    // Without the centre alignment the label would be stretched across the whole card.
    mapColumn->addWidget(dossierMapNode(QStringLiteral("CORVANE CUSTOMER"), true, map), 0, Qt::AlignHCenter);
    auto* arrow = styledPlainText(QStringLiteral("\u2193"),
                                  QStringLiteral("color: %1; font-size: 18px;").arg(kDossierMuted), map);
    arrow->setAlignment(Qt::AlignCenter);
    mapColumn->addWidget(arrow);
    auto* nodes = new QHBoxLayout;
    nodes->setSpacing(10);
    // Equal stretches before and after the nodes keep the group in the middle, under the arrow.
    nodes->addStretch(1);
    // The names are shown in this fixed order and stay on one row; unlike the tiles, they are not
    // regrouped at a narrow width.
    for (const QString& name :
         {input.dossier.client, input.dossier.architect, input.dossier.costConsultant}) {
        nodes->addWidget(dossierMapNode(name, false, map));
    }
    nodes->addStretch(1);
    mapColumn->addLayout(nodes);
    // The column has no spacing of its own, so the gap above the map is added by hand. After a
    // last event it comes on top of the 14 pixel margin, 22 in all.
    column->addSpacing(8);
    column->addWidget(map);
    return view;
}

QWidget* dossierDeliveryView(const DossierSectionInput& input, QWidget* parent) {
    const OpportunityDossier& dossier = input.dossier;
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("dossierDelivery"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // The same block as in the overview, worked out again from the same lead and dossier. Its note
    // already carries the delivery impact, which the blue card below repeats on its own.
    column->addWidget(dossierProgrammeWindow(input.lead, dossier,
                                             QStringLiteral("POTENTIAL DELIVERY WINDOW & CAPACITY"), view));
    QFrame* impact = dossierCard(view, QStringLiteral("dossierDeliveryImpact"), QStringLiteral("#EFF6FF"),
                                 QStringLiteral("#BFDBFE"));
    auto* impactColumn = new QVBoxLayout(impact);
    impactColumn->setContentsMargins(12, 10, 12, 10);
    impactColumn->addWidget(
        dossierEvidenceLine(QStringLiteral("\u2139"), kDossierBlue, dossier.deliveryImpact, impact));
    column->addWidget(impact);

    auto* forecast = new QWidget(view);
    QVBoxLayout* forecastColumn = dossierBriefSection(QStringLiteral("RESOURCE FORECAST"), forecast,
                                                      QStringLiteral("dossierResourceForecast"));
    for (const CapacitySignal& signal : dossier.capacitySignals) {
        // One test sets the colour of both the figure and the bar, so the two cannot disagree
        // about whether the area is under pressure.
        const QString colour = capacityUnderPressure(signal.utilisation) ? kDossierRed : kDossierGreen;
        auto* row = new QWidget(forecast);
        row->setObjectName(QStringLiteral("dossierCapacityRow"));
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 0, 0, 4);
        rowColumn->setSpacing(4);
        auto* top = new QHBoxLayout;
        top->addWidget(
            styledPlainText(signal.area,
                            QStringLiteral("color: %1; font-size: 12px; font-weight: 800;").arg(kDossierDark),
                            row),
            1);
        // The figure is made from the full utilisation, while the bar below clamps it: at 1.2 the
        // bar is merely full, and how far the area is over is left to the figure.
        auto* figure =
            styledPlainText(QString::number(capacityPercent(signal.utilisation)) +
                                QStringLiteral("% \u00b7 ") + signal.status,
                            QStringLiteral("color: %1; font-size: 12px; font-weight: 800;").arg(colour), row,
                            QStringLiteral("dossierCapacityFigure"));
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        top->addWidget(figure);
        rowColumn->addLayout(top);
        // Utilisation is passed as a share, so 0.8 fills four fifths of the bar; a percentage such
        // as 80 would be clamped to a full one.
        rowColumn->addWidget(new DossierShareBar(signal.utilisation, QColor(colour), row));
        rowColumn->addWidget(styledPlainText(
            signal.note, QStringLiteral("color: %1; font-size: 11px;").arg(kDossierMuted), row));
        forecastColumn->addWidget(row);
    }
    column->addWidget(forecast);

    auto* comparables = new QWidget(view);
    // One decimal is forced here and on the cards, so a margin of 8 reads 8.0% and can be compared
    // at a glance. The historic margin is the dossier's own figure, not an average worked out from
    // the projects listed below.
    QVBoxLayout* comparableColumn =
        dossierBriefSection(QStringLiteral("COMPARABLE PROJECTS  \u00b7  HISTORIC MARGIN ") +
                                QString::number(dossier.historicMarginPercent, 'f', 1) + QStringLiteral("%"),
                            comparables, QStringLiteral("dossierComparables"));
    for (const ComparableProject& project : dossier.comparableProjects) {
        QFrame* item = dossierCard(comparables, QStringLiteral("dossierComparableCard"));
        auto* row = new QHBoxLayout(item);
        row->setContentsMargins(12, 10, 12, 10);
        auto* left = new QVBoxLayout;
        left->addWidget(styledPlainText(
            project.name, QStringLiteral("color: %1; font-size: 13px; font-weight: 800;").arg(kDossierDark),
            item));
        left->addWidget(styledPlainText(money(project.value) + QStringLiteral(" \u00b7 ") + project.basis,
                                        QStringLiteral("color: %1; font-size: 12px;").arg(kDossierMuted),
                                        item));
        // The stretch gives the name side the spare width, which pushes margin and similarity to
        // the right edge of the card.
        row->addLayout(left, 1);
        auto* right = new QVBoxLayout;
        auto* margin = styledPlainText(
            QString::number(project.marginPercent, 'f', 1) + QStringLiteral("% margin"),
            QStringLiteral("color: %1; font-size: 13px; font-weight: 900;").arg(kDossierGreen), item,
            QStringLiteral("dossierComparableMargin"));
        margin->setAlignment(Qt::AlignRight);
        right->addWidget(margin);
        auto* similar =
            styledPlainText(QString::number(project.similarityPercent) + QStringLiteral("% similar"),
                            QStringLiteral("color: %1; font-size: 11px;").arg(kDossierMuted), item);
        similar->setAlignment(Qt::AlignRight);
        right->addWidget(similar);
        row->addLayout(right);
        comparableColumn->addWidget(item);
    }
    column->addWidget(comparables);
    return view;
}

QWidget* dossierLearningView(const DossierSectionInput& input, QWidget* parent) {
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("dossierLearning"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The one dark card: its labels use pale and white text, so a lighter background would need
    // new text colours with it.
    QFrame* loop = dossierCard(view, QStringLiteral("dossierLearningPanel"), QStringLiteral("#111827"),
                               QStringLiteral("#111827"));
    auto* loopColumn = new QVBoxLayout(loop);
    loopColumn->setContentsMargins(18, 16, 18, 16);
    loopColumn->setSpacing(8);
    loopColumn->addWidget(
        styledPlainText(QStringLiteral("CLOSE THE INTELLIGENCE LOOP"),
                        QStringLiteral("color: #A5B4FC; font-size: 11px; font-weight: 900;"), loop));
    // Decides headline, explanation and button wording together. Presence counts, not content: an
    // empty but present text is still treated as a recorded outcome.
    const bool hasOutcome = input.outcome.has_value();
    loopColumn->addWidget(
        styledPlainText(hasOutcome ? *input.outcome : QStringLiteral("No outcome has been recorded yet."),
                        QStringLiteral("color: #FFFFFF; font-size: 18px; font-weight: 900;"), loop,
                        QStringLiteral("dossierOutcomeHeadline")));
    // Score and win probability appear once an outcome exists, since there is then a result to
    // hold against them. The score comes from the lead and the probability from the dossier.
    loopColumn->addWidget(styledPlainText(
        hasOutcome
            ? QStringLiteral("Corvane will compare this result with the original ") +
                  QString::number(input.lead.fitBreakdown.score()) + QStringLiteral(" Fit score and ") +
                  QString::number(input.dossier.winProbability) + QStringLiteral("% win probability.")
            : QStringLiteral(
                  "Record the result, reason, competitor and commercial outcome so future recommendations "
                  "become more accurate."),
        QStringLiteral("color: #D1D5DB; font-size: 12px;"), loop, QStringLiteral("dossierOutcomeText")));
    auto* record = new QPushButton(
        hasOutcome ? QStringLiteral("Update outcome") : QStringLiteral("Record outcome"), loop);
    record->setObjectName(QStringLiteral("dossierRecordOutcome"));
    record->setProperty("buttonKind", QStringLiteral("filled"));
    // As on the search buttons, Enter in the dialog must not trigger this one by accident.
    record->setAutoDefault(false);
    loopColumn->addWidget(record, 0, Qt::AlignLeft);
    // The callback is copied for the same reason as the search one: the click comes after input
    // may have gone. The view does not change its own wording after a click; a new outcome shows
    // when the section is built again.
    const auto recordOutcome = input.recordOutcome;
    QObject::connect(record, &QPushButton::clicked, loop, [recordOutcome] {
        if (recordOutcome) {
            recordOutcome();
        }
    });
    column->addWidget(loop);
    const std::tuple<QString, QString, QString> insights[] = {
        {QStringLiteral("Where Corvane performs best"), QStringLiteral("43% win rate"),
         QStringLiteral(
             "Hospitality projects between \u00a31m and \u00a32.5m outperform the company average.")},
        {QStringLiteral("Relationship effect"), QStringLiteral("+18 percentage points"),
         QStringLiteral(
             "Opportunities with an established consultant relationship convert more frequently.")},
        {QStringLiteral("Selection accuracy"), QStringLiteral("Improving"),
         QStringLiteral(
             "Six more recorded outcomes are needed before Corvane recalibrates the company profile.")},
    };
    for (const auto& [title, value, text] : insights) {
        QFrame* insight = dossierCard(view, QStringLiteral("dossierLearningInsight"));
        auto* insightColumn = new QVBoxLayout(insight);
        insightColumn->setContentsMargins(12, 10, 12, 10);
        insightColumn->setSpacing(4);
        auto* top = new QHBoxLayout;
        // The title takes the spare width, so the value stands at the right edge whatever the
        // length of the title.
        top->addWidget(
            styledPlainText(title,
                            QStringLiteral("color: %1; font-size: 13px; font-weight: 800;").arg(kDossierDark),
                            insight),
            1);
        auto* shown = styledPlainText(
            value, QStringLiteral("color: %1; font-size: 13px; font-weight: 900;").arg(kDossierViolet),
            insight);
        shown->setAlignment(Qt::AlignRight);
        top->addWidget(shown);
        insightColumn->addLayout(top);
        insightColumn->addWidget(
            styledPlainText(text, QStringLiteral("color: #4B5563; font-size: 12px;"), insight));
        column->addWidget(insight);
    }
    return view;
}

} // namespace

// Opens the file-local block to other code, with the heading the overview and delivery views use,
// so the window looks the same wherever it is shown.
QWidget* buildLeadProgrammeWindow(const IntelligenceOpportunity& lead, const OpportunityDossier& dossier,
                                  QWidget* parent) {
    return dossierProgrammeWindow(lead, dossier, QStringLiteral("POTENTIAL DELIVERY WINDOW & CAPACITY"),
                                  parent);
}

// The caller gets a widget that is owned by parent but not yet in a layout, and has to place it.
// The input is needed for the length of the call alone, because the buttons copy what they use
// later.
QWidget* buildDossierSection(DossierSection section, const DossierSectionInput& input, QWidget* parent) {
    switch (section) {
    case DossierSection::overview:
        return dossierOverviewView(input, parent);
    case DossierSection::contacts:
        return dossierContactsView(input, parent);
    case DossierSection::timeline:
        return dossierTimelineView(input, parent);
    case DossierSection::delivery:
        return dossierDeliveryView(input, parent);
    case DossierSection::learning:
        return dossierLearningView(input, parent);
    }
    // Reached for a value outside the listed sections. An empty widget is returned so the caller
    // can place the result without testing for null.
    return new QWidget(parent);
}

} // namespace corvane::preconstruction

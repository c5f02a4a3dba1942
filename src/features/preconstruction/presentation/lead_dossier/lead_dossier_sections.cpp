#include "features/preconstruction/domain/lead_dossier_rules.h"
#include "features/preconstruction/domain/preconstruction_money.h"
#include "features/preconstruction/presentation/lead_dossier/lead_dossier_dialog.h"

#include "core/config/app_config.h"
#include "core/text/uk_format.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::preconstruction {
namespace {

const QString kDark = QStringLiteral("#111827");
const QString kMuted = QStringLiteral("#6B7280");
const QString kViolet = QStringLiteral("#6C63FF");
const QString kGreen = QStringLiteral("#16A34A");
const QString kAmber = QStringLiteral("#D97706");
const QString kRed = QStringLiteral("#DC2626");
const QString kBlue = QStringLiteral("#2563EB");

QLabel* sectionText(const QString& text, const QString& style, QWidget* parent, const QString& name = {}) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    if (!name.isEmpty()) {
        label->setObjectName(name);
    }
    return label;
}

QString sectionDate(const DateTime& value) {
    return text::formatDate(value.toLocal().toQDateTime().date(), QStringLiteral("d MMM yyyy"));
}

QString sectionDay(const QDate& date) { return text::formatDate(date, QStringLiteral("d MMM yyyy")); }

QString toneColour(ProgrammeCheckTone tone) {
    switch (tone) {
    case ProgrammeCheckTone::amber: return kAmber;
    case ProgrammeCheckTone::red: return kRed;
    case ProgrammeCheckTone::green: return kGreen;
    }
    return kDark;
}

// A heading line followed by its children.
QVBoxLayout* briefSection(const QString& heading, QWidget* box, const QString& name) {
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(sectionText(heading, QStringLiteral("color: %1; font-size: 11px; font-weight: 900;").arg(kMuted), box,
                                  QStringLiteral("dossierSectionHeading")));
    return column;
}

QFrame* card(QWidget* parent, const QString& name, const QString& background = QStringLiteral("#F9FAFB"),
             const QString& border = QStringLiteral("#E5E7EB")) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }").arg(name, background, border));
    return frame;
}

// A small coloured symbol and one wrapping line.
QWidget* evidenceLine(const QString& symbol, const QString& colour, const QString& text, QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("dossierEvidenceLine"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(sectionText(symbol, QStringLiteral("color: %1; font-size: 13px; font-weight: 900;").arg(colour), line,
                               QStringLiteral("dossierEvidenceSymbol")),
                   0, Qt::AlignTop);
    row->addWidget(sectionText(text, QStringLiteral("color: #374151; font-size: 12px;"), line, QStringLiteral("dossierEvidenceText")), 1);
    return line;
}

QWidget* captionTile(const QString& caption, const QString& value, const QString& valueColour, QWidget* parent, const QString& name) {
    QFrame* tile = card(parent, name);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    column->addWidget(sectionText(caption, QStringLiteral("color: %1; font-size: 10px; font-weight: 900;").arg(kMuted), tile,
                                  QStringLiteral("dossierTileCaption")));
    column->addWidget(sectionText(value, QStringLiteral("color: %1; font-size: 13px; font-weight: 800;").arg(valueColour), tile,
                                  QStringLiteral("dossierTileValue")));
    column->addStretch(1);
    return tile;
}

// A bar filled to `share` (0 to 1).
class ShareBar : public QWidget {
public:
    ShareBar(double share, QColor colour, QWidget* parent) : QWidget(parent), m_share(std::clamp(share, 0.0, 1.0)), m_colour(colour) {
        setObjectName(QStringLiteral("dossierShareBar"));
        setFixedHeight(8);
        setMinimumWidth(60);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xE5, 0xE7, 0xEB));
        painter.drawRoundedRect(rect(), 4, 4);
        painter.setBrush(m_colour);
        painter.drawRoundedRect(QRectF(0, 0, width() * m_share, height()), 4, 4);
    }

private:
    double m_share;
    QColor m_colour;
};

QWidget* programmeWindow(const IntelligenceOpportunity& lead, const OpportunityDossier& dossier, const QString& heading, QWidget* parent) {
    const LeadProgrammeWindow window = leadProgrammeWindow(lead, dossier);
    auto* box = new QWidget(parent);
    QVBoxLayout* column = briefSection(heading, box, QStringLiteral("leadProgrammeWindow"));
    auto* tiles = new DossierTileGrid({captionTile(QStringLiteral("POTENTIAL START ON SITE"), sectionDay(window.start), kDark, box,
                                                   QStringLiteral("programmeStart")),
                                       captionTile(QStringLiteral("POTENTIAL COMPLETION"), sectionDay(window.completion), kDark, box,
                                                   QStringLiteral("programmeCompletion")),
                                       captionTile(QStringLiteral("INDICATIVE DURATION"), QString::number(window.weeks) + QStringLiteral(" working weeks"),
                                                   kDark, box, QStringLiteral("programmeDuration")),
                                       captionTile(QStringLiteral("MASTER PROGRAMME CHECK"), window.check.text, toneColour(window.check.tone), box,
                                                   QStringLiteral("programmeCheck"))},
                                      760, 4, 2, 10, box);
    tiles->setObjectName(QStringLiteral("programmeTiles"));
    column->addWidget(tiles);
    column->addWidget(sectionText(dossier.deliveryImpact + QStringLiteral(" Dates are indicative until confirmed against the tender programme."),
                                  QStringLiteral("color: #4B5563; font-size: 12px;"), box, QStringLiteral("programmeNote")));
    return box;
}

QWidget* overview(const DossierSectionInput& input, QWidget* parent) {
    const IntelligenceOpportunity& lead = input.lead;
    const OpportunityDossier& dossier = input.dossier;
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("dossierOverview"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    QFrame* assessment = card(view, QStringLiteral("dossierAssessment"), QStringLiteral("#F5F3FF"), QStringLiteral("#DDD6FE"));
    auto* assessmentColumn = new QVBoxLayout(assessment);
    assessmentColumn->setContentsMargins(14, 12, 14, 12);
    assessmentColumn->setSpacing(8);
    assessmentColumn->addWidget(sectionText(QStringLiteral("EXECUTIVE ASSESSMENT"), QStringLiteral("color: #5B21B6; font-size: 11px; font-weight: 900;"),
                                            assessment));
    assessmentColumn->addWidget(sectionText(lead.summary, QStringLiteral("color: %1; font-size: 14px;").arg(kDark), assessment,
                                            QStringLiteral("dossierSummary")));
    assessmentColumn->addWidget(evidenceLine(QStringLiteral("\u26A1"), kRed, QStringLiteral("Key risk: ") + dossier.keyRisk, assessment));
    column->addWidget(assessment);

    auto* evidence = new QWidget(view);
    QVBoxLayout* evidenceColumn = briefSection(QStringLiteral("SOURCE EVIDENCE"), evidence, QStringLiteral("dossierSourceEvidence"));
    evidenceColumn->addWidget(sectionText(QStringLiteral("Open the original planning record, procurement notice or published article used to create this lead."),
                                          QStringLiteral("color: #4B5563; font-size: 12px;"), evidence));
    const IntelligenceSourceEvidence record{lead.sourceLabel, QStringLiteral("Original URL not captured"), QStringLiteral("Source record"), lead.verifiedAt};
    QFrame* row = card(evidence, QStringLiteral("dossierEvidenceRow"));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(12, 10, 12, 10);
    auto* texts = new QVBoxLayout;
    texts->addWidget(sectionText(record.title, QStringLiteral("color: %1; font-size: 13px; font-weight: 800;").arg(kDark), row));
    texts->addWidget(sectionText(record.linkText + QStringLiteral(" \u00b7 ") + record.kind + QStringLiteral(" \u00b7 checked ") + sectionDate(record.checkedAt),
                                 QStringLiteral("color: %1; font-size: 12px;").arg(kMuted), row, QStringLiteral("dossierEvidenceDetail")));
    rowLayout->addLayout(texts, 1);
    rowLayout->addWidget(sectionText(QStringLiteral("SOURCE LINK REQUIRED"),
                                     QStringLiteral("color: #92400E; background: #FEF3C7; border-radius: 8px; padding: 3px 8px; font-size: 10px; "
                                                    "font-weight: 900;"),
                                     row, QStringLiteral("dossierSourceBadge")),
                         0, Qt::AlignVCenter);
    evidenceColumn->addWidget(row);
    column->addWidget(evidence);

    column->addWidget(programmeWindow(lead, dossier, QStringLiteral("POTENTIAL DELIVERY WINDOW & CAPACITY"), view));

    auto* stakeholders = new QWidget(view);
    QVBoxLayout* stakeholderColumn = briefSection(QStringLiteral("PROJECT INTELLIGENCE"), stakeholders, QStringLiteral("dossierStakeholders"));
    QList<QWidget*> tiles;
    const std::pair<QString, QString> values[] = {
        {QStringLiteral("Client"), dossier.client},
        {QStringLiteral("Architect"), dossier.architect},
        {QStringLiteral("PQS"), dossier.costConsultant},
        {QStringLiteral("Project manager"), dossier.clientProjectManager},
        {QStringLiteral("Procurement"), dossier.procurementRoute},
        {QStringLiteral("Tender"), sectionDate(dossier.anticipatedTenderDate)},
    };
    for (const auto& [caption, value] : values) {
        tiles << captionTile(caption.toUpper(), value, kDark, stakeholders, QStringLiteral("stakeholderTile"));
    }
    auto* grid = new DossierTileGrid(tiles, 520, 2, 1, 8, stakeholders);
    grid->setObjectName(QStringLiteral("stakeholderTiles"));
    stakeholderColumn->addWidget(grid);
    column->addWidget(stakeholders);

    auto* why = new QWidget(view);
    QVBoxLayout* whyColumn = briefSection(QStringLiteral("WHY CORVANE SELECTED THIS"), why, QStringLiteral("dossierWhy"));
    for (const QString& reason : lead.fitReasons) {
        whyColumn->addWidget(evidenceLine(QStringLiteral("\u2713"), kGreen, reason, why));
    }
    for (const QString& risk : lead.risks) {
        whyColumn->addWidget(evidenceLine(QStringLiteral("\u26A0"), kAmber, risk, why));
    }
    column->addWidget(why);

    const FitBreakdown& fit = lead.fitBreakdown;
    auto* breakdown = new QWidget(view);
    QVBoxLayout* fitColumn = briefSection(QStringLiteral("CORVANE FIT  \u00b7  ") + QString::number(fit.score()) + QStringLiteral("/100"), breakdown,
                                          QStringLiteral("dossierFitBreakdown"));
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
        auto* name = sectionText(label, QStringLiteral("color: #374151; font-size: 12px; font-weight: 700;"), line);
        name->setFixedWidth(110);
        lineRow->addWidget(name);
        lineRow->addWidget(new ShareBar(double(value) / maximum, QColor(kViolet), line), 1, Qt::AlignVCenter);
        auto* score = sectionText(QString::number(value) + QStringLiteral("/") + QString::number(maximum),
                                  QStringLiteral("color: %1; font-size: 12px; font-weight: 800;").arg(kDark), line, QStringLiteral("dossierFitScore"));
        score->setFixedWidth(52);
        score->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lineRow->addWidget(score);
        fitColumn->addWidget(line);
    }
    column->addWidget(breakdown);
    return view;
}

QWidget* contactCard(const IntelligenceContact& contact, int number, const DossierSectionInput& input, QWidget* parent) {
    const bool first = number == 1;
    QFrame* frame = card(parent, QStringLiteral("dossierContactCard"), first ? QStringLiteral("#F5F3FF") : QStringLiteral("#FFFFFF"),
                         first ? kViolet : QStringLiteral("#E5E7EB"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    auto* disc = sectionText(QString::number(number),
                             QStringLiteral("color: #FFFFFF; background: %1; border-radius: 13px; font-size: 12px; font-weight: 900;").arg(kViolet), frame,
                             QStringLiteral("dossierContactNumber"));
    disc->setFixedSize(26, 26);
    disc->setAlignment(Qt::AlignCenter);
    top->addWidget(disc, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(sectionText(contact.name, QStringLiteral("color: %1; font-size: 14px; font-weight: 800;").arg(kDark), frame,
                                 QStringLiteral("dossierContactName")));
    names->addWidget(sectionText(contact.role + QStringLiteral(" \u00b7 ") + contact.organisation, QStringLiteral("color: %1; font-size: 12px;").arg(kMuted),
                                 frame, QStringLiteral("dossierContactRole")));
    top->addLayout(names, 1);
    const bool verified = contact.confidence == ContactConfidence::verified;
    top->addWidget(sectionText(contactConfidenceLabel(contact.confidence).toUpper(),
                               verified ? QStringLiteral("color: #166534; background: #DCFCE7; border-radius: 8px; padding: 3px 8px; font-size: 10px; "
                                                         "font-weight: 900;")
                                        : QStringLiteral("color: #92400E; background: #FEF3C7; border-radius: 8px; padding: 3px 8px; font-size: 10px; "
                                                         "font-weight: 900;"),
                               frame, verified ? QStringLiteral("dossierConfidenceVerified") : QStringLiteral("dossierConfidenceOther")),
                   0, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(evidenceLine(QStringLiteral("\u2B95"), kViolet, contact.relationship, frame));
    column->addWidget(evidenceLine(QStringLiteral("\U0001F4A1"), kAmber, contact.influence, frame));
    column->addWidget(evidenceLine(QStringLiteral("\u2794"), kGreen, contact.recommendedApproach, frame));
    auto* divider = new QFrame(frame);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E5E7EB;"));
    column->addWidget(divider);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(sectionText(contact.contactRoute + (contact.verifiedAt ? QStringLiteral(" \u00b7 verified ") + sectionDate(*contact.verifiedAt) : QString()),
                                  QStringLiteral("color: #374151; font-size: 12px;"), frame, QStringLiteral("dossierContactRoute")),
                      1);
    auto* find = new QPushButton(QStringLiteral("Find on LinkedIn"), frame);
    find->setObjectName(QStringLiteral("dossierFindContact"));
    find->setProperty("buttonKind", QStringLiteral("outlined"));
    find->setAutoDefault(false);
    bottom->addWidget(find);
    column->addLayout(bottom);
    const QUrl url = professionalNetworkSearchUrl(appConfig().professionalNetworkHost, false, peopleSearchWords(contact));
    const auto search = input.search;
    QObject::connect(find, &QPushButton::clicked, frame, [frame, url, search] {
        if (search) {
            search(frame, url);
        }
    });
    return frame;
}

QWidget* networkPanel(const DossierSectionInput& input, QWidget* parent) {
    auto* panel = new QWidget(parent);
    QVBoxLayout* column = briefSection(QStringLiteral("RELATED PROFESSIONAL NETWORK"), panel, QStringLiteral("dossierNetworkPanel"));
    column->addWidget(sectionText(QStringLiteral("PQS, client-side project management and architectural practices associated with ") +
                                      input.lead.sector.toLower() +
                                      QStringLiteral(" work. Use these as relationship-building targets, not just contacts for this project."),
                                  QStringLiteral("color: #4B5563; font-size: 12px;"), panel, QStringLiteral("dossierNetworkText")));
    const std::tuple<QString, QString, QString> practices[] = {
        {QStringLiteral("PQS / COST CONSULTANT"), input.dossier.costConsultant, QStringLiteral("Commercial advice, tender lists and procurement influence")},
        {QStringLiteral("CLIENT-SIDE PROJECT MANAGER"), input.dossier.clientProjectManager,
         QStringLiteral("Client brief, programme and contractor-selection influence")},
        {QStringLiteral("ARCHITECTURAL PRACTICE"), input.dossier.architect, QStringLiteral("Design-team intelligence and early contractor engagement")},
    };
    QList<QWidget*> cards;
    for (const auto& [caption, value, description] : practices) {
        const bool known = isKnownPractice(value);
        QFrame* practice = card(panel, QStringLiteral("dossierPracticeCard"));
        auto* practiceColumn = new QVBoxLayout(practice);
        practiceColumn->setContentsMargins(12, 10, 12, 10);
        practiceColumn->setSpacing(6);
        practiceColumn->addWidget(sectionText(caption, QStringLiteral("color: %1; font-size: 10px; font-weight: 900;").arg(kMuted), practice));
        practiceColumn->addWidget(sectionText(known ? value : input.lead.sector + QStringLiteral(" specialist search"),
                                              QStringLiteral("color: %1; font-size: 13px; font-weight: 800;").arg(kDark), practice,
                                              QStringLiteral("dossierPracticeName")));
        practiceColumn->addWidget(sectionText(description, QStringLiteral("color: #4B5563; font-size: 12px;"), practice));
        auto* find = new QPushButton(known ? QStringLiteral("Find company contacts") : QStringLiteral("Find practices"), practice);
        find->setObjectName(QStringLiteral("dossierFindPractice"));
        find->setProperty("buttonKind", QStringLiteral("outlined"));
        find->setAutoDefault(false);
        practiceColumn->addWidget(find);
        const QUrl url = professionalNetworkSearchUrl(appConfig().professionalNetworkHost, true, companySearchWords(caption, value, input.lead));
        const auto search = input.search;
        QObject::connect(find, &QPushButton::clicked, practice, [practice, url, search] {
            if (search) {
                search(practice, url);
            }
        });
        cards << practice;
    }
    auto* grid = new DossierTileGrid(cards, 850, 3, 1, 10, panel);
    grid->setObjectName(QStringLiteral("practiceCards"));
    column->addWidget(grid);
    return panel;
}

QWidget* contacts(const DossierSectionInput& input, QWidget* parent) {
    auto* view = new QWidget(parent);
    QVBoxLayout* column = briefSection(QStringLiteral("WHO SHOULD I SPEAK TO?"), view, QStringLiteral("dossierContacts"));
    column->setSpacing(10);
    column->addWidget(sectionText(QStringLiteral("Ranked from evidenced relationships and project influence. Corvane never guesses a direct contact route."),
                                  QStringLiteral("color: #4B5563; font-size: 12px;"), view));
    int number = 0;
    for (const IntelligenceContact& contact : input.dossier.contacts) {
        column->addWidget(contactCard(contact, ++number, input, view));
    }
    column->addWidget(networkPanel(input, view));
    return view;
}

// A dot and, unless last, the thin line down to the next row's dot.
class TimelineDot : public QWidget {
public:
    TimelineDot(bool confirmed, bool last, QWidget* parent) : QWidget(parent), m_confirmed(confirmed), m_last(last) {
        setObjectName(confirmed ? QStringLiteral("timelineDotConfirmed") : QStringLiteral("timelineDotForecast"));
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
            painter.drawLine(QPointF(width() / 2.0, 14), QPointF(width() / 2.0, height()));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_confirmed ? QColor(kViolet) : QColor(kAmber));
        painter.drawEllipse(QPointF(width() / 2.0, 8), 6, 6);
    }

private:
    bool m_confirmed;
    bool m_last;
};

QWidget* mapNode(const QString& text, bool highlighted, QWidget* parent) {
    auto* node = sectionText(text,
                             highlighted ? QStringLiteral("color: #FFFFFF; background: %1; border-radius: 10px; padding: 8px 14px; font-size: 12px; "
                                                          "font-weight: 900;")
                                               .arg(kViolet)
                                         : QStringLiteral("color: %1; background: #F3F4F6; border: 1px solid #E5E7EB; border-radius: 10px; padding: 8px 14px; "
                                                          "font-size: 12px; font-weight: 700;")
                                               .arg(kDark),
                             parent, highlighted ? QStringLiteral("relationshipMapCustomer") : QStringLiteral("relationshipMapNode"));
    node->setAlignment(Qt::AlignCenter);
    return node;
}

QWidget* timeline(const DossierSectionInput& input, QWidget* parent) {
    auto* view = new QWidget(parent);
    QVBoxLayout* column = briefSection(QStringLiteral("PROJECT INTELLIGENCE TIMELINE"), view, QStringLiteral("dossierTimeline"));
    column->setSpacing(0);
    const QList<OpportunityTimelineEvent>& events = input.dossier.timeline;
    for (int index = 0; index < events.size(); ++index) {
        const OpportunityTimelineEvent& event = events.at(index);
        auto* row = new QWidget(view);
        row->setObjectName(QStringLiteral("dossierTimelineRow"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        layout->addWidget(new TimelineDot(event.confirmed, index == events.size() - 1, row));
        auto* texts = new QVBoxLayout;
        texts->setContentsMargins(0, 0, 0, 14);
        texts->setSpacing(2);
        texts->addWidget(sectionText(sectionDate(event.date), QStringLiteral("color: %1; font-size: 11px; font-weight: 800;").arg(kMuted), row));
        texts->addWidget(sectionText(event.title, QStringLiteral("color: %1; font-size: 13px; font-weight: 800;").arg(kDark), row,
                                     QStringLiteral("dossierTimelineTitle")));
        texts->addWidget(sectionText(event.detail, QStringLiteral("color: #4B5563; font-size: 12px;"), row));
        layout->addLayout(texts, 1);
        column->addWidget(row);
    }
    QFrame* map = card(view, QStringLiteral("dossierRelationshipMap"));
    auto* mapColumn = new QVBoxLayout(map);
    mapColumn->setContentsMargins(14, 12, 14, 14);
    mapColumn->setSpacing(8);
    mapColumn->addWidget(sectionText(QStringLiteral("RELATIONSHIP MAP"), QStringLiteral("color: %1; font-size: 11px; font-weight: 900;").arg(kMuted), map));
    mapColumn->addWidget(mapNode(QStringLiteral("CORVANE CUSTOMER"), true, map), 0, Qt::AlignHCenter);
    auto* arrow = sectionText(QStringLiteral("\u2193"), QStringLiteral("color: %1; font-size: 18px;").arg(kMuted), map);
    arrow->setAlignment(Qt::AlignCenter);
    mapColumn->addWidget(arrow);
    auto* nodes = new QHBoxLayout;
    nodes->setSpacing(10);
    nodes->addStretch(1);
    for (const QString& name : {input.dossier.client, input.dossier.architect, input.dossier.costConsultant}) {
        nodes->addWidget(mapNode(name, false, map));
    }
    nodes->addStretch(1);
    mapColumn->addLayout(nodes);
    column->addSpacing(8);
    column->addWidget(map);
    return view;
}

QWidget* delivery(const DossierSectionInput& input, QWidget* parent) {
    const OpportunityDossier& dossier = input.dossier;
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("dossierDelivery"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(programmeWindow(input.lead, dossier, QStringLiteral("POTENTIAL DELIVERY WINDOW & CAPACITY"), view));
    QFrame* impact = card(view, QStringLiteral("dossierDeliveryImpact"), QStringLiteral("#EFF6FF"), QStringLiteral("#BFDBFE"));
    auto* impactColumn = new QVBoxLayout(impact);
    impactColumn->setContentsMargins(12, 10, 12, 10);
    impactColumn->addWidget(evidenceLine(QStringLiteral("\u2139"), kBlue, dossier.deliveryImpact, impact));
    column->addWidget(impact);

    auto* forecast = new QWidget(view);
    QVBoxLayout* forecastColumn = briefSection(QStringLiteral("RESOURCE FORECAST"), forecast, QStringLiteral("dossierResourceForecast"));
    for (const CapacitySignal& signal : dossier.capacitySignals) {
        const QString colour = capacityUnderPressure(signal.utilisation) ? kRed : kGreen;
        auto* row = new QWidget(forecast);
        row->setObjectName(QStringLiteral("dossierCapacityRow"));
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 0, 0, 4);
        rowColumn->setSpacing(4);
        auto* top = new QHBoxLayout;
        top->addWidget(sectionText(signal.area, QStringLiteral("color: %1; font-size: 12px; font-weight: 800;").arg(kDark), row), 1);
        auto* figure = sectionText(QString::number(capacityPercent(signal.utilisation)) + QStringLiteral("% \u00b7 ") + signal.status,
                                   QStringLiteral("color: %1; font-size: 12px; font-weight: 800;").arg(colour), row, QStringLiteral("dossierCapacityFigure"));
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        top->addWidget(figure);
        rowColumn->addLayout(top);
        rowColumn->addWidget(new ShareBar(signal.utilisation, QColor(colour), row));
        rowColumn->addWidget(sectionText(signal.note, QStringLiteral("color: %1; font-size: 11px;").arg(kMuted), row));
        forecastColumn->addWidget(row);
    }
    column->addWidget(forecast);

    auto* comparables = new QWidget(view);
    QVBoxLayout* comparableColumn =
        briefSection(QStringLiteral("COMPARABLE PROJECTS  \u00b7  HISTORIC MARGIN ") + QString::number(dossier.historicMarginPercent, 'f', 1) +
                         QStringLiteral("%"),
                     comparables, QStringLiteral("dossierComparables"));
    for (const ComparableProject& project : dossier.comparableProjects) {
        QFrame* item = card(comparables, QStringLiteral("dossierComparableCard"));
        auto* row = new QHBoxLayout(item);
        row->setContentsMargins(12, 10, 12, 10);
        auto* left = new QVBoxLayout;
        left->addWidget(sectionText(project.name, QStringLiteral("color: %1; font-size: 13px; font-weight: 800;").arg(kDark), item));
        left->addWidget(sectionText(money(project.value) + QStringLiteral(" \u00b7 ") + project.basis, QStringLiteral("color: %1; font-size: 12px;").arg(kMuted),
                                    item));
        row->addLayout(left, 1);
        auto* right = new QVBoxLayout;
        auto* margin = sectionText(QString::number(project.marginPercent, 'f', 1) + QStringLiteral("% margin"),
                                   QStringLiteral("color: %1; font-size: 13px; font-weight: 900;").arg(kGreen), item, QStringLiteral("dossierComparableMargin"));
        margin->setAlignment(Qt::AlignRight);
        right->addWidget(margin);
        auto* similar = sectionText(QString::number(project.similarityPercent) + QStringLiteral("% similar"),
                                    QStringLiteral("color: %1; font-size: 11px;").arg(kMuted), item);
        similar->setAlignment(Qt::AlignRight);
        right->addWidget(similar);
        row->addLayout(right);
        comparableColumn->addWidget(item);
    }
    column->addWidget(comparables);
    return view;
}

QWidget* learning(const DossierSectionInput& input, QWidget* parent) {
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("dossierLearning"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QFrame* loop = card(view, QStringLiteral("dossierLearningPanel"), QStringLiteral("#111827"), QStringLiteral("#111827"));
    auto* loopColumn = new QVBoxLayout(loop);
    loopColumn->setContentsMargins(18, 16, 18, 16);
    loopColumn->setSpacing(8);
    loopColumn->addWidget(sectionText(QStringLiteral("CLOSE THE INTELLIGENCE LOOP"), QStringLiteral("color: #A5B4FC; font-size: 11px; font-weight: 900;"), loop));
    const bool hasOutcome = input.outcome.has_value();
    loopColumn->addWidget(sectionText(hasOutcome ? *input.outcome : QStringLiteral("No outcome has been recorded yet."),
                                      QStringLiteral("color: #FFFFFF; font-size: 18px; font-weight: 900;"), loop, QStringLiteral("dossierOutcomeHeadline")));
    loopColumn->addWidget(sectionText(hasOutcome ? QStringLiteral("Corvane will compare this result with the original ") +
                                                       QString::number(input.lead.fitBreakdown.score()) + QStringLiteral(" Fit score and ") +
                                                       QString::number(input.dossier.winProbability) + QStringLiteral("% win probability.")
                                                 : QStringLiteral("Record the result, reason, competitor and commercial outcome so future recommendations "
                                                                  "become more accurate."),
                                      QStringLiteral("color: #D1D5DB; font-size: 12px;"), loop, QStringLiteral("dossierOutcomeText")));
    auto* record = new QPushButton(hasOutcome ? QStringLiteral("Update outcome") : QStringLiteral("Record outcome"), loop);
    record->setObjectName(QStringLiteral("dossierRecordOutcome"));
    record->setProperty("buttonKind", QStringLiteral("filled"));
    record->setAutoDefault(false);
    loopColumn->addWidget(record, 0, Qt::AlignLeft);
    const auto recordOutcome = input.recordOutcome;
    QObject::connect(record, &QPushButton::clicked, loop, [recordOutcome] {
        if (recordOutcome) {
            recordOutcome();
        }
    });
    column->addWidget(loop);
    const std::tuple<QString, QString, QString> insights[] = {
        {QStringLiteral("Where Corvane performs best"), QStringLiteral("43% win rate"),
         QStringLiteral("Hospitality projects between \u00a31m and \u00a32.5m outperform the company average.")},
        {QStringLiteral("Relationship effect"), QStringLiteral("+18 percentage points"),
         QStringLiteral("Opportunities with an established consultant relationship convert more frequently.")},
        {QStringLiteral("Selection accuracy"), QStringLiteral("Improving"),
         QStringLiteral("Six more recorded outcomes are needed before Corvane recalibrates the company profile.")},
    };
    for (const auto& [title, value, text] : insights) {
        QFrame* insight = card(view, QStringLiteral("dossierLearningInsight"));
        auto* insightColumn = new QVBoxLayout(insight);
        insightColumn->setContentsMargins(12, 10, 12, 10);
        insightColumn->setSpacing(4);
        auto* top = new QHBoxLayout;
        top->addWidget(sectionText(title, QStringLiteral("color: %1; font-size: 13px; font-weight: 800;").arg(kDark), insight), 1);
        auto* shown = sectionText(value, QStringLiteral("color: %1; font-size: 13px; font-weight: 900;").arg(kViolet), insight);
        shown->setAlignment(Qt::AlignRight);
        top->addWidget(shown);
        insightColumn->addLayout(top);
        insightColumn->addWidget(sectionText(text, QStringLiteral("color: #4B5563; font-size: 12px;"), insight));
        column->addWidget(insight);
    }
    return view;
}

} // namespace

QWidget* buildLeadProgrammeWindow(const IntelligenceOpportunity& lead, const OpportunityDossier& dossier, QWidget* parent) {
    return programmeWindow(lead, dossier, QStringLiteral("POTENTIAL DELIVERY WINDOW & CAPACITY"), parent);
}

QWidget* buildDossierSection(DossierSection section, const DossierSectionInput& input, QWidget* parent) {
    switch (section) {
    case DossierSection::overview: return overview(input, parent);
    case DossierSection::contacts: return contacts(input, parent);
    case DossierSection::timeline: return timeline(input, parent);
    case DossierSection::delivery: return delivery(input, parent);
    case DossierSection::learning: return learning(input, parent);
    }
    return new QWidget(parent);
}

} // namespace corvane::preconstruction

/*
 * Shows the form in which a bid decision pack is prepared and hands the finished pack to the
 * caller. The constructor prefills the fields from the tender, and the chosen approver governs
 * which colleagues are offered as CC chips. issue() is the single way to a result: it checks the
 * texts and declarations, points to the first thing that needs attention, or else assembles m_pack
 * and accepts. requestBidDecisionPack() wraps this in a coroutine that returns the pack, or
 * nothing when the dialog was not accepted. The list m_sections ties the form to the pack by
 * position, so its order matters.
 */
#include "features/preconstruction/presentation/bid_dialogs/bid_decision_pack_dialog.h"

#include "features/preconstruction/domain/preconstruction_money.h"

#include "core/time/clock.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/widgets/named_controls.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace corvane::preconstruction {
namespace {

const QString kPackAccent = QStringLiteral("#4F46E5");
const QString kDeclarationsMissing = QStringLiteral("Complete all three declarations before issuing the pack.");
// Item role for the long approver text, kept apart from the display text so that the open list and
// the closed box can read differently.
constexpr int kPackEntryRole = Qt::UserRole + 1;

// Open, each approver reads "name · job title" on one line cut with an ellipsis; closed, the box
// shows the item's own text, the name alone.
class ApproverEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base call fills the option from the model, the short name included, so the long text has
    // to be set after it or it would be overwritten.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = index.data(kPackEntryRole).toString();
        option->textElideMode = Qt::ElideRight;
    }
};

// A missing job title and one made of blanks both give the name alone, which avoids a dangling
// separator dot.
QString approverEntryText(const permissions::WorkspaceMember& member) {
    const QString job = member.jobTitle.value_or(QString()).trimmed();
    return job.isEmpty() ? member.displayName() : member.displayName() + QStringLiteral(" \u00b7 ") + job;
}

QWidget* packFact(const QString& label, const QString& value, QWidget* parent) {
    auto* fact = new QWidget(parent);
    fact->setObjectName(QStringLiteral("packFact"));
    auto* layout = new QVBoxLayout(fact);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(styledPlainText(
        label.toUpper(), QStringLiteral("color: #4B5563; font-size: 10px; font-weight: 800;"), fact));
    layout->addWidget(styledPlainText(value,
                                      QStringLiteral("color: #111827; font-size: 13px; font-weight: 700;"),
                                      fact, QStringLiteral("packFactValue")));
    return fact;
}

// Fixes the height to a number of text lines: four lines at a spacing of 17 with a document margin
// of 4 give 68 + 8 + 40 = 116 pixels. Longer text scrolls inside the field.
void fitLines(QPlainTextEdit* field, int lines) {
    // The text wraps: a horizontal bar would only cover the last line.
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int line = field->fontMetrics().lineSpacing();
    // The theme pads its text fields generously; the lines must still show whole.
    field->setFixedHeight(lines * line + 2 * int(field->document()->documentMargin()) + 40);
}

} // namespace

// The order inside matters: widgets are created and filled first, signals that refresh them are
// connected later, and chooseApprover() and refreshDeclarationLine() bring the finished form into
// its starting state.
BidDecisionPackDialog::BidDecisionPackDialog(QWidget* host, TenderRecord tender,
                                             QList<permissions::WorkspaceMember> approverCandidates,
                                             QList<permissions::WorkspaceMember> ccCandidates)
    : PreconstructionDialog(host, QSize(920, 670), QStringLiteral("Issue for project approval"),
                            QStringLiteral("BID / NO-BID DECISION PACK"), true)
    , m_tender(std::move(tender))
    , m_approvers(std::move(approverCandidates))
    , m_ccCandidates(std::move(ccCandidates)) {
    setObjectName(QStringLiteral("bidDecisionPackDialog"));
    // Computed once from the tender and the current time. The texts are starting values that the
    // preparer can edit; later steps read the fields and not the prefill.
    const BidPackPrefill prefill = bidPackPrefill(m_tender, Clock::instance().now());
    // body() is a layout, so new widgets take the widget it is installed on as their parent from
    // the start.
    QWidget* content = body()->parentWidget();

    body()->addWidget(buildHeader());

    // 01 Authority and distribution.
    body()->addWidget(sectionTitle(QStringLiteral("01"), QStringLiteral("Authority and distribution")));
    auto* authority = new QHBoxLayout;
    authority->setSpacing(14);
    m_approverBox = new QComboBox(content);
    m_approverBox->setObjectName(QStringLiteral("packApprover"));
    // Together with the size policy below, this bases the box's width on 18 characters instead of
    // on its longest entry, so a long name cannot push "Prepared by" out of the row.
    m_approverBox->setMinimumContentsLength(18);
    m_approverBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_approverBox->setItemDelegate(new ApproverEntryDelegate(m_approverBox));
    m_approverBox->view()->setTextElideMode(Qt::ElideRight);
    // Row i of the box is entry i of m_approvers, and chooseApprover() relies on it: sorting the
    // box or adding a placeholder row would select the wrong person.
    for (const permissions::WorkspaceMember& member : m_approvers) {
        m_approverBox->addItem(member.displayName());
        m_approverBox->setItemData(m_approverBox->count() - 1, approverEntryText(member), kPackEntryRole);
    }
    authority->addWidget(labelledField(QStringLiteral("Required approver"), m_approverBox), 1);
    m_preparedBy = new QLineEdit(prefill.preparedBy, content);
    m_preparedBy->setObjectName(QStringLiteral("packPreparedBy"));
    m_preparedBy->setPlaceholderText(QStringLiteral("Name and role"));
    // The labelled box is kept beside the line edit because issue() sets its error message on the
    // box.
    m_preparedByBox = labelledField(QStringLiteral("Prepared by"), m_preparedBy);
    authority->addWidget(m_preparedByBox, 1);
    body()->addLayout(authority);

    auto* copies = new QFrame(content);
    copies->setObjectName(QStringLiteral("packCopies"));
    copies->setStyleSheet(QStringLiteral("#packCopies { background: #F5F6FB; border: 1px solid #E5E7EB; border-radius: 12px; }"));
    auto* copiesLayout = new QVBoxLayout(copies);
    copiesLayout->setContentsMargins(14, 12, 14, 12);
    copiesLayout->setSpacing(6);
    copiesLayout->addWidget(
        styledPlainText(QStringLiteral("COPY FOR INFORMATION"),
                        QStringLiteral("color: #374151; font-size: 11px; font-weight: 900;"), copies));
    copiesLayout->addWidget(styledPlainText(
        QStringLiteral("CC recipients are notified when the pack is issued and again when the "
                       "decision is recorded. They cannot approve it."),
        QStringLiteral("color: #4B5563; font-size: 12px;"), copies));
    // Stays empty here. rebuildChips() fills it through the layout installed on it, once an
    // approver is known.
    m_chips = new QWidget(copies);
    m_chips->setObjectName(QStringLiteral("packCcChips"));
    auto* flow = new FlowLayout(m_chips, 8);
    flow->setContentsMargins(0, 4, 0, 0);
    copiesLayout->addWidget(m_chips);
    body()->addWidget(copies);

    // 02 Recommendation and executive summary.
    body()->addWidget(sectionTitle(QStringLiteral("02"), QStringLiteral("Recommendation and executive summary")));
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    m_segments = new QButtonGroup(this);
    m_segments->setExclusive(true);
    // The enumerator's number serves as the button id, and the idClicked handler casts it back, so
    // no separate table links buttons to recommendations. The segment checked at first is the one
    // m_recommendation already holds.
    for (const BidPackRecommendation value :
         {BidPackRecommendation::bid, BidPackRecommendation::conditionalBid, BidPackRecommendation::noBid}) {
        auto* segment = new QPushButton(bidPackRecommendationLabel(value), content);
        segment->setObjectName(QStringLiteral("packRecommendation"));
        segment->setCheckable(true);
        segment->setChecked(value == m_recommendation);
        segment->setProperty("buttonKind", QStringLiteral("segmented"));
        m_segments->addButton(segment, int(value));
        segments->addWidget(segment);
    }
    segments->addStretch(1);
    connect(m_segments, &QButtonGroup::idClicked, this, [this](int id) { m_recommendation = BidPackRecommendation(id); });
    body()->addLayout(segments);
    // The order of the addSection() calls, from this one to "packAssumptions", is the index order
    // that issue() uses: the risks are the seventh call and are read back as text(6). Inserting or
    // moving a section means renumbering there.
    addSection(QStringLiteral("packExecutiveSummary"), QStringLiteral("Executive opportunity summary"),
               QStringLiteral("Why the opportunity exists, what is being requested and the proposed pursuit position"),
               prefill.executiveSummary);

    // 03 Bid assessment.
    body()->addWidget(sectionTitle(QStringLiteral("03"), QStringLiteral("Bid assessment")));
    addSection(QStringLiteral("packScope"), QStringLiteral("Scope, procurement route and key dates"), {}, prefill.scopeAndProcurement);
    addSection(QStringLiteral("packStrategicFit"), QStringLiteral("Strategic fit and client relationship"),
               QStringLiteral("Sector fit, repeat-client value, relationship strength and reasons to pursue"), prefill.strategicFit);
    addSection(QStringLiteral("packCommercial"), QStringLiteral("Commercial position"),
               QStringLiteral("Value, target margin, pricing confidence, contract/payment concerns and exposure"),
               prefill.commercialPosition);
    addSection(QStringLiteral("packTenderingCapacity"), QStringLiteral("Tendering capacity and return-date confidence"),
               QStringLiteral("Estimator workload, support required, internal review time and ability to submit by the deadline"),
               prefill.tenderingCapacity);
    addSection(QStringLiteral("packDeliveryCapacity"), QStringLiteral("Delivery capacity and Master Programme impact"), {},
               prefill.deliveryCapacity);
    addSection(QStringLiteral("packKeyRisks"), QStringLiteral("Principal risks and proposed controls"),
               QStringLiteral("Commercial, contractual, programme, design, procurement, client and delivery risks"), prefill.keyRisks);
    addSection(QStringLiteral("packWinStrategy"), QStringLiteral("Win strategy and competitive position"),
               QStringLiteral("Why the client should select us, known competition and actions required to improve probability"),
               prefill.winStrategy);
    addSection(QStringLiteral("packAssumptions"), QStringLiteral("Conditions, assumptions and revalidation triggers"), {},
               prefill.assumptions);

    // 04 Preparer declaration.
    body()->addWidget(sectionTitle(QStringLiteral("04"), QStringLiteral("Preparer declaration")));
    // The boxes start unticked and issue() demands every one of them. The wording of
    // kDeclarationsMissing speaks of three, so it has to change along with this list.
    for (const QString& text : {QStringLiteral("The project facts, value, return date and named recipients are correct."),
                                QStringLiteral("Known commercial, contractual and delivery risks have been declared."),
                                QStringLiteral("Programme and resource capacity have been reviewed at the level currently possible.")}) {
        auto* declaration = new QCheckBox(text, content);
        declaration->setObjectName(QStringLiteral("packDeclaration"));
        // The slot uses m_declarationLine, which is created after this loop; no box may be ticked
        // in code before then.
        connect(declaration, &QCheckBox::toggled, this, &BidDecisionPackDialog::refreshDeclarationLine);
        m_declarations << declaration;
        body()->addWidget(declaration);
    }
    m_declarationLine = styledPlainText(kDeclarationsMissing,
                                        QStringLiteral("color: #B91C1C; font-size: 12px; font-weight: 700;"),
                                        content, QStringLiteral("packDeclarationsMissing"));
    // Its room is kept once every box is ticked, so the list does not move under the pointer.
    QSizePolicy keepRoom = m_declarationLine->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_declarationLine->setSizePolicy(keepRoom);
    body()->addWidget(m_declarationLine);
    body()->addStretch(1);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), panel());
    cancel->setObjectName(QStringLiteral("packCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    // Push buttons in a dialog are otherwise candidates for the Enter key. Turning this off for
    // both keeps Enter in a field such as "Prepared by" from cancelling or issuing the pack.
    cancel->setAutoDefault(false);
    auto* issueButton = new QPushButton(QStringLiteral("\u27A4  Issue formal decision pack"), panel());
    issueButton->setObjectName(QStringLiteral("packIssue"));
    issueButton->setProperty("buttonKind", QStringLiteral("filled"));
    issueButton->setAutoDefault(false);
    actions()->addWidget(cancel);
    actions()->addWidget(issueButton);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(issueButton, &QPushButton::clicked, this, &BidDecisionPackDialog::issue);
    // Connected after the box was filled: the first addItem() already selects row 0, at a time
    // when the slot would have run with the form half built.
    connect(m_approverBox, &QComboBox::currentIndexChanged, this, &BidDecisionPackDialog::chooseApprover);

    // Stands in for the selection signal that fired before the connection, setting m_approver and
    // building the first chips. With no approver candidates it returns at its range check and no
    // chips appear.
    chooseApprover(0);
    refreshDeclarationLine();
}

QWidget* BidDecisionPackDialog::buildHeader() {
    auto* card = new QFrame(body()->parentWidget());
    card->setObjectName(QStringLiteral("packHeader"));
    card->setStyleSheet(QStringLiteral("#packHeader { background: #EEF2FF; border-radius: 14px; }"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);
    layout->addWidget(styledPlainText(m_tender.name,
                                      QStringLiteral("color: #111827; font-size: 18px; font-weight: 900;"),
                                      card, QStringLiteral("packTenderName")));
    auto* facts = new QWidget(card);
    auto* flow = new FlowLayout(facts, 22);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(packFact(QStringLiteral("Client"), m_tender.client, facts));
    flow->addWidget(packFact(QStringLiteral("Tender value"), money(m_tender.tenderValue), facts));
    flow->addWidget(packFact(QStringLiteral("Return"), bidPackDateTimeText(m_tender.returnDate), facts));
    flow->addWidget(packFact(QStringLiteral("Proposed margin"), bidPackMarginText(m_tender.tenderMargin), facts));
    // An absent estimator and a blank one both read "Not allocated".
    const QString estimator = m_tender.estimator.value_or(QString()).trimmed();
    flow->addWidget(packFact(QStringLiteral("Lead estimator"), estimator.isEmpty() ? QStringLiteral("Not allocated") : estimator, facts));
    layout->addWidget(facts);
    return card;
}

QWidget* BidDecisionPackDialog::sectionTitle(const QString& number, const QString& title) {
    auto* row = new QWidget(body()->parentWidget());
    row->setObjectName(QStringLiteral("packSectionTitle"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(styledPlainText(
        number, QStringLiteral("color: %1; font-size: 13px; font-weight: 900;").arg(kPackAccent), row));
    auto* caption =
        styledPlainText(title.toUpper(), QStringLiteral("color: #111827; font-size: 12px; font-weight: 900;"),
                        row, QStringLiteral("packSectionCaption"));
    // The rule beside it has all the stretch of the row, so a wrapping caption could be squeezed
    // onto several lines.
    caption->setWordWrap(false);
    layout->addWidget(caption);
    auto* rule = new QFrame(row);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: #E5E7EB;"));
    layout->addWidget(rule, 1);
    return row;
}

// Creates the text field, wraps it in its labelled box and appends the pair to m_sections: issue()
// reads the text from the field and puts the message on the box. The returned Section is a copy
// that points to the same widgets.
BidDecisionPackDialog::Section BidDecisionPackDialog::addSection(const QString& name, const QString& label, const QString& hint,
                                                                 const QString& text) {
    Section section;
    section.field = new QPlainTextEdit(text, body()->parentWidget());
    section.field->setObjectName(name);
    // Tab moves on to the next field instead of inserting a tab character into the text.
    section.field->setTabChangesFocus(true);
    fitLines(section.field, 4);
    section.box = labelledField(label, section.field, hint);
    body()->addWidget(section.box);
    m_sections << section;
    return section;
}

// Runs for the first selection and each later change. The range check also covers index -1, which
// a combo box reports when nothing is selected.
void BidDecisionPackDialog::chooseApprover(int index) {
    if (index < 0 || index >= m_approvers.size()) {
        return;
    }
    m_approver = m_approvers.at(index);
    // The approver cannot be a CC recipient as well. The tick is dropped for good: a colleague
    // ticked for a copy, then chosen as approver and then replaced by another, comes back as an
    // unticked chip. This has to precede rebuildChips(), which reads the set.
    m_ccUserIds.remove(m_approver.userId);
    // The closed box shows the name alone, so the job title is reachable through the tooltip.
    m_approverBox->setToolTip(m_approverBox->itemData(index, kPackEntryRole).toString());
    rebuildChips();
}

// Lists the colleagues on offer, ticked or not, in the order in which the chips were created,
// which is that of m_ccCandidates without the approver.
QStringList BidDecisionPackDialog::ccChipUserIds() const {
    QStringList ids;
    for (const QPushButton* chip : m_chips->findChildren<QPushButton*>(QStringLiteral("packCcChip"))) {
        ids << chip->property("userId").toString();
    }
    return ids;
}

// Replaces the chips to match the current approver. The ticks survive because they live in
// m_ccUserIds and not in the buttons.
void BidDecisionPackDialog::rebuildChips() {
    for (QPushButton* chip : m_chips->findChildren<QPushButton*>(QStringLiteral("packCcChip"))) {
        // Deleted at once, not later: chips awaiting deletion would still be found by name next to
        // the new ones. This is possible because the rebuild is started by the approver box and
        // not from a chip's own signal.
        delete chip;
    }
    for (const permissions::WorkspaceMember& member : m_ccCandidates) {
        if (member.userId == m_approver.userId) {
            continue;
        }
        auto* chip = new QPushButton(member.displayName(), m_chips);
        chip->setObjectName(QStringLiteral("packCcChip"));
        chip->setCheckable(true);
        // Set before the toggled connection is made, so restoring a tick does not run the handler.
        chip->setChecked(m_ccUserIds.contains(member.userId));
        chip->setProperty("userId", member.userId);
        chip->setProperty("buttonKind", QStringLiteral("outlined"));
        // The lambda outlives the loop, so it captures its own copy of the id and not the
        // reference to the member.
        const QString userId = member.userId;
        connect(chip, &QPushButton::toggled, this, [this, userId](bool on) {
            if (on) {
                m_ccUserIds.insert(userId);
            } else {
                m_ccUserIds.remove(userId);
            }
        });
        // Adding the chip to the layout also gets it shown when the dialog is already open; a
        // child created under a visible parent stays hidden by itself.
        m_chips->layout()->addWidget(chip);
    }
}

// Shows the warning while at least one box is unticked. It runs on each toggle and again from
// issue().
void BidDecisionPackDialog::refreshDeclarationLine() {
    bool all = true;
    for (const QCheckBox* declaration : m_declarations) {
        all = all && declaration->isChecked();
    }
    m_declarationLine->setVisible(!all);
}

void BidDecisionPackDialog::issue() {
    bool valid = true;
    QWidget* firstToMend = nullptr;
    // Checks one field without stopping at a failure, so a single press marks every incomplete
    // field. An empty message clears the mark of a field mended since the last press, and
    // firstToMend keeps the first failure in the order of the calls, which follows the form from
    // top to bottom.
    const auto check = [&valid, &firstToMend](QWidget* box, const QString& text) {
        const std::optional<QString> message = bidPackRequiredMessage(text);
        setMessage(box, message.value_or(QString()));
        valid = valid && !message;
        if (message && !firstToMend) {
            firstToMend = box;
        }
    };
    check(m_preparedByBox, m_preparedBy->text());
    for (const Section& section : m_sections) {
        check(section.box, section.field->toPlainText());
    }
    bool declared = true;
    for (const QCheckBox* declaration : m_declarations) {
        declared = declared && declaration->isChecked();
    }
    refreshDeclarationLine();
    if (!valid || !declared) {
        // What stops the issue is brought into view: the press never seems to do nothing.
        if (QScrollArea* scroll = scrollArea()) {
            // firstToMend is null here only if the texts passed and a declaration is missing, in
            // which case the warning line is the target. The 40 leaves some vertical space around
            // it.
            scroll->ensureWidgetVisible(firstToMend ? firstToMend : m_declarationLine, 0, 40);
        }
        return;
    }
    BidDecisionPack pack;
    pack.approver = m_approver.displayName();
    pack.approverUserId = m_approver.userId;
    // Recipients are gathered by walking the candidates, so they keep the candidates' order
    // whatever the order of ticking. The approver is excluded again at this point, independently
    // of the chips.
    for (const permissions::WorkspaceMember& member : m_ccCandidates) {
        if (member.userId != m_approver.userId && m_ccUserIds.contains(member.userId)) {
            pack.ccRecipients << BidPackRecipient{member.userId, member.displayName()};
        }
    }
    pack.preparedBy = m_preparedBy->text().trimmed();
    pack.recommendation = m_recommendation;
    // The positions are those of the addSection() calls in the constructor, 0 to 8. at() asserts
    // on a bad index in debug builds, but a swapped pair would go unnoticed and put texts under
    // the wrong headings.
    const auto text = [this](int index) { return m_sections.at(index).field->toPlainText().trimmed(); };
    pack.executiveSummary = text(0);
    pack.scopeAndProcurement = text(1);
    pack.strategicFit = text(2);
    pack.commercialPosition = text(3);
    pack.tenderingCapacity = text(4);
    pack.deliveryCapacity = text(5);
    pack.keyRisks = text(6);
    pack.winStrategy = text(7);
    pack.assumptionsAndConditions = text(8);
    // Taken at the press of the button, so it can be later than the time used for the prefill.
    pack.issuedAt = Clock::instance().now();
    // Stored before accept(), because the waiting caller reads pack() after the dialog reports
    // acceptance.
    m_pack = pack;
    accept();
}

// The tender and the lists are taken by value and so belong to the coroutine; host is used before
// the first suspension and not after it.
QCoro::Task<std::optional<BidDecisionPack>> requestBidDecisionPack(QWidget* host, TenderRecord tender,
                                                                   QList<permissions::WorkspaceMember> approverCandidates,
                                                                   QList<permissions::WorkspaceMember> ccCandidates) {
    QPointer<BidDecisionPackDialog> dialog =
        new BidDecisionPackDialog(host, std::move(tender), std::move(approverCandidates), std::move(ccCandidates));
    auto shown = showPreconstructionDialog(dialog);
    const int result = co_await std::move(shown);
    std::optional<BidDecisionPack> pack;
    // The dialog may have been destroyed during the wait, for instance with its host window; the
    // result is then empty. Otherwise the pack is copied out before the dialog is deleted, and a
    // rejected dialog gives an empty result too.
    if (dialog) {
        if (result == QDialog::Accepted) {
            pack = dialog->pack();
        }
        delete dialog.data();
    }
    co_return pack;
}

} // namespace corvane::preconstruction

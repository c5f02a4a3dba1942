/*
 * Builds the gate in one pass, top to bottom, and then lets the checklist drive it: template
 * buttons, ticks and the question dialog change m_checklist first, and the widgets are redrawn
 * from it afterwards. rebuildQuestions() replaces the rows and ends in refreshSupport(), which
 * sets the support button's count and enabled state. The two dialogs are awaited as coroutines, so
 * QPointers guard what is touched after a wait or a late callback. A result is stored before
 * accept() and copied out by the awaiting coroutine before it deletes the dialog.
 */
#include "features/preconstruction/presentation/bid_dialogs/bid_gate_dialog.h"

#include "features/preconstruction/domain/preconstruction_money.h"
#include "features/preconstruction/presentation/bid_dialogs/bid_gate_templates_hook.h"

#include "core/async/tasks.h"
#include "core/text/uk_format.h"
#include "core/time/clock.h"
#include "shared/widgets/named_controls.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::preconstruction {
namespace {

// A function-local static is constructed on first use, so a factory can be registered during
// start-up whatever the order in which other statics are initialised. It holds an empty function
// until then.
BidGateTemplateFactory& gateTemplateFactory() {
    static BidGateTemplateFactory factory;
    return factory;
}

// A value of nothing but spaces counts as blank and shows "Not recorded"; other values are shown
// untrimmed. The fixed caption width lines the values up in one column, and the top alignment
// keeps the caption beside the first line of a value that wraps.
QWidget* gateReviewLine(const QString& label, const QString& value, QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("gatePackLine"));
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* caption =
        styledPlainText(label, QStringLiteral("color: #4B5563; font-size: 12px; font-weight: 800;"), line,
                        QStringLiteral("gatePackLineLabel"));
    caption->setFixedWidth(150);
    layout->addWidget(caption, 0, Qt::AlignTop);
    const QString shown = value.trimmed().isEmpty() ? QStringLiteral("Not recorded") : value;
    layout->addWidget(styledPlainText(shown, QStringLiteral("color: #1F2937; font-size: 12px;"), line,
                                      QStringLiteral("gatePackLineValue")),
                      1);
    return line;
}

void fitGateLines(QPlainTextEdit* field, int lines) {
    // The text wraps: a horizontal bar would only cover the last line.
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is worked out once from the field's present font, and a later font change is not
    // followed. With a line spacing of 16 and a document margin of 4, three lines give 3 * 16 + 2
    // * 4 + 40 = 96 pixels.
    field->setFixedHeight(lines * field->fontMetrics().lineSpacing() + 2 * int(field->document()->documentMargin()) + 40);
}

// Applies a company template's entries: their titles in order.
void applyTemplateTitles(QPointer<BidGateDialog> dialog, const QList<Json>& entries,
                         const std::function<void(const QStringList&)>& apply) {
    // This test has to come before apply(), because the callback handed in uses the dialog without
    // testing it again.
    if (!dialog) {
        return;
    }
    QStringList titles;
    for (const Json& entry : entries) {
        // One title is added per entry, so the order and count match the template's, and a title
        // that trims to nothing is still passed on.
        titles << json::textOr(json::member(entry, "title")).trimmed();
    }
    apply(titles);
}

} // namespace

// Takes effect for gates opened afterwards; a gate already open keeps the control it was built
// with. An empty function turns the template buttons off again.
void setBidGateTemplateFactory(BidGateTemplateFactory factory) {
    gateTemplateFactory() = std::move(factory);
}

// The reference is to the shared function itself, which may be empty: test it before calling, as
// calling an empty std::function throws.
const BidGateTemplateFactory& bidGateTemplateFactory() {
    return gateTemplateFactory();
}

// The order of the body is the order of the addWidget() calls. The template control is built from
// the checklist's starting questions, and the rows are filled last, once the container and the
// support button they update exist.
BidGateDialog::BidGateDialog(QWidget* host, ProviderContainer& container, TenderRecord tender)
    : PreconstructionDialog(host, QSize(808, 720), QStringLiteral("Director bid / no-bid response"), {}, true)
    , m_tender(std::move(tender)) {
    setObjectName(QStringLiteral("bidGateDialog"));
    QWidget* content = body()->parentWidget();

    body()->addWidget(styledPlainText(m_tender.name,
                                      QStringLiteral("color: #111827; font-size: 20px; font-weight: 900;"),
                                      content, QStringLiteral("gateTenderName")));
    body()->addWidget(styledPlainText(m_tender.client + QStringLiteral(" \u00b7 ") +
                                          money(m_tender.tenderValue) + QStringLiteral(" \u00b7 Return ") +
                                          text::formatDate(m_tender.returnDate.toLocal().toQDateTime().date(),
                                                           QStringLiteral("d MMM yyyy")),
                                      QStringLiteral("color: #4B5563; font-size: 13px;"), content,
                                      QStringLiteral("gateClientLine")));
    auto* view = styledPlainText(
        QStringLiteral(
            "CORVANE VIEW \u00b7 BID, subject to revalidation if the received tender changes the value, "
            "programme, scope or contract risk. This response records director knowledge or objection "
            "but does not rely on silence to authorise progress."),
        QStringLiteral(
            "QLabel { background: #EEF2FF; color: #3730A3; border-radius: 10px; padding: 10px 12px; "
            "font-size: 12px; font-weight: 600; }"),
        content, QStringLiteral("gateView"));
    body()->addWidget(view);

    // A tender that yields no pack gets no summary frame, and the response can still be given.
    if (const std::optional<BidDecisionPack> pack = BidDecisionPack::fromTender(m_tender, Clock::instance().now())) {
        auto* summary = new QFrame(content);
        summary->setObjectName(QStringLiteral("gatePackSummary"));
        auto* summaryLayout = new QVBoxLayout(summary);
        summaryLayout->setContentsMargins(0, 4, 0, 4);
        summaryLayout->setSpacing(8);
        summaryLayout->addWidget(
            styledPlainText(QStringLiteral("DECISION PACK SUMMARY"),
                            QStringLiteral("color: #4F46E5; font-size: 11px; font-weight: 900;"), summary));
        summaryLayout->addWidget(gateReviewLine(QStringLiteral("Recommendation"), bidPackRecommendationLabel(pack->recommendation), summary));
        summaryLayout->addWidget(gateReviewLine(QStringLiteral("Executive summary"), pack->executiveSummary, summary));
        summaryLayout->addWidget(gateReviewLine(QStringLiteral("Commercial position"), pack->commercialPosition, summary));
        summaryLayout->addWidget(gateReviewLine(QStringLiteral("Tendering capacity"), pack->tenderingCapacity, summary));
        summaryLayout->addWidget(gateReviewLine(QStringLiteral("Delivery capacity"), pack->deliveryCapacity, summary));
        summaryLayout->addWidget(gateReviewLine(QStringLiteral("Key risks & controls"), pack->keyRisks, summary));
        body()->addWidget(summary);
    }

    // A missing workspace id and a blank one are treated alike: the gate then works on its
    // starting questions without template buttons.
    const QString workspaceId = m_tender.workspaceId.value_or(QString()).trimmed();
    if (!workspaceId.isEmpty() && bidGateTemplateFactory()) {
        // The control keeps `apply` and may call it later, so the callback holds a QPointer and
        // not `this`.
        QPointer<BidGateDialog> self(this);
        auto apply = [self](QList<Json> entries) {
            applyTemplateTitles(self, entries, [self](const QStringList& titles) {
                // The checklist is replaced before the rows are rebuilt, since the rows and the
                // entries given back to the control are both read from it.
                self->m_checklist.replaceWith(titles);
                self->rebuildQuestions();
            });
        };
        m_templates = std::make_unique<BidGateTemplateControl>(
            bidGateTemplateFactory()(container, workspaceId, templateEntries(), apply, content));
        // A factory may return a control without a widget; it is kept all the same, so its
        // setEntries is still called when the questions change.
        if (m_templates->widget) {
            m_templates->widget->setObjectName(QStringLiteral("gateTemplates"));
            body()->addWidget(m_templates->widget);
        }
    }

    auto* add = new QPushButton(QStringLiteral("+  Add company question"), content);
    add->setObjectName(QStringLiteral("gateAddQuestion"));
    add->setProperty("buttonKind", QStringLiteral("text"));
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, [this] { fireAndForget(editQuestion(std::nullopt)); });
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(add);
    addRow->addStretch(1);
    body()->addLayout(addRow);

    // Holds nothing but question rows: rebuildQuestions() empties its whole layout, so another
    // widget placed in here would be deleted with them.
    m_questions = new QWidget(content);
    m_questions->setObjectName(QStringLiteral("gateQuestions"));
    auto* questionsLayout = new QVBoxLayout(m_questions);
    questionsLayout->setContentsMargins(0, 0, 0, 0);
    questionsLayout->setSpacing(2);
    body()->addWidget(m_questions);

    m_notes = new QPlainTextEdit(content);
    m_notes->setObjectName(QStringLiteral("gateNotes"));
    m_notes->setPlaceholderText(QStringLiteral("Record assumptions, exclusions or approval conditions"));
    // Tab moves on to the next control instead of typing a tab character into the notes.
    m_notes->setTabChangesFocus(true);
    fitGateLines(m_notes, 3);
    body()->addWidget(labelledField(QStringLiteral("Response notes / objection conditions"), m_notes));
    body()->addStretch(1);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), panel());
    cancel->setObjectName(QStringLiteral("gateCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    // QDialog makes auto-default buttons answer the Enter key. Turning this off on the buttons
    // here keeps Enter on a tick box from giving a decision by accident.
    cancel->setAutoDefault(false);
    auto* objection = new QPushButton(QStringLiteral("\u2715  Raise No-bid objection"), panel());
    objection->setObjectName(QStringLiteral("gateNoBid"));
    objection->setProperty("buttonKind", QStringLiteral("outlined"));
    objection->setAutoDefault(false);
    // Created without text; refreshSupport() writes the label at the end of the constructor.
    m_support = new QPushButton(panel());
    m_support->setObjectName(QStringLiteral("gateSupport"));
    m_support->setProperty("buttonKind", QStringLiteral("filled"));
    m_support->setAutoDefault(false);
    actions()->addWidget(cancel);
    actions()->addWidget(objection);
    actions()->addWidget(m_support);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(objection, &QPushButton::clicked, this, [this] { decide(BidGateDecision::noBid); });
    connect(m_support, &QPushButton::clicked, this, [this] { decide(BidGateDecision::bid); });

    rebuildQuestions();
}

// Defined here because the header only forward-declares BidGateTemplateControl, and the unique_ptr
// needs the complete type to delete it.
BidGateDialog::~BidGateDialog() = default;

// The checklist identifies a question by its text, so the text serves as both key and title.
QList<Json> BidGateDialog::templateEntries() const {
    QList<Json> entries;
    for (const QString& question : m_checklist.questions()) {
        entries << Json{{"key", question.toStdString()}, {"title", question.toStdString()}};
    }
    return entries;
}

// Deletes the old rows at once, not later, so it must not be called straight from a row's own
// signal: the sender would be destroyed while still emitting. That is why a tick calls
// refreshSupport() alone.
void BidGateDialog::rebuildQuestions() {
    QLayout* layout = m_questions->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        // takeAt() hands over the layout item but not the widget it points to, so both have to be
        // deleted, the widget first while the item can still name it.
        delete item->widget();
        delete item;
    }
    for (const QString& question : m_checklist.questions()) {
        auto* row = new QWidget(m_questions);
        row->setObjectName(QStringLiteral("gateQuestion"));
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(6);
        auto* tick = new QCheckBox(question, row);
        tick->setObjectName(QStringLiteral("gateQuestionTick"));
        tick->setChecked(m_checklist.isChecked(question));
        // `clicked` comes from the user and not from setChecked() above, so restoring a tick does
        // not toggle the checklist back. The question is captured by value, as the list being
        // looped over may change before the click.
        connect(tick, &QCheckBox::clicked, this, [this, question] {
            m_checklist.toggle(question);
            refreshSupport();
        });
        rowLayout->addWidget(tick, 1);
        auto* edit = new QToolButton(row);
        edit->setObjectName(QStringLiteral("gateQuestionEdit"));
        edit->setText(QStringLiteral("\u270E"));
        edit->setToolTip(QStringLiteral("Edit question"));
        edit->setAutoRaise(true);
        connect(edit, &QToolButton::clicked, this, [this, question] { fireAndForget(editQuestion(question)); });
        rowLayout->addWidget(edit);
        layout->addWidget(row);
    }
    // Both tests are needed: there is no control without a factory or workspace, and a control may
    // leave setEntries empty. The call keeps what the buttons would save in step with the rows.
    if (m_templates && m_templates->setEntries) {
        m_templates->setEntries(templateEntries());
    }
    refreshSupport();
}

// With two of five questions ticked the label ends in "2/5 checks". Whether that is enough is left
// to the checklist's supportEnabled(), which decide() asks as well.
void BidGateDialog::refreshSupport() {
    m_support->setText(QStringLiteral("\u2696  Support bid \u00b7 %1/%2 checks").arg(m_checklist.tickedCount()).arg(m_checklist.questions().size()));
    m_support->setEnabled(m_checklist.supportEnabled());
}

void BidGateDialog::decide(BidGateDecision decision) {
    // Support is held to the same rule as the button's enabled state, while an objection can be
    // raised whatever has been ticked.
    if (decision == BidGateDecision::bid && !m_checklist.supportEnabled()) {
        return;
    }
    // Set before accept(), because the waiting requestBidGateResponse() reads it once the dialog
    // has closed. Cancel leaves it unset.
    m_response = BidGateResponse{decision, gateResponseNotes(m_notes->toPlainText(), m_checklist.questions(), m_checklist.checked())};
    accept();
}

QCoro::Task<void> BidGateDialog::editQuestion(std::optional<QString> question) {
    QPointer<BidGateDialog> self(this);
    // The question dialog is a child of this one and goes with it if the gate is destroyed during
    // the wait, hence a QPointer for each.
    QPointer<BidGateQuestionDialog> dialog = new BidGateQuestionDialog(this, question);
    auto shown = showPreconstructionDialog(dialog);
    const int result = co_await std::move(shown);
    std::optional<QString> text;
    if (dialog) {
        if (result == QDialog::Accepted) {
            // BidGateQuestionDialog::result() hides QDialog's integer result(): this is the text,
            // copied before the dialog is deleted.
            text = dialog->result();
        }
        delete dialog.data();
    }
    // Nothing is changed when the question was cancelled, or when the gate was destroyed or closed
    // in the meantime.
    if (!self || !text || !self->isVisible()) {
        co_return;
    }
    if (question) {
        // Remove arrives here as an empty text. add() below gets no empty one, since a new
        // question has no Remove button and Save refuses blanks.
        m_checklist.edit(*question, *text);
    } else {
        m_checklist.add(*text);
    }
    rebuildQuestions();
}

BidGateQuestionDialog::BidGateQuestionDialog(QWidget* host, const std::optional<QString>& question)
    : PreconstructionDialog(host, QSize(520, 330), question ? QStringLiteral("Edit company question")
                                                            : QStringLiteral("Add company question")) {
    setObjectName(QStringLiteral("gateQuestionDialog"));
    QWidget* content = body()->parentWidget();
    // A stored question over the limit is cut before it is shown: 620 characters open as the first
    // 500.
    m_field = new QPlainTextEdit(question.value_or(QString()).left(kQuestionLimit), content);
    m_field->setObjectName(QStringLiteral("gateQuestionField"));
    m_field->setTabChangesFocus(true);
    fitGateLines(m_field, 3);
    body()->addWidget(labelledField(QStringLiteral("Question / check"), m_field));
    auto* counter = styledPlainText(QString(), QStringLiteral("color: #4B5563; font-size: 11px;"), content,
                                    QStringLiteral("gateQuestionCounter"));
    counter->setAlignment(Qt::AlignRight);
    body()->addWidget(counter);
    body()->addStretch(1);
    // Cuts from the end, so typing into the middle of a full text pushes its last characters out.
    // A paste that makes 505 characters leaves 500 and the counter reads "500/500".
    const auto limit = [this, counter] {
        const QString text = m_field->toPlainText();
        if (text.size() > kQuestionLimit) {
            // setPlainText() would emit textChanged and run this again. It also puts the cursor at
            // the start, so the cursor is moved back to the end.
            const QSignalBlocker blocker(m_field);
            m_field->setPlainText(text.left(kQuestionLimit));
            QTextCursor end = m_field->textCursor();
            end.movePosition(QTextCursor::End);
            m_field->setTextCursor(end);
        }
        counter->setText(QStringLiteral("%1/%2").arg(m_field->toPlainText().size()).arg(kQuestionLimit));
    };
    connect(m_field, &QPlainTextEdit::textChanged, this, limit);
    // The prefilled text was set before the connection, so the counter needs this first call.
    limit();

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), panel());
    cancel->setObjectName(QStringLiteral("gateQuestionCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    cancel->setAutoDefault(false);
    actions()->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (question) {
        auto* remove = new QPushButton(QStringLiteral("Remove"), panel());
        remove->setObjectName(QStringLiteral("gateQuestionRemove"));
        remove->setProperty("buttonKind", QStringLiteral("outlined"));
        remove->setAutoDefault(false);
        actions()->addWidget(remove);
        connect(remove, &QPushButton::clicked, this, [this] {
            // A result that is set but empty means remove; an unset one means cancelled.
            m_result = QString();
            accept();
        });
    }
    auto* save = new QPushButton(QStringLiteral("Save"), panel());
    save->setObjectName(QStringLiteral("gateQuestionSave"));
    save->setProperty("buttonKind", QStringLiteral("filled"));
    save->setAutoDefault(false);
    actions()->addWidget(save);
    connect(save, &QPushButton::clicked, this, [this] {
        const QString text = m_field->toPlainText().trimmed();
        // A blank question keeps the dialog open with nothing stored.
        if (text.isEmpty()) {
            return;
        }
        m_result = text;
        accept();
    });
    m_field->setFocus();
}

QCoro::Task<std::optional<BidGateResponse>> requestBidGateResponse(QWidget* host, ProviderContainer& container,
                                                                   TenderRecord tender) {
    QPointer<BidGateDialog> dialog = new BidGateDialog(host, container, std::move(tender));
    auto shown = showPreconstructionDialog(dialog);
    const int result = co_await std::move(shown);
    std::optional<BidGateResponse> response;
    // The dialog may have been destroyed along with its host during the wait; the answer is then
    // none, as after Cancel. The response is copied out before the delete because response()
    // refers into the dialog.
    if (dialog) {
        if (result == QDialog::Accepted) {
            response = dialog->response();
        }
        delete dialog.data();
    }
    co_return response;
}

} // namespace corvane::preconstruction

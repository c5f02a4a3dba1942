/*
 * Prices a variation in a bottom sheet: the user edits cost lines, section markups and an omit,
 * saves them to the financial statement and may share the result. showMobileVariationPricing
 * checks the permission and builds the sheet, whose constructor queues runLoad; that stores what
 * was loaded, has applyLoad build the widgets and then fills them. From there the text fields hold
 * the current values: refresh works out the figures from their texts, and runSave reads the same
 * texts. m_busy blocks input during a load or save, and the coroutines check a guard after
 * waiting, before they touch the sheet again.
 */
#include "features/mobile/presentation/change_control/mobile_variation_pricing_sheet.h"

#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/platform/share/share_services.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/sharing/external_review_link_share.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/auth/data/auth_providers.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/commercial/domain/commercial_issue_log.h"
#include "features/commercial/presentation/pdf/commercial_statement_pdf.h"
#include "features/mobile/data/mobile_variation_pricing.h"
#include "features/mobile/data/mobile_variations.h"
#include "features/mobile/domain/mobile_values.h"
#include "features/mobile/domain/mobile_variations.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/permissions/data/permissions_providers.h"
#include "shared/widgets/corvane_modal_sheet.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::mobile {

namespace {
// Declared ahead because the group's header calls it on a toggle, while its definition stands with
// the other helpers further down.
void replaceSheet(QWidget* inside);
} // namespace

// A titled group that opens and closes under its header; the subtitle follows the figures.
class MobilePricingGroup : public QFrame {
public:
    MobilePricingGroup(const QString& title, const QString& subtitle, bool open, QWidget* parent)
        : QFrame(parent) {
        // Each run of characters other than a-z and 0-9 becomes one hyphen, so "Subcontractors /
        // Consultants" gives the object name "mobile-pricing-group-subcontractors-consultants".
        QString name = title.toLower();
        name.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
        setObjectName(QStringLiteral("mobile-pricing-group-") + name);
        // The selector is built from the object name, so the name has to be set first. Selecting
        // by name also keeps this border off the labels inside, since a QLabel is a QFrame too.
        setStyleSheet(
            QStringLiteral("MobilePricingGroup, QFrame#%1 { background: #141C36; border: 1px solid #2A3556; "
                           "border-radius: 14px; }")
                .arg(objectName()));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 10, 12, 10);
        column->setSpacing(8);
        m_header = new QToolButton(this);
        m_header->setObjectName(QStringLiteral("mobile-pricing-group-header"));
        m_header->setToolButtonStyle(Qt::ToolButtonTextOnly);
        m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_header->setStyleSheet(
            QStringLiteral("QToolButton { color: white; font-size: 16px; font-weight: 700; "
                           "text-align: left; border: none; background: transparent; }"));
        // Kept without the arrow, because setOpen puts the header text together again on each
        // toggle. It has to be set before the setOpen call below, which reads the title, the
        // header and the content widget.
        m_title = title;
        column->addWidget(m_header);
        m_subtitle = new QLabel(subtitle, this);
        m_subtitle->setObjectName(QStringLiteral("mobile-pricing-group-subtitle"));
        m_subtitle->setWordWrap(true);
        m_subtitle->setStyleSheet(
            QStringLiteral("color: #9AA6C4; font-size: 13px; background: transparent; border: none;"));
        column->addWidget(m_subtitle);
        m_content = new QWidget(this);
        m_content->setObjectName(QStringLiteral("mobile-pricing-group-content"));
        m_contentColumn = new QVBoxLayout(m_content);
        m_contentColumn->setContentsMargins(0, 4, 0, 0);
        m_contentColumn->setSpacing(8);
        column->addWidget(m_content);
        setOpen(open);
        QObject::connect(m_header, &QToolButton::clicked, this, [this] {
            // isVisibleTo asks whether the content would show if the group did. Plain isVisible
            // would report false while the sheet or the loaded area around the group is still
            // hidden.
            setOpen(!m_content->isVisibleTo(this));
            replaceSheet(this);
        });
    }

    // Hides the content alone: the subtitle sits outside it, so a closed group still shows its
    // item count and amount.
    void setOpen(bool open) {
        m_content->setVisible(open);
        m_header->setText((open ? QStringLiteral("▾  ") : QStringLiteral("▸  ")) + m_title);
    }
    bool isOpen() const { return m_content->isVisibleTo(this); }
    void setSubtitle(const QString& text) { m_subtitle->setText(text); }
    QString subtitle() const { return m_subtitle->text(); }
    // Callers add their widgets to this column; anything placed in it is hidden and shown with the
    // group.
    QVBoxLayout* content() const { return m_contentColumn; }
    QToolButton* header() const { return m_header; }

private:
    QString m_title;
    QToolButton* m_header;
    QLabel* m_subtitle;
    QWidget* m_content;
    QVBoxLayout* m_contentColumn;
};

namespace {

const QColor kPricingPink = QColor::fromRgba(0xFFF472B6);
// Compared with section names and row categories to choose the "Add Quote" and "Company / Quote
// Description" wording, so it has to match the section's text exactly.
const QString kSubcontractors = QStringLiteral("Subcontractors / Consultants");
// Narrower than this, a cost line's quantity, unit and rate stand one above the other.
constexpr int kSideBySideWidth = 520;
const QString kShareFailure =
    QStringLiteral("Unable to complete sharing. Your entries are still here; please try again.");

// Makes a wrapping label in plain text, so that typed or loaded text such as "<b>" is shown as
// written and not read as markup. The style has to end with a semicolon, because two more
// properties are appended to it.
QLabel* pricingText(const QString& text, const QString& style, QWidget* parent, const QString& name = {}) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style + QStringLiteral(" background: transparent; border: none;"));
    if (!name.isEmpty()) {
        label->setObjectName(name);
    }
    return label;
}

// Numeric chooses the number keyboard and leaves voice input at its default; the text itself is
// not checked here. Quantities and rates that cannot be read are flagged later by refresh.
MobileTextField* pricingField(const QString& hint, bool numeric, const QString& name, QWidget* parent) {
    MobileTextField::Options options;
    if (numeric) {
        options.keyboard = MobileTextField::Keyboard::Number;
    } else {
        options.voiceInput = true;
    }
    auto* field = new MobileTextField(hint, options, parent);
    field->setObjectName(name);
    return field;
}

// Puts a caption over a field and moves the field into the returned box, which owns it from then
// on. A caller may therefore create the field under another parent first.
QWidget* labelled(const QString& label, QWidget* field, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(createMobileFieldLabel(label, box));
    field->setParent(box);
    column->addWidget(field);
    return box;
}

// The sheet's height follows what the load or a change added.
void replaceSheet(QWidget* inside) {
    // Climbs from the given widget to the nearest modal sheet and has it place itself again.
    // Without such an ancestor nothing happens, which is the case for the calls made while the
    // sheet is still being constructed.
    for (QWidget* widget = inside; widget; widget = widget->parentWidget()) {
        if (auto* sheet = qobject_cast<CorvaneModalSheet*>(widget)) {
            sheet->updatePlacement();
            return;
        }
    }
}

// Side by side on a phone: the three fields share the width instead of widening the sheet.
QWidget* narrowBox(QWidget* box) {
    // The Ignored policy drops the size hint, so the layout's stretch factors alone share out the
    // width. It has to run after labelled has moved the field into the box, because the loop below
    // finds the fields among the box's children.
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    box->setMinimumWidth(0);
    for (MobileTextField* field : box->findChildren<MobileTextField*>()) {
        field->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        field->setMinimumWidth(0);
    }
    return box;
}

// Tells the failures whose own message is shown to the user from the rest, which get a general
// sentence instead. A new exception type with a message meant for the user has to be added here,
// or its text is replaced.
bool isStateError(const std::exception& failure) {
    return dynamic_cast<const commercial::CommercialStatementConflict*>(&failure) ||
           dynamic_cast<const MobilePricingRefusal*>(&failure) ||
           dynamic_cast<const MobileVariationRefusal*>(&failure);
}

} // namespace

MobileVariationPricingSheet::MobileVariationPricingSheet(ProviderContainer& container,
                                                         MobileVariationPricingRequest request,
                                                         QWidget* context, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_request(std::move(request))
    , m_context(context) {
    setObjectName(QStringLiteral("mobile-variation-pricing"));
    // The load and the save work from these inputs. A project without a workspace id is carried as
    // an empty string, which is also what the permission check in runSave receives.
    m_inputs.projectId = m_request.project.id;
    m_inputs.projectName = m_request.project.projectName;
    m_inputs.workspaceId = m_request.project.workspaceId.value_or(QString());
    m_inputs.statementIndex = m_request.statementIndex;
    m_inputs.title = m_request.title;
    m_inputs.description = m_request.description;
    m_inputs.reference = m_request.reference;
    m_inputs.sourceActionId = m_request.sourceActionId;
    m_inputs.financialStatementId = m_request.financialStatementId;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(createMobileFieldLabel(QStringLiteral("Variation Description"), this));
    m_description = pricingField(QStringLiteral("Variation description"), false,
                                 QStringLiteral("mobile-pricing-description"), this);
    // The text is set before the signal is connected, so filling in the starting description does
    // not count as an edit.
    m_description->setText(m_request.description);
    connect(m_description, &MobileTextField::textChanged, this, [this] { refresh(); });
    column->addWidget(m_description);
    column->addWidget(pricingText(QStringLiteral("Price internally. Share the lump sum by default."),
                                  QStringLiteral("color: #9AA6C4; font-size: 13px;"), this));
    m_errorLabel =
        pricingText(QString(), QStringLiteral("color: #F87171; font-size: 14px; font-weight: 600;"), this,
                    QStringLiteral("mobile-pricing-error"));
    m_errorLabel->hide();
    column->addWidget(m_errorLabel);
    MobilePrimaryButton::Options tinted;
    tinted.colour = kPricingPink;
    tinted.tinted = true;
    m_revise = new MobilePrimaryButton(
        QStringLiteral("Revise Pricing"), QStringLiteral("↺"), [this] { revise(); }, tinted, this);
    m_revise->setObjectName(QStringLiteral("mobile-pricing-revise"));
    m_revise->hide();
    column->addWidget(m_revise);
    m_loadedArea = new QWidget(this);
    m_loadedArea->setObjectName(QStringLiteral("mobile-pricing-loaded"));
    m_loadedColumn = new QVBoxLayout(m_loadedArea);
    m_loadedColumn->setContentsMargins(0, 0, 0, 0);
    m_loadedColumn->setSpacing(10);
    m_loadedArea->hide();
    column->addWidget(m_loadedArea);
    column->addStretch(1);
    // The sheet starts out busy. The footer buttons do not exist yet, which is why createFooter
    // applies the busy state once more.
    setBusy(true);
    QPointer<MobileVariationPricingSheet> guard(this);
    // Queued, so the load begins from the event loop after the caller has finished building the
    // sheet and its footer. The guard covers a sheet that is destroyed before its turn comes.
    QMetaObject::invokeMethod(
        this,
        [guard] {
            if (guard) {
                fireAndForget(guard->runLoad());
            }
        },
        Qt::QueuedConnection);
}

// Builds the button bar as a widget without a parent, for the caller to place and own. As it is no
// child of this sheet, the two could go at different times, and so its handlers reach the sheet
// through a guard.
QWidget* MobileVariationPricingSheet::createFooter() {
    auto* footer = new QWidget;
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    QPointer<MobileVariationPricingSheet> guard(this);
    MobilePrimaryButton::Options plain;
    plain.colour = kPricingPink;
    plain.tinted = true;
    plain.compact = true;
    m_savePricing = new MobilePrimaryButton(
        QStringLiteral("Save Pricing"), QStringLiteral("✓"),
        [guard] {
            if (guard)
                guard->save(false, false);
        },
        plain, footer);
    m_savePricing->setObjectName(QStringLiteral("mobile-pricing-save"));
    MobilePrimaryButton::Options strong;
    strong.colour = kPricingPink;
    strong.compact = true;
    m_saveShare = new MobilePrimaryButton(
        QStringLiteral("Save & Share"), QStringLiteral("⇪"),
        [guard] {
            if (guard)
                guard->chooseShare();
        },
        strong, footer);
    m_saveShare->setObjectName(QStringLiteral("mobile-pricing-save-share"));
    row->addWidget(m_savePricing, 1);
    row->addWidget(m_saveShare, 1);
    // Brings the new buttons into line with the present state; before the load has ended this
    // disables both and shows "Saving…" on the second.
    setBusy(m_busy);
    return footer;
}

QString MobileVariationPricingSheet::errorText() const {
    return m_error.value_or(QString());
}

// Gives the lines as they stand on screen: the stored row supplies the id and category, the fields
// supply the four texts. The description field stands for all four, since addRowWidgets creates
// them together. A row whose category matches no section has no fields and is returned with its
// stored values, so it still counts in the overall totals and is saved.
QList<MobilePriceRow> MobileVariationPricingSheet::rows() const {
    QList<MobilePriceRow> rows;
    for (const RowEntry& entry : m_rows) {
        MobilePriceRow row = entry.stored;
        if (entry.description) {
            row.description = entry.description->text();
            row.quantity = entry.quantity->text();
            row.unit = entry.unit->text();
            row.rate = entry.rate->text();
        }
        rows << row;
    }
    return rows;
}

QMap<QString, QString> MobileVariationPricingSheet::markupTexts() const {
    QMap<QString, QString> texts;
    for (auto it = m_markups.constBegin(); it != m_markups.constEnd(); ++it) {
        texts[it.key()] = it.value() ? it.value()->text() : QString();
    }
    return texts;
}

// Works out cost plus markup less omit: a cost of 1000, a markup of 100 and an omit of 50 give
// 1050. An omit that is missing or cannot be read counts as 0, and nothing here stops the result
// from going below zero.
QString MobileVariationPricingSheet::clientValueText() const {
    const QList<MobilePriceRow> priced = rows();
    const double omit = m_lineFields.value(QStringLiteral("omit"))
                            ? readPricingMoney(m_lineFields.value(QStringLiteral("omit"))->text()).value_or(0)
                            : 0;
    return mobilePricingMoney(mobilePricingCost(priced) + mobilePricingMarkup(priced, markupTexts()) - omit);
}

// Shows the message, or clears and hides the label when given none. The sheet is placed again
// because the label's appearance changes the height needed.
void MobileVariationPricingSheet::setError(const std::optional<QString>& text) {
    m_error = text;
    m_errorLabel->setText(text.value_or(QString()));
    m_errorLabel->setVisible(text.has_value());
    replaceSheet(this);
}

// Switches the whole sheet between working and editable. It also decides whether the revise button
// shows, so m_locked and m_revising have to be up to date before it is called.
void MobileVariationPricingSheet::setBusy(bool busy) {
    m_busy = busy;
    m_description->setEnabled(!busy);
    m_loadedArea->setEnabled(!busy);
    m_revise->setEnabled(!busy);
    m_revise->setVisible(m_locked && !m_revising);
    // Both footer buttons are made in createFooter, so testing one of them is enough.
    if (m_savePricing) {
        m_savePricing->setEnabled(!busy);
        m_saveShare->setEnabled(!busy);
        m_saveShare->setText(busy ? QStringLiteral("Saving…") : QStringLiteral("Save & Share"));
    }
    // The close button belongs to the shell around this sheet, not to the sheet, so it is looked
    // up by name through the parents. It is disabled too, so that it cannot close the sheet in the
    // middle of a load or save.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* shell = qobject_cast<MobileBottomSheetShell*>(up)) {
            if (auto* close = shell->findChild<QToolButton*>(QStringLiteral("mobileSheetClose"))) {
                close->setEnabled(!busy);
            }
            break;
        }
    }
    replaceSheet(this);
}

// Loads the statement and this variation's line, then builds and fills the sheet. The result shows
// either as an error in the label or as the loaded area, and loadFinished is emitted in both cases
// unless the sheet was destroyed meanwhile.
QCoro::Task<void> MobileVariationPricingSheet::runLoad() {
    QPointer<MobileVariationPricingSheet> guard(this);
    ProviderContainer* owner = &m_container;
    // These copies live in the coroutine's frame and stay valid while the load runs, even if the
    // sheet and its members are destroyed.
    const MobilePricingInputs inputs = m_inputs;
    const bool revising = m_revising;
    setBusy(true);
    std::optional<QString> failure;
    MobilePricingLoaded loaded;
    try {
        QCoro::Task<MobilePricingLoaded> loading = loadMobileVariationPricing(*owner, inputs, revising);
        loaded = co_await std::move(loading);
    } catch (const std::exception& error) {
        failure = isStateError(error) ? QString::fromUtf8(error.what())
                                      : QStringLiteral("Unable to load pricing. Please try again.");
    } catch (...) {
        failure = QStringLiteral("Unable to load pricing. Please try again.");
    }
    if (!guard) {
        co_return;
    }
    // A load can succeed and still say that pricing must stop, with the reason as text. That is
    // treated like a failure, except that the locked flag is taken over first, so that setBusy
    // below can offer "Revise Pricing".
    if (!failure && loaded.load.stop) {
        failure = loaded.load.stop;
        m_locked = loaded.load.locked;
    }
    // Leaving here keeps m_statement as it was; while that is null, save and chooseShare do
    // nothing.
    if (failure) {
        setError(failure);
        setBusy(false);
        emit loadFinished();
        co_return;
    }
    m_statement = loaded.load.statement;
    m_row = loaded.load.row;
    m_estimate = loaded.estimate;
    m_estimateWarning = loaded.estimateWarning;
    m_copying = loaded.load.copying;
    // The rows, the estimate and the status have to be in place before applyLoad, which creates
    // its widgets from them. The row widgets start out empty and are filled in by addRowWidgets.
    m_rows.clear();
    for (const MobilePriceRow& row : loaded.load.rows) {
        m_rows << RowEntry{row, {}, {}, {}, {}, {}, {}};
    }
    if (loaded.load.status) {
        m_status = *loaded.load.status;
    }
    applyLoad();
    for (const QString& section : mobilePricingSections()) {
        // With the flag up markupChanged returns at once. Otherwise a loaded markup would be taken
        // for an edit and copied to other sections, over the values about to be set there.
        m_settingMarkup = true;
        m_markups[section]->setText(loaded.load.markups.value(section));
        m_settingMarkup = false;
    }
    // The keys have to be among those applyLoad made a field for, which are bq_ref, quantity,
    // unit, rate and omit, because the pointer is used without a check.
    for (auto it = loaded.load.lineFields.constBegin(); it != loaded.load.lineFields.constEnd(); ++it) {
        m_lineFields[it.key()]->setText(it.value());
    }
    // Needed even if the fields above report their changes, since the markups were set with their
    // handler switched off.
    refresh();
    setBusy(false);
    replaceSheet(this);
    emit loadFinished();
}

// Builds the loaded part of the sheet from top to bottom, in the order the widgets are added. Old
// content is deleted first, so that a second call replaces it and does not add to it.
void MobileVariationPricingSheet::applyLoad() {
    while (QLayoutItem* item = m_loadedColumn->takeAt(0)) {
        // takeAt hands over the layout item but not the widget it points to, so both are deleted
        // here.
        delete item->widget();
        delete item;
    }
    // These maps refer to the widgets just deleted and are filled again below.
    m_groups.clear();
    m_rowColumns.clear();
    m_sectionFigures.clear();
    m_markups.clear();
    m_lineFields.clear();
    QWidget* area = m_loadedArea;

    auto* details =
        new MobilePricingGroup(QStringLiteral("Financial Statement Line Details"),
                               QStringLiteral("Optional — can be completed on desktop later"), false, area);
    // The key names the value in the loaded and the saved line fields, so changing one breaks the
    // link to stored data. The labels contain a pound sign and are therefore decoded as UTF-8,
    // while the keys are plain ASCII.
    const struct {
        const char* key;
        const char* label;
        bool numeric;
    } lineFields[] = {{"bq_ref", "BQ / Line Reference", false},
                      {"quantity", "Statement Quantity", true},
                      {"unit", "Statement Unit", false},
                      {"rate", "Statement Rate (£)", true}};
    for (const auto& spec : lineFields) {
        const QString key = QString::fromLatin1(spec.key);
        MobileTextField* field = pricingField(QString::fromUtf8(spec.label), spec.numeric,
                                              QStringLiteral("mobile-pricing-line-") + key, area);
        m_lineFields[key] = field;
        details->content()->addWidget(labelled(QString::fromUtf8(spec.label), field, details));
    }
    m_loadedColumn->addWidget(details);

    if (m_estimateWarning) {
        m_loadedColumn->addWidget(pricingText(*m_estimateWarning,
                                              QStringLiteral("color: #FB923C; font-size: 13px;"), area,
                                              QStringLiteral("mobile-pricing-estimate-warning")));
    }
    // The estimate is shown for reference: its items become lines of text on the card, and nothing
    // here turns them into priced rows.
    if (m_estimate) {
        auto* card = new QFrame(area);
        card->setObjectName(QStringLiteral("mobile-pricing-estimate"));
        card->setStyleSheet(
            QStringLiteral("QFrame#mobile-pricing-estimate { background: #102A2E; border: 1px solid "
                           "#2DD4BF; border-radius: 14px; }"));
        auto* cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(12, 10, 12, 10);
        cardColumn->setSpacing(4);
        cardColumn->addWidget(pricingText(QStringLiteral("Site Team Resource Estimate"),
                                          QStringLiteral("color: white; font-size: 15px; font-weight: 700;"),
                                          card));
        cardColumn->addWidget(
            pricingText(QStringLiteral("Site estimate — adjust the pricing below as needed."),
                        QStringLiteral("color: #9AA6C4; font-size: 13px;"), card));
        for (const variations::VariationResourceItem& item : m_estimate->items) {
            // Labour is spelled out as people times hours, so 3 people at 8 hours each end in 24
            // hours. Other items show their quantity and unit.
            const QString line =
                item.type == variations::VariationResourceType::labour
                    ? item.description + QStringLiteral(": ") + mobilePricingNumberText(item.quantity) +
                          QStringLiteral(" people × ") + mobilePricingNumberText(item.hoursPerPerson) +
                          QStringLiteral(" hours = ") +
                          mobilePricingNumberText(item.quantity * item.hoursPerPerson) +
                          QStringLiteral(" hours")
                    : item.description + QStringLiteral(": ") + mobilePricingNumberText(item.quantity) +
                          QStringLiteral(" ") + item.unit;
            cardColumn->addWidget(pricingText(line, QStringLiteral("color: #E5E7EB; font-size: 14px;"), card,
                                              QStringLiteral("mobile-pricing-estimate-line")));
        }
        if (!m_estimate->notes.trimmed().isEmpty()) {
            cardColumn->addWidget(
                pricingText(m_estimate->notes, QStringLiteral("color: #9AA6C4; font-size: 13px;"), card));
        }
        m_loadedColumn->addWidget(card);
    }

    // The sections are appended to the loaded column, so the place of this call puts them between
    // the estimate and the summary.
    buildSections();

    auto* summary = new QFrame(area);
    summary->setObjectName(QStringLiteral("mobile-pricing-summary"));
    summary->setStyleSheet(
        QStringLiteral("QFrame#mobile-pricing-summary { background: #1B1533; border: 1px solid "
                       "#F472B6; border-radius: 14px; }"));
    auto* summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(12, 10, 12, 10);
    summaryColumn->setSpacing(6);
    m_totalCost = pricingText(QString(), QStringLiteral("color: white; font-size: 15px;"), summary,
                              QStringLiteral("mobile-pricing-total-cost"));
    m_totalMarkup = pricingText(QString(), QStringLiteral("color: white; font-size: 15px;"), summary,
                                QStringLiteral("mobile-pricing-total-markup"));
    summaryColumn->addWidget(m_totalCost);
    summaryColumn->addWidget(m_totalMarkup);
    MobileTextField* omit =
        pricingField(QStringLiteral("0"), true, QStringLiteral("mobile-pricing-line-omit"), summary);
    // Shown in the summary but stored with the statement line's fields, so the loops that load,
    // connect and save those fields cover the omit as well.
    m_lineFields[QStringLiteral("omit")] = omit;
    summaryColumn->addWidget(labelled(QStringLiteral("Omit (£) — optional deduction"), omit, summary));
    m_clientValue = pricingText(QString(), QStringLiteral("color: white; font-size: 24px; font-weight: 800;"),
                                summary, QStringLiteral("mobile-pricing-client-value"));
    summaryColumn->addWidget(m_clientValue);
    summaryColumn->addWidget(pricingText(
        QStringLiteral("Calculated cost plus markup, less Omit. This value is submitted to the client."),
        QStringLiteral("color: #9AA6C4; font-size: 13px;"), summary));
    m_loadedColumn->addWidget(summary);
    // Runs after the omit has joined the map, so that a change to any of the five fields updates
    // the figures.
    for (const QPointer<MobileTextField>& field : m_lineFields) {
        connect(field, &MobileTextField::textChanged, this, [this] { refresh(); });
    }

    m_loadedColumn->addWidget(createMobileFieldLabel(QStringLiteral("Financial Statement Status"), area));
    QPointer<MobileVariationPricingSheet> guard(this);
    // The dropdown starts from m_status, which the load has set by now. Later choices go back into
    // m_status, and runSave takes the status from there.
    m_statusBox = new MobileDropdown<QString>(
        m_status,
        {QStringLiteral("Pending"), QStringLiteral("Client review"), QStringLiteral("Not required")},
        [guard](QString status) {
            if (guard)
                guard->m_status = status;
        },
        {}, QStringLiteral("Financial Statement Status"), area);
    m_statusBox->setObjectName(QStringLiteral("mobile-pricing-status"));
    m_loadedColumn->addWidget(m_statusBox);

    m_breakdown = new QCheckBox(QStringLiteral("Include breakdown for client"), area);
    m_breakdown->setObjectName(QStringLiteral("mobile-pricing-include-breakdown"));
    m_breakdown->setStyleSheet(
        QStringLiteral("QCheckBox { color: white; font-size: 15px; font-weight: 600; }"));
    // The tick comes from the member and is set before the signal is connected, so rebuilding the
    // area keeps the user's choice.
    m_breakdown->setChecked(m_includeBreakdown);
    connect(m_breakdown, &QCheckBox::toggled, this, [this](bool on) { m_includeBreakdown = on; });
    m_loadedColumn->addWidget(m_breakdown);
    m_loadedColumn->addWidget(pricingText(
        QStringLiteral(
            "Only select when requested. This exposes the cost lines, including any overhead/profit line."),
        QStringLiteral("color: #9AA6C4; font-size: 13px;"), area));
    // Shown last, so the area does not appear half built.
    m_loadedArea->show();
}

// Creates one group per pricing section, with its rows, an add button and a markup line, and
// records the parts by section name. refresh looks up the group and the figures of each section
// without a null check, so no section may be left out here. Labour alone starts open.
void MobileVariationPricingSheet::buildSections() {
    QWidget* area = m_loadedArea;
    for (const QString& section : mobilePricingSections()) {
        auto* group = new MobilePricingGroup(section, QString(), section == u"Labour", area);
        m_groups[section] = group;
        if (section == u"Prelims") {
            group->content()->addWidget(
                pricingText(QStringLiteral("Travel, accommodation and other supporting costs"),
                            QStringLiteral("color: #9AA6C4; font-size: 13px;"), group));
        }
        // The rows get a column of their own, so a line added later lands below the existing ones
        // and above the add button.
        auto* rowsHolder = new QWidget(group);
        auto* rowsColumn = new QVBoxLayout(rowsHolder);
        rowsColumn->setContentsMargins(0, 0, 0, 0);
        rowsColumn->setSpacing(8);
        m_rowColumns[section] = rowsColumn;
        group->content()->addWidget(rowsHolder);
        // Taken by reference because addRowWidgets writes the new field pointers into the entry;
        // with a copy, rows and refresh would find no fields.
        for (RowEntry& entry : m_rows) {
            if (entry.stored.category == section) {
                addRowWidgets(entry, rowsColumn);
            }
        }
        MobilePrimaryButton::Options add;
        add.colour = kPricingPink;
        add.tinted = true;
        add.compact = true;
        QPointer<MobileVariationPricingSheet> guard(this);
        auto* addButton = new MobilePrimaryButton(
            section == kSubcontractors ? QStringLiteral("Add Quote") : QStringLiteral("Add Item"),
            QStringLiteral("+"),
            [guard, section] {
                if (guard)
                    guard->addRow(section);
            },
            add, group);
        addButton->setObjectName(QStringLiteral("mobile-pricing-add"));
        group->content()->addWidget(addButton);

        auto* markupRow = new QWidget(group);
        auto* markupLine = new QHBoxLayout(markupRow);
        markupLine->setContentsMargins(0, 0, 0, 0);
        markupLine->setSpacing(10);
        MobileTextField* markup =
            pricingField(QStringLiteral("0"), true, QStringLiteral("mobile-pricing-markup"), markupRow);
        m_markups[section] = markup;
        // An edit to a markup goes through markupChanged and not straight to refresh, because it
        // may have to be copied to other sections first.
        connect(markup, &MobileTextField::textChanged, this,
                [this, section](const QString& text) { markupChanged(section, text); });
        markupLine->addWidget(narrowBox(labelled(QStringLiteral("Markup (%)"), markup, markupRow)), 1);
        QLabel* figures = pricingText(QString(), QStringLiteral("color: #E5E7EB; font-size: 13px;"),
                                      markupRow, QStringLiteral("mobile-pricing-section-figures"));
        m_sectionFigures[section] = figures;
        markupLine->addWidget(figures, 1);
        group->content()->addWidget(markupRow);
        m_loadedColumn->addWidget(group);
    }
}

// Builds the editor for one line and stores its fields in the entry, which has to be the element
// held in m_rows. The stored texts are set before the signals are connected, so filling the fields
// does not set off a refresh for each of them.
void MobileVariationPricingSheet::addRowWidgets(RowEntry& entry, QVBoxLayout* into) {
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("mobile-pricing-row"));
    frame->setStyleSheet(
        QStringLiteral("QFrame#mobile-pricing-row { background: #0F1730; border-radius: 10px; }"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(6);
    const QString label = entry.stored.category == kSubcontractors
                              ? QStringLiteral("Company / Quote Description")
                              : QStringLiteral("Description");
    entry.description = pricingField(label, false, QStringLiteral("mobile-pricing-row-description"), frame);
    entry.description->setText(entry.stored.description);
    column->addWidget(labelled(label, entry.description, frame));
    auto* numbers = new QWidget(frame);
    // The direction is chosen for the present width, and the layout is remembered so that
    // resizeEvent can turn it later.
    auto* line = new QBoxLayout(
        width() >= kSideBySideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, numbers);
    m_numberRows << line;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    entry.quantity = pricingField(QStringLiteral("Quantity"), true,
                                  QStringLiteral("mobile-pricing-row-quantity"), numbers);
    entry.quantity->setText(entry.stored.quantity);
    entry.unit =
        pricingField(QStringLiteral("Unit"), false, QStringLiteral("mobile-pricing-row-unit"), numbers);
    entry.unit->setText(entry.stored.unit);
    entry.rate =
        pricingField(QStringLiteral("Rate (£)"), true, QStringLiteral("mobile-pricing-row-rate"), numbers);
    entry.rate->setText(entry.stored.rate);
    line->addWidget(narrowBox(labelled(QStringLiteral("Quantity"), entry.quantity, numbers)), 1);
    line->addWidget(narrowBox(labelled(QStringLiteral("Unit"), entry.unit, numbers)), 1);
    line->addWidget(narrowBox(labelled(QStringLiteral("Rate (£)"), entry.rate, numbers)), 1);
    column->addWidget(numbers);
    auto* foot = new QHBoxLayout;
    entry.cost = pricingText(QString(), QStringLiteral("color: white; font-size: 14px; font-weight: 600;"),
                             frame, QStringLiteral("mobile-pricing-row-cost"));
    foot->addWidget(entry.cost, 1);
    auto* remove = new QToolButton(frame);
    remove->setObjectName(QStringLiteral("mobile-pricing-row-remove"));
    remove->setText(QStringLiteral("🗑"));
    remove->setToolTip(QStringLiteral("Remove item"));
    remove->setAccessibleName(QStringLiteral("Remove item"));
    remove->setStyleSheet(QStringLiteral(
        "QToolButton { color: #F87171; font-size: 18px; border: none; background: transparent; }"));
    // The handler keeps the id and not the position, because positions shift when an earlier row
    // is removed.
    const QString id = entry.stored.id;
    connect(remove, &QToolButton::clicked, this, [this, id] { removeRow(id); });
    foot->addWidget(remove);
    column->addLayout(foot);
    for (MobileTextField* field :
         {entry.description.data(), entry.quantity.data(), entry.unit.data(), entry.rate.data()}) {
        connect(field, &MobileTextField::textChanged, this, [this] { refresh(); });
    }
    // The frame holds the line's widgets; removeRow deletes the frame, and they go with it. It was
    // created without a parent and gets one when it is placed below.
    entry.frame = frame;
    into->addWidget(frame);
}

void MobileVariationPricingSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At a width of 520 the three fields stand side by side, at 519 they are stacked. This has to
    // stay the same test as in addRowWidgets.
    const auto direction = width() >= kSideBySideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    for (const QPointer<QBoxLayout>& line : m_numberRows) {
        // Entries of removed rows stay in the list but are null once the layout is deleted, so
        // they are skipped.
        if (line && line->direction() != direction) {
            line->setDirection(direction);
        }
    }
}

// Adds an empty line to a section. Nothing happens while the sheet is busy or when the section has
// no column, as before the first successful load.
void MobileVariationPricingSheet::addRow(const QString& section) {
    if (m_busy || !m_rowColumns.contains(section)) {
        return;
    }
    MobilePriceRow row;
    row.id = newMobilePriceRowId();
    row.category = section;
    // The row is appended first and its widgets are built on the stored element, so that the field
    // pointers end up in m_rows.
    m_rows << RowEntry{row, {}, {}, {}, {}, {}, {}};
    addRowWidgets(m_rows.last(), m_rowColumns[section]);
    refresh();
    replaceSheet(this);
}

// Takes out the row with this id and its widgets; an id that is not found changes nothing but
// still refreshes the figures.
void MobileVariationPricingSheet::removeRow(const QString& id) {
    if (m_busy) {
        return;
    }
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].stored.id == id) {
            if (m_rows[i].frame) {
                // The call comes from the remove button inside this very frame, so deleting the
                // frame at once would destroy the button while its click is still being handled.
                // Hiding it makes the line disappear without waiting for the deletion.
                m_rows[i].frame->deleteLater();
                m_rows[i].frame->hide();
            }
            m_rows.removeAt(i);
            break;
        }
    }
    refresh();
}

// Handles an edit to one section's markup. m_copying decides which other sections take over the
// text, and they are written before a single refresh at the end.
void MobileVariationPricingSheet::markupChanged(const QString& section, const QString& text) {
    if (m_settingMarkup) {
        return;
    }
    const QStringList followers = m_copying.changed(section, text);
    // Setting the followers' texts can lead back into this method; the flag makes those calls
    // return, so a copied value is not mistaken for an edit of its own.
    m_settingMarkup = true;
    for (const QString& other : followers) {
        if (m_markups.value(other)) {
            m_markups[other]->setText(text);
        }
    }
    m_settingMarkup = false;
    refresh();
}

// Recomputes every figure on the sheet from the current texts and stores no amounts. It is called
// after field edits, row changes, copied markups and a load.
void MobileVariationPricingSheet::refresh() {
    // The description can be edited after a failed load, when no figures have been built yet.
    if (!m_totalCost) {
        return;
    }
    const QList<MobilePriceRow> priced = rows();
    const QMap<QString, QString> markups = markupTexts();
    for (const RowEntry& entry : m_rows) {
        if (entry.cost) {
            MobilePriceRow row = entry.stored;
            row.quantity = entry.quantity->text();
            row.rate = entry.rate->text();
            // "12k" would otherwise price the line at £0.00 without a word.
            const bool quantityRefused = !row.quantity.trimmed().isEmpty() && !row.qty();
            const bool rateRefused = !row.rate.trimmed().isEmpty() && !row.price();
            const bool refused = quantityRefused || rateRefused;
            entry.cost->setText(quantityRefused ? QStringLiteral("Enter the quantity as a number, for example 12 or 2.5")
                                : rateRefused   ? QStringLiteral("Enter the rate in pounds, for example 1,250.50")
                                                : QStringLiteral("Cost: £") + mobilePricingMoney(row.total()));
            entry.cost->setProperty("refused", refused);
            // setStyleSheet replaces the whole style, so the background and border parts that
            // pricingText had added are repeated here.
            entry.cost->setStyleSheet((refused ? QStringLiteral("color: #F87171;") : QStringLiteral("color: white;")) +
                                      QStringLiteral(" font-size: 14px; font-weight: 600; background: transparent; border: none;"));
        }
    }
    for (const QString& section : mobilePricingSections()) {
        int count = 0;
        for (const MobilePriceRow& row : priced) {
            count += row.category == section ? 1 : 0;
        }
        // The group's subtitle and the figures beside the markup use the same two numbers: a cost
        // of 200 with a markup of 20 appears as 220 in both.
        const double cost = mobilePricingSectionCost(priced, section);
        const double markup = mobilePricingSectionMarkup(priced, markups, section);
        m_groups[section]->setSubtitle(QString::number(count) + QStringLiteral(" items · £") +
                                       mobilePricingMoney(cost + markup));
        m_sectionFigures[section]->setText(QStringLiteral("Cost £") + mobilePricingMoney(cost) +
                                           QStringLiteral("\nMarkup £") + mobilePricingMoney(markup) +
                                           QStringLiteral("\nTotal £") + mobilePricingMoney(cost + markup));
    }
    // The overall figures cover all rows, including rows whose category has no section on the
    // sheet; such rows are missing from the groups above.
    const double cost = mobilePricingCost(priced);
    const double markup = mobilePricingMarkup(priced, markups);
    m_totalCost->setText(QStringLiteral("Total cost: £") + mobilePricingMoney(cost));
    m_totalMarkup->setText(QStringLiteral("Total markup: £") + mobilePricingMoney(markup) +
                           QStringLiteral(" (") + mobilePricingMarkupShare(cost, markup) +
                           QStringLiteral("%)"));
    m_clientValue->setText(QStringLiteral("Client value: £") + clientValueText());
}

// Starts pricing again on a variation that was locked. The flags are changed before setBusy, which
// then hides the button, and before runLoad, which passes m_revising on to the load. "Pending"
// remains the status unless the load brings one of its own.
void MobileVariationPricingSheet::revise() {
    if (m_busy) {
        return;
    }
    m_revising = true;
    m_locked = false;
    setError(std::nullopt);
    m_status = QStringLiteral("Pending");
    setBusy(true);
    fireAndForget(runLoad());
}

// Starts a save unless the sheet is busy or no statement has been loaded. A choice made in the
// share sheet comes through here as well, so both conditions are tested again after the user has
// chosen.
void MobileVariationPricingSheet::save(bool share, bool pdf) {
    if (m_busy || m_statement.is_null()) {
        return;
    }
    fireAndForget(runSave(share, pdf));
}

void MobileVariationPricingSheet::chooseShare() {
    if (m_busy || m_statement.is_null()) {
        return;
    }
    fireAndForget(runShareChoice());
}

// Asks how to share, then saves with that choice. Closing the choice without picking leaves the
// pricing unsaved.
QCoro::Task<void> MobileVariationPricingSheet::runShareChoice() {
    QPointer<MobileVariationPricingSheet> guard(this);
    const auto build = []() -> MobileBottomSheetShell* {
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("mobile-pricing-share-choice"));
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        MobilePrimaryButton::Options options;
        options.colour = kPricingPink;
        options.tinted = true;
        // The button's text is also the value the choice sheet returns. The comparison at the end
        // of this method and the "PDF" endings tested below depend on it, so the wording has to
        // change in all these places together.
        for (const QString& choice :
             {QStringLiteral("Client Approval Link"), QStringLiteral("Financial Statement PDF")}) {
            QPointer<QWidget> holder(body);
            auto* button = new MobilePrimaryButton(
                choice, choice.endsWith(u"PDF") ? QStringLiteral("⎙") : QStringLiteral("🔗"),
                [holder, choice] {
                    if (holder)
                        finishMobileBottomSheet(holder, choice);
                },
                options, body);
            button->setObjectName(QStringLiteral("mobile-pricing-share-") +
                                  (choice.endsWith(u"PDF") ? "pdf" : "link"));
            column->addWidget(button);
        }
        return new MobileBottomSheetShell(QStringLiteral("⇪"), kPricingPink, QStringLiteral("Save & Share"),
                                          body);
    };
    QCoro::Task<std::optional<QVariant>> choosing = showMobileBottomSheet(this, build);
    const std::optional<QVariant> choice = co_await std::move(choosing);
    if (!guard || !choice) {
        co_return;
    }
    guard->save(true, choice->toString() == u"Financial Statement PDF");
}

// Saves in a fixed order: the statement first, then the source record, then sharing. A failure in
// a later step leaves the earlier ones in place. Refusals made before setBusy(true) end the call
// without saveFinished.
QCoro::Task<void> MobileVariationPricingSheet::runSave(bool share, bool pdf) {
    QPointer<MobileVariationPricingSheet> guard(this);
    ProviderContainer* owner = &m_container;
    std::optional<permissions::WorkspaceMember> member;
    try {
        QCoro::Task<std::optional<permissions::WorkspaceMember>> reading =
            owner->future(permissions::currentWorkspaceMemberProvider);
        member = co_await std::move(reading);
    } catch (...) {
        // A membership that cannot be read is handed on as no member, which leaves the decision to
        // the permission check below.
        member.reset();
    }
    if (!guard) {
        co_return;
    }
    // Taken from the sheet while it is known to exist; the share calls come later, after several
    // more waits.
    const QRect anchor = nativeShareOrigin(this);
    // The permission was tested when the sheet opened, but it may have been withdrawn since, so it
    // is read again for each save.
    if (!canPriceMobileVariationsOf(member, m_inputs.workspaceId)) {
        setError(QStringLiteral("You no longer have permission to price this project."));
        co_return;
    }
    const QList<MobilePriceRow> priced = rows();
    if (const std::optional<QString> refusal = mobilePricingInputRefusal(m_description->text(), priced)) {
        setError(refusal);
        co_return;
    }
    // From here on a failure has to make the sheet usable again through setBusy(false). Success
    // does not need to, because the sheet closes.
    setBusy(true);
    MobilePricingSave request;
    request.statement = m_statement;
    request.row = m_row;
    request.rows = priced;
    request.markups = markupTexts();
    request.description = m_description->text();
    request.status = m_status;
    request.share = share;
    request.includeBreakdown = m_includeBreakdown;
    request.revising = m_revising;
    for (auto it = m_lineFields.constBegin(); it != m_lineFields.constEnd(); ++it) {
        request.lineFields[it.key()] = it.value() ? it.value()->text() : QString();
    }
    request.responder = member ? member->displayName() : QString();
    request.saveTimeUtc = Clock::instance().nowUtc().toUtcIsoString();
    // What the later steps need is copied out of the sheet, since the save goes on when the sheet
    // is destroyed and the members are then gone.
    const projects::Project project = m_request.project;
    const QString projectId = m_inputs.projectId;
    const QString fallbackSource = m_inputs.sourceActionId;
    const std::optional<QString> statementId = m_inputs.financialStatementId.isEmpty()
                                                   ? std::nullopt
                                                   : std::optional<QString>(m_inputs.financialStatementId);
    const bool includeBreakdown = m_includeBreakdown;
    const QString description = m_description->text().trimmed();
    // The same sum as in clientValueText, kept as a number and taken from the texts that are being
    // saved, so the share message matches the stored price.
    const double clientValue = mobilePricingCost(priced) + mobilePricingMarkup(priced, request.markups) -
                               readPricingMoney(request.lineFields.value(QStringLiteral("omit"))).value_or(0);
    QPointer<QWidget> context = m_context;
    std::optional<QString> failure;
    try {
        const MobilePricedStatement built = buildMobilePricedStatement(request);
        QCoro::Task<Json> saving = saveMobilePricedStatement(projectId, built.statement);
        const Json saved = co_await std::move(saving);
        if (guard) {
            // The stored version is taken over at once. If a later step fails, the sheet stays
            // open and another attempt starts from what is now saved, no longer as a revision.
            m_statement = saved;
            m_row = built.line;
            m_revising = false;
        }
        // A source_action_id on the built line wins over the one in the request, even when it
        // yields no text; then the record id is empty and no record is updated. The request's id
        // serves only when the key is absent.
        const Json& line = built.line;
        const QString recordId = line.contains("source_action_id")
                                     ? looseText(line["source_action_id"]).value_or(QString())
                                     : fallbackSource;
        if (!recordId.isEmpty()) {
            // The record is given the line's item text, or the line's id when there is no item.
            const std::optional<QString> item = looseText(json::member(line, "item"));
            const QString itemText = item ? *item : looseText(json::member(line, "id")).value_or(QString());
            QCoro::Task<void> updating =
                updatePricedMobileVariationSource(*owner, projectId, recordId, description, itemText);
            co_await std::move(updating);
        }
        // The source record has been brought up to date even if the sheet is gone by now, so
        // statement and record agree; sharing without a sheet is dropped.
        if (!guard) {
            co_return;
        }
        const QString shareName =
            commercial::commercialReviewLinkLabel(project, Clock::instance().now().date());
        if (share && pdf) {
            backend::SupabaseClient* client = owner->read(auth::supabaseProvider);
            // The document is built from the statement as it came back from the save, not from the
            // request.
            QCoro::Task<QByteArray> building = commercial::buildMobileClientFinancialStatementPdf(
                client, statementId, includeBreakdown, project, saved);
            const QByteArray bytes = co_await std::move(building);
            QCoro::Task<void> sharing = ShareSheet::current().shareFile(
                bytes, shareName + QStringLiteral(".pdf"), QStringLiteral("application/pdf"), shareName,
                QString(), anchor);
            co_await std::move(sharing);
        } else if (share) {
            QCoro::Task<std::optional<QString>> tokenReading =
                commercial::getCommercialReviewToken(projectId);
            const std::optional<QString> token = co_await std::move(tokenReading);
            // A blank token counts as a missing one. The refusal type lets isStateError pass the
            // message through, so the user learns that the price itself was saved.
            if (!token || token->trimmed().isEmpty()) {
                throw MobilePricingRefusal("Price saved, but the client link is unavailable.");
            }
            const QString link =
                commercial::commercialReviewLink(appConfig().webOrigin, projectId, *token, statementId);
            const QString text = mobilePricingShareText(shareName, description, clientValue, link);
            // The outcome is noted in a flag because C++ does not allow co_await inside a catch
            // block, and the mail fallback below has to wait.
            bool shared = true;
            try {
                QCoro::Task<void> sharing = ShareSheet::current().shareText(text, shareName, anchor);
                co_await std::move(sharing);
            } catch (...) {
                shared = false;
            }
            if (!shared) {
                // When the share sheet fails, the same text is offered as an email. If that cannot
                // be opened either, the exception below is no state error, so the user sees
                // kShareFailure and not its text.
                QCoro::Task<bool> mailing = urlLauncher().open(externalReviewEmailUri(shareName, text));
                if (!co_await std::move(mailing)) {
                    throw std::runtime_error("no mail program");
                }
            }
        }
    } catch (const std::exception& error) {
        failure = isStateError(error) ? QString::fromUtf8(error.what()) : kShareFailure;
    } catch (...) {
        failure = kShareFailure;
    }
    if (!guard) {
        co_return;
    }
    // The sheet stays open with its entries after a failure, ready for another attempt.
    if (failure) {
        setError(failure);
        setBusy(false);
        emit saveFinished();
        co_return;
    }
    const QString message = share ? QStringLiteral("Variation saved for client review.")
                                  : QStringLiteral("Pricing saved to the Financial Statement.");
    // Emitted before the sheet is told to finish, while the object is still whole. The message
    // after that uses the local context pointer and not the member, as the sheet may be gone by
    // then.
    emit saveFinished();
    finishMobileBottomSheet(this, true);
    if (context) {
        showCorvaneSnackBar(context, message, std::chrono::seconds(4));
    }
}

// Opens the pricing sheet and completes when it has closed. If the membership cannot be read, the
// permission is missing or the calling widget is gone, it returns without showing anything.
QCoro::Task<void> showMobileVariationPricing(QWidget* context, ProviderContainer& container,
                                             MobileVariationPricingRequest request) {
    QPointer<QWidget> screen(context);
    ProviderContainer* owner = &container;
    std::optional<permissions::WorkspaceMember> member;
    try {
        QCoro::Task<std::optional<permissions::WorkspaceMember>> reading =
            owner->future(permissions::currentWorkspaceMemberProvider);
        member = co_await std::move(reading);
    } catch (...) {
        co_return;
    }
    if (!screen || !canPriceMobileVariationsOf(member, request.project.workspaceId.value_or(QString()))) {
        co_return;
    }
    // Messages after the save go to the screen under the sheets, which outlives them.
    QWidget* anchor = screen->window();
    // Climbs from dialog to parent window and stops at the first window that is not a dialog, or
    // at a dialog without a parent. From a dialog opened over another dialog this reaches the main
    // window beneath both.
    while (qobject_cast<QDialog*>(anchor) && anchor->parentWidget()) {
        anchor = anchor->parentWidget()->window();
    }
    // The request is copied into the builder, while the container is passed on by pointer and kept
    // by the sheet as a reference, so the container has to outlive the sheet.
    const auto build = [owner, request, anchor]() -> MobileBottomSheetShell* {
        auto* sheet = new MobileVariationPricingSheet(*owner, request, anchor);
        return new MobileBottomSheetShell(QStringLiteral("£"), kPricingPink,
                                          QStringLiteral("Price Variation"), sheet, sheet->createFooter());
    };
    QCoro::Task<std::optional<QVariant>> showing = showMobileBottomSheet(screen, build);
    co_await std::move(showing);
}

// Hands the opener over as a callback, so that other code can ask for pricing without depending on
// this sheet. The lambda is not a coroutine itself: it returns the task of
// showMobileVariationPricing, whose own frame keeps the request.
void registerMobileVariationPricingSheet() {
    registerMobileVariationPricing([](QWidget* context, ProviderContainer& container,
                                      MobileVariationPricingRequest request) -> QCoro::Task<void> {
        return showMobileVariationPricing(context, container, std::move(request));
    });
}

} // namespace corvane::mobile

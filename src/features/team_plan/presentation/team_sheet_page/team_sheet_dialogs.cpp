/*
 * Builds the modal dialogs that edit site resources, one resource's details, leave periods, status
 * days and standard hours. Callers go through each dialog's ask coroutine, which creates the
 * dialog and passes it to askDialog with a reader function; the reader runs on acceptance, while
 * cancelling or destruction answers an empty optional. Edits stay in the dialog's own members
 * until then. Lists are redrawn by throwing their rows away and rebuilding them from the member
 * list. Coroutines that wait on a nested dialog, a picker or the clipboard check afterwards that
 * their own dialog still exists and is visible.
 */
#include "features/team_plan/presentation/team_sheet_page/team_sheet_dialogs.h"

#include "core/async/completion.h"
#include "core/async/resume_guard.h"
#include "core/async/tasks.h"
#include "core/platform/share/share_services.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/master_programme/domain/team_sheet_pool.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_operations.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::team_plan {

using team_sheet::ResourceLeavePeriod;
using team_sheet::TeamSheetOperative;

namespace {

// The filled selector matches the dynamic property that button() sets. Qt does not restyle a
// widget when such a property changes later, so it has to be set before the widget is first
// styled.
const QString kDialogCss = QStringLiteral(
    "QDialog { background: #ffffff; } QLabel { color: #000000; background: transparent; } "
    "QLineEdit, QComboBox { background: #ffffff; color: #000000; border: 1px solid #000000; border-radius: 4px; "
    "padding: 5px; } QComboBox QAbstractItemView { background: #ffffff; color: #000000; } "
    "QPushButton { color: #000000; background: #F1F5F9; border: 1px solid #CBD5E1; border-radius: 6px; padding: 6px 12px; } "
    "QPushButton[filled=\"true\"] { color: #ffffff; background: #6C63FF; border: 1px solid #6C63FF; } "
    "QScrollArea { background: #ffffff; border: none; } QScrollArea > QWidget > QWidget { background: #ffffff; } "
    "QToolTip { color: #000000; }");

// The test looks for "color:" anywhere in the css, so a rule such as "background-color:" would
// count as well and suppress the black default. Css that sets a background this way must name its
// text colour too.
QLabel* dialogText(const QString& text, const QString& css = {}) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    // A label's own rules replace the dialog's colour under the dark application theme.
    label->setStyleSheet(css.contains(QLatin1String("color:")) ? css : QStringLiteral("color: #000000; ") + css);
    return label;
}

// Call it once and first in a constructor: it installs the layout on the dialog, and a widget
// takes just one. The caller fills the returned layout from top to bottom, and the heading can be
// found under the dialog's name plus "Title".
QVBoxLayout* dialogHead(QDialog* dialog, const QString& name, const QString& title) {
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    dialog->setStyleSheet(kDialogCss);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    auto* heading = dialogText(title, QStringLiteral("font-size: 18px; font-weight: 800;"));
    heading->setObjectName(name + QStringLiteral("Title"));
    layout->addWidget(heading);
    return layout;
}

QPushButton* button(const QString& text, const QString& name, bool filled = false) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setProperty("filled", filled);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in a line
    // edit would then click one of them, for example the add button while someone types a search.
    b->setAutoDefault(false);
    return b;
}

// Cancel and the filled confirming action at the foot.
QPushButton* dialogFooter(QDialog* dialog, QVBoxLayout* layout, const QString& confirm, const QString& confirmName) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = button(QStringLiteral("Cancel"), QStringLiteral("cancelButton"));
    // Cancel needs no checks and is wired here. The confirming button is returned unconnected,
    // because some dialogs accept straight away while others validate in their own save() first.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* ok = button(confirm, confirmName, true);
    row->addWidget(cancel);
    row->addWidget(ok);
    layout->addLayout(row);
    return ok;
}

QLineEdit* field(const QString& name, const QString& hint) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setPlaceholderText(hint);
    return box;
}

// Opens the dialog over its parent and answers what `read` takes from it when accepted.
template<typename D, typename R>
QCoro::Task<std::optional<R>> askDialog(D* created, std::function<std::optional<R>(const D&)> read) {
    // A guarded pointer, since the parent may delete the dialog while this coroutine is suspended.
    QPointer<D> dialog = created;
    Completion<std::optional<R>> answered;
    QObject::connect(dialog, &QDialog::finished, dialog, [answered, dialog, read](int result) {
        // The values are read inside the finished signal, while the dialog and its members still
        // exist. Anything but Accepted, such as Cancel or Escape, answers an empty optional
        // without calling the reader.
        answered.setValue(result == QDialog::Accepted && dialog ? read(*dialog) : std::optional<R>());
    });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // Without this a dialog deleted together with its parent would leave the caller waiting for
    // good. It also fires after a normal finish, because deleteLater below ends in destruction, so
    // setValue can run on a completion that already has its answer.
    QObject::connect(dialog, &QObject::destroyed, [answered, gone]() {
        *gone = true;
        answered.setValue(std::optional<R>());
    });
    dialog->setModal(true);
    // open() returns at once instead of running a nested event loop, so both connections have to
    // be in place before it, and the wait happens at co_await.
    dialog->open();
    const std::optional<R> answer = co_await answered;
    if (!*gone && dialog) {
        // Deletion is deferred because the coroutine may be resuming from inside the dialog's own
        // finished signal, where a direct delete would destroy the sender in the middle of its
        // call.
        dialog->deleteLater();
    }
    co_return answer;
}

// An icon, 7 px, and the value in bold or the fallback in regular weight; selectable.
QWidget* contactLine(const QString& icon, const std::optional<QString>& value, const QString& fallback) {
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(7);
    auto* glyph = dialogText(icon, QStringLiteral("color: #475569;"));
    glyph->setFixedWidth(16);
    layout->addWidget(glyph);
    // A missing value, an empty one and one made of spaces all end up as an empty string here, so
    // all three show the grey fallback.
    const QString shown = value.value_or(QString()).trimmed();
    auto* text = dialogText(shown.isEmpty() ? fallback : shown,
                            shown.isEmpty() ? QStringLiteral("color: #475569;") : QStringLiteral("font-weight: bold;"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text, 1);
    return line;
}

std::optional<QString> trimmedOrNone(const QString& text) {
    return text.trimmed();
}

// Blank, or digits with spaces, "+", "-", "." and brackets, at least six digits ("07700 900123",
// "+44 (0)20 7946 0000"); "abc" is no phone number.
bool contactPhoneReads(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        return true;
    }
    // The plus sign is allowed at the front and nowhere else. Being static, the expression is
    // built on the first call and reused.
    static const QRegularExpression shape(QStringLiteral("^\\+?[0-9 ()./-]+$"));
    // The shape alone would accept "----" or "12345", so digits are counted separately: "12345"
    // has five and is refused, "07700 900123" has eleven and passes.
    const qsizetype digits = std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
    return shape.match(text).hasMatch() && digits >= 6;
}

// Blank, or one "@" between a name and a dotted domain, no spaces ("name@example.com").
bool contactEmailReads(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        return true;
    }
    // Neither side may contain another "@" or white space, so "a@@b.com" fails, and "name@example"
    // fails for want of a dot after the "@".
    static const QRegularExpression shape(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    return shape.match(text).hasMatch();
}

} // namespace

// --- site resources --------------------------------------------------------------------------

ManageOperativesDialog::ManageOperativesDialog(QList<TeamSheetOperative> resources,
                                               QList<permissions::WorkspaceMember> staff, QWidget* parent)
    : QDialog(parent), m_items(std::move(resources)), m_staff(std::move(staff)) {
    QVBoxLayout* layout = dialogHead(this, QStringLiteral("manageSiteResourcesDialog"), QStringLiteral("Manage site resources"));
    setFixedSize(720, 500);
    layout->addWidget(dialogText(QStringLiteral("Add non-login Site Managers, direct operatives and agency labour. Save the "
                                                "supplying agency and its contact details so office teams can arrange "
                                                "project backfill.")));
    m_searchBox = field(QStringLiteral("siteResourceSearch"), QStringLiteral("Search person, trade, agency, location, phone or email"));
    m_searchBox->addAction(glyphIcon(QStringLiteral("⌕"), QColor(0x47, 0x55, 0x69)), QLineEdit::LeadingPosition);
    // Each keystroke rebuilds the list. The text is stored as typed and is trimmed and lower-cased
    // in redraw().
    connect(m_searchBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_search = text;
        redraw();
    });
    layout->addWidget(m_searchBox);
    auto* buttons = new QHBoxLayout;
    auto* addButton = button(QStringLiteral("＋ Add site resource"), QStringLiteral("addSiteResourceButton"), true);
    // A click handler cannot await, so the coroutine is started and left to finish by itself; its
    // own guard covers the dialog closing in the meantime.
    connect(addButton, &QPushButton::clicked, this, [this] { fireAndForget(add()); });
    // Created without text, since redraw() writes the label with the current number of addresses.
    m_copy = button(QString(), QStringLiteral("copyTeamEmailsButton"));
    connect(m_copy, &QPushButton::clicked, this, [this] { fireAndForget(copyAllEmails()); });
    buttons->addWidget(addButton);
    buttons->addWidget(m_copy);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(dialogText(QStringLiteral("Copies every saved email for Site Managers and operatives, including eligible "
                                                "Corvane login users."),
                                 QStringLiteral("color: #475569; font-size: 11px;")));
    auto* scroll = new QScrollArea;
    // Lets the list body take the width of the scroll area, which the word-wrapped labels need to
    // break their lines, while its height may outgrow the view.
    scroll->setWidgetResizable(true);
    auto* listBody = new QWidget;
    listBody->setObjectName(QStringLiteral("siteResourceList"));
    m_list = new QVBoxLayout(listBody);
    m_list->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(listBody);
    layout->addWidget(scroll, 1);
    QPushButton* save = dialogFooter(this, layout, QStringLiteral("✓ Save site resources"), QStringLiteral("saveSiteResourcesButton"));
    // Accepts without further checks, because entries added or edited here have already passed
    // OperativeDetailsDialog::save().
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    // Has to come last: redraw() uses both m_copy and m_list, which are created above.
    redraw();
}

// Counts with the same function and the same lists as copyAllEmails(), so the number on the button
// is the number copied. The search text plays no part in it.
QString ManageOperativesDialog::copyLabel() const {
    const qsizetype count = allTeamEmails(m_items, m_staff).size();
    return count > 0 ? QStringLiteral("Copy all team emails (%1)").arg(count) : QStringLiteral("Copy all team emails");
}

// Called after every change to m_items or the search. It sorts m_items itself and not a copy, so
// the order persists in the dialog's data; people with equal surname keys keep their relative
// order.
void ManageOperativesDialog::redraw() {
    std::stable_sort(m_items.begin(), m_items.end(), [](const TeamSheetOperative& a, const TeamSheetOperative& b) {
        return master_programme::surnameSortKey(a.name) < master_programme::surnameSortKey(b.name);
    });
    m_copy->setText(QStringLiteral("⧉ ") + copyLabel());
    // takeAt() hands over the layout item, which has to be deleted here, but its widget is
    // separate. The widget is released with deleteLater because redraw() can run from a click on a
    // button inside one of these rows. The closing stretch is an item without a widget, hence the
    // check.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        if (item->widget()) {
            item->widget()->deleteLater();
        }
        delete item;
    }
    // contains() is case-sensitive, so a match relies on siteResourceSearchText() giving
    // lower-case text too. A search of spaces alone becomes empty and shows everyone.
    const QString search = m_search.trimmed().toLower();
    QList<TeamSheetOperative> shown;
    for (const TeamSheetOperative& resource : m_items) {
        if (search.isEmpty() || siteResourceSearchText(resource).contains(search)) {
            shown.append(resource);
        }
    }
    // An empty list and a search without hits get different messages. Returning here skips the
    // closing stretch, so the message can take up the whole height and sit in the middle.
    if (m_items.isEmpty() || shown.isEmpty()) {
        auto* empty = dialogText(m_items.isEmpty() ? QStringLiteral("No additional site resources added.")
                                                   : QStringLiteral("No site resources match this search."),
                                 QStringLiteral("color: #475569;"));
        empty->setObjectName(QStringLiteral("siteResourceListEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        m_list->addWidget(empty, 1);
        return;
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const TeamSheetOperative resource = shown[i];
        if (i > 0) {
            auto* divider = new QFrame;
            divider->setFrameShape(QFrame::HLine);
            divider->setStyleSheet(QStringLiteral("color: #E2E8F0;"));
            m_list->addWidget(divider);
        }
        auto* entry = new QWidget;
        entry->setObjectName(QStringLiteral("siteResource-") + resource.id);
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(4, 6, 4, 6);
        auto* avatar = dialogText(QStringLiteral("⚒"), QStringLiteral("background: #EEF2FF; color: #4338CA; border-radius: 16px;"));
        avatar->setFixedSize(32, 32);
        avatar->setAlignment(Qt::AlignCenter);
        row->addWidget(avatar, 0, Qt::AlignTop);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(2);
        lines->addWidget(dialogText(resource.name, QStringLiteral("font-weight: bold;")));
        const QString home = resource.homeLocation.trimmed();
        lines->addWidget(dialogText(siteResourceDescription(resource) + QStringLiteral(" · ") +
                                        (home.isEmpty() ? QStringLiteral("Location not recorded") : home),
                                    QStringLiteral("color: #475569;")));
        // The agency's own phone and email come before the person's, under the same symbols; the
        // fallback texts are what tells them apart when the values are blank.
        if (resource.isAgencyLabour()) {
            const QString agency = resource.agencyName.value_or(QString()).trimmed();
            const QString contact = resource.agencyContactName.value_or(QString()).trimmed();
            lines->addWidget(dialogText((agency.isEmpty() ? QStringLiteral("Agency not recorded") : agency) +
                                            (contact.isEmpty() ? QString() : QStringLiteral(" · ") + contact),
                                        QStringLiteral("font-weight: bold;")));
            lines->addWidget(contactLine(QStringLiteral("☎"), resource.agencyPhone, QStringLiteral("Agency phone not recorded")));
            lines->addWidget(contactLine(QStringLiteral("✉"), resource.agencyEmail, QStringLiteral("Agency email not recorded")));
        }
        lines->addWidget(contactLine(QStringLiteral("☎"), resource.contactPhone, QStringLiteral("Phone not recorded")));
        lines->addWidget(contactLine(QStringLiteral("✉"), resource.contactEmail, QStringLiteral("Email not recorded")));
        row->addLayout(lines, 1);
        auto* editButton = button(QStringLiteral("✎"), QStringLiteral("editSiteResource"));
        editButton->setToolTip(QStringLiteral("Edit site resource"));
        // The buttons capture the id and not the index, because i counts the filtered list and
        // would point at another person in m_items, for instance when a search leaves one row out
        // of ten.
        const QString id = resource.id;
        connect(editButton, &QPushButton::clicked, this, [this, id] { fireAndForget(edit(id)); });
        auto* removeButton = button(QStringLiteral("✕"), QStringLiteral("removeSiteResource"));
        removeButton->setToolTip(QStringLiteral("Remove site resource"));
        removeButton->setStyleSheet(QStringLiteral("color: #EF4444; font-weight: bold;"));
        // Removes the entry from the dialog's working list without asking; Cancel still discards
        // the removal. The redraw also refreshes the address count on the copy button.
        connect(removeButton, &QPushButton::clicked, this, [this, id] {
            m_items.erase(std::remove_if(m_items.begin(), m_items.end(), [&](const TeamSheetOperative& r) { return r.id == id; }),
                          m_items.end());
            redraw();
        });
        row->addWidget(editButton, 0, Qt::AlignTop);
        row->addWidget(removeButton, 0, Qt::AlignTop);
        m_list->addWidget(entry);
    }
    // Takes up the spare height so that a few rows stay together at the top.
    m_list->addStretch(1);
}

// Opens the details dialog empty and appends what it returns. The list is untouched when the user
// cancels.
QCoro::Task<void> ManageOperativesDialog::add() {
    ResumeGuard<ManageOperativesDialog> self(this);
    // The id is the prefix followed by the clock's microseconds, taken when the dialog opens and
    // not when it is saved. Uniqueness therefore rests on two additions not starting in the same
    // microsecond.
    const QString newId = QString(team_sheet::kTeamSheetOperativeIdPrefix) +
                          QString::number(Clock::instance().now().microsecondsSinceEpoch());
    const std::optional<TeamSheetOperative> none;
    const std::optional<TeamSheetOperative> added = co_await OperativeDetailsDialog::ask(this, none, newId);
    // The guard has to be tested first, as isVisible() is a call on this. A hidden dialog has
    // already given its answer, so adding to its list then would reach nobody.
    if (!self || !added || !isVisible()) {
        co_return;
    }
    m_items.append(*added);
    redraw();
}

// The id is taken by value so that it lives in the coroutine frame; a reference into the button's
// handler could dangle after the first suspension, when a redraw has deleted that button.
QCoro::Task<void> ManageOperativesDialog::edit(QString id) {
    ResumeGuard<ManageOperativesDialog> self(this);
    std::optional<TeamSheetOperative> current;
    // Works on a copy of the entry, so the nested dialog does not depend on m_items staying as it
    // is. An id no longer in the list ends the edit quietly.
    for (const TeamSheetOperative& r : m_items) {
        if (r.id == id) {
            current = r;
        }
    }
    if (!current) {
        co_return;
    }
    // The new id can be left empty, since saving an existing resource keeps the id it already has.
    const std::optional<TeamSheetOperative> edited = co_await OperativeDetailsDialog::ask(this, current, QString());
    if (!self || !edited || !isVisible()) {
        co_return;
    }
    // Looked up by id again after the wait, because positions and references from before it may no
    // longer hold once the list has been sorted or shortened.
    for (TeamSheetOperative& r : m_items) {
        if (r.id == id) {
            r = *edited;
        }
    }
    // Also sorts again, so a person whose surname was changed moves to the new place.
    redraw();
}

QCoro::Task<void> ManageOperativesDialog::copyAllEmails() {
    QPointer<ManageOperativesDialog> self(this);
    // Gathers addresses from the full resource list and the staff, not from the rows a search
    // happens to show.
    const QStringList addresses = allTeamEmails(m_items, m_staff);
    if (addresses.isEmpty()) {
        showCorvaneSnackBar(this, QStringLiteral("No Site Manager or operative email addresses saved."));
        co_return;
    }
    const QString joined = addresses.join(QStringLiteral("; "));
    QCoro::Task<void> copying = Clipboard::current().setText(joined);
    co_await copying;
    // Writing to the clipboard may finish after the dialog has gone or been closed, and the
    // message needs a visible dialog to appear on.
    if (!self || !isVisible()) {
        co_return;
    }
    // The second argument is the plural ending: 1 gives "1 email address copied", 3 gives "3 email
    // addresses copied".
    const qsizetype n = addresses.size();
    showCorvaneSnackBar(this, QStringLiteral("%1 email address%2 copied. Paste into To, Cc or Bcc, then press Tab or Enter.")
                                  .arg(n)
                                  .arg(n == 1 ? QString() : QStringLiteral("es")));
}

QCoro::Task<std::optional<QList<TeamSheetOperative>>> ManageOperativesDialog::ask(
    QWidget* parent, QList<TeamSheetOperative> resources, QList<permissions::WorkspaceMember> staff) {
    auto* dialog = new ManageOperativesDialog(std::move(resources), std::move(staff), parent);
    // Spelled out as a std::function because askDialog deduces its result type from this argument,
    // which it could not do from a bare lambda. The other ask methods do the same.
    const std::function<std::optional<QList<TeamSheetOperative>>(const ManageOperativesDialog&)> read =
        [](const ManageOperativesDialog& d) { return std::optional<QList<TeamSheetOperative>>(d.items()); };
    co_return co_await askDialog(dialog, read);
}

// --- one resource --------------------------------------------------------------------------

OperativeDetailsDialog::OperativeDetailsDialog(std::optional<TeamSheetOperative> resource, QString newId, QWidget* parent)
    : QDialog(parent), m_resource(std::move(resource)), m_newId(std::move(newId)) {
    // A resource passed in means editing, none means adding; the title, the starting values and
    // the id chosen in save() all follow from that.
    const QString title = m_resource ? QStringLiteral("Edit site resource") : QStringLiteral("Add site resource");
    auto* outer = dialogHead(this, QStringLiteral("siteResourceDetailsDialog"), title);
    setFixedWidth(520);
    // Set before setType() first runs, because that method compares the new type with this one.
    m_resourceType = m_resource ? m_resource->resourceType : QStringLiteral("site_operative");
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("siteResourceDetailsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("siteResourceDetailsBody"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->setSpacing(4);
    // The optional last argument hands the label back. It is used for phone and email, whose
    // captions setType() rewrites when they become required.
    const auto labelled = [&](const QString& text, QWidget* box, QLabel** label = nullptr) {
        auto* l = dialogText(text, QStringLiteral("font-weight: 600; margin-top: 6px;"));
        layout->addWidget(l);
        layout->addWidget(box);
        if (label) {
            *label = l;
        }
    };
    // Each item carries the stored key as its data, so the visible wording can change without
    // touching saved resources. The keys must match the ones setType() and save() compare with.
    m_type = new QComboBox;
    m_type->setObjectName(QStringLiteral("resourceType"));
    m_type->addItem(QStringLiteral("Site operative"), QStringLiteral("site_operative"));
    m_type->addItem(QStringLiteral("Site Manager — no Corvane login"), QStringLiteral("site_manager"));
    m_type->addItem(QStringLiteral("Agency labour / agency Site Manager"), QStringLiteral("agency_labour"));
    labelled(QStringLiteral("Resource type"), m_type);
    // When adding, a default-constructed resource stands in, so the boxes below can be filled the
    // same way in both cases.
    const TeamSheetOperative values = m_resource.value_or(TeamSheetOperative{});
    m_name = field(QStringLiteral("resourceName"), QStringLiteral("Person’s full name"));
    m_name->setText(values.name);
    labelled(QStringLiteral("Name"), m_name);
    m_job = field(QStringLiteral("resourceJob"), QStringLiteral("Site Manager, joiner, labourer, electrician..."));
    m_job->setText(values.jobDescription);
    labelled(QStringLiteral("Job description / trade"), m_job);
    m_location = field(QStringLiteral("resourceLocation"), QStringLiteral("Town or postcode area"));
    m_location->setText(values.homeLocation);
    labelled(QStringLiteral("Home location"), m_location);
    m_phone = field(QStringLiteral("resourcePhone"), QStringLiteral("Contact phone number"));
    // Hints steer an on-screen keyboard and do not restrict what can be typed or pasted, so save()
    // still has to check the text.
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_phone->setText(values.contactPhone.value_or(QString()));
    labelled(QStringLiteral("Phone number"), m_phone, &m_phoneLabel);
    m_email = field(QStringLiteral("resourceEmail"), QStringLiteral("name@example.com"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_email->setText(values.contactEmail.value_or(QString()));
    labelled(QStringLiteral("Email address"), m_email, &m_emailLabel);

    // All agency boxes sit in one widget, so a single setVisible() in setType() shows or hides the
    // whole group.
    m_agency = new QWidget;
    m_agency->setObjectName(QStringLiteral("agencyFields"));
    auto* agency = new QVBoxLayout(m_agency);
    agency->setContentsMargins(0, 8, 0, 0);
    agency->setSpacing(4);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    agency->addWidget(divider);
    agency->addWidget(dialogText(QStringLiteral("Supplying agency"), QStringLiteral("font-weight: bold; font-size: 14px;")));
    // Puts a caption and its box in a column of their own, so the same helper can stack fields in
    // the vertical layout and set phone and email side by side in the horizontal one. The cast is
    // needed because addLayout() belongs to QBoxLayout and not to QLayout.
    const auto agencyLabelled = [&](QLayout* into, const QString& text, QWidget* box) {
        auto* column = new QVBoxLayout;
        column->addWidget(dialogText(text, QStringLiteral("font-weight: 600;")));
        column->addWidget(box);
        if (auto* box_layout = qobject_cast<QBoxLayout*>(into)) {
            box_layout->addLayout(column);
        }
    };
    m_agencyName = field(QStringLiteral("agencyName"), QStringLiteral("Agency the office should contact"));
    m_agencyName->setText(values.agencyName.value_or(QString()));
    agencyLabelled(agency, QStringLiteral("Agency company name (required)"), m_agencyName);
    m_agencyContact = field(QStringLiteral("agencyContact"), QStringLiteral("Account manager or labour coordinator"));
    m_agencyContact->setText(values.agencyContactName.value_or(QString()));
    agencyLabelled(agency, QStringLiteral("Agency contact name"), m_agencyContact);
    auto* pair = new QHBoxLayout;
    m_agencyPhone = field(QStringLiteral("agencyPhone"), QString());
    m_agencyPhone->setText(values.agencyPhone.value_or(QString()));
    m_agencyPhone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    agencyLabelled(pair, QStringLiteral("Agency phone"), m_agencyPhone);
    m_agencyEmail = field(QStringLiteral("agencyEmail"), QString());
    m_agencyEmail->setText(values.agencyEmail.value_or(QString()));
    m_agencyEmail->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    agencyLabelled(pair, QStringLiteral("Agency email"), m_agencyEmail);
    agency->addLayout(pair);
    layout->addWidget(m_agency);
    layout->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    QPushButton* saveButton = dialogFooter(this, outer, QStringLiteral("Save site resource"), QStringLiteral("saveSiteResourceButton"));
    connect(saveButton, &QPushButton::clicked, this, &OperativeDetailsDialog::save);

    // The index is chosen before the signal is connected, so this does not run setType().
    // findData() gives -1 for a key the box lacks, which max turns into the first item.
    m_type->setCurrentIndex(std::max(0, m_type->findData(m_resourceType)));
    connect(m_type, &QComboBox::currentIndexChanged, this, [this](int) { setType(m_type->currentData().toString()); });
    // Run by hand once to set captions, agency group and height. The type equals m_resourceType
    // here, so opening an existing Site Manager does not fill in a blank job.
    setType(m_resourceType);
}

// Brings the form in line with the chosen type. Text in the agency boxes is kept while they are
// hidden, so switching away and back loses nothing.
void OperativeDetailsDialog::setType(const QString& type) {
    // Has to be worked out before m_resourceType is overwritten on the next line, or the change
    // could no longer be seen.
    const bool filling = type == QLatin1String("site_manager") && type != m_resourceType;
    m_resourceType = type;
    // Fills in a blank job only: going from operative to Site Manager sets "Site Manager", but a
    // typed "Joiner" stays.
    if (filling && m_job->text().trimmed().isEmpty()) {
        m_job->setText(QStringLiteral("Site Manager"));
    }
    const bool manager = type == QLatin1String("site_manager");
    m_phoneLabel->setText(manager ? QStringLiteral("Phone number (required)") : QStringLiteral("Phone number"));
    m_emailLabel->setText(manager ? QStringLiteral("Email address (required)") : QStringLiteral("Email address"));
    m_agency->setVisible(type == QLatin1String("agency_labour"));
    // As tall as the fields need, scrolling only beyond the window's height.
    auto* scroll = findChild<QScrollArea*>(QStringLiteral("siteResourceDetailsScroll"));
    auto* body = findChild<QWidget*>(QStringLiteral("siteResourceDetailsBody"));
    // Climbs to the outermost ancestor, since the direct parent may itself be a small dialog, such
    // as the fixed 500 px resource list, and would allow too little height.
    QWidget* top = parentWidget();
    while (top && top->parentWidget()) {
        top = top->parentWidget();
    }
    // With a window 800 px high the room is 630: fields needing 700 get 630 and scroll, fields
    // needing 400 get 400, and 160 is the least. Without a parent, 900 is used as the window's
    // height.
    const int room = (top ? top->height() : 900) - 170;
    scroll->setMinimumHeight(std::max(160, std::min(body->sizeHint().height(), room)));
    // The minimum height does not resize the dialog by itself; this makes it follow when the
    // agency group appears or goes.
    adjustSize();
}

// Checks run one after another, and the first failure shows its message and returns with the
// dialog still open and the typed text intact. Required fields come before the shape of phone and
// email, so a blank field gets the more fitting message.
void OperativeDetailsDialog::save() {
    const bool manager = m_resourceType == QLatin1String("site_manager");
    const bool agency = m_resourceType == QLatin1String("agency_labour");
    QString job = m_job->text().trimmed();
    // Applies the same default as setType(), for a manager whose job box was emptied afterwards or
    // was blank from the start. Other types are refused without a job.
    if (manager && job.isEmpty()) {
        job = QStringLiteral("Site Manager");
    }
    if (m_name->text().trimmed().isEmpty() || job.isEmpty()) {
        showCorvaneSnackBar(this, QStringLiteral("Enter the resource name and job description."));
        return;
    }
    if (agency && m_agencyName->text().trimmed().isEmpty()) {
        showCorvaneSnackBar(this, QStringLiteral("Enter the agency company name."));
        return;
    }
    if (manager && m_phone->text().trimmed().isEmpty()) {
        showCorvaneSnackBar(this, QStringLiteral("Enter the Site Manager phone number."));
        return;
    }
    const QString email = m_email->text().trimmed().toLower();
    // Needed besides contactEmailReads(), which lets a blank address pass: an empty text has no
    // "@" and is stopped here for managers.
    if (manager && (!email.contains(QLatin1Char('@')) || !email.contains(QLatin1Char('.')))) {
        showCorvaneSnackBar(this, QStringLiteral("Enter a valid Site Manager email address."));
        return;
    }
    // A contact that cannot be rung or mailed is refused, not saved: "Copy all team emails" would
    // otherwise leave the person out without a word.
    for (QLineEdit* phone : {m_phone, agency ? m_agencyPhone : nullptr}) {
        // The agency box is replaced by a null pointer for other types, so leftover text in a
        // hidden field cannot block saving with an error nobody can see. Focus moves to the
        // offending box.
        if (phone && !contactPhoneReads(phone->text())) {
            phone->setFocus();
            showCorvaneSnackBar(this, QStringLiteral("Enter a valid phone number, for example 07700 900123."));
            return;
        }
    }
    // Same pattern for the addresses. A blank one passes, so operatives and agencies may be saved
    // without an email.
    for (QLineEdit* address : {m_email, agency ? m_agencyEmail : nullptr}) {
        if (address && !contactEmailReads(address->text())) {
            address->setFocus();
            showCorvaneSnackBar(this, QStringLiteral("Enter a valid email address, for example name@example.com."));
            return;
        }
    }
    // Built from scratch and not from m_resource, so a field that is not assigned below falls back
    // to its default. A resource changed from agency labour to another type loses its agency
    // details this way.
    TeamSheetOperative saved;
    // Keeping the id lets ManageOperativesDialog::edit() put the result back in the right entry.
    saved.id = m_resource ? m_resource->id : m_newId;
    saved.name = m_name->text().trimmed();
    saved.jobDescription = job;
    saved.homeLocation = m_location->text().trimmed();
    saved.resourceType = m_resourceType;
    saved.contactPhone = m_phone->text().trimmed();
    saved.contactEmail = email;
    if (agency) {
        saved.agencyName = trimmedOrNone(m_agencyName->text());
        saved.agencyContactName = trimmedOrNone(m_agencyContact->text());
        saved.agencyPhone = trimmedOrNone(m_agencyPhone->text());
        saved.agencyEmail = m_agencyEmail->text().trimmed().toLower();
    }
    // Has to be stored before accept(), which emits finished, the moment at which askDialog reads
    // the result.
    m_result = saved;
    accept();
}

QCoro::Task<std::optional<TeamSheetOperative>> OperativeDetailsDialog::ask(QWidget* parent,
                                                                          std::optional<TeamSheetOperative> resource,
                                                                          QString newId) {
    auto* dialog = new OperativeDetailsDialog(std::move(resource), std::move(newId), parent);
    // result() here is the dialog's own optional, filled by save(), and not the integer code of
    // QDialog::result().
    const std::function<std::optional<TeamSheetOperative>(const OperativeDetailsDialog&)> read =
        [](const OperativeDetailsDialog& d) { return d.result(); };
    co_return co_await askDialog(dialog, read);
}

// --- holiday and sickness ------------------------------------------------------------------

OperativeLeaveDialog::OperativeLeaveDialog(QString personName, QList<ResourceLeavePeriod> periods, QWidget* parent)
    : QDialog(parent), m_personName(std::move(personName)), m_periods(std::move(periods)) {
    // Uses the member, because the parameter has already been moved from in the initialiser list.
    auto* layout = dialogHead(this, QStringLiteral("operativeLeaveDialog"), QStringLiteral("Holiday and sickness - ") + m_personName);
    // 560 px of content inside the dialog's margins.
    setFixedWidth(560 + 48);
    auto* tiles = new QWidget;
    tiles->setObjectName(QStringLiteral("leaveTiles"));
    m_tiles = new QVBoxLayout(tiles);
    m_tiles->setContentsMargins(0, 0, 0, 0);
    m_tiles->setSpacing(8);
    layout->addWidget(tiles);
    auto* adds = new QHBoxLayout;
    auto* annual = button(QStringLiteral("☀ Add annual leave"), QStringLiteral("addAnnualLeaveButton"));
    // Both buttons share addPeriod(); the flag decides the wording of the pickers and the role key
    // stored.
    connect(annual, &QPushButton::clicked, this, [this] { fireAndForget(addPeriod(false)); });
    auto* sick = button(QStringLiteral("✚ Add sick leave"), QStringLiteral("addSickLeaveButton"));
    connect(sick, &QPushButton::clicked, this, [this] { fireAndForget(addPeriod(true)); });
    adds->addWidget(annual);
    adds->addWidget(sick);
    adds->addStretch(1);
    layout->addLayout(adds);
    QPushButton* save = dialogFooter(this, layout, QStringLiteral("✓ Save holiday and sickness"), QStringLiteral("saveLeaveButton"));
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    redraw();
}

// Rebuilds the tiles from m_periods after each change. Widgets are released with deleteLater, as
// the click that led here may come from a tile being removed.
void OperativeLeaveDialog::redraw() {
    while (QLayoutItem* item = m_tiles->takeAt(0)) {
        if (item->widget()) {
            item->widget()->deleteLater();
        }
        delete item;
    }
    // Must run before the tiles are built: each remove button remembers its position in m_periods,
    // which a later sort would make wrong.
    std::stable_sort(m_periods.begin(), m_periods.end(),
                     [](const ResourceLeavePeriod& a, const ResourceLeavePeriod& b) { return a.startDate < b.startDate; });
    if (m_periods.isEmpty()) {
        auto* empty = dialogText(QStringLiteral("No annual leave or sick leave dates recorded."), QStringLiteral("color: #475569;"));
        empty->setObjectName(QStringLiteral("leaveEmpty"));
        m_tiles->addWidget(empty);
    }
    for (qsizetype i = 0; i < m_periods.size(); ++i) {
        const ResourceLeavePeriod& period = m_periods[i];
        // Any key other than this one is shown as annual leave, so the two keys written by
        // addPeriod() have to stay in step with this test.
        const bool sick = period.roleKey == QLatin1String("siteOperativeSick");
        auto* tile = new QFrame;
        tile->setObjectName(QStringLiteral("leaveTile"));
        tile->setStyleSheet(QStringLiteral("#leaveTile { background: #18223D; border-radius: 10px; }"));
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(12, 8, 8, 8);
        auto* icon = dialogText(sick ? QStringLiteral("✚") : QStringLiteral("☀"),
                                QStringLiteral("color: %1; font-size: 16px; font-weight: bold;")
                                    .arg(sick ? QStringLiteral("#EF4444") : QStringLiteral("#F59E0B")));
        icon->setFixedWidth(20);
        row->addWidget(icon);
        const QString dates = QLocale::c().toString(period.startDate, QStringLiteral("dd MMM yyyy")) +
                              QStringLiteral(" - ") +
                              QLocale::c().toString(period.endDate, QStringLiteral("dd MMM yyyy"));
        auto* text = dialogText((sick ? QStringLiteral("Sick leave") : QStringLiteral("Annual leave")) + QStringLiteral(" · ") + dates,
                                QStringLiteral("color: #ffffff; font-weight: 800;"));
        text->setObjectName(QStringLiteral("leaveTileText"));
        row->addWidget(text, 1);
        auto* remove = button(QStringLiteral("✕"), QStringLiteral("removeLeave"));
        remove->setToolTip(QStringLiteral("Remove"));
        remove->setStyleSheet(QStringLiteral("color: #ffffff; background: transparent; border: none; font-weight: bold;"));
        // The index holds until the next redraw, which gives every tile a new one; hence each
        // change to m_periods is followed by redraw(). The range check ignores a click from a tile
        // that has outlived its entry.
        connect(remove, &QPushButton::clicked, this, [this, i] {
            if (i < m_periods.size()) {
                m_periods.removeAt(i);
                redraw();
            }
        });
        row->addWidget(remove);
        m_tiles->addWidget(tile);
    }
    // Lets the dialog grow or shrink with the number of tiles, as this list has no scroll area.
    adjustSize();
}

// Asks for the first and then the final day. Nothing is stored until both are chosen, so
// cancelling the second picker drops the first date too.
QCoro::Task<void> OperativeLeaveDialog::addPeriod(bool sick) {
    ResumeGuard<OperativeLeaveDialog> self(this);
    const QString kind = sick ? QStringLiteral("sick leave") : QStringLiteral("annual leave");
    CorvaneDatePickerOptions first;
    first.firstDate = QDate(2000, 1, 1);
    first.lastDate = QDate(2100, 1, 1);
    first.initialDate = Clock::instance().today();
    first.helpText = QStringLiteral("Choose the first ") + kind + QStringLiteral(" day");
    const std::optional<QDate> start = co_await showCorvaneDatePicker(this, first);
    if (!self || !start || !isVisible()) {
        co_return;
    }
    CorvaneDatePickerOptions last;
    // The final day cannot be picked before the first, which keeps endDate at or after startDate.
    // It starts on the same day, so confirming at once records a single day.
    last.firstDate = *start;
    last.lastDate = QDate(2100, 1, 1);
    last.initialDate = *start;
    last.helpText = QStringLiteral("Choose the final ") + kind + QStringLiteral(" day");
    const std::optional<QDate> end = co_await showCorvaneDatePicker(this, last);
    if (!self || !end || !isVisible()) {
        co_return;
    }
    // Holds just the type, the name and the two dates; both dates count as part of the leave, as
    // the picker texts ask for the first and final day.
    ResourceLeavePeriod period;
    period.roleKey = sick ? QStringLiteral("siteOperativeSick") : QStringLiteral("siteOperative");
    period.personName = m_personName;
    period.startDate = *start;
    period.endDate = *end;
    m_periods.append(period);
    redraw();
}

QCoro::Task<std::optional<QList<ResourceLeavePeriod>>> OperativeLeaveDialog::ask(QWidget* parent, QString personName,
                                                                                QList<ResourceLeavePeriod> periods) {
    auto* dialog = new OperativeLeaveDialog(std::move(personName), std::move(periods), parent);
    // Hands back the whole list, including periods that were passed in and left alone, so the
    // caller gets a replacement and not a set of changes.
    const std::function<std::optional<QList<ResourceLeavePeriod>>(const OperativeLeaveDialog&)> read =
        [](const OperativeLeaveDialog& d) { return std::optional<QList<ResourceLeavePeriod>>(d.periods()); };
    co_return co_await askDialog(dialog, read);
}

// --- status days ---------------------------------------------------------------------------

StatusDaysDialog::StatusDaysDialog(Request request, QWidget* parent)
    : QDialog(parent), m_allowed(std::move(request.allowed)), m_selected(std::move(request.selected)) {
    // Just the two day sets were moved out of the request, so its title, name, note and button
    // text can still be read here.
    auto* layout = dialogHead(this, QStringLiteral("statusDaysDialog"), request.title);
    setFixedWidth(480);
    auto* name = dialogText(request.personName, QStringLiteral("font-weight: bold;"));
    name->setObjectName(QStringLiteral("statusDaysPerson"));
    layout->addWidget(name);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    static const QStringList kNames = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                                       QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"),
                                       QStringLiteral("Sun")};
    // Days run from 1 to 7 while kNames and m_chips count from 0, hence day - 1: Sunday is day 7
    // at index 6.
    for (int day = 1; day <= 7; ++day) {
        auto* chip = new QPushButton(kNames[day - 1]);
        chip->setObjectName(QStringLiteral("statusDay-%1").arg(day));
        chip->setCheckable(true);
        chip->setAutoDefault(false);
        // A day that is selected but not allowed shows as checked and disabled. It cannot be
        // tapped off, so it remains in the selection.
        chip->setEnabled(m_allowed.contains(day));
        chip->setStyleSheet(QStringLiteral(
            "QPushButton { color: #000000; background: #F1F5F9; border: 1px solid #CBD5E1; padding: 5px 6px;"
            " min-width: 0px; border-radius: 14px; }"
            "QPushButton:checked { color: #ffffff; background: #6C63FF; border: 1px solid #6C63FF; }"
            "QPushButton:disabled { color: #94A3B8; background: #F8FAFC; border: 1px solid #E2E8F0; }"
            "QPushButton:checked:disabled { background: #C4C1FA; color: #ffffff; }"));
        // Listens to clicked and not toggled: setChecked() in redraw() emits toggled, which would
        // run this handler again and flip the day back.
        connect(chip, &QPushButton::clicked, this, [this, day] {
            if (!m_allowed.contains(day)) {
                return;
            }
            // Toggles in one step: erase() reports whether the day was there, and it is inserted
            // if not. With Monday and Tuesday selected, tapping Tuesday leaves Monday and tapping
            // it again restores both.
            if (!m_selected.erase(day)) {
                m_selected.insert(day);
            }
            redraw();
        });
        m_chips[day - 1] = chip;
        chips->addWidget(chip);
    }
    layout->addLayout(chips);
    auto* note = dialogText(request.note, QStringLiteral("color: #475569; font-size: 12px;"));
    note->setObjectName(QStringLiteral("statusDaysNote"));
    layout->addWidget(note);
    QPushButton* save = dialogFooter(this, layout, request.saveLabel, QStringLiteral("saveStatusDaysButton"));
    save->setIcon(glyphIcon(QStringLiteral("✓"), Qt::white));
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    redraw();
}

// m_selected decides what is shown. Qt has already flipped the clicked chip by itself, and this
// sets all seven to the stored state.
void StatusDaysDialog::redraw() {
    for (int day = 1; day <= 7; ++day) {
        m_chips[day - 1]->setChecked(m_selected.contains(day));
    }
}

QCoro::Task<std::optional<team_sheet::TeamSheetDays>> StatusDaysDialog::ask(QWidget* parent,
                                                                            Request request) {
    auto* dialog = new StatusDaysDialog(std::move(request), parent);
    const std::function<std::optional<team_sheet::TeamSheetDays>(const StatusDaysDialog&)> read =
        [](const StatusDaysDialog& d) {
            return std::optional<team_sheet::TeamSheetDays>(d.selected());
        };
    co_return co_await askDialog(dialog, read);
}

// --- standard hours ------------------------------------------------------------------------

StandardHoursDialog::StandardHoursDialog(const team_sheet::TeamSheetHoursSettings& hours, QWidget* parent)
    : QDialog(parent) {
    auto* layout = dialogHead(this, QStringLiteral("standardHoursDialog"), QStringLiteral("Standard working hours"));
    // 560 px of content inside the dialog's margins.
    setFixedWidth(560 + 48);
    layout->addWidget(dialogText(QStringLiteral("These company defaults appear in the Team Plan key and PDF. Individual "
                                                "allocations can still use different hours.")));
    // Hours are kept as one text per shift, such as "07:00-19:00", the form save() puts together,
    // and are split here into the two boxes.
    const auto [dayStart, dayEnd] = splitHours(hours.dayHours, QStringLiteral("07:00"), QStringLiteral("19:00"));
    const auto [nightStart, nightEnd] = splitHours(hours.nightHours, QStringLiteral("19:00"), QStringLiteral("07:00"));
    // Builds one shift's row and hands its boxes back through the pointers. Names are derived from
    // the key: "dayShift" gives "dayShiftStart" and an error label "dayShiftStartError", which
    // save() looks up, so both places have to change together.
    const auto shift = [&](const QString& heading, const QString& key, const QString& start, const QString& end,
                           QLineEdit** startBox, QLineEdit** endBox) {
        layout->addWidget(dialogText(heading, QStringLiteral("font-weight: bold; font-size: 14px;")));
        auto* row = new QHBoxLayout;
        for (int i = 0; i < 2; ++i) {
            auto* column = new QVBoxLayout;
            column->setSpacing(3);
            column->addWidget(dialogText(i == 0 ? QStringLiteral("Starts") : QStringLiteral("Finishes"), QStringLiteral("font-weight: 600;")));
            auto* box = field(key + (i == 0 ? QStringLiteral("Start") : QStringLiteral("End")), QString());
            box->setText(i == 0 ? start : end);
            box->setInputMethodHints(Qt::ImhPreferNumbers);
            column->addWidget(box);
            auto* error = dialogText(QString(), QStringLiteral("color: #B91C1C; font-size: 11px;"));
            error->setObjectName(box->objectName() + QStringLiteral("Error"));
            // Hidden, the label takes no room in the column until save() has something to report.
            error->hide();
            column->addWidget(error);
            row->addLayout(column);
            (i == 0 ? *startBox : *endBox) = box;
        }
        layout->addLayout(row);
    };
    shift(QStringLiteral("Day shift"), QStringLiteral("dayShift"), dayStart, dayEnd, &m_dayStart, &m_dayEnd);
    shift(QStringLiteral("Night shift"), QStringLiteral("nightShift"), nightStart, nightEnd, &m_nightStart, &m_nightEnd);
    QPushButton* save = dialogFooter(this, layout, QStringLiteral("✓ Save standard hours"), QStringLiteral("saveStandardHoursButton"));
    connect(save, &QPushButton::clicked, this, &StandardHoursDialog::save);
}

// Goes through all four boxes without stopping at the first error, so the user sees every wrong
// time at once. A box corrected since the last attempt has its message cleared and hidden.
void StandardHoursDialog::save() {
    bool valid = true;
    for (QLineEdit* box : {m_dayStart, m_dayEnd, m_nightStart, m_nightEnd}) {
        const std::optional<QString> error = validateTime(box->text());
        auto* label = findChild<QLabel*>(box->objectName() + QStringLiteral("Error"));
        label->setText(error.value_or(QString()));
        label->setVisible(error.has_value());
        valid = valid && !error;
    }
    // Comes before the early return, because the error labels that have just appeared or gone
    // change the height needed.
    adjustSize();
    if (!valid) {
        return;
    }
    // Start and finish are not compared, as a night shift such as "19:00-07:00" rightly ends at an
    // earlier clock time than it starts. The result has to be in place before accept() triggers
    // the reader.
    m_result = team_sheet::TeamSheetHoursSettings{
        m_dayStart->text().trimmed() + QLatin1Char('-') + m_dayEnd->text().trimmed(),
        m_nightStart->text().trimmed() + QLatin1Char('-') + m_nightEnd->text().trimmed()};
    accept();
}

QCoro::Task<std::optional<team_sheet::TeamSheetHoursSettings>>
StandardHoursDialog::ask(QWidget* parent, team_sheet::TeamSheetHoursSettings hours) {
    auto* dialog = new StandardHoursDialog(hours, parent);
    const std::function<std::optional<team_sheet::TeamSheetHoursSettings>(const StandardHoursDialog&)> read =
        [](const StandardHoursDialog& d) {
            return d.result();
        };
    co_return co_await askDialog(dialog, read);
}

} // namespace corvane::team_plan

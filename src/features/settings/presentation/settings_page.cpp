/*
 * Builds the settings page and runs its slow actions: choosing a logo, saving, and requesting
 * account deletion. Defaults from the provider pass through onDefaults and fill into the widgets;
 * form reads them back, and save hands the result to the provider's notifier. A watch on the
 * workspace member drives updateAccess, which locks both admin panels and the save button
 * together. A user's edit sets m_edited, which keeps later provider values out of the fields until
 * a save ends without an error. The slow actions are coroutines that can outlive the page, so they
 * hold a QPointer to it and test that before using members after a wait.
 */
#include "features/settings/presentation/settings_page.h"

#include "features/design/presentation/procurement_settings.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"

#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/platform/logo_picker/logo_picker.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/portal_theme.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/training_help/hover_tooltip.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace corvane::settings {

namespace {

const QString kWarningRed = QStringLiteral("#D92D20");
// Texts coloured from the portal theme once the page knows its window: "title" or "body", with
// their own font style.
constexpr const char* kTextRole = "settingsTextRole";
// Kept as a property because applyThemeColours replaces the whole style sheet: it joins this text
// and the colour again on each run, so the font is not lost and nothing piles up.
constexpr const char* kTextStyle = "settingsTextStyle";

QLabel* note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setProperty(kTextRole, QStringLiteral("body"));
    label->setProperty(kTextStyle, QStringLiteral("font-size: 12px;"));
    return label;
}

// A field: its label in small heavy text above a 48 px single-line field on a white fill.
QWidget* field(const QString& label, const QString& hint, const QString& name, QLineEdit** edit, QWidget* parent) {
    // The line edit goes back through `edit`, since the return value is the holder to lay out. The
    // holder owns it, so the caller's pointer is good only while the holder lives.
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* title = new QLabel(label, holder);
    title->setProperty(kTextRole, QStringLiteral("title"));
    title->setProperty(kTextStyle, QStringLiteral("font-size: 12px; font-weight: 800;"));
    *edit = new QLineEdit(holder);
    (*edit)->setObjectName(name);
    (*edit)->setPlaceholderText(hint);
    (*edit)->setFixedHeight(48);
    (*edit)->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFFF; color: #000000; border: 1px solid #D0D5DD; "
                                          "border-radius: 12px; padding: 0 12px; }"));
    // Ties the label to its field, which lets assistive tools announce the field by that label.
    title->setBuddy(*edit);
    layout->addWidget(title);
    layout->addWidget(*edit);
    return holder;
}

// A portal panel: the icon on a small accent tile, the title and subtitle, a divider, the content.
QFrame* panel(const QString& name, const QString& icon, const QString& title, const QString& subtitle, QWidget* content,
              QWidget* parent) {
    auto* inner = new QWidget;
    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* tile = new QLabel(icon, inner);
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    // A shade deeper than the accent: white letters ("PDF") read on it as on a filled button.
    tile->setStyleSheet(QStringLiteral("background: #5B52F0; color: white; border-radius: 10px; font-size: 17px; font-weight: 900;"));
    header->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* heading = new QLabel(title, inner);
    // Derived from the panel's own name: "legalPanel" gives "legalPanelTitle".
    heading->setObjectName(name + QStringLiteral("Title"));
    heading->setProperty(kTextRole, QStringLiteral("title"));
    heading->setProperty(kTextStyle, QStringLiteral("font-size: 19px; font-weight: 900;"));
    auto* sub = new QLabel(subtitle, inner);
    sub->setWordWrap(true);
    sub->setProperty(kTextRole, QStringLiteral("body"));
    texts->addWidget(heading);
    texts->addWidget(sub);
    header->addLayout(texts, 1);
    layout->addLayout(header);
    auto* divider = new QFrame(inner);
    divider->setFixedHeight(1);
    // Looked up once, while the panel is built. The divider has no text role, so applyThemeColours
    // leaves it alone.
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(PortalTheme::divider(parent).name()));
    layout->addWidget(divider);
    // Callers build the content without a parent; from here on `inner` owns it.
    content->setParent(inner);
    layout->addWidget(content);
    auto* frame = new PortalPanel(inner, QMargins(20, 18, 20, 20), false, parent);
    frame->setObjectName(name);
    return frame;
}

// The kind ("outlined", "text" or "filled") is only stored as a dynamic property for styling to
// select on; no look is set here. It is in place before the button is first shown.
QPushButton* button(const QString& text, const QString& name, const QString& kind, QWidget* parent) {
    auto* result = new QPushButton(text, parent);
    result->setObjectName(name);
    result->setProperty("buttonKind", kind);
    return result;
}

// A dialog with a title, a text and its own buttons; the result is the pressed button's index
// (-1 when dismissed).
class MessageDialog : public QDialog {
public:
    MessageDialog(const QString& name, const QString& title, const QString& text, QWidget* parent) : QDialog(parent) {
        setObjectName(name);
        setWindowTitle(title);
        setMinimumWidth(460);
        m_layout = new QVBoxLayout(this);
        auto* heading = new QLabel(title, this);
        heading->setObjectName(QStringLiteral("dialogTitle"));
        heading->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
        m_layout->addWidget(heading);
        auto* body = new QLabel(text, this);
        body->setObjectName(QStringLiteral("dialogText"));
        body->setProperty("corvaneRole", QStringLiteral("dialogContent"));
        body->setWordWrap(true);
        m_layout->addWidget(body);
        m_content = new QVBoxLayout;
        m_layout->addLayout(m_content);
        m_buttons = new QHBoxLayout;
        m_buttons->addStretch(1);
        m_layout->addLayout(m_buttons);
    }

    // An empty layout between the text and the buttons. requestAccountDeletion puts its checkbox
    // and note field here; dialogs that add nothing simply show the text.
    QVBoxLayout* content() const { return m_content; }

    // Indexes follow the order of the calls, so callers must test pressed() against the order in
    // which they added the buttons. The dialog result is the index plus one because QDialog uses 0
    // for a rejected dialog: the first button ends it with 1 and the second with 2, which
    // pressed() turns back into 0 and 1, while Escape gives 0 and so -1.
    QPushButton* addButton(const QString& text, const QString& kind) {
        auto* pressed = new QPushButton(text, this);
        pressed->setProperty("buttonKind", kind);
        const int index = m_count++;
        connect(pressed, &QPushButton::clicked, this, [this, index] { done(index + 1); });
        m_buttons->addWidget(pressed);
        return pressed;
    }
    // The index of the pressed button; -1 when dismissed.
    int pressed() const { return result() - 1; }

private:
    QVBoxLayout* m_layout;
    QVBoxLayout* m_content;
    QHBoxLayout* m_buttons;
    int m_count = 0;
};

// A small padlock in the accent colour.
QPixmap lockIcon() {
    QPixmap icon(14, 16);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x6C, 0x63, 0xFF), 2));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so 0 to
    // 180 * 16 = 2880 is the upper half. The box is centred on y = 1 + 4.5 = 5.5, where the arc
    // ends at x = 3 and x = 11; the two lines carry on from there down to the lock's body at y =
    // 7.
    painter.drawArc(QRectF(3, 1, 8, 9), 0, 180 * 16);
    painter.drawLine(QPointF(3, 5.5), QPointF(3, 7));
    painter.drawLine(QPointF(11, 5.5), QPointF(11, 7));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x6C, 0x63, 0xFF));
    painter.drawRoundedRect(QRectF(1, 7, 12, 9), 2, 2);
    return icon;
}

} // namespace

// The branding and defaults panels: as they are for a company administrator; for anyone else
// (and while the member is loading) a lock notice above, the panel faded and out of reach.
class AdminManagedPanel : public QWidget {
public:
    AdminManagedPanel(QWidget* panel, QWidget* parent) : QWidget(parent), m_panel(panel) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        auto* noticeRow = new QHBoxLayout;
        noticeRow->setSpacing(8);
        auto* lock = new QLabel(this);
        lock->setPixmap(lockIcon());
        noticeRow->addWidget(lock, 0, Qt::AlignVCenter);
        m_notice = new QLabel(QStringLiteral("Managed by your company administrator and applied automatically to every team member."),
                              this);
        // Built from the panel's object name, so that must be set before the panel is wrapped:
        // "brandingPanel" gives "brandingPanelLockNotice".
        m_notice->setObjectName(panel->objectName() + QStringLiteral("LockNotice"));
        m_notice->setWordWrap(true);
        m_notice->setProperty(kTextRole, QStringLiteral("title"));
        m_notice->setProperty(kTextStyle, QStringLiteral("font-weight: 700;"));
        noticeRow->addWidget(m_notice, 1);
        // The row gets a widget of its own because a layout cannot be hidden. Icon and text are
        // moved into it below, and setLocked then shows or hides both with one call.
        m_noticeRow = new QWidget(this);
        noticeRow->setContentsMargins(0, 0, 0, 0);
        m_noticeRow->setLayout(noticeRow);
        lock->setParent(m_noticeRow);
        m_notice->setParent(m_noticeRow);
        layout->addWidget(m_noticeRow);
        panel->setParent(this);
        layout->addWidget(panel);
        // The panel takes ownership of the effect in setGraphicsEffect, so m_fade is valid as long
        // as the panel is. The opacity is set once here; setLocked only switches the effect on and
        // off.
        m_fade = new QGraphicsOpacityEffect(panel);
        m_fade->setOpacity(0.78);
        panel->setGraphicsEffect(m_fade);
        // Starts locked, so nothing can be edited before updateAccess has found a company
        // administrator.
        setLocked(true);
    }

    void setLocked(bool locked) {
        m_locked = locked;
        m_noticeRow->setVisible(locked);
        m_fade->setEnabled(locked);
        // Mouse events now pass the panel and its children by, as if they were not there.
        m_panel->setAttribute(Qt::WA_TransparentForMouseEvents, locked);
        // Disabled as well, so the keyboard cannot reach the fields either.
        m_panel->setEnabled(!locked);
    }
    bool isLocked() const { return m_locked; }

private:
    QWidget* m_panel;
    QWidget* m_noticeRow;
    QLabel* m_notice;
    QGraphicsOpacityEffect* m_fade;
    bool m_locked = true;
};

// Builds the sections from top to bottom, places them in the portal shell, connects the signals
// and only then starts the two watches. That order matters: the watch callbacks reach into the
// admin panels, the fields, the logo preview and the save button, which must all exist by then.
SettingsPage::SettingsPage(ProviderContainer& container, PageNavigator* router, Navigate navigate, QWidget* parent)
    : QWidget(parent), m_container(container), m_navigate(std::move(navigate)) {
    setObjectName(QStringLiteral("settingsPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);

    // 1. The company project workflow.
    column->addWidget(new design::ProcurementSettings(container, body));

    // 2. Account, privacy and legal.
    auto* legal = new QWidget;
    auto* legalRow = new QHBoxLayout(legal);
    legalRow->setContentsMargins(0, 0, 0, 0);
    legalRow->addStretch(1);
    auto* privacy = button(QStringLiteral("Privacy Notice"), QStringLiteral("privacyNoticeButton"), QStringLiteral("outlined"), legal);
    // The doubled ampersand shows as a single one; alone it would mark a keyboard shortcut.
    auto* terms = button(QStringLiteral("Terms && Conditions"), QStringLiteral("termsButton"), QStringLiteral("outlined"), legal);
    m_deletion = button(QStringLiteral("Request account deletion"), QStringLiteral("requestAccountDeletionButton"),
                        QStringLiteral("outlined"), legal);
    // arg() replaces both %1 marks with the same colour, so text and border match.
    m_deletion->setStyleSheet(QStringLiteral("QPushButton { color: %1; border-color: %1; }").arg(kWarningRed));
    legalRow->addWidget(privacy);
    legalRow->addWidget(terms);
    legalRow->addWidget(m_deletion);
    // What the panel will hold: the bare button row, or, when the session is not kept, a column
    // with the keyring notice above that row. Without a client there is no notice.
    QWidget* account = legal;
    // Without a keyring the session lives in memory only; said here as on the sign-in page, so the
    // sign-in asked for at every start reads as the machine's limit, not a fault.
    if (backend::SupabaseClient* client = container.read(auth::supabaseProvider); client && !client->auth().persistsSession()) {
        account = new QWidget;
        auto* accountColumn = new QVBoxLayout(account);
        accountColumn->setContentsMargins(0, 0, 0, 0);
        accountColumn->setSpacing(10);
        auto* keyring = note(QStringLiteral("This computer has no keyring: you will be asked to sign in each time Corvane starts."),
                             account);
        keyring->setObjectName(QStringLiteral("settingsKeyringNotice"));
        accountColumn->addWidget(keyring);
        accountColumn->addWidget(legal);
    }
    column->addWidget(panel(QStringLiteral("legalPanel"), QStringLiteral("\u00A7"), QStringLiteral("Account, Privacy And Legal"),
                            QStringLiteral("Review Corvane legal information or request deletion of your personal account and "
                                           "associated personal data."),
                            account, body));

    // 3. Company branding.
    auto* branding = new QWidget;
    auto* brandingRow = new QHBoxLayout(branding);
    brandingRow->setContentsMargins(0, 0, 0, 0);
    brandingRow->setSpacing(18);
    m_logoPreview = new QLabel(branding);
    m_logoPreview->setObjectName(QStringLiteral("logoPreview"));
    m_logoPreview->setFixedSize(220, 128);
    m_logoPreview->setAlignment(Qt::AlignCenter);
    m_logoPreview->setStyleSheet(QStringLiteral("background: #111827; color: #D0D5DD; border-radius: 14px;"));
    brandingRow->addWidget(m_logoPreview, 0, Qt::AlignTop);
    auto* brandingFields = new QVBoxLayout;
    brandingFields->setSpacing(8);
    brandingFields->addWidget(field(QStringLiteral("Company / contractor name"), QStringLiteral("Company name"),
                                    QStringLiteral("companyNameField"), &m_companyName, branding));
    brandingFields->addWidget(note(QStringLiteral("Appears on programme PDFs, progress reports and future client documents."), branding));
    auto* logoButtons = new QHBoxLayout;
    auto* chooseLogo = button(QStringLiteral("Choose company logo"), QStringLiteral("chooseLogoButton"), QStringLiteral("outlined"),
                              branding);
    chooseLogo->setToolTip(QStringLiteral("Upload your company logo for programmes, progress reports and future documents."));
    m_removeLogo = button(QStringLiteral("Remove logo"), QStringLiteral("removeLogoButton"), QStringLiteral("text"), branding);
    m_removeLogo->setToolTip(QStringLiteral("Remove the saved company logo from future outputs."));
    logoButtons->addWidget(chooseLogo);
    logoButtons->addWidget(m_removeLogo);
    logoButtons->addStretch(1);
    brandingFields->addLayout(logoButtons);
    brandingFields->addWidget(note(QStringLiteral("If no company logo is saved, document and shared-link headers are left blank."), branding));
    brandingRow->addLayout(brandingFields, 1);
    // Wraps the finished panel rather than its content, so the lock notice stands above the
    // panel's frame and stays readable while the panel itself is faded.
    m_branding = new AdminManagedPanel(
        panel(QStringLiteral("brandingPanel"), QStringLiteral("\u2302"), QStringLiteral("Company Branding"),
              QStringLiteral("This logo and company name will carry through to new programmes and progress reports."), branding, body),
        body);
    column->addWidget(m_branding);

    // 4. Report and programme defaults.
    auto* defaults = new QWidget;
    auto* defaultsColumn = new QVBoxLayout(defaults);
    defaultsColumn->setContentsMargins(0, 0, 0, 0);
    defaultsColumn->setSpacing(8);
    defaultsColumn->addWidget(field(QStringLiteral("Default programme PDF title"), QStringLiteral("Programme of Works"),
                                    QStringLiteral("programmeTitleField"), &m_programmeTitle, defaults));
    defaultsColumn->addWidget(note(QStringLiteral("Used as the main title on new programme PDFs. Revision references are set on the "
                                                  "individual project programme."),
                                   defaults));
    auto* contacts = new QHBoxLayout;
    contacts->setSpacing(12);
    contacts->addWidget(field(QStringLiteral("First project contact title"), QStringLiteral("Project Manager"),
                              QStringLiteral("firstContactTitleField"), &m_firstContactTitle, defaults));
    contacts->addWidget(field(QStringLiteral("Second project contact title"), QStringLiteral("Site Manager"),
                              QStringLiteral("secondContactTitleField"), &m_secondContactTitle, defaults));
    defaultsColumn->addLayout(contacts);
    defaultsColumn->addWidget(note(QStringLiteral("Only changes the role labels. Names, phones and emails come from Team Access and the "
                                                  "people allocated in the Master Programme."),
                                   defaults));
    m_showProgrammeFocus = new QCheckBox(QStringLiteral("Show programme focus strip on PDFs"), defaults);
    m_showProgrammeFocus->setObjectName(QStringLiteral("showProgrammeFocusSwitch"));
    m_showProgrammeFocus->setProperty(kTextRole, QStringLiteral("title"));
    m_showTradeKey = new QCheckBox(QStringLiteral("Show trade key on programme PDFs"), defaults);
    m_showTradeKey->setObjectName(QStringLiteral("showTradeKeySwitch"));
    m_showTradeKey->setProperty(kTextRole, QStringLiteral("title"));
    defaultsColumn->addWidget(m_showProgrammeFocus);
    defaultsColumn->addWidget(m_showTradeKey);
    m_defaults = new AdminManagedPanel(
        panel(QStringLiteral("defaultsPanel"), QStringLiteral("PDF"), QStringLiteral("Report And Programme Defaults"),
              QStringLiteral("These defaults are applied automatically when you issue a programme or progress report."), defaults, body),
        body);
    column->addWidget(m_defaults);

    // 5. Save.
    auto* saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    // Stands outside both admin panels, so their lock does not cover it; updateAccess switches it
    // separately.
    m_save = button(QStringLiteral("Save settings"), QStringLiteral("saveSettingsButton"), QStringLiteral("filled"), body);
    m_save->setToolTip(QStringLiteral("Save company branding and programme defaults, then return to the dashboard."));
    saveRow->addWidget(m_save);
    column->addLayout(saveRow);
    column->addStretch(1);

    DesktopPortalShell::Options shell;
    shell.title = QStringLiteral("Settings");
    shell.subtitle = QStringLiteral("Company branding and report defaults.");
    shell.currentRoute = QStringLiteral("/settings");
    shell.child = body;
    shell.homeRoute = QStringLiteral("/dashboard");
    shell.showBackButton = true;
    shell.actionsWidthFactor = 0.48;
    shell.actionsBreakpoint = 980;
    shell.scrollable = true;
    // The options are moved into the shell, so `shell` must not be read after this line.
    outer->addWidget(new DesktopPortalShell(container, router, std::move(shell), this));

    for (QWidget* tipped : {static_cast<QWidget*>(chooseLogo), static_cast<QWidget*>(m_removeLogo), static_cast<QWidget*>(m_save)}) {
        HoverToolTip::install(tipped, std::chrono::milliseconds(900));
    }
    connect(privacy, &QPushButton::clicked, this, [] { fireAndForget(openExternalUrl(appConfig().privacyUrl)); });
    connect(terms, &QPushButton::clicked, this, [] { fireAndForget(openExternalUrl(appConfig().termsUrl)); });
    // The role is read at the click, not when the page is built, because the member may load or
    // change in between.
    connect(m_deletion, &QPushButton::clicked, this, [this] { fireAndForget(requestAccountDeletion(memberIsCompanyAdmin())); });
    // textEdited fires for the user's typing but not for setText. With textChanged, fill would
    // mark the page as edited and block every later refill.
    for (QLineEdit* edit : {m_companyName, m_programmeTitle, m_firstContactTitle, m_secondContactTitle}) {
        connect(edit, &QLineEdit::textEdited, this, [this] { markEdited(); });
    }
    // The same choice for the boxes: clicked is not emitted by setChecked, so filling them does
    // not count as an edit.
    for (QCheckBox* box : {m_showProgrammeFocus, m_showTradeKey}) {
        connect(box, &QCheckBox::clicked, this, [this] { markEdited(); });
    }
    // The explicit this-> is needed because the local button of the same name hides the method.
    connect(chooseLogo, &QPushButton::clicked, this, [this] { fireAndForget(this->chooseLogo()); });
    // Clears the logo in the page only; the stored one changes when the user saves. The edit is
    // marked by hand, as no field signal reports it.
    connect(m_removeLogo, &QPushButton::clicked, this, [this] {
        m_logo.reset();
        markEdited();
        showLogo();
    });
    connect(m_save, &QPushButton::clicked, this, [this] { fireAndForget(save()); });

    // The watch handles are members, so they go together with the page that the callbacks capture.
    m_memberWatch = container.listen(
        permissions::currentWorkspaceMemberProvider, [this](const AsyncValue<std::optional<permissions::WorkspaceMember>>&) { updateAccess(); },
        true);
    m_defaultsWatch = container.listen(
        programme::programmeTitleDefaultsProvider, [this](const programme::ProgrammeTitleDefaults& value) { onDefaults(value); }, true);
    // Called directly as well, so the lock, the save button and the preview have a definite state
    // even when no watch has reported a value yet.
    updateAccess();
    showLogo();
}

SettingsPage::~SettingsPage() = default;

// Runs at each show, so the colours are looked up again whenever the page comes back into view.
void SettingsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyThemeColours();
}

void SettingsPage::applyThemeColours() {
    // The search covers nested children at every depth. Widgets without the role property give an
    // empty string and keep their own style.
    for (QWidget* text : findChildren<QWidget*>()) {
        const QString role = text->property(kTextRole).toString();
        if (role.isEmpty()) {
            continue;
        }
        const QColor colour = role == QLatin1String("title") ? PortalTheme::titleText(this) : PortalTheme::bodyText(this);
        // Built from the stored font text and not from the current sheet, so repeated runs give
        // the same result. A widget with a role but no font text, such as the checkboxes, gets the
        // colour alone.
        text->setStyleSheet(text->property(kTextStyle).toString() + QStringLiteral(" color: %1;").arg(colour.name()));
    }
}

// updateAccess sets both admin panels to the same state, so asking one of them is enough.
bool SettingsPage::isLocked() const {
    return m_branding->isLocked();
}

// Two things can be absent: the async value while the member is loading or has failed without one,
// and the member inside it. Either way the answer is false, so an unknown member is treated as one
// without admin rights.
bool SettingsPage::memberIsCompanyAdmin() const {
    const auto member = m_container.read(permissions::currentWorkspaceMemberProvider);
    const auto* value = member.valueIfAny();
    return value && *value && (*value)->isCompanyAdmin();
}

// Empty while no workspace value is available and also when there is no active workspace; callers
// must handle both as "no id".
std::optional<QString> SettingsPage::activeWorkspaceId() const {
    const auto workspace = m_container.read(workspaces::activeWorkspaceProvider);
    const auto* value = workspace.valueIfAny();
    if (!value || !*value) {
        return std::nullopt;
    }
    return (*value)->id;
}

// Runs on each member change, once from the constructor and after a save. The save button also
// depends on m_saving, so a member update that arrives during a save does not enable it early.
void SettingsPage::updateAccess() {
    const bool locked = !memberIsCompanyAdmin();
    m_branding->setLocked(locked);
    m_defaults->setLocked(locked);
    // Only an administrator's save writes anything: for anyone else the button is locked too.
    m_save->setEnabled(!locked && !m_saving);
}

void SettingsPage::onDefaults(const programme::ProgrammeTitleDefaults& defaults) {
    // An edited page is never refilled: a background reload must not overwrite what is typed.
    if (m_edited) {
        return;
    }
    // The first value is always taken. After that only a value unlike the last one refills the
    // page, so the same defaults reported again do not reset the fields or move the cursor.
    if (!m_loaded || !m_lastDefaults || defaults != *m_lastDefaults) {
        fill(defaults);
    }
}

// Puts the defaults into the widgets through setters that do not trigger markEdited, so the page
// still counts as unedited afterwards.
void SettingsPage::fill(const programme::ProgrammeTitleDefaults& defaults) {
    const CompanyBrandingForm values = CompanyBrandingForm::fromDefaults(defaults);
    m_companyName->setText(values.companyName);
    m_programmeTitle->setText(values.programmeTitle);
    m_firstContactTitle->setText(values.firstContactTitle);
    m_secondContactTitle->setText(values.secondContactTitle);
    m_showProgrammeFocus->setChecked(values.showProgrammeFocus);
    m_showTradeKey->setChecked(values.showTradeKey);
    // Must be set before showLogo, which draws from this member.
    m_logo = values.logo;
    showLogo();
    m_loaded = true;
    // Remembers the defaults as they came, not the cleaned form values, because onDefaults
    // compares against the provider's own type.
    m_lastDefaults = defaults;
}

// Gathers the fields just as they stand. Trimming and the built-in texts for blank fields are left
// to CompanyBrandingForm::applyTo.
CompanyBrandingForm SettingsPage::form() const {
    CompanyBrandingForm values;
    values.companyName = m_companyName->text();
    values.programmeTitle = m_programmeTitle->text();
    values.firstContactTitle = m_firstContactTitle->text();
    values.secondContactTitle = m_secondContactTitle->text();
    values.logo = m_logo;
    values.showProgrammeFocus = m_showProgrammeFocus->isChecked();
    values.showTradeKey = m_showTradeKey->isChecked();
    return values;
}

// A plain flag, not a comparison: typing a letter and deleting it again still leaves the page
// edited.
void SettingsPage::markEdited() {
    m_edited = true;
}

// Has three outcomes: a readable logo is drawn, bytes that do not decode leave the tile blank, and
// no logo at all shows the text.
void SettingsPage::showLogo() {
    QPixmap image;
    if (m_logo && image.loadFromData(*m_logo)) {
        // Leaves 8 px free on each side: the 220 x 128 tile gives at most 204 x 112. A 1000 x 500
        // logo is limited by its width and becomes 204 x 102.
        m_logoPreview->setPixmap(image.scaled(m_logoPreview->size() - QSize(16, 16), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        m_logoPreview->setPixmap(QPixmap());
        m_logoPreview->setText(m_logo ? QString() : QStringLiteral("No company logo saved"));
    }
    // Depends on the bytes being there, not on their decoding, so a logo that cannot be drawn can
    // still be removed.
    m_removeLogo->setVisible(m_logo.has_value());
}

// Changes only the page's copy of the logo; the provider gets it when the user saves. The picker
// can stay open for long, so the page is tested before its members are used.
QCoro::Task<void> SettingsPage::chooseLogo() {
    QPointer<SettingsPage> self(this);
    std::optional<QByteArray> picked;
    try {
        picked = co_await pickLogoBytes();
    } catch (const std::exception&) {
        // An unreadable file leaves the logo as it was, without a message.
        co_return;
    }
    if (!self || !picked) {
        co_return;
    }
    m_logo = picked;
    markEdited();
    showLogo();
}

QCoro::Task<void> SettingsPage::save() {
    // A save already running wins; a second call ends here without queuing.
    if (m_saving) {
        co_return;
    }
    QPointer<SettingsPage> self(this);
    ProviderContainer* container = &m_container;
    // Starts from the provider's current value, so settings this page does not edit are carried
    // over. The form is read before the first wait, which fixes what is saved to the state at the
    // click.
    const programme::ProgrammeTitleDefaults next = form().applyTo(container->read(programme::programmeTitleDefaultsProvider));
    const bool isAdmin = memberIsCompanyAdmin();
    m_saving = true;
    m_save->setEnabled(false);
    // Three results are told apart below: an exception fills `failure`, false from an
    // administrator's save means it stayed on this device, and true means it reached the account.
    // It also stays false when the save is skipped for a non-administrator, which is why the
    // message tests isAdmin first.
    bool reachedBackend = false;
    QString failure;
    if (isAdmin) {
        try {
            reachedBackend = co_await container->notifier(programme::programmeTitleDefaultsProvider).save(next);
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
    }
    if (!self) {
        co_return;
    }
    // Must be cleared before updateAccess, which keeps the button off while a save is marked as
    // running.
    m_saving = false;
    updateAccess();
    // Leaves before m_edited is cleared, so the typed values stay and a later provider value
    // cannot replace them; the user can simply press save again.
    if (!failure.isEmpty()) {
        showCorvaneSnackBar(this, QStringLiteral("Settings were not saved. ") + failure);
        co_return;
    }
    // From here the fields count as saved. Remembering `next` keeps the same value, if the
    // provider reports it again, from refilling the page.
    m_edited = false;
    m_lastDefaults = next;

    bool openTeamAccess = false;
    const std::optional<QString> workspaceId = activeWorkspaceId();
    if (isTeamPromptDue(isAdmin, workspaceId)) {
        openTeamAccess = co_await askAboutTeam();
        // Written whatever the answer was, closing the dialog included, so the question is not
        // repeated. It uses the local id and comes before the page is tested, so it does not need
        // the page.
        co_await markTeamPromptDismissed(*workspaceId);
        if (!self) {
            co_return;
        }
    }
    // Told on the window: the page goes when it navigates.
    QPointer<QWidget> window = this->window();
    QString message;
    if (!isAdmin) {
        message = QStringLiteral("Company settings are managed by your company administrator. Nothing was changed.");
    } else if (reachedBackend) {
        message = QStringLiteral("Settings saved.");
    } else {
        message = QStringLiteral("Settings saved on this device only. They did not reach your company account: check your "
                                 "connection and save again.");
    }
    // Called through a copy, because navigating can destroy the page and m_navigate with it while
    // the function is still running. After this call only locals are used.
    const Navigate navigate = m_navigate;
    if (navigate) {
        navigate(openTeamAccess ? QStringLiteral("/team-access") : QStringLiteral("/dashboard"));
    }
    if (window) {
        showCorvaneSnackBar(window, message, std::chrono::seconds(4));
    }
}

// Asks whether to go on to Team Access and returns true only for that button; skipping, closing
// the dialog or losing the page all give false.
QCoro::Task<bool> SettingsPage::askAboutTeam() {
    QPointer<SettingsPage> self(this);
    QPointer<MessageDialog> dialog =
        new MessageDialog(QStringLiteral("teamPromptDialog"), QStringLiteral("Add your team?"),
                          QStringLiteral("If you need additional admins, managers or users, set them up in Team Access now. They will "
                                         "then go straight to the dashboard when they sign in."),
                          this);
    dialog->addButton(QStringLiteral("Skip for now"), QStringLiteral("text"));
    dialog->addButton(QStringLiteral("Open Team Access"), QStringLiteral("filled"));
    dialog->open();
    // open() returns at once, so the coroutine waits for finished, which is emitted for a button
    // and for a dismissal alike. Page and dialog may both be gone by then.
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (!self || !dialog) {
        co_return false;
    }
    // Index 1 is the second button added above. A dismissal gives -1 and so counts as skipping.
    const bool yes = dialog->pressed() == 1;
    dialog->deleteLater();
    co_return yes;
}

// Derives text and state from m_submitting alone, so it has to be called after each change of that
// flag.
void SettingsPage::updateDeletionButton() {
    m_deletion->setText(m_submitting ? QStringLiteral("Submitting...") : QStringLiteral("Request account deletion"));
    m_deletion->setEnabled(!m_submitting);
}

// Asks for confirmation, sends the request, then shows the outcome. The role passed in stays fixed
// for the whole run: it decides whether the workspace checkbox is offered and again whether its
// answer counts.
QCoro::Task<void> SettingsPage::requestAccountDeletion(bool isCompanyAdmin) {
    if (m_submitting) {
        co_return;
    }
    QPointer<SettingsPage> self(this);
    QPointer<MessageDialog> dialog = new MessageDialog(
        QStringLiteral("accountDeletionDialog"), QStringLiteral("Request account deletion?"),
        QStringLiteral("Corvane will verify the request and delete your personal account and associated personal data unless "
                       "limited records must be retained by law."),
        this);
    // Stays null for anyone but a company administrator, so it is tested before it is read.
    QCheckBox* workspaceChoice = nullptr;
    if (isCompanyAdmin) {
        workspaceChoice = new QCheckBox(QStringLiteral("Also request deletion of the company workspace"), dialog);
        workspaceChoice->setObjectName(QStringLiteral("deleteWorkspaceCheckBox"));
        dialog->content()->addWidget(workspaceChoice);
        auto* explanation = note(QStringLiteral("Choose this only if you are authorised to close the company workspace for every user."), dialog);
        dialog->content()->addWidget(explanation);
    }
    auto* noteLabel = new QLabel(QStringLiteral("Optional note"), dialog);
    noteLabel->setProperty("corvaneRole", QStringLiteral("fieldLabel"));
    auto* noteField = new QPlainTextEdit(dialog);
    noteField->setObjectName(QStringLiteral("deletionNoteField"));
    noteField->setPlaceholderText(QStringLiteral("Anything Corvane should know when verifying the request"));
    const int line = noteField->fontMetrics().lineSpacing();
    // Room for two lines, growing to at most four, plus 16 px: with a line spacing of 17 px that
    // is 50 to 84 px.
    noteField->setMinimumHeight(2 * line + 16);
    noteField->setMaximumHeight(4 * line + 16);
    dialog->content()->addWidget(noteLabel);
    dialog->content()->addWidget(noteField);
    dialog->addButton(QStringLiteral("Keep account"), QStringLiteral("text"));
    QPushButton* submit = dialog->addButton(QStringLiteral("Submit deletion request"), QStringLiteral("filled"));
    submit->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; }").arg(kWarningRed));
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (!self || !dialog) {
        co_return;
    }
    const bool confirmed = dialog->pressed() == 1;
    // Read everything from the dialog before deleteLater: it may be destroyed during the next
    // wait.
    const QString noteText = noteField->toPlainText();
    const bool deleteWorkspace = isCompanyAdmin && workspaceChoice && workspaceChoice->isChecked();
    dialog->deleteLater();
    // Tested a second time because the flag is set only after the confirmation, so another run
    // could have passed the first test and submitted while this dialog was open.
    if (!confirmed || m_submitting) {
        co_return;
    }
    const std::optional<QString> workspaceId = activeWorkspaceId();
    m_submitting = true;
    updateDeletionButton();
    // The shared pointer is held in a local, which keeps the repository alive across the wait even
    // if the page goes.
    const std::shared_ptr<auth::AuthRepository> repository = m_container.read(auth::authRepositoryProvider);
    // Carries three states: empty when the call failed, false for a new request, true when one was
    // already pending.
    std::optional<bool> alreadyPending;
    QString failure;
    std::optional<QString> note;
    // A note of nothing but spaces is sent as no note; any other is sent as typed, without
    // trimming.
    if (!noteText.trimmed().isEmpty()) {
        note = noteText;
    }
    try {
        alreadyPending = co_await repository->requestAccountDeletion(workspaceId, deleteWorkspace, note);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self) {
        co_return;
    }
    if (alreadyPending) {
        const QString support = appConfig().supportContact();
        QPointer<MessageDialog> answer = new MessageDialog(
            QStringLiteral("deletionResultDialog"),
            *alreadyPending ? QStringLiteral("Request already received") : QStringLiteral("Request received"),
            QStringLiteral("Corvane will verify the request and normally complete it within 30 days. You may continue to use the "
                           "account until deletion is completed. Contact ")
                + support + QStringLiteral(" if you need to withdraw the request."),
            this);
        answer->addButton(QStringLiteral("Done"), QStringLiteral("filled"));
        answer->open();
        co_await qCoro(answer.data(), &QDialog::finished);
        if (!self) {
            co_return;
        }
        // The dialog is a child of the page but may have been destroyed by itself, so it is tested
        // separately.
        if (answer) {
            answer->deleteLater();
        }
    } else {
        showCorvaneSnackBar(this, failure);
    }
    // Cleared only once the result dialog is closed or the failure is shown; until then the button
    // stays disabled and a further call returns at the top.
    m_submitting = false;
    updateDeletionButton();
}

} // namespace corvane::settings

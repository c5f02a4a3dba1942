/*
 * Builds the light and dark themes, each a palette with a matching style sheet, and puts them on
 * widgets. light() and dark() both go through base(), which fills a template with the colours of
 * one brightness; apply() installs the application style, sets font and sheet, and then sets the
 * palette or eases into it. The font faces load once through a shared future: prepareFonts()
 * starts that on another thread, otherwise the first fontFamily() does the work itself. Building a
 * theme needs the family, so the first one may wait for the fonts.
 */
#include "core/theme/corvane_theme.h"

#include "core/theme/corvane_style.h"
#include "core/theme/font_configuration.h"
#include "core/theme/theme_fonts_loading.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QResource>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>

#include <future>

// Resources must be initialised from outside any namespace.
static void initialiseThemeFonts() {
    // The macro declares the resource's initialiser where it stands, so inside a namespace it
    // would refer to a function that does not exist. The explicit call matters when the resources
    // come from a static library, where the linker may otherwise leave them out.
    Q_INIT_RESOURCE(fonts);
}

static void initialiseThemeImages() {
    Q_INIT_RESOURCE(theme_images);
}

namespace corvane {

namespace {

// Values that differ by brightness: dark first, light second.
struct Pair {
    const char* dark;
    const char* light;
    QString of(bool isDark) const { return QString::fromLatin1(isDark ? dark : light); }
};

// Selected text, days and rows: white on it reads at 5.1:1 (on the brand #6C63FF only 4.3:1).
const char* const kSelection = "#5E55F7";

// Used by the full sheet's snack bar rule and by snackBarStyleSheet(), which keeps the two alike.
const Pair kSnackBarBackground{"#202844", "#111827"};
const Pair kScrollTrack{"#111832", "#E4E7EC"};
const Pair kScrollTrackBorder{"#283251", "#D0D5DD"};

// Serves both the end of the full sheet and scrollBarStyleSheet(), for scroll bars styled on their
// own.
QString scrollBarRules(bool dark) {
    return QStringLiteral(R"(
QScrollBar:vertical { background: %1; width: 12px; border-left: 1px solid %2; margin: 0px; }
QScrollBar:horizontal { background: %1; height: 12px; border-top: 1px solid %2; margin: 0px; }
QScrollBar::handle { background: #98A2B3; border-radius: 6px; min-height: 24px; min-width: 24px; }
QScrollBar::handle:hover, QScrollBar::handle:pressed { background: #6C63FF; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)")
        .arg(kScrollTrack.of(dark), kScrollTrackBorder.of(dark));
}

// Fills the template by plain text replacement. A placeholder used in the template needs an entry
// in the table or a replacement of its own below; one without would stay in the sheet as text that
// is not a colour.
QString styleSheetFor(bool dark, const QString& family) {
    auto v = [dark](Pair pair) { return pair.of(dark); };
    QString sheet = QStringLiteral(R"(
* { font-family: "%FAMILY%"; }
/* Texts say their colour here: under a style sheet Qt passes no palette on to child widgets. */
QLabel, QCheckBox, QRadioButton, QGroupBox { color: %ON_PAGE%; }
QDialog QLabel, QDialog QCheckBox, QDialog QRadioButton { color: %DIALOG_TEXT%; }
QToolTip { background-color: #111827; color: #FFFFFF; border: none; border-radius: 8px; padding: 6px 8px; font-size: 12px; font-weight: 600; }
QFrame[corvaneRole="snackBar"] { background-color: %SNACK%; border-radius: 12px; }
QFrame[corvaneRole="snackBar"] QLabel { color: #FFFFFF; font-weight: 700; }
QProgressBar { background-color: #E2E8F0; border: none; border-radius: 2px; max-height: 4px; }
QProgressBar::chunk { background-color: #6C63FF; border-radius: 2px; }
QDialog { background-color: %DIALOG_BG%; }
QDialog QLabel[corvaneRole="dialogTitle"] { color: %DIALOG_TITLE%; font-size: 22px; font-weight: 900; }
QDialog QLabel[corvaneRole="dialogContent"] { color: %DIALOG_TEXT%; font-size: 14px; }
QLineEdit, QTextEdit, QPlainTextEdit, QComboBox, QSpinBox, QDoubleSpinBox, QDateEdit {
  background-color: #FFFFFF; color: #000000; border: 1px solid %FIELD_BORDER%; border-radius: 12px; padding: 16px;
  selection-background-color: %SELECTION%; selection-color: #FFFFFF; }
/* The drop-down drawn flat inside the field: left to itself the style sheet draws it as a bevel
   whose dark edges show on the white field. Its arrow is then an image of ours. */
QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; border: none; width: 16px; }
QComboBox::down-arrow { image: url(:/assets/theme/combo_arrow.png); width: 12px; height: 8px; }
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QComboBox:focus, QSpinBox:focus, QDoubleSpinBox:focus, QDateEdit:focus {
  border: 1.4px solid #6C63FF; }
QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled, QComboBox:disabled, QSpinBox:disabled, QDoubleSpinBox:disabled,
QDateEdit:disabled { background-color: %FIELD_DISABLED_BG%; color: %FIELD_DISABLED_TEXT%; border-color: %FIELD_DISABLED_BG%; }
QCalendarWidget QAbstractItemView { selection-background-color: %SELECTION%; selection-color: #FFFFFF; }
/* Every date picker heads its month with the navy bar the dashboard's pickers carry; the year being
   typed keeps a line's room there, not a field's padding. */
QCalendarWidget QWidget#qt_calendar_navigationbar { background-color: #111832; }
QCalendarWidget QToolButton { color: #FFFFFF; font-weight: 900; background: transparent; }
QCalendarWidget QSpinBox { background-color: #111832; color: #FFFFFF; border: none; border-radius: 0px; padding: 0px 4px;
  font-weight: 900; }
QDialog QListView { background-color: transparent; color: %DIALOG_TEXT%; border: none; }
QDialog QListView::item:selected { background-color: %LIST_SELECTED_BG%; color: %DIALOG_TITLE%; border-radius: 8px; }
QLabel[corvaneRole="fieldLabel"] { color: %FIELD_LABEL%; font-weight: 800; }
QLabel[corvaneRole="fieldHint"] { color: #667085; font-weight: 600; }
/* min-height counts the content only: 18 px inside 13 px of padding (12 px and a 1 px border for outlined buttons) makes them 44 high. */
QPushButton, QPushButton[buttonKind="filled"] { background-color: #6C63FF; color: #FFFFFF; border: none; border-radius: 12px;
  min-height: 18px; padding: 13px 18px; font-size: 14px; font-weight: 800; }
QPushButton:disabled, QPushButton[buttonKind="filled"]:disabled { background-color: %FILLED_DISABLED_BG%; color: %DISABLED_TEXT%; }
QPushButton[buttonKind="elevated"] { background-color: #6C63FF; color: #FFFFFF; border-radius: 12px; min-height: 56px; padding: 0px 18px;
  font-size: 16px; font-weight: 800; }
QPushButton[buttonKind="outlined"] { background-color: %OUTLINED_BG%; color: %OUTLINED_TEXT%; border: 1px solid %OUTLINED_BORDER%;
  border-radius: 22px; min-height: 18px; padding: 12px 17px; font-size: 14px; font-weight: 800; }
QPushButton[buttonKind="outlined"]:disabled { color: %DISABLED_TEXT%; }
QPushButton[buttonKind="text"] { background: transparent; color: %TEXT_BUTTON%; border: none; font-weight: 800; min-height: 0px; padding: 4px 8px; }
QPushButton[buttonKind="text"]:disabled { color: %DISABLED_TEXT%; }
QPushButton[buttonKind="segmented"] { background-color: %SEG_OFF_BG%; color: %SEG_OFF_TEXT%; border: 1px solid %SEG_OFF_BORDER%; border-radius: 12px; }
QPushButton[buttonKind="segmented"]:checked { background-color: %SEG_ON_BG%; color: %SEG_ON_TEXT%; border: 1px solid #6C63FF; }
)");
    const std::initializer_list<std::pair<const char*, Pair>> values = {
        {"%SNACK%", kSnackBarBackground},
        {"%ON_PAGE%", {"#FFFFFF", "#111827"}},
        {"%DIALOG_BG%", {"#20202A", "#FFFFFF"}},
        {"%DIALOG_TITLE%", {"#FFFFFF", "#111827"}},
        {"%DIALOG_TEXT%", {"#E5E7EB", "#475569"}},
        {"%FIELD_BORDER%", {"#38415F", "#D0D5DD"}},
        {"%FIELD_LABEL%", {"#FFFFFF", "#111827"}},
        {"%FIELD_DISABLED_BG%", {"#202844", "#F2F4F7"}},
        {"%FIELD_DISABLED_TEXT%", {"#8A93AD", "#667085"}},
        {"%LIST_SELECTED_BG%", {"#322D6B", "#EDEBFF"}},
        {"%FILLED_DISABLED_BG%", {"#202844", "#F2F4F7"}},
        {"%DISABLED_TEXT%", {"#6F7892", "#D0D5DD"}},
        {"%OUTLINED_BG%", {"#111832", "#FFFFFF"}},
        {"%OUTLINED_TEXT%", {"#D6D8FF", "#6C63FF"}},
        {"%OUTLINED_BORDER%", {"#5B5FEF", "#98A2B3"}},
        {"%TEXT_BUTTON%", {"#C7C9FF", "#6C63FF"}},
        {"%SEG_ON_BG%", {"#211E3D", "#EDEBFF"}},
        {"%SEG_OFF_BG%", {"#111832", "#FFFFFF"}},
        {"%SEG_ON_TEXT%", {"#FFFFFF", "#6C63FF"}},
        {"%SEG_OFF_TEXT%", {"#C3CADC", "#344054"}},
        {"%SEG_OFF_BORDER%", {"#38415F", "#D0D5DD"}},
    };
    // The percent signs at both ends keep names apart, so the order of the table does not matter:
    // "%DISABLED_TEXT%" does not match inside "%FIELD_DISABLED_TEXT%", where an underscore stands
    // before the word. Each replacement reaches every place the name occurs.
    for (const auto& [placeholder, pair] : values) {
        sheet.replace(QString::fromLatin1(placeholder), v(pair));
    }
    // The same in both themes, and the same constant as the palette's Highlight in base().
    sheet.replace(QStringLiteral("%SELECTION%"), QLatin1String(kSelection));
    sheet.replace(QStringLiteral("%FAMILY%"), family);
    return sheet + scrollBarRules(dark);
}

// The caller gives the two background colours; the rest follows from the brightness. Several
// colours are written both here and in the sheet's table, so a change to one usually needs the
// other.
CorvaneThemeData base(ThemeBrightness brightness, QColor surface, QColor pageBackground) {
    // The style sheet names an image of the theme's resources.
    static const bool imagesReady = [] {
        // Runs once, with the first theme built, so that the combo box arrow's path can be found
        // when a widget takes the sheet.
        initialiseThemeImages();
        return true;
    }();
    (void)imagesReady;
    const bool dark = brightness == ThemeBrightness::Dark;
    CorvaneThemeData theme;
    theme.brightness = brightness;
    theme.primary = QColor(0x6C, 0x63, 0xFF);
    theme.surface = surface;
    theme.pageBackground = pageBackground;
    theme.fontFamily = CorvaneTheme::fontFamily();

    QPalette palette;
    // The same pair as %ON_PAGE% in the sheet.
    const QColor onPage = dark ? QColor(Qt::white) : QColor(0x11, 0x18, 0x27);
    palette.setColor(QPalette::Window, pageBackground);
    palette.setColor(QPalette::WindowText, onPage);
    // White with black Text in both themes, as the sheet draws its input fields; a dark theme does
    // not darken them.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, dark ? QColor(0x15, 0x1D, 0x37) : QColor(0xF8, 0xFA, 0xFC));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::PlaceholderText, QColor(0x66, 0x70, 0x85));
    palette.setColor(QPalette::Button, theme.primary);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(QLatin1String(kSelection)));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(0x11, 0x18, 0x27));
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Link, dark ? QColor(0xC7, 0xC9, 0xFF) : theme.primary);
    // Bevel shades derived from the surface. darker(130) divides the brightness by 1.3, so the
    // light theme's white gives a grey of about 196 per channel, while lighter(130) leaves white
    // as it is.
    palette.setColor(QPalette::Light, surface.lighter(130));
    palette.setColor(QPalette::Mid, surface);
    palette.setColor(QPalette::Dark, surface.darker(130));
    // These must follow the calls above: setColor() without a group writes all the groups, the
    // disabled one included, and would overwrite them. The values match %DISABLED_TEXT% in the
    // sheet.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, dark ? QColor(0x6F, 0x78, 0x92) : QColor(0xD0, 0xD5, 0xDD));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, dark ? QColor(0x6F, 0x78, 0x92) : QColor(0xD0, 0xD5, 0xDD));
    theme.palette = palette;
    theme.styleSheet = styleSheetFor(dark, theme.fontFamily);
    return theme;
}

// Blends each channel in a straight line, alpha too: from 0.2 to 0.8 at progress 0.5 gives 0.5.
// Progress is expected to lie between 0 and 1, as the animation supplies it.
QColor mix(const QColor& from, const QColor& to, qreal progress) {
    auto channel = [progress](float a, float b) { return a + (b - a) * float(progress); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

QPalette mix(const QPalette& from, const QPalette& to, qreal progress) {
    // Starting from the target means that whatever the loop does not blend already has its final
    // value.
    QPalette mixed = to;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourRole = QPalette::ColorRole(role);
            // NoRole has a number in the middle of the range, before the tooltip and placeholder
            // roles, so it is stepped over and the loop goes on.
            if (colourRole == QPalette::NoRole) {
                continue;
            }
            mixed.setColor(group, colourRole, mix(from.color(group, colourRole), to.color(group, colourRole), progress));
        }
    }
    return mixed;
}

// Ends a running change of colours where it stands.
void stopPaletteAnimation(QWidget* widget) {
    // Searched by name among direct children only, so a change running on a themed widget further
    // down is left alone.
    if (auto* running = widget->findChild<QVariantAnimation*>(QLatin1String(CorvaneTheme::kAnimationName), Qt::FindDirectChildrenOnly)) {
        // Cut off first, so nothing the animation emits while it is destroyed can set the palette.
        // It is deleted at once, not later, so that a search by name cannot find it beside its
        // successor.
        QObject::disconnect(running, nullptr, widget, nullptr);
        delete running;
    }
}

// Moves the widget's colours from `start` (where they stood, also part-way through an earlier
// change, which this one replaces) to `target`.
void animatePalette(QWidget* widget, const QPalette& start, const QPalette& target) {
    // Two animations on one widget would each set its palette in turn, so the earlier one goes
    // first.
    stopPaletteAnimation(widget);
    auto* animation = new QVariantAnimation(widget);
    animation->setObjectName(QLatin1String(CorvaneTheme::kAnimationName));
    animation->setDuration(CorvaneTheme::kAnimationMs);
    animation->setEasingCurve(QEasingCurve::Linear);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    const QPointer<QWidget> guard(widget);
    QObject::connect(animation, &QVariantAnimation::valueChanged, widget, [guard, start, target](const QVariant& value) {
        if (guard) {
            guard->setPalette(mix(start, target, value.toReal()));
        }
    });
    // Ends on the target palette itself instead of the last blend.
    QObject::connect(animation, &QVariantAnimation::finished, widget, [guard, target]() {
        if (guard) {
            guard->setPalette(target);
        }
    });
    // The animation deletes itself when it ends, so stopPaletteAnimation() finds only one that has
    // not finished.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Hands the font database the resource's bytes where they lie instead of a copy read from them.
int addResourceFont(const QString& path) {
    const QResource resource(path);
    // The data of a compressed resource is the packed bytes, not a font, so such a file is loaded
    // by its path, as is one that cannot be found.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
        return QFontDatabase::addApplicationFont(path);
    }
    const auto* bytes = reinterpret_cast<const char*>(resource.data());
    // fromRawData() makes no copy, so the bytes must stay in place as long as the font is
    // registered. Resources compiled into the program do.
    return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(bytes, qsizetype(resource.size())));
}

// The family of the first face that loads; empty when none does.
QString addThemeFonts() {
    waitForFontConfiguration();
    QString loaded;
    // The loop goes on after the first family is known: the sheet asks for weights from 600 up,
    // which the other faces supply. A face that fails to load has a negative id and is passed
    // over.
    for (const char* face : {"Regular", "SemiBold", "Bold", "ExtraBold"}) {
        const int id = addResourceFont(QStringLiteral(":/assets/fonts/Inter-%1.otf").arg(QLatin1String(face)));
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (loaded.isEmpty() && !families.isEmpty()) {
            loaded = families.first();
        }
    }
    // The system's faces are read into the font database here as well, the theme's with them: the
    // first text measured on any thread needs them, and it then finds them read.
    (void)QFontDatabase::families();
    return loaded;
}

// The one loading of the faces, started by prepareFonts() or else by the first fontFamily(); only
// the main thread reads or sets it. The font database may be used from any thread.
std::shared_future<QString>& themeFontsLoading() {
    // A default-made shared_future is not valid(), which is how startThemeFontsLoading() knows
    // that nothing has begun.
    static std::shared_future<QString> loading;
    return loading;
}

// The first call decides how the faces load; later ones change nothing, whatever policy they pass.
// With async the work begins on another thread, with deferred it runs inside the first get(), on
// the thread that asks.
void startThemeFontsLoading(std::launch policy) {
    auto& loading = themeFontsLoading();
    if (!loading.valid()) {
        // Registered before the task exists, so addThemeFonts() finds the font files on whichever
        // thread it runs.
        initialiseThemeFonts();
        // Keeping the future is what lets an async start return at once: the last future of a
        // std::async task waits for it when destroyed. Sharing it allows more than one reader.
        loading = std::async(policy, addThemeFonts).share();
    }
}

} // namespace

// Each call builds the palette and the sheet anew; only the font family is remembered between
// calls.
CorvaneThemeData CorvaneTheme::light() {
    return base(ThemeBrightness::Light, Qt::white, QColor(0xF4, 0xF6, 0xFA));
}

CorvaneThemeData CorvaneTheme::dark() {
    return base(ThemeBrightness::Dark, QColor(0x1E, 0x1B, 0x3A), QColor(0x07, 0x0B, 0x1F));
}

void CorvaneTheme::apply(QWidget* widget, const CorvaneThemeData& theme) {
    CorvaneStyle::installOnApplication();
    // Read before the property is overwritten below. It holds the brightness of the last theme
    // applied and is invalid on a widget that has had none.
    const QVariant before = widget->property(kBrightnessProperty);
    // A shown widget that changes from one theme to the other eases into its new colours; a
    // first theme, or one given to a hidden widget, takes effect at once.
    const bool changes = before.isValid() && before.toInt() != int(theme.brightness) && widget->isVisible();
    // Taken before the sheet is set, which would reset it. During a running change this is the
    // blended palette, so a switch back to the other theme starts from the colours on screen.
    const QPalette current = widget->palette();
    widget->setProperty(kBrightnessProperty, int(theme.brightness));
    widget->setAutoFillBackground(true);
    // Changes the family only; the widget's own size and weight stay.
    QFont font = widget->font();
    font.setFamily(theme.fontFamily);
    widget->setFont(font);
    // The sheet before the palette: restyling a shown widget puts its palette back to the
    // application's.
    widget->setStyleSheet(theme.styleSheet);
    if (changes) {
        animatePalette(widget, current, theme.palette);
    } else {
        // Applying the same brightness again, or theming a widget since hidden, can meet a change
        // still running, whose next step would overwrite the palette set here.
        stopPaletteAnimation(widget);
        widget->setPalette(theme.palette);
    }
}

QString CorvaneTheme::snackBarStyleSheet(ThemeBrightness brightness) {
    // Named rules: a bar lies on its window, which may sit outside every themed widget.
    return QStringLiteral("QFrame#snackBar { background-color: %1; border-radius: 12px; }"
                          "QLabel#snackBarText { color: #FFFFFF; font-family: \"%2\"; font-size: 14px; font-weight: 700; }")
        .arg(kSnackBarBackground.of(brightness == ThemeBrightness::Dark), fontFamily());
}

QString CorvaneTheme::scrollBarStyleSheet(ThemeBrightness brightness) {
    return scrollBarRules(brightness == ThemeBrightness::Dark);
}

QString CorvaneTheme::fontFamily() {
    // Settled on the first call and kept for the rest of the run, the fallback included: if no
    // face loads, the application font's family at that moment is used from then on.
    static const QString family = []() {
        // Does nothing when prepareFonts() came first, and get() then waits for that thread.
        // Otherwise the faces load inside get(), and the caller is held up for the whole of it.
        startThemeFontsLoading(std::launch::deferred);
        const QString loaded = themeFontsLoading().get();
        return loaded.isEmpty() ? QGuiApplication::font().family() : loaded;
    }();
    return family;
}

// Worth calling early, before the first theme is built; once fontFamily() has run, it has no
// effect.
void CorvaneTheme::prepareFonts() {
    startThemeFontsLoading(std::launch::async);
}

std::shared_future<QString> themeFontsBeingLoaded() {
    // Returns a copy of the future, which is not valid() if no loading has started, so a caller
    // must check that before waiting on it.
    return themeFontsLoading();
}

} // namespace corvane

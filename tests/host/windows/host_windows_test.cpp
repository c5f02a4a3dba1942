// The Win32 host layer against the stand-in engine, under wine. "--dpi N" runs the window-size case
// for a system DPI of N (scripts/wine-run sets it), "--start-up" the program's start-up cases;
// without either every other case runs.

#include "console_test.h"
#include "start_up_test.h"

#include "common/engine_project.h"
#include "windows/engine_window.h"
#include "windows/stand_in_engine/stand_in_engine.h"
#include "windows/title_bar_theme.h"

#include <cstdlib>
#include <cwchar>
#include <map>
#include <memory>

using namespace corvane::host;
using namespace corvane::host::test;

namespace {

// Position and size are meant for 96 DPI; the window scales both by the DPI of its monitor.
const Win32Window::Point kOrigin{10, 10};
const Win32Window::Size kSize{1280, 720};
constexpr const wchar_t* kPersonalizeKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// RECT is a plain C structure without a comparison of its own.
bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT windowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Prints both rectangles, which a bare condition would not show. The file and line are parameters
// so that the report names the calling check.
void checkRect(const char* file, int line, const RECT& actual, const RECT& expected) {
    if (!(actual == expected)) {
        fail(file, line, "rectangle " + describe(actual) + ", expected " + describe(expected));
    }
}
#define CHECK_RECT(actual, expected) checkRect(__FILE__, __LINE__, (actual), (expected))

// Prints the whole record on a mismatch, since the order of the entries matters as much as their
// presence.
void checkRecord(const char* file, int line, const std::vector<std::string>& actual,
                 const std::vector<std::string>& expected) {
    if (actual != expected) {
        std::string text = "record was:";
        for (const std::string& entry : actual) {
            text += " [" + entry + "]";
        }
        fail(file, line, text);
    }
}
// The expected list is written as ({...}). The parentheses keep its commas from splitting the
// macro's arguments and then form the vector's constructor call.
#define CHECK_RECORD(actual, ...)                                                                            \
    checkRecord(__FILE__, __LINE__, (actual), std::vector<std::string> __VA_ARGS__)

EngineProject testProject() {
    return EngineProject::fromDataFolder("data", {});
}

// Asks Windows whether the class exists for this program. This tells more than a missing window,
// as a class can stay registered after its windows are gone.
bool windowClassRegistered() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    return GetClassInfoExW(GetModuleHandleW(nullptr), Win32Window::kWindowClassName, &windowClass) != FALSE;
}

RECT monitorRect(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    // The whole monitor including the taskbar, not the work area, because that is what a
    // fullscreen window has to cover.
    return info.rcMonitor;
}

// The child's rectangle in its parent's client coordinates.
RECT childRect(HWND child, HWND parent) {
    RECT rect = windowRect(child);
    // A RECT has the layout of two points, top left and bottom right, hence the count of 2.
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT clientRect(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

int countOf(const std::vector<std::string>& record, const std::string& entry) {
    int count = 0;
    for (const std::string& each : record) {
        count += each == entry ? 1 : 0;
    }
    return count;
}

// An empty optional delivers a message that carries no method, which is not the same as an empty
// name.
StandInReply call(StandInEngine& engine, std::optional<std::string> method) {
    return engine.deliverCall(kDesktopChannelName, std::move(method));
}

// The window a user gets: created, then shown by the first frame.
struct ShownWindow {
    // Declared before the window, so the engine is built first and destroyed last; the window
    // refers to it for its whole life.
    StandInEngine engine;
    EngineWindow window{engine, testProject()};
    HWND handle = nullptr;

    // Creation alone leaves the window hidden, so this pumps messages until the first frame shows
    // it. False means that creation failed or the window never appeared in time.
    bool open() {
        if (!window.CreateNativeWindow(L"Corvane", kOrigin, kSize)) {
            return false;
        }
        handle = window.NativeHandle();
        return pumpUntil([&] { return IsWindowVisible(handle) != FALSE; });
    }
};

// What the title bar's theme asked of the window manager.
struct AttributeCall {
    HWND window;
    DWORD attribute;
    BOOL value;
    DWORD size;
};
// Shared by recordAttribute, which appends, and the theme case, which clears it before each step
// it wants to count.
std::vector<AttributeCall> g_attributeCalls;

// Takes the place of the real attribute call. The value is copied out at once, since the pointer
// is the caller's, and success is reported so that the caller goes on as usual.
HRESULT WINAPI recordAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
    g_attributeCalls.push_back({window, attribute, *static_cast<const BOOL*>(value), size});
    return S_OK;
}

// Writes the current user's real registry value: 0 asks for dark, 1 for light, and an empty
// optional removes the value. A case that sets it has to remove it again.
void setLightTheme(std::optional<DWORD> value) {
    if (value) {
        RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme", REG_DWORD, &*value,
                        sizeof *value);
    } else {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme");
    }
}

// Expects the scaled rectangle for one of the four listed DPI values; at() throws for any other.
// At 144 the factor is 1.5, so 10 becomes 15 and 1280 x 720 becomes 1920 x 1080. At 120 the origin
// would be 12.5 and is cut to 12.
void windowAtDpi(unsigned dpi) {
    static const std::map<unsigned, RECT> kExpected = {
        {96, {10, 10, 10 + 1280, 10 + 720}},
        {120, {12, 12, 12 + 1600, 12 + 900}},
        {144, {15, 15, 15 + 1920, 15 + 1080}},
        {192, {20, 20, 20 + 2560, 20 + 1440}},
    };
    StandInEngine engine;
    // Makes sure the system really runs at the requested DPI, as the expected rectangle means
    // nothing otherwise.
    CHECK_EQ(engine.dpiForMonitor(MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST)), dpi);
    const RECT expected = kExpected.at(dpi);
    EngineWindow window(engine, testProject());
    CHECK(window.CreateNativeWindow(L"Corvane", kOrigin, kSize));
    const HWND handle = window.NativeHandle();
    CHECK_RECT(windowRect(handle), expected);
    CHECK(!IsWindowVisible(handle));
    CHECK(!IsZoomed(handle));

    CHECK(pumpUntil([&] { return IsWindowVisible(handle) != FALSE; }));
    CHECK(IsZoomed(handle));
    CHECK_EQ(countOf(engine.record(), "frame"), 1);

    // Although it first appeared maximized, the window must restore to the rectangle it was
    // created with.
    ShowWindow(handle, SW_RESTORE);
    CHECK(!IsZoomed(handle));
    CHECK_RECT(windowRect(handle), expected);

    // Later frames leave the window as the user put it.
    engine.viewController()->forceRedraw();
    // Waits for the second frame to be recorded, so the checks that follow see its effect and not
    // merely the time before it.
    CHECK(pumpUntil([&] { return countOf(engine.record(), "frame") == 2; }));
    CHECK(!IsZoomed(handle));
    CHECK_RECT(windowRect(handle), expected);
}

void creationStartsTheEngineAndEmbedsItsView() {
    StandInEngine engine;
    {
        EngineWindow window(engine, testProject());
        CHECK(window.CreateNativeWindow(L"Corvane", kOrigin, kSize));
        const HWND handle = window.NativeHandle();
        // The order is part of the check. The services are registered right after the view exists
        // and before it takes the focus. The next-frame callback is set before the redraw is
        // forced, so the frame that shows the window cannot slip past it.
        CHECK_RECORD(engine.record(),
                     ({"engine", "view", "register app_links", "register connectivity",
                       "register file_selector", "register secure_storage", "register printing",
                       "register share", "register speech_to_text", "register url_launcher", "view focused",
                       "channel com.corvanehq/desktop", "next-frame callback", "forced redraw"}));
        const HWND view = engine.viewController()->viewWindow();
        CHECK(GetAncestor(view, GA_PARENT) == handle);
        // The view has to fill the client area exactly, and the engine must have been told that
        // same size.
        CHECK_RECT(childRect(view, handle), clientRect(handle));
        CHECK(GetFocus() == view);
        const RECT client = clientRect(handle);
        CHECK_EQ(engine.lastViewSize().cx, client.right - client.left);
        CHECK_EQ(engine.lastViewSize().cy, client.bottom - client.top);

        wchar_t title[32] = {};
        GetWindowTextW(handle, title, 32);
        CHECK(std::wcscmp(title, L"Corvane") == 0);
        CHECK(!IsWindowVisible(handle));
    }
    // The inner scope has destroyed the only window object, and the window class has to go with
    // it.
    CHECK(!windowClassRegistered());
}

void aFailingEngineLeavesNothingShown() {
    StandInOptions options;
    options.failCreation = true;
    StandInEngine engine(options);
    HWND handle = nullptr;
    {
        EngineWindow window(engine, testProject());
        CHECK(!window.CreateNativeWindow(L"Corvane", kOrigin, kSize));
        handle = window.NativeHandle();
        // A failed creation still leaves a native window behind, hidden and owned by the object,
        // which destroys it at the end of the scope.
        CHECK(handle != nullptr);
        CHECK(IsWindow(handle));
        CHECK(!IsWindowVisible(handle));
        // The record stops at the engine: no view, service, channel or redraw may follow.
        CHECK_RECORD(engine.record(), ({"engine"}));
        // The condition holds at once, so this only drains the queue. No message waiting there may
        // show the window.
        CHECK(pumpUntil([] { return true; }));
        CHECK(!IsWindowVisible(handle));
    }
    CHECK(!IsWindow(handle));
    CHECK(!windowClassRegistered());
}

void theWindowAnswersItsMessages() {
    StandInEngine engine;
    EngineWindow window(engine, testProject());
    CHECK(window.CreateNativeWindow(L"Corvane", kOrigin, kSize));
    const HWND handle = window.NativeHandle();
    const HWND view = engine.viewController()->viewWindow();

    // Windows sends a suggested rectangle along with a DPI change. The window has to take it as it
    // is, here 1000 x 600 at (100, 120), and its view has to follow.
    RECT suggested{100, 120, 100 + 1000, 120 + 600};
    SendMessageW(handle, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    CHECK_RECT(windowRect(handle), suggested);
    CHECK_RECT(childRect(view, handle), clientRect(handle));

    // The focus is moved off the view first; otherwise the check after the activation would hold
    // without it.
    SetFocus(handle);
    CHECK(GetFocus() == handle);
    SendMessageW(handle, WM_ACTIVATE, WA_ACTIVE, 0);
    CHECK(GetFocus() == view);

    engine.clearRecord();
    SendMessageW(handle, WM_FONTCHANGE, 0, 0);
    CHECK_RECORD(engine.record(), ({"fonts reloaded"}));

    // A message the engine consumes gets the engine's result and nothing else.
    engine.options().claimedMessage = WM_FONTCHANGE;
    engine.options().claimedResult = 1234;
    engine.clearRecord();
    CHECK_EQ(SendMessageW(handle, WM_FONTCHANGE, 0, 0), LRESULT{1234});
    // 29 is WM_FONTCHANGE in decimal. The missing "fonts reloaded" shows that the window's own
    // handling was skipped.
    CHECK_RECORD(engine.record(), ({"claimed 29"}));
    engine.options().claimedMessage = WM_DPICHANGED;
    RECT ignored{0, 0, 300, 200};
    // Handled by the window, this message would shrink it to 300 x 200. Claimed by the engine, it
    // must leave the earlier rectangle alone.
    CHECK_EQ(SendMessageW(handle, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&ignored)),
             LRESULT{1234});
    CHECK_RECT(windowRect(handle), suggested);
    // The engine must stop claiming messages before the window is taken down.
    engine.options().claimedMessage.reset();

    engine.clearRecord();
    window.SetQuitOnDestroy(true);
    takeQuitSeen();
    DestroyWindow(handle);
    // The channel goes before the view controller, the reverse of the order in which they were set
    // up.
    CHECK_RECORD(engine.record(), ({"channel released", "view controller released"}));
    CHECK(window.NativeHandle() == nullptr);
    CHECK(!IsWindow(view));
    MSG quit;
    // DestroyWindow runs the whole teardown before it returns, so the quit message is already
    // queued. Reading it here also removes it, so a later case does not meet it.
    CHECK(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    CHECK(engine.viewController() == nullptr);
}

// The class is shared by all windows of this kind. It must outlive the first object while the
// second still has its window, and must be registered afresh for a third.
void theClassGoesWithTheLastWindowObject() {
    StandInEngine engine;
    // Holds only if the cases before this one have released all their windows.
    CHECK(!windowClassRegistered());
    auto first = std::make_unique<EngineWindow>(engine, testProject());
    auto second = std::make_unique<EngineWindow>(engine, testProject());
    CHECK(first->CreateNativeWindow(L"First", kOrigin, kSize));
    CHECK(second->CreateNativeWindow(L"Second", kOrigin, kSize));
    CHECK(windowClassRegistered());
    first.reset();
    CHECK(windowClassRegistered());
    CHECK(IsWindow(second->NativeHandle()));
    second.reset();
    CHECK(!windowClassRegistered());

    // Made again from nothing afterwards.
    EngineWindow third(engine, testProject());
    CHECK(third.CreateNativeWindow(L"Third", kOrigin, kSize));
    CHECK(windowClassRegistered());
}

void theTitleBarFollowsTheAppTheme() {
    // The setter is global to the program, so the previous one is kept and put back at the end.
    const WindowAttributeSetter previous = setWindowAttributeSetter(&recordAttribute);
    StandInEngine engine;
    EngineWindow window(engine, testProject());
    // Set before creation, so the single recorded call shows that creating the window already
    // applies the theme.
    setLightTheme(0);
    g_attributeCalls.clear();
    CHECK(window.CreateNativeWindow(L"Corvane", kOrigin, kSize));
    const HWND handle = window.NativeHandle();
    CHECK_EQ(g_attributeCalls.size(), std::size_t{1});
    // A failed check does not end the case, so the size is tested again before the entry is read.
    if (g_attributeCalls.size() == 1) {
        CHECK(g_attributeCalls[0].window == handle);
        CHECK_EQ(g_attributeCalls[0].attribute, DWORD{20});
        CHECK_EQ(g_attributeCalls[0].value, TRUE);
        CHECK_EQ(g_attributeCalls[0].size, DWORD{4});
    }

    struct Case {
        const char* name;
        std::optional<DWORD> lightTheme;
        bool asText;
        std::vector<BOOL> darkCalls;
    };
    // Pairs each registry state with the expected calls. 0 turns the dark title bar on and 1 turns
    // it off. An absent value, or one of another type, causes no call at all, so the title bar
    // keeps what it had.
    const std::vector<Case> cases = {
        {"dark", DWORD{0}, false, {TRUE}},
        {"light", DWORD{1}, false, {FALSE}},
        {"absent", std::nullopt, false, {}},
        {"not a DWORD", std::nullopt, true, {}},
    };
    for (const Case& themeCase : cases) {
        setLightTheme(themeCase.lightTheme);
        // The text "0" must not be read as the number 0, which would ask for dark.
        if (themeCase.asText) {
            const wchar_t text[] = L"0";
            RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme", REG_SZ, text,
                            sizeof text);
        }
        g_attributeCalls.clear();
        ApplyTitleBarTheme(handle);
        std::vector<BOOL> values;
        for (const AttributeCall& attributeCall : g_attributeCalls) {
            values.push_back(attributeCall.value);
        }
        if (values != themeCase.darkCalls) {
            fail(__FILE__, __LINE__, std::string("theme case ") + themeCase.name);
        }
    }

    // The user switches to the dark theme while the window is open.
    setLightTheme(0);
    g_attributeCalls.clear();
    // Writing the registry does not tell the window anything. This message does, and the window
    // then reads the value again.
    SendMessageW(handle, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    CHECK_EQ(g_attributeCalls.size(), std::size_t{1});
    if (!g_attributeCalls.empty()) {
        CHECK_EQ(g_attributeCalls[0].value, TRUE);
    }
    // Leaves neither the registry value nor the recording setter behind for the cases that follow.
    setLightTheme(std::nullopt);
    setWindowAttributeSetter(previous);
}

// Takes one shown window through the channel's methods in sequence, each step starting from the
// state the last one left. Every call must be answered exactly once, so the number of replies is
// checked along with the content.
void theDesktopChannelAnswersTheApplication() {
    ShownWindow shown;
    CHECK(shown.open());
    StandInEngine& engine = shown.engine;
    const HWND handle = shown.handle;

    const StandInReply appInfo = call(engine, "appInfo");
    CHECK_EQ(appInfo.replies, 1);
    CHECK(appInfo.implemented);
    CHECK_EQ(appInfo.valueJson, std::string(R"({"version":"1.0.0+96","build":"96"})"));

    const StandInReply minimized = call(engine, "minimize");
    CHECK(minimized.implemented && minimized.valueJson == "null" && minimized.replies == 1);
    CHECK(IsIconic(handle));

    // The window is minimized at this point, and the call has to maximize it. Only the next call
    // restores, and it must not fall back to the minimized state.
    CHECK(call(engine, "maximize").implemented);
    CHECK(IsZoomed(handle));
    CHECK(call(engine, "maximize").implemented);
    CHECK(!IsZoomed(handle));
    CHECK(!IsIconic(handle));

    // Fullscreen is entered once from a restored and once from a maximized window, because leaving
    // it has to bring back whichever it was.
    for (const bool enteredMaximized : {false, true}) {
        if (enteredMaximized) {
            call(engine, "maximize");
            CHECK(IsZoomed(handle));
        }
        // Style and rectangle are noted before entering, as both must be exactly the same after
        // leaving.
        const LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
        const RECT rect = windowRect(handle);
        const StandInReply entered = call(engine, "fullscreen");
        CHECK(entered.implemented && entered.valueJson == "null" && entered.replies == 1);
        // Only the frame and caption bits may go. All other style bits stay, and the window
        // remains visible.
        CHECK_EQ(GetWindowLongPtrW(handle, GWL_STYLE), style & ~static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW));
        CHECK((GetWindowLongPtrW(handle, GWL_STYLE) & WS_VISIBLE) != 0);
        CHECK_RECT(windowRect(handle), monitorRect(handle));
        CHECK(call(engine, "fullscreen").implemented);
        CHECK_EQ(GetWindowLongPtrW(handle, GWL_STYLE), style);
        CHECK_RECT(windowRect(handle), rect);
        CHECK_EQ(IsZoomed(handle) != FALSE, enteredMaximized);
    }

    // The last entry has no method at all. It too gets one reply that says not implemented, so the
    // caller is not left waiting.
    for (const std::optional<std::string>& method :
         {std::optional<std::string>("navigationState"), std::optional<std::string>("setNotificationBadge"),
          std::optional<std::string>("AppInfo"), std::optional<std::string>(""),
          std::optional<std::string>()}) {
        const StandInReply reply = call(engine, method);
        CHECK_EQ(reply.replies, 1);
        CHECK(!reply.implemented);
    }

    // Makes the end of the window post a quit message. The flag is cleared next, so the final
    // check can only see that one.
    shown.window.SetQuitOnDestroy(true);
    takeQuitSeen();
    const StandInReply closed = call(engine, "close");
    CHECK(closed.implemented && closed.valueJson == "null" && closed.replies == 1);
    // Answered while the window is still there; it goes once the loop reaches the close message.
    CHECK(IsWindow(handle));
    CHECK(pumpUntil([&] { return !IsWindow(handle); }));
    // The pump takes the quit message out of the queue, so it has to be asked for here instead of
    // being looked up there.
    CHECK(takeQuitSeen());
}

} // namespace

int main(int argc, char** argv) {
    // The DPI belongs to the system the program runs on, so every DPI value needs a run of its
    // own.
    if (argc == 3 && std::string(argv[1]) == "--dpi") {
        const unsigned dpi = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
        return runCases({{"the window is made at the size of DPI " + std::string(argv[2]), [dpi] {
                              windowAtDpi(dpi);
                          }}});
    }
    if (argc == 2 && std::string(argv[1]) == "--start-up") {
        return runCases(startUpCases());
    }
    // The cases share one process and thread, so each must clean up its windows, registry value
    // and quit message for the next.
    return runCases({
        {"creation starts the engine and embeds its view", creationStartsTheEngineAndEmbedsItsView},
        {"a failing engine leaves nothing shown", aFailingEngineLeavesNothingShown},
        {"the window answers its messages", theWindowAnswersItsMessages},
        {"the class goes with the last window object", theClassGoesWithTheLastWindowObject},
        {"the title bar follows the app theme", theTitleBarFollowsTheAppTheme},
        {"the desktop channel answers the application", theDesktopChannelAnswersTheApplication},
    });
}

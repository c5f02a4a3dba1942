#include "windows/stand_in_engine/stand_in_engine.h"

#include <shellscalingapi.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace corvane::host {

namespace {

constexpr const wchar_t* kViewClassName = L"CorvaneStandInView";
// Posted by a forced redraw; handling it stands for presenting a frame.
constexpr UINT kFrameMessage = WM_APP + 1;

std::string hexOf(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xf];
    }
    return hex;
}

class StandInReplyRecorder final : public EngineMethodReply {
public:
    explicit StandInReplyRecorder(StandInReply& reply)
        : m_reply(reply) {}
    void success(const std::string& valueJson) override {
        ++m_reply.replies;
        m_reply.implemented = true;
        m_reply.valueJson = valueJson;
    }
    void notImplemented() override {
        ++m_reply.replies;
        m_reply.implemented = false;
        m_reply.valueJson.clear();
    }

private:
    StandInReply& m_reply;
};

} // namespace

class StandInViewController;

class StandInChannel final : public EngineMethodChannel {
public:
    StandInChannel(StandInViewController& controller, std::string name);
    ~StandInChannel() override;
    void setHandler(EngineMethodHandler handler) override { m_handler = std::move(handler); }

    const std::string& name() const { return m_name; }
    StandInReply deliver(const EngineMethodCall& call) {
        StandInReply reply;
        StandInReplyRecorder recorder(reply);
        if (m_handler) {
            m_handler(call, recorder);
        } else {
            recorder.notImplemented();
        }
        return reply;
    }

private:
    StandInViewController& m_controller;
    std::string m_name;
    EngineMethodHandler m_handler;
};

class StandInViewController final : public EngineViewController {
public:
    StandInViewController(StandInEngine& engine, HWND view)
        : m_engine(engine)
        , m_record(engine.m_record)
        , m_view(view) {
        SetWindowLongPtrW(m_view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_engine.m_viewController = this;
    }

    ~StandInViewController() override {
        SetWindowLongPtrW(m_view, GWLP_USERDATA, 0);
        DestroyWindow(m_view);
        m_engine.m_viewController = nullptr;
        m_record->push_back("view controller released");
        MSG quit;
        if (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) {
            m_record->push_back("quit posted before the view controller went");
        }
    }

    HWND viewWindow() const override { return m_view; }

    std::optional<LRESULT> handleTopLevelMessage(HWND, UINT message, WPARAM, LPARAM) override {
        const StandInOptions& options = m_engine.options();
        if (options.claimedMessage && *options.claimedMessage == message) {
            m_record->push_back("claimed " + std::to_string(message));
            return options.claimedResult;
        }
        return std::nullopt;
    }

    void setNextFrameCallback(std::function<void()> callback) override {
        m_record->push_back("next-frame callback");
        m_nextFrame = std::move(callback);
    }

    void forceRedraw() override {
        m_record->push_back("forced redraw");
        PostMessageW(m_view, kFrameMessage, 0, 0);
    }

    void reloadSystemFonts() override { m_record->push_back("fonts reloaded"); }

    void registerNativeService(std::string_view serviceName) override {
        m_record->push_back("register " + std::string(serviceName));
    }

    std::unique_ptr<EngineMethodChannel> createMethodChannel(std::string_view name) override {
        m_record->push_back("channel " + std::string(name));
        return std::make_unique<StandInChannel>(*this, std::string(name));
    }

    StandInReply deliver(std::string_view channelName, const EngineMethodCall& call) {
        const auto found =
            std::find_if(m_channels.begin(), m_channels.end(),
                         [&](const StandInChannel* channel) { return channel->name() == channelName; });
        if (found == m_channels.end()) {
            return {};
        }
        return (*found)->deliver(call);
    }

    void presentFrame() {
        m_record->push_back("frame");
        if (m_nextFrame) {
            const std::function<void()> callback = std::move(m_nextFrame);
            m_nextFrame = nullptr;
            callback();
            if (m_engine.options().closeAfterFirstFrame) {
                // What the program shows, for a test that watches it from outside.
                const HWND window = GetAncestor(m_view, GA_ROOT);
                if (IsWindowVisible(window) && IsZoomed(window)) {
                    std::printf("window shown maximised\n");
                    std::fflush(stdout);
                }
                deliver("com.corvanehq/desktop", EngineMethodCall{"close", "null"});
            }
        }
    }

    void addChannel(StandInChannel* channel) { m_channels.push_back(channel); }
    void removeChannel(StandInChannel* channel) {
        m_channels.erase(std::remove(m_channels.begin(), m_channels.end(), channel), m_channels.end());
        m_record->push_back("channel released");
    }
    void record(std::string entry) { m_record->push_back(std::move(entry)); }

private:
    StandInEngine& m_engine;
    std::shared_ptr<std::vector<std::string>> m_record;
    HWND m_view;
    std::function<void()> m_nextFrame;
    std::vector<StandInChannel*> m_channels;
};

StandInChannel::StandInChannel(StandInViewController& controller, std::string name)
    : m_controller(controller)
    , m_name(std::move(name)) {
    m_controller.addChannel(this);
}

StandInChannel::~StandInChannel() {
    m_controller.removeChannel(this);
}

namespace {

LRESULT CALLBACK standInViewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* controller = reinterpret_cast<StandInViewController*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (controller && message == kFrameMessage) {
        controller->presentFrame();
        return 0;
    }
    if (controller && message == WM_SETFOCUS) {
        controller->record("view focused");
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void registerViewClass() {
    static const bool registered = [] {
        WNDCLASSW viewClass{};
        viewClass.lpfnWndProc = &standInViewProcedure;
        viewClass.hInstance = GetModuleHandleW(nullptr);
        viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        viewClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
        viewClass.lpszClassName = kViewClassName;
        return RegisterClassW(&viewClass) != 0;
    }();
    (void)registered;
}

} // namespace

StandInOptions StandInOptions::fromArguments(const std::vector<std::string>& arguments) {
    StandInOptions options;
    for (const std::string& argument : arguments) {
        options.failCreation = options.failCreation || argument == "--fail-creation";
        options.printArguments = options.printArguments || argument == "--print-arguments";
        options.closeAfterFirstFrame =
            options.closeAfterFirstFrame || argument == "--close-after-first-frame";
    }
    return options;
}

StandInEngine::StandInEngine(StandInOptions options)
    : m_options(std::move(options))
    , m_record(std::make_shared<std::vector<std::string>>()) {}

StandInEngine::~StandInEngine() = default;

unsigned StandInEngine::dpiForMonitor(HMONITOR monitor) {
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) || dpiX == 0) {
        return 96;
    }
    return dpiX;
}

std::unique_ptr<EngineViewController> StandInEngine::createViewController(const EngineProject& project,
                                                                          int width, int height) {
    m_lastProject = project;
    m_lastViewSize = SIZE{width, height};
    m_record->push_back("engine");
    // The smoke program's own arguments switch the stand-in's behaviours on.
    const StandInOptions asked = StandInOptions::fromArguments(project.entryPointArguments);
    m_options.failCreation = m_options.failCreation || asked.failCreation;
    m_options.printArguments = m_options.printArguments || asked.printArguments;
    m_options.closeAfterFirstFrame = m_options.closeAfterFirstFrame || asked.closeAfterFirstFrame;
    if (m_options.printArguments) {
        for (const std::string& argument : project.entryPointArguments) {
            std::printf("argument %s\n", hexOf(argument).c_str());
        }
        std::fflush(stdout);
    }
    if (m_options.failCreation) {
        // What the engine's own wrapper writes when its view cannot be made.
        std::cerr << "Failed to create view controller." << std::endl;
        return nullptr;
    }
    registerViewClass();
    const HWND view = CreateWindowExW(0, kViewClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                                      HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!view) {
        return nullptr;
    }
    m_record->push_back("view");
    return std::make_unique<StandInViewController>(*this, view);
}

void StandInEngine::resynchroniseOutput() {
    m_record->push_back("output resynchronised");
}

EngineViewController* StandInEngine::viewController() const {
    return m_viewController;
}

StandInReply StandInEngine::deliverCall(std::string_view channel, std::optional<std::string> method,
                                        std::string argumentsJson) {
    if (!m_viewController) {
        return {};
    }
    return m_viewController->deliver(channel, EngineMethodCall{std::move(method), std::move(argumentsJson)});
}

} // namespace corvane::host

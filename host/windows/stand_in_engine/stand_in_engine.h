#pragma once

// A stand-in for the UI engine's Windows embedding, for the console test and the smoke program:
// its view is a plain Win32 child window, a forced redraw posts a frame message whose handling
// runs the next-frame callback once, and every call it receives is recorded in order.

#include "windows/engine_view_controller.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane::host {

class StandInViewController;

struct StandInOptions {
    // The view controller cannot be made (the engine is, then dropped).
    bool failCreation = false;
    // The top-level message the engine consumes, with the result it gives.
    std::optional<UINT> claimedMessage;
    LRESULT claimedResult = 0;
    // Each entry-point argument printed on standard output, one line of UTF-8 bytes in hex each.
    bool printArguments = false;
    // "close" delivered over the desktop channel once the first frame is drawn, after printing
    // "window shown maximised" when the window then is.
    bool closeAfterFirstFrame = false;

    // Reads "--fail-creation", "--print-arguments" and "--close-after-first-frame".
    static StandInOptions fromArguments(const std::vector<std::string>& arguments);
};

// What one call delivered over a channel got back.
struct StandInReply {
    int replies = 0;
    bool implemented = false;
    std::string valueJson;
};

class StandInEngine final : public EngineLibrary {
public:
    explicit StandInEngine(StandInOptions options = {});
    ~StandInEngine() override;

    unsigned dpiForMonitor(HMONITOR monitor) override;
    std::unique_ptr<EngineViewController> createViewController(const EngineProject& project, int width,
                                                               int height) override;
    void resynchroniseOutput() override;

    StandInOptions& options() { return m_options; }
    // Every call in order ("engine", "view", "register app_links", ...); shared with the controllers.
    const std::vector<std::string>& record() const { return *m_record; }
    void clearRecord() { m_record->clear(); }
    // The controller alive now, or none.
    EngineViewController* viewController() const;
    // The physical size the last view was asked for.
    SIZE lastViewSize() const { return m_lastViewSize; }
    // Delivers a call on the channel named `channel`, as the application would send it.
    StandInReply deliverCall(std::string_view channel, std::optional<std::string> method,
                             std::string argumentsJson = "null");
    // The project the last view controller was made from.
    const EngineProject& lastProject() const { return m_lastProject; }

private:
    friend class StandInViewController;
    StandInOptions m_options;
    std::shared_ptr<std::vector<std::string>> m_record;
    StandInViewController* m_viewController = nullptr;
    EngineProject m_lastProject;
    SIZE m_lastViewSize{};
};

} // namespace corvane::host

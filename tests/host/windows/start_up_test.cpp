// The Windows program as a user starts it: the smoke program (the real entry point, resources and
// start-up over the stand-in engine) started with CreateProcessW, its exit code, output and
// windows read from outside, and its resources read back from the program file.

#include "start_up_test.h"

#include "console_test.h"

#include "windows/host_main.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace corvane::host::test {

namespace {

// Collects what one run left behind. The defaults are also what a caller gets when the process
// could not be started: finished stays false, so the CHECK on it fails too.
struct Run {
    bool finished = false;
    DWORD exitCode = 0;
    std::string output;
    std::string errors;
    // Seen from outside while it ran: a visible top-level window of the program.
    bool windowSeen = false;
};

struct VisibleWindowSearch {
    DWORD processId;
    bool found = false;
};

// EnumWindows offers the top-level windows of other processes too, so a window counts when its
// owner is the process searched for and it is visible. The search state travels through the
// LPARAM.
BOOL CALLBACK findVisibleWindow(HWND window, LPARAM searchAddress) {
    auto* search = reinterpret_cast<VisibleWindowSearch*>(searchAddress);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window)) {
        search->found = true;
        // Returning FALSE stops the enumeration at the first match. EnumWindows then returns FALSE
        // as well, which is why showsAWindow reads `found` and not that result.
        return FALSE;
    }
    return TRUE;
}

bool showsAWindow(DWORD processId) {
    VisibleWindowSearch search{processId};
    EnumWindows(&findVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring programFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // Keeps the trailing separator, so a file name can be appended directly: "C:\build\tests.exe"
    // gives "C:\build\". With no separator, npos + 1 wraps to 0 and the folder is empty.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

std::wstring smokeProgram() {
    return programFolder() + L"corvane_host_smoke.exe";
}

void drain(HANDLE pipe, std::string& into) {
    DWORD available = 0;
    // Peeking first keeps ReadFile from blocking: on an empty pipe it would wait while the child
    // still holds the write end, and the polling in runSmoke would stop. A broken pipe makes the
    // peek fail and ends the loop.
    while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
        char buffer[4096];
        DWORD read = 0;
        if (!ReadFile(pipe, buffer, sizeof buffer, &read, nullptr) || read == 0) {
            return;
        }
        into.append(buffer, read);
    }
}

// Starts the smoke program with `arguments` after its path, as a desktop start does (no console),
// and waits for it to end, looking for a visible window of it meanwhile.
Run runSmoke(const std::wstring& arguments) {
    Run run;
    // The TRUE makes both ends of each pipe inheritable. The two SetHandleInformation calls below
    // take the read ends out again, so the child inherits the write ends but not the read ends.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE outputRead = nullptr;
    HANDLE outputWrite = nullptr;
    HANDLE errorsRead = nullptr;
    HANDLE errorsWrite = nullptr;
    // The size asks for a 64 KiB buffer (1 << 16 = 65536). A child that fills the pipe waits in
    // its write, so the pipes are drained while it runs and not just after it ends.
    CreatePipe(&outputRead, &outputWrite, &inheritable, 1 << 16);
    CreatePipe(&errorsRead, &errorsWrite, &inheritable, 1 << 16);
    SetHandleInformation(outputRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errorsRead, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = outputWrite;
    startup.hStdError = errorsWrite;
    // The path is quoted so that a folder with spaces stays one argument. `arguments` is appended
    // as it stands, so quoting inside it is the caller's. The string is not const because
    // CreateProcessW may write into the buffer it is given.
    std::wstring commandLine = L"\"" + smokeProgram() + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    PROCESS_INFORMATION process{};
    // Handle inheritance must be TRUE for the standard handles in `startup` to reach the child. It
    // starts suspended and runs no code of its own until ResumeThread, after this process has
    // closed its copies of the write ends.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                        CREATE_SUSPENDED | DETACHED_PROCESS, nullptr, nullptr, &startup, &process)) {
        fail(__FILE__, __LINE__, "CreateProcessW failed: " + std::to_string(GetLastError()));
        return run;
    }
    CloseHandle(outputWrite);
    CloseHandle(errorsWrite);
    ResumeThread(process.hThread);
    run.finished = pumpUntil(
        [&] {
            // Once seen, a window stays seen, even if it closes before the next look. The zero
            // timeout further down asks whether the process has ended without waiting for it.
            run.windowSeen = run.windowSeen || showsAWindow(process.dwProcessId);
            drain(outputRead, run.output);
            drain(errorsRead, run.errors);
            return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0;
        },
        120000);
    // The child can write between the last drain and the check that found it ended. Those bytes
    // stay in the pipe after its exit, and this second drain collects them.
    drain(outputRead, run.output);
    drain(errorsRead, run.errors);
    if (!run.finished) {
        // Reached on a timeout: the program is ended so that it does not outlive the test.
        // `finished` stays false, which is how callers tell this from a normal end.
        TerminateProcess(process.hProcess, 99);
    }
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(outputRead);
    CloseHandle(errorsRead);
    return run;
}

std::string utf8Hex(const std::string& text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : text) {
        // The cast matters where char is signed: a byte such as 0xc3 would be negative and index
        // outside the digits. The two bytes c3 a9 give "c3a9".
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 0xf];
    }
    return hex;
}

// The stand-in's lines for the program's arguments, in order.
std::string argumentLines(const std::vector<std::string>& arguments) {
    // For {"a b", "c"} the result is "argument 612062", "argument 63" and the window line. An
    // empty argument still gets its line, with nothing after the space, so its place in the order
    // is checked too.
    std::string lines;
    for (const std::string& argument : arguments) {
        lines += "argument " + utf8Hex(argument) + "\n";
    }
    return lines + "window shown maximised\n";
}

std::string withoutCarriageReturns(std::string text) {
    // Lets the program's output match expected text that ends its lines with a bare "\n", whether
    // or not the program wrote "\r\n".
    std::string plain;
    for (const char c : text) {
        if (c != '\r') {
            plain += c;
        }
    }
    return plain;
}

// `arguments` is raw command-line text, quotes included, as it follows the program path.
// `expected` holds the split arguments as UTF-8 bytes.
struct ArgumentCase {
    const char* name;
    std::wstring arguments;
    std::vector<std::string> expected;
};

const std::vector<ArgumentCase>& argumentCases() {
    static const std::vector<ArgumentCase> cases = {
        {"none", L"", {}},
        {"quoted spaces", L"\"a b\" c", {"a b", "c"}},
        {"an unpaired surrogate", std::wstring(L"x ") + wchar_t(0xD800) + L" y", {"x", "", "y"}},
        {"a surrogate inside a word", std::wstring(L"a") + wchar_t(0xDC00) + L"b last", {"", "last"}},
        {"an empty quoted argument", L"a \"\" b", {"a", "", "b"}},
        {"text beyond ASCII", L"caf\u00e9 \U0001F600", {"caf\xc3\xa9", "\xf0\x9f\x98\x80"}},
    };
    return cases;
}

void creationFailingEndsWithCodeOne() {
    const Run run = runSmoke(L"--fail-creation");
    CHECK(run.finished);
    CHECK_EQ(run.exitCode, DWORD{1});
    CHECK(!run.windowSeen);
    CHECK(run.output.find("window shown") == std::string::npos);
    CHECK(run.errors.find("Failed to create view controller.") != std::string::npos);
}

void closeAfterTheFirstFrameEndsWithCodeZero() {
    const Run run = runSmoke(L"--close-after-first-frame");
    CHECK(run.finished);
    CHECK_EQ(run.exitCode, DWORD{0});
    // The window was shown maximised by its first frame before it closed.
    CHECK(withoutCarriageReturns(run.output) == "window shown maximised\n");
    CHECK(run.errors.empty());
}

void argumentsReachTheEngineAsUtf8() {
    for (const ArgumentCase& argumentCase : argumentCases()) {
        // The conversion is first checked without a process. The quoted program path contains a
        // space, so this also shows that the whole path is dropped as the program's name and does
        // not leak into the arguments.
        const std::vector<std::string> converted =
            utf8Arguments((L"\"C:\\Program Files\\Corvane\\Corvane.exe\" " + argumentCase.arguments).c_str());
        if (converted != argumentCase.expected) {
            fail(__FILE__, __LINE__, std::string("split in process: ") + argumentCase.name);
        }

        const std::wstring flags = L"--print-arguments --close-after-first-frame";
        const Run run =
            runSmoke(argumentCase.arguments.empty() ? flags : flags + L" " + argumentCase.arguments);
        // The program prints its own flags too, so they come before the case's arguments in the
        // expected output. For the case "none" they are the only two argument lines.
        std::vector<std::string> printed = {"--print-arguments", "--close-after-first-frame"};
        printed.insert(printed.end(), argumentCase.expected.begin(), argumentCase.expected.end());
        CHECK(run.finished);
        CHECK_EQ(run.exitCode, DWORD{0});
        if (withoutCarriageReturns(run.output) != argumentLines(printed)) {
            fail(__FILE__, __LINE__,
                 std::string("started with: ") + argumentCase.name + "; printed:\n" + run.output);
        }
    }
}

// Replaces the command-line splitter with one that fails, returning null and a count of 0.
// utf8Arguments must then give an empty list.
LPWSTR* WINAPI failingSplit(LPCWSTR, int* count) {
    *count = 0;
    return nullptr;
}

void argumentEdgesInProcess() {
    CHECK(utf8Arguments(L"Corvane.exe a b", &failingSplit).empty());
    CHECK(utf8Arguments(L"Corvane.exe").empty());

    // An argument longer than Windows passes on is cut at 32767 units.
    const std::vector<std::string> longOne =
        utf8Arguments((L"Corvane.exe " + std::wstring(40000, L'a') + L" z").c_str());
    CHECK_EQ(longOne.size(), std::size_t{2});
    // CHECK_EQ does not guard the indexing below, so the size is tested again. The second element
    // shows that cutting 40000 units to 32767 leaves the following argument whole.
    if (longOne.size() == 2) {
        CHECK_EQ(longOne[0], std::string(32767, 'a'));
        CHECK_EQ(longOne[1], std::string("z"));
    }
}

std::wstring versionText(const std::vector<char>& block, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
    // On success `value` points into `block`, so the text is copied before it is returned.
    // "(none)" stands for a missing entry, which the callers compare against.
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || !value) {
        return L"(none)";
    }
    return std::wstring(static_cast<const wchar_t*>(value));
}

void theProgramCarriesItsVersionBlock() {
    const std::wstring program = smokeProgram();
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &unused);
    CHECK(size > 0);
    // A size of 0 means that no version information could be read. There is then nothing to query,
    // so the remaining checks are left out.
    if (size == 0) {
        return;
    }
    std::vector<char> block(size);
    CHECK(GetFileVersionInfoW(program.c_str(), 0, size, block.data()));
    struct Expected {
        const wchar_t* name;
        const wchar_t* value;
    };
    for (const Expected& expected :
         {Expected{L"FileVersion", L"1.0.0+96"}, Expected{L"ProductVersion", L"1.0.0+96"},
          Expected{L"ProductName", L"Corvane"}, Expected{L"FileDescription", L"Corvane"},
          Expected{L"InternalName", L"Corvane"}, Expected{L"OriginalFilename", L"Corvane.exe"}}) {
        if (versionText(block, expected.name) != expected.value) {
            std::string name;
            for (const wchar_t* c = expected.name; *c; ++c) {
                // Narrowing one character at a time is enough here because the names in the list
                // above are plain ASCII.
                name += static_cast<char>(*c);
            }
            fail(__FILE__, __LINE__, "version text " + name);
        }
    }
    CHECK(versionText(block, L"CompanyName") != L"(none)");
    CHECK(versionText(block, L"LegalCopyright") != L"(none)");

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The path "\" asks for the fixed, numeric part of the block. The pointer received lies inside
    // `block`, which must outlive its use.
    CHECK(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed);
    if (fixed) {
        CHECK_EQ(fixed->dwFileVersionMS, DWORD{0x00010000});
        CHECK_EQ(fixed->dwFileVersionLS, DWORD{96});
        CHECK_EQ(fixed->dwProductVersionMS, DWORD{0x00010000});
        CHECK_EQ(fixed->dwProductVersionLS, DWORD{96});
    }
}

std::string resourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
    const HRSRC resource = FindResourceW(module, name, type);
    if (!resource) {
        return {};
    }
    const HGLOBAL loaded = LoadResource(module, resource);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    // The resource memory belongs to the loaded module, so the bytes are copied and stay valid
    // after FreeLibrary. The explicit length keeps zero bytes, which the binary icon group
    // contains.
    return data ? std::string(static_cast<const char*>(data), SizeofResource(module, resource))
                : std::string();
}

void theProgramCarriesItsManifestAndIcon() {
    // Loading the file as data maps it for reading its resources without running any of its code.
    const HMODULE program = LoadLibraryExW(smokeProgram().c_str(), nullptr,
                                           LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    CHECK(program != nullptr);
    if (!program) {
        return;
    }
    const std::string manifest = resourceBytes(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    CHECK(manifest.find("level=\"asInvoker\"") != std::string::npos);
    CHECK(manifest.find("uiAccess=\"false\"") != std::string::npos);
    // The angle brackets demand that this be the whole content of an element, so a longer list of
    // values would not match.
    CHECK(manifest.find(">PerMonitorV2<") != std::string::npos);
    CHECK(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string::npos);

    // The icon group: a 6-byte header, then one 14-byte entry per image (width 0 meaning 256).
    const std::string group = resourceBytes(program, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14));
    CHECK(group.size() >= 6);
    if (group.size() >= 6) {
        std::uint16_t count = 0;
        // The image count is the 16-bit value at bytes 4 and 5 of the header. With 3 images the
        // group must be 6 + 14 * 3 = 48 bytes long.
        std::memcpy(&count, group.data() + 4, sizeof count);
        CHECK_EQ(group.size(), std::size_t{6} + std::size_t{14} * count);
        bool has16 = false;
        bool has256 = false;
        // The count comes from the file, so the second condition keeps the index inside the bytes
        // actually read, even when the size check above has failed.
        for (std::size_t entry = 0; entry < count && 6 + 14 * entry < group.size(); ++entry) {
            const auto width = static_cast<unsigned char>(group[6 + 14 * entry]);
            has16 = has16 || width == 16;
            has256 = has256 || width == 0;
        }
        CHECK(has16);
        CHECK(has256);
    }
    FreeLibrary(program);
}

} // namespace

std::vector<TestCase> startUpCases() {
    return {
        {"creation failing ends the program with code 1 and no window", creationFailingEndsWithCodeOne},
        {"close after the first frame ends the program with code 0", closeAfterTheFirstFrameEndsWithCodeZero},
        {"the command line's arguments reach the engine as UTF-8", argumentsReachTheEngineAsUtf8},
        {"argument edges in process", argumentEdgesInProcess},
        {"the program carries its version block", theProgramCarriesItsVersionBlock},
        {"the program carries its manifest and icon", theProgramCarriesItsManifestAndIcon},
    };
}

} // namespace corvane::host::test

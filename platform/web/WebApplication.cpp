#include "platform/web/WebApplication.h"

#include "platform/app/GameSession.h"
#include "platform/core/Concurrency.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/services/ServicesSystem.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/WebStorage.h"

#include <cstdlib>
#include <emscripten.h>
#include <memory>

namespace rd {
namespace {

// Everything one page's run keeps between the browser's frame callbacks.
struct WebRun {
    CommandLine commandLine;
    WebStorage storage;
    std::unique_ptr<GameSession> session;
    bool quitNoted = false;
};

std::unique_ptr<WebRun>& theRun() {
    static std::unique_ptr<WebRun> run;
    return run;
}

bool startSession(WebRun& run) {
    SessionPlatform platform;
    platform.api = GraphicsApi::OpenGLES30;
    platform.needsDisplay = false;
    platform.vsync = false;        // the browser's frame callback paces the frames
    platform.contentCache = false; // its files are in memory: the libraries' own copies suffice
    int status = 0;
    run.session = GameSession::open(run.commandLine, platform, status);
    if (!run.session) return false;
    ServicesSystem::device().setUrlLauncher(
        [](const std::string& address) { return BrowserPage::openInNewTab(address); });
    return true;
}

void noteQuit(WebRun& run) {
    if (run.quitNoted || !run.session->engine().quitRequested()) return;
    run.quitNoted = true;
    Log::info("quit: a page cannot close its own tab, so the game goes on; close the tab to leave");
}

void frame(void* argument) {
    WebRun& run = *static_cast<WebRun*>(argument);
    if (!run.session) {
        if (!run.storage.ready()) return; // the saved game is still being read back
        if (!startSession(run)) {
            emscripten_cancel_main_loop();
            return;
        }
    }
    run.session->frame();
    noteQuit(run);
    run.storage.syncIfChanged();
}

} // namespace

int WebApplication::run(const CommandLine& commandLine) {
    Concurrency::setThreadsAllowed(false);
    // The canvas is the display: without this the window would look for an X or Wayland one.
    setenv("SDL_VIDEODRIVER", "emscripten", 0);
    auto& run = theRun();
    run = std::make_unique<WebRun>();
    run->commandLine = commandLine;
    if (run->commandLine.windowWidth == CommandLine{}.windowWidth &&
        run->commandLine.windowHeight == CommandLine{}.windowHeight) {
        run->commandLine.windowWidth = BrowserPage::widthInPixels();
        run->commandLine.windowHeight = BrowserPage::heightInPixels();
    }
    run->storage.mount(run->commandLine.resolvedDataDir());
    // The browser's own frame rate; main() returns and the runtime stays for the callbacks.
    emscripten_set_main_loop_arg(frame, run.get(), 0, false);
    return 0;
}

} // namespace rd

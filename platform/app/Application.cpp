/*
 * Carries one run from a command line to an exit status: a session that fails to open supplies the
 * status itself; otherwise the script or the frame loop runs to its end.
 */
#include "platform/app/Application.h"

#include "platform/app/GameSession.h"

namespace rd {

std::vector<std::function<void(const WindowEvent&)>>& Application::eventListeners() {
    static std::vector<std::function<void(const WindowEvent&)>> listeners;
    return listeners;
}

int Application::run(const CommandLine& cl) {
    int status = 0;
    auto session = GameSession::open(cl, SessionPlatform{}, status);
    if (!session) return status;
    if (!cl.script.empty()) {
        status = session->runScript();
    } else {
        while (!session->ended())
            session->frame();
    }
    return session->finish(status);
}

} // namespace rd

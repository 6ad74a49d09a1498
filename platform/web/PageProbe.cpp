#include "platform/ui/ScreenProbe.h"

#include <emscripten.h>
#include <string>

// The page asks what the game shows through this one exported function:
// Module.ccall('raildrive_probe', 'string', ['string'], [question]). The answer stays valid
// until the next question.
extern "C" EMSCRIPTEN_KEEPALIVE const char* raildrive_probe(const char* question) {
    static std::string answer;
    answer = rd::ScreenProbe::answer(question ? question : "");
    return answer.c_str();
}

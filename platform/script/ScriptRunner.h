#pragma once

#include "platform/core/TypeRegistry.h"

#include <chrono>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace rd {

class GameObject;

// Drives the game from a test script, one command a line ('#' starts a comment; arguments are
// separated by blanks; text with blanks goes in double quotes). The commands are the table
// commands() (ScriptRunner.cpp), which usage() prints:
//
//   scene NAME | frames N | wait SECONDS | wait-until CONDITION [SECONDS] | tap TARGET |
//   press TARGET | release TARGET | slide TARGET VALUE | type TARGET "TEXT" |
//   call TARGET OPERATION [ARG] | set-pref KEY int|float|string VALUE | expect CONDITION |
//   print VALUE | screenshot FILE
//
// TARGET: a path from the scene's roots (/Canvas/PausePanel/Resume; in double quotes when a name
// has blanks: "/Level/Signal red 40"); a component type name (that
// component of the scene's single object carrying it); or TYPE.FIELD[.FIELD…] (what the field
// holds; a number steps into a list). CONDITION: VALUE OP LITERAL with OP one of == != < <= > >=;
// VALUE one of pref:KEY, scene, timescale, active:TARGET, text:TARGET, value:TARGET, fill:TARGET,
// field:TARGET, log:"TEXT", event:"NAME". A quoted literal is a text; an unquoted one a number
// (floats compare within 1e-4) or true/false.
//
// A wait-until's limit is game time. A scene that a button loads is read on a background thread,
// in wall-clock time, so while that load is under way the wait goes on past its limit, for up to
// 30 s of wall clock: to wait for such a scene, write `wait-until scene == "NAME"`. `scene NAME`
// lets a load under way land first, so that the named scene is the one that stays.
//
// Each expect and wait-until prints "ok …" or "FAILED …" with the line, the condition and the
// value found; the run ends with "N passed, N failed". This syntax is a contract for scripts
// outside the project: extend it only by adding commands.
class ScriptRunner {
public:
    // What the runner needs of the running game.
    struct Host {
        std::function<void()> runFrame;                            // one frame (events, step, draw)
        std::function<bool()> quitRequested;                       // the game asked to end
        std::function<std::string(const std::string&)> screenshot; // "" or an error
    };

    // Pointer and text actions on widgets, supplied by the interface module. Each answers ""
    // when done, or why it could not be done. `tap` gets a way to run the frame between the
    // pointer going down and coming up.
    struct WidgetActions {
        std::function<std::string(GameObject&, const std::function<void()>& runFrame)> tap;
        std::function<std::string(GameObject&)> press;
        std::function<std::string(GameObject&)> release;
        std::function<std::string(GameObject&, float)> slide;
        std::function<std::string(GameObject&, const std::string&)> type;
    };
    static WidgetActions& widgetActions();
    // How many analytics events of this run carry the name; supplied by the services module.
    static std::function<int(const std::string&)>& eventCounter();

    ScriptRunner(Host host, std::ostream& out);

    // Runs the whole script; returns true when nothing failed.
    bool run(std::istream& script, const std::string& scriptName);
    int passed() const { return passed_; }
    int failed() const { return failed_; }

    // Resolves a target, as the commands do; exposed for tests and tools.
    struct Target {
        GameObject* object = nullptr;
        Component* component = nullptr;
        const TypeDesc* type = nullptr; // the field's type, when the target is a field
        void* address = nullptr;
        Value value;
    };
    static std::optional<Target> resolve(const std::string& text, std::string& error);
    // The value of a condition's VALUE (pref:KEY, text:TARGET, …), as expect reads it; exposed for
    // tools that ask the running game what it shows.
    static std::optional<Value> evaluate(const std::string& valueText, std::string& error);

    // One command of the script language: its name, its usage, how many words must follow the
    // name, and what it does with the line's words (the name first).
    struct Command {
        const char* name;
        const char* usage;
        std::size_t arguments;
        bool (ScriptRunner::*run)(const std::vector<std::string>& words, int line);
    };
    static const std::vector<Command>& commands();
    // Every command's usage, "scene NAME | frames N | …", as the table has them.
    static std::string usage();

private:
    bool execute(const std::vector<std::string>& words, int line);
    bool sceneCommand(const std::vector<std::string>& words, int line);
    bool framesCommand(const std::vector<std::string>& words, int line);
    bool waitCommand(const std::vector<std::string>& words, int line);
    bool conditionCommand(const std::vector<std::string>& words, int line);
    bool widgetCommand(const std::vector<std::string>& words, int line);
    bool callCommand(const std::vector<std::string>& words, int line);
    bool setPrefCommand(const std::vector<std::string>& words, int line);
    bool printCommand(const std::vector<std::string>& words, int line);
    bool screenshotCommand(const std::vector<std::string>& words, int line);
    bool condition(const std::vector<std::string>& words, std::size_t from, int line, bool report,
                   std::string& found, std::string& error);
    void fail(int line, const std::string& message);
    void runFor(double realSeconds);
    bool waitGoesOn(double until, std::chrono::steady_clock::time_point started) const;
    std::string loadStillUnderWay() const;
    bool finishBackgroundLoad(int line);

    Host host_;
    std::ostream& out_;
    std::string scriptName_;
    int passed_ = 0;
    int failed_ = 0;
};

// Splits a script line into words; text in double quotes stays one word (quotes kept, so that a
// quoted literal can be told from a number). False when a quote is left open.
bool splitScriptLine(const std::string& line, std::vector<std::string>& words);

} // namespace rd

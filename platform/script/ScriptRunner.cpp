/*
 * Runs a text script against the live game, line by line, and tallies what held and what failed.
 * Each line is split into words, looked up in a command table and handed to its handler. Handlers
 * that need something from the scene turn a written target into an object, component or field,
 * then read a value, call an operation or drive a widget. Time moves only through the host's frame
 * callback, so every wait is a loop over frames that also ends on a quit request. A handler
 * reports trouble through one failure routine and the script carries on with the next line; the
 * final result is whether that routine was ever reached.
 */
#include "platform/script/ScriptRunner.h"

#include "platform/core/Component.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/engine/RunStats.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"

#include <charconv>
#include <cmath>

namespace rd {
namespace {

// Seconds of unscaled game time that wait-until gets when the line gives no limit of its own.
constexpr double kDefaultWaitLimit = 60.0;
// Measured on the wall clock, unlike the script's waits, because a background load takes real time
// however fast the frames run.
constexpr auto kLoadCeiling = std::chrono::seconds(30);
// An absolute margin, the same for small and large numbers.
constexpr double kFloatTolerance = 1e-4;

// The size test keeps a lone double quote from counting as both the opening and the closing one.
bool isQuoted(const std::string& w) {
    return w.size() >= 2 && w.front() == '"' && w.back() == '"';
}
// Takes off one outer pair only and knows no escapes; text without the pair comes back unchanged,
// so callers may pass either form.
std::string unquote(const std::string& w) {
    return isQuoted(w) ? w.substr(1, w.size() - 2) : w;
}

// The whole text has to be a number: strtod must stop exactly at its end, so "1.5x" is refused.
// Words such as "inf" and "nan", and numbers too large for a double, parse but fail the finite
// test.
std::optional<double> parseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

// "A.b.2" gives A, b and 2. The result has at least one part, since empty text gives one empty
// part, and resolve relies on that when it takes the first.
std::vector<std::string> splitDots(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto dot = text.find('.', start);
        // At the last part `dot` is npos, so the count reaches past the end and substr cuts it to
        // what is left.
        parts.push_back(text.substr(start, dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

// The component of the active scene's single object that carries `typeName`.
Component* singleComponent(const std::string& typeName, std::string& error) {
    // Matches are gathered across both scenes before judging, so that a second one is reported as
    // ambiguous instead of the first being picked silently.
    std::vector<Component*> found;
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        // Returning here leaves out the children as well, so nothing below an object about to be
        // destroyed can match.
        if (o.isDestroyPending()) return;
        for (std::size_t i = 0; i < o.componentCount(); ++i)
            if (o.componentAt(i).typeInfo().isA(typeName)) found.push_back(&o.componentAt(i));
        for (std::size_t i = 0; i < o.childCount(); ++i)
            visit(o.child(i));
    };
    for (Scene* s : {Scene::active(), &Scene::persistent()})
        if (s)
            for (std::size_t i = 0; i < s->rootCount(); ++i)
                visit(s->root(i));
    if (found.empty()) {
        error = format("no object in the scene carries a {}", typeName);
        return nullptr;
    }
    if (found.size() > 1) {
        error = format("{} objects carry a {}; name one by its path", found.size(), typeName);
        return nullptr;
    }
    return found.front();
}

// Steps from a target into one of its fields (or a list's element).
bool stepInto(ScriptRunner::Target& t, const std::string& name, std::string& error) {
    // In a list the name is a zero-based index. With 3 entries "0" to "2" pass, while "-1", "1.5"
    // and "3" are refused, which makes the cast to size_t below exact and in range.
    if (t.type && t.type->kind == FieldKind::List) {
        const auto index = parseNumber(name);
        const std::size_t size = t.type->listSize(t.address);
        if (!index || *index < 0 || *index != std::floor(*index) ||
            static_cast<std::size_t>(*index) >= size) {
            error = format("'{}' is not an entry of a list of {}", name, size);
            return false;
        }
        // The element's address has to be fetched while `t.type` is still the list's type; the
        // next line replaces it with the element's.
        void* element = t.type->listAt(t.address, static_cast<std::size_t>(*index));
        t.type = t.type->element;
        t.address = element;
    } else {
        const TypeInfo* owner = nullptr;
        void* ownerAddress = nullptr;
        // A record's fields lie at the address already reached, so the step stays inside it;
        // otherwise the fields are looked up on the component.
        if (t.type && t.type->kind == FieldKind::Record) {
            owner = t.type->targetType();
            ownerAddress = t.address;
        } else if (t.component) {
            owner = &t.component->typeInfo();
            ownerAddress = static_cast<void*>(t.component);
        }
        const Field* field = owner ? owner->findField(name) : nullptr;
        if (!field) {
            error = format("{} has no field '{}'", owner ? owner->name() : std::string("this target"), name);
            return false;
        }
        t.type = field->type;
        t.address = field->address(ownerAddress);
    }
    // Read again after each step, so the target's value belongs to the last name stepped through.
    t.value = readValue(*t.type, t.address);
    // A reference moves the target on to what it points at: a component brings its game object
    // along, a game object leaves the component null. When the id finds nothing both become null,
    // which is how resolve and the commands recognise an empty reference.
    if (t.type->kind == FieldKind::Reference) {
        Object* o = Object::find(static_cast<RefBase*>(t.address)->id());
        t.component = dynamic_cast<Component*>(o);
        t.object = t.component ? &t.component->gameObject() : dynamic_cast<GameObject*>(o);
        if (!o) {
            t.component = nullptr;
            t.object = nullptr;
        }
    }
    return true;
}

// The component of a target object that has a field of this name ("text", "value", …).
std::optional<Value> widgetField(const ScriptRunner::Target& t, const char* fieldName, std::string& error) {
    // Used on the named component first and then on the others of the same object in order, so a
    // target may name one component while the field sits on its neighbour.
    auto look = [&](Component& c) -> std::optional<Value> {
        if (const Field* f = c.typeInfo().findField(fieldName)) return readValue(*f->type, f->address(&c));
        return std::nullopt;
    };
    if (t.component)
        if (auto v = look(*t.component)) return v;
    if (t.object)
        for (std::size_t i = 0; i < t.object->componentCount(); ++i)
            if (auto v = look(t.object->componentAt(i))) return v;
    error = format("the target has no component with a '{}'", fieldName);
    return std::nullopt;
}

// Returns false only when the comparison cannot be made, with the reason in `error`; whether it
// holds goes to `result`. The form of the literal picks the kind of comparison: quoted is text,
// true or false is a flag, the rest must be a number.
bool compare(const Value& found, const std::string& op, const std::string& literal, std::string& error,
             bool& result) {
    // Takes a three-way order, negative, zero or positive for found against wanted. The last
    // return stands for ">=", which holds only because unknown operators are turned away before
    // this is called.
    auto apply = [&](int order) {
        if (op == "==") return order == 0;
        if (op == "!=") return order != 0;
        if (op == "<") return order < 0;
        if (op == "<=") return order <= 0;
        if (op == ">") return order > 0;
        return order >= 0;
    };
    if (op != "==" && op != "!=" && op != "<" && op != "<=" && op != ">" && op != ">=") {
        error = format("'{}' is not a comparison (== != < <= > >=)", op);
        return false;
    }
    // Both sides are compared as text, character by character, so a found 10 is less than a quoted
    // "9".
    if (isQuoted(literal)) {
        const std::string want = unquote(literal);
        const std::string have = found.toString();
        result = apply(have < want ? -1 : have > want ? 1 : 0);
        return true;
    }
    if (literal == "true" || literal == "false") {
        const bool want = literal == "true";
        const bool* have = found.flag();
        if (!have) {
            error = format("'{}' is not true or false", found.toString());
            return false;
        }
        if (op != "==" && op != "!=") {
            error = "true and false compare only with == and !=";
            return false;
        }
        // Only equality matters here, so any nonzero order will do for "different".
        result = apply(*have == want ? 0 : 1);
        return true;
    }
    const auto want = parseNumber(literal);
    if (!want) {
        error = format("'{}' is neither a number, true/false nor a quoted text", literal);
        return false;
    }
    const double* have = found.number();
    if (!have) {
        error = format("'{}' is not a number", found.toString());
        return false;
    }
    // Numbers within the tolerance count as equal for every operator: a found 0.99995 against 1
    // differs by 0.00005, so "==" and "<=" hold and "<" does not.
    const double diff = *have - *want;
    result = apply(std::abs(diff) <= kFloatTolerance ? 0 : diff < 0 ? -1 : 1);
    return true;
}

} // namespace

// Quotes stay in the words, because later steps use them to tell text from numbers and names. A
// quote may open in the middle of a word: text:"/Menu/Start Button" == "Go" gives three words.
// Returns false when a quote is still open at the end; the words are then not to be used.
bool splitScriptLine(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    bool inQuote = false, inWord = false;
    for (char ch : line) {
        // Inside quotes blanks and '#' are ordinary characters; only the closing quote ends this
        // state, and the word may continue after it.
        if (inQuote) {
            word += ch;
            if (ch == '"') inQuote = false;
            continue;
        }
        // Starts a comment even directly after a word, so a#b gives the word a.
        if (ch == '#') break;
        // The '\r' is treated as a blank so that scripts with Windows line ends split the same
        // way.
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (inWord) words.push_back(std::exchange(word, {}));
            inWord = false;
            continue;
        }
        if (ch == '"') inQuote = true;
        word += ch;
        inWord = true;
    }
    if (inWord) words.push_back(word);
    return !inQuote;
}

// One table shared by all runners, created on first use. Callers fill it through the returned
// reference; widgetCommand checks each entry before calling it, so unset actions give a message.
ScriptRunner::WidgetActions& ScriptRunner::widgetActions() {
    static WidgetActions actions;
    return actions;
}

// Shared in the same way; while it is unset, event: values read as 0.
std::function<int(const std::string&)>& ScriptRunner::eventCounter() {
    static std::function<int(const std::string&)> counter;
    return counter;
}

// The stream is held by reference and must outlive the runner.
ScriptRunner::ScriptRunner(Host host, std::ostream& out) : host_(std::move(host)), out_(out) {}

// Two forms are understood. Text starting with '/' is an object path, taken whole without
// splitting at dots, and yields no component. Anything else is a component type followed by steps:
// in "Door.key.count" the single Door is found, `key` is read from it, and if that is a reference,
// `count` is looked up on the component it refers to.
std::optional<ScriptRunner::Target> ScriptRunner::resolve(const std::string& written, std::string& error) {
    // A path whose names have blanks is written in double quotes.
    const std::string text = unquote(written);
    Target t;
    if (!text.empty() && text.front() == '/') {
        Scene* scene = Scene::active();
        t.object = scene ? scene->find(text) : nullptr;
        // The persistent scene is asked only when the active one has no such path, so the active
        // scene wins when both have it.
        if (!t.object) t.object = Scene::persistent().find(text);
        if (!t.object) {
            error = format("no object at '{}'", text);
            return std::nullopt;
        }
        t.value = Value(t.object->id());
        return t;
    }
    const auto parts = splitDots(text);
    t.component = singleComponent(parts.front(), error);
    if (!t.component) return std::nullopt;
    t.object = &t.component->gameObject();
    t.value = Value(t.component->id());
    for (std::size_t i = 1; i < parts.size(); ++i) {
        // The previous step ended on an empty reference, so there is nothing to step into; the
        // message names that step and the one that could not be taken.
        if (t.type && t.type->kind == FieldKind::Reference && !t.object) {
            error = format("'{}' is empty before '{}'", parts[i - 1], parts[i]);
            return std::nullopt;
        }
        if (t.type && t.type->kind == FieldKind::Reference) t.type = nullptr; // step into what it refers to
        if (!stepInto(t, parts[i], error)) return std::nullopt;
    }
    return t;
}

// Returns nothing and sets `error` when the text names no value or its target cannot be reached.
// Reading changes no script state, so wait-until can repeat it after every frame.
std::optional<Value> ScriptRunner::evaluate(const std::string& valueText, std::string& error) {
    // Only the first colon divides, so "pref:a:b" asks for the key "a:b". Without a colon the
    // whole text is the kind and the argument is empty.
    const auto colon = valueText.find(':');
    const std::string kind = valueText.substr(0, colon);
    const std::string arg = colon == std::string::npos ? "" : valueText.substr(colon + 1);
    if (valueText == "scene") return Value(SceneManager::current().activeSceneName());
    if (valueText == "timescale") return Value(Time::timeScale());
    // What the last frames cost (with a renderer; 0 when nothing is drawn).
    if (valueText == "stats:triangles") return Value(double(RunStats::current().lastTriangles()));
    if (valueText == "stats:draws") return Value(double(RunStats::current().lastDrawCalls()));
    if (valueText == "stats:frame-ms") return Value(RunStats::current().recentMedianMs());
    if (kind == "pref") {
        auto& prefs = PreferenceStore::current();
        // A key with no known kind is read as an Int, so asking for an unset preference gives a
        // value and not an error.
        switch (prefs.kindOf(arg).value_or(PreferenceStore::Kind::Int)) {
        case PreferenceStore::Kind::Int:
            return Value(prefs.getInt(arg));
        case PreferenceStore::Kind::Float:
            return Value(prefs.getFloat(arg));
        case PreferenceStore::Kind::String:
            return Value(prefs.getString(arg));
        }
    }
    if (kind == "log") return Value(static_cast<int>(Log::countContaining(unquote(arg))));
    if (kind == "event") {
        auto& counter = eventCounter();
        return Value(counter ? counter(unquote(arg)) : 0);
    }
    if (kind == "active" || kind == "text" || kind == "value" || kind == "fill" || kind == "field") {
        auto t = resolve(arg, error);
        if (!t) return std::nullopt;
        // An empty reference counts as inactive instead of failing. A target that names a
        // component must also have it enabled, while a plain object needs only its hierarchy
        // active.
        if (kind == "active") {
            if (!t->object) return Value(false);
            return Value(t->object->activeInHierarchy() && (!t->component || t->component->enabled()));
        }
        if (kind == "field") return t->value;
        const char* field = kind == "text" ? "text" : kind == "value" ? "value" : "fillAmount";
        return widgetField(*t, field, error);
    }
    error = format("'{}' is not a value (pref:KEY, scene, timescale, active:, text:, value:, fill:, field:, "
                   "log:, event:, stats:triangles, stats:draws, stats:frame-ms)",
                   valueText);
    return std::nullopt;
}

// The one place that counts failures, so a handler should call it once for a line that fails.
// std::endl flushes, which keeps the report complete if the program ends abruptly later.
void ScriptRunner::fail(int line, const std::string& message) {
    ++failed_;
    out_ << "FAILED " << scriptName_ << ":" << line << ": " << message << std::endl;
}

void ScriptRunner::runFor(double realSeconds) {
    // The small margin absorbs rounding in summed frame times: ten frames of 0.1 s add up to
    // 0.9999999999999999, and a wait of 1 s would otherwise run an eleventh.
    const double until = Time::unscaledTime() + realSeconds - 1e-9;
    while (Time::unscaledTime() < until && !host_.quitRequested())
        host_.runFrame();
}

// Before `until` the wait simply goes on. After it, only a background load prolongs the wait, and
// only up to the ceiling counted from `started`, the beginning of the wait. With a 5 s limit used
// up in 1 s of wall time, a load may still take the remaining 29 s.
bool ScriptRunner::waitGoesOn(double until, std::chrono::steady_clock::time_point started) const {
    if (host_.quitRequested()) return false;
    if (Time::unscaledTime() < until) return true;
    return SceneManager::current().backgroundLoad() &&
           std::chrono::steady_clock::now() - started < kLoadCeiling;
}

// Said after a failed wait when a background load was what it outlasted.
std::string ScriptRunner::loadStillUnderWay() const {
    const auto load = SceneManager::current().backgroundLoad();
    if (!load) return "";
    return format(", with the load of scene '{}' still under way after {} s of wall time", load->sceneName(),
                  kLoadCeiling.count());
}

// Runs frames until the load lands, the ceiling is reached or the host quits. True means no load
// is in progress, including when there was none to begin with.
bool ScriptRunner::finishBackgroundLoad(int line) {
    const auto started = std::chrono::steady_clock::now();
    // Passing 0 as the time limit leaves just the load and its ceiling to decide.
    while (SceneManager::current().backgroundLoad() && waitGoesOn(0, started))
        host_.runFrame();
    if (!SceneManager::current().backgroundLoad()) return true;
    fail(line, format("the scene that was loading did not land{}", loadStillUnderWay()));
    return false;
}

// False means either that the condition does not hold or that it could not be judged; callers tell
// them apart by whether `error` is empty. `found` is set before comparing so that a failure can
// show the actual value.
bool ScriptRunner::condition(const std::vector<std::string>& words, std::size_t from, int, bool,
                             std::string& found, std::string& error) {
    if (words.size() < from + 3) {
        error = "a condition is VALUE OP LITERAL";
        return false;
    }
    auto value = evaluate(words[from], error);
    if (!value) return false;
    found = value->toString();
    bool result = false;
    if (!compare(*value, words[from + 1], words[from + 2], error, result)) return false;
    return result;
}

// The commands of the script language, in the order the usage text lists them. A command
// gets its words (the name first) once there are at least `arguments` after the name; with
// fewer, the line fails with the usage.
const std::vector<ScriptRunner::Command>& ScriptRunner::commands() {
    // The argument count is what lets a handler index its required words unchecked, so the two
    // must change together. Names that share a handler are told apart there by the first word.
    static const std::vector<Command> all{
        {"scene", "scene NAME", 1, &ScriptRunner::sceneCommand},
        {"frames", "frames N", 1, &ScriptRunner::framesCommand},
        {"wait", "wait SECONDS", 1, &ScriptRunner::waitCommand},
        {"wait-until", "wait-until VALUE OP LITERAL [SECONDS]", 3, &ScriptRunner::conditionCommand},
        {"tap", "tap TARGET", 1, &ScriptRunner::widgetCommand},
        {"press", "press TARGET", 1, &ScriptRunner::widgetCommand},
        {"release", "release TARGET", 1, &ScriptRunner::widgetCommand},
        {"slide", "slide TARGET VALUE", 2, &ScriptRunner::widgetCommand},
        {"type", "type TARGET \"TEXT\"", 2, &ScriptRunner::widgetCommand},
        {"call", "call TARGET OPERATION [ARG]", 2, &ScriptRunner::callCommand},
        {"set-pref", "set-pref KEY int|float|string VALUE", 3, &ScriptRunner::setPrefCommand},
        {"expect", "expect VALUE OP LITERAL", 3, &ScriptRunner::conditionCommand},
        {"print", "print VALUE", 1, &ScriptRunner::printCommand},
        {"screenshot", "screenshot FILE", 1, &ScriptRunner::screenshotCommand},
    };
    return all;
}

std::string ScriptRunner::usage() {
    std::string text;
    for (const Command& command : commands())
        text += (text.empty() ? "" : " | ") + std::string(command.usage);
    return text;
}

// Needs at least one word. Words beyond the required number are passed on, and handlers without
// optional ones ignore them.
bool ScriptRunner::execute(const std::vector<std::string>& words, int line) {
    const std::string& name = words.front();
    for (const Command& command : commands()) {
        if (name != command.name) continue;
        if (words.size() < command.arguments + 1) {
            fail(line, format("usage: {}", command.usage));
            return false;
        }
        return (this->*command.run)(words, line);
    }
    fail(line, format("unknown command '{}' (the commands: {})", name, usage()));
    return false;
}

bool ScriptRunner::sceneCommand(const std::vector<std::string>& words, int line) {
    // A load already in progress has to land first, so that the switch does not run while another
    // scene is still coming in.
    if (!finishBackgroundLoad(line)) return false;
    std::string error;
    if (!SceneManager::current().switchNow(unquote(words[1]), error)) {
        fail(line, format("cannot load scene '{}': {}", unquote(words[1]), error));
        return false;
    }
    return true;
}

bool ScriptRunner::framesCommand(const std::vector<std::string>& words, int line) {
    const auto n = readNumber(words[1], numbers::kFrameCount);
    if (n.problem) {
        fail(line, *n.problem);
        return false;
    }
    // A quit request ends the loop early without failing the line.
    for (int i = 0; i < static_cast<int>(n.value) && !host_.quitRequested(); ++i)
        host_.runFrame();
    return true;
}

bool ScriptRunner::waitCommand(const std::vector<std::string>& words, int line) {
    const auto s = readNumber(words[1], numbers::kSeconds);
    if (s.problem) {
        fail(line, *s.problem);
        return false;
    }
    runFor(s.value);
    return true;
}

// expect, and wait-until, which runs frames until the condition holds or its time is up.
bool ScriptRunner::conditionCommand(const std::vector<std::string>& words, int line) {
    const bool waits = words.front() == "wait-until";
    std::string conditionText;
    // Stops at the literal, so the optional time limit is not repeated as part of the condition.
    for (std::size_t i = 1; i < std::min(words.size(), std::size_t{4}); ++i)
        conditionText += (conditionText.empty() ? "" : " ") + words[i];
    double limit = kDefaultWaitLimit;
    if (waits && words.size() > 4) {
        const auto s = readNumber(words[4], numbers::kSeconds);
        if (s.problem) {
            fail(line, *s.problem);
            return false;
        }
        limit = s.value;
    }
    std::string found, error;
    // Checked once before any frame runs: expect judges the present state, and a wait-until that
    // already holds passes at once.
    bool holds = condition(words, 1, line, true, found, error);
    const double until = Time::unscaledTime() + limit;
    const auto started = std::chrono::steady_clock::now();
    // An error ends the wait immediately, since it is not the same as a condition that does not
    // hold yet. Waiting on a component that is not in the scene therefore fails on the spot.
    while (waits && !holds && error.empty() && waitGoesOn(until, started)) {
        host_.runFrame();
        holds = condition(words, 1, line, true, found, error);
    }
    if (holds) {
        // Only conditions count as passed; other commands show up in the totals only when they
        // fail.
        ++passed_;
        out_ << "ok " << scriptName_ << ":" << line << ": " << conditionText << std::endl;
        return true;
    }
    if (!error.empty())
        fail(line, format("{}: {}", conditionText, error));
    else
        fail(line, format("{} (found {}){}", conditionText, found.empty() ? "\"\"" : found,
                          waits ? format(" after {} s{}", limit, loadStillUnderWay()) : ""));
    return false;
}

bool ScriptRunner::printCommand(const std::vector<std::string>& words, int line) {
    std::string error;
    auto value = evaluate(words[1], error);
    if (!value) {
        fail(line, error);
        return false;
    }
    out_ << value->toString() << std::endl;
    return true;
}

bool ScriptRunner::setPrefCommand(const std::vector<std::string>& words, int line) {
    std::optional<PreferenceStore::Value> value;
    // The text is checked against the named kind before anything is stored, so a bad value leaves
    // the preference as it was.
    if (const auto problem = PreferenceStore::valueFromText(words[2], unquote(words[3]), value)) {
        fail(line, *problem);
        return false;
    }
    PreferenceStore::current().set(unquote(words[1]), *value);
    return true;
}

bool ScriptRunner::callCommand(const std::vector<std::string>& words, int line) {
    std::string error;
    auto t = resolve(words[1], error);
    if (!t) {
        fail(line, error);
        return false;
    }
    // Stays a default Value when the line gives no argument.
    Value arg;
    if (words.size() > 3) {
        // The order decides the type: a quoted "5" is text, a bare 5 a number, and only what is
        // neither these nor true or false is resolved as a target. A target passes its value,
        // which is an id for an object or component and the content for a field.
        if (isQuoted(words[3]))
            arg = Value(unquote(words[3]));
        else if (auto n = parseNumber(words[3]))
            arg = Value(*n);
        else if (words[3] == "true" || words[3] == "false")
            arg = Value(words[3] == "true");
        else if (auto target = resolve(words[3], error))
            arg = target->value;
        else {
            fail(line, format("'{}' is not a number, a quoted text or a target", words[3]));
            return false;
        }
    }
    // The named component goes first so that its operation wins over one of the same name on a
    // neighbour. It may appear again from the object's list, which does no harm because the first
    // match ends the search.
    std::vector<Component*> candidates;
    if (t->component) candidates.push_back(t->component);
    if (t->object)
        for (std::size_t i = 0; i < t->object->componentCount(); ++i)
            candidates.push_back(&t->object->componentAt(i));
    for (Component* c : candidates)
        if (const Operation* op = c->typeInfo().findOperation(words[2])) {
            // The operation runs inside Lifecycle::dispatch, whose result decides whether the line
            // failed.
            bool ok = Lifecycle::dispatch(*c, words[2], [&] { op->call(*c, arg); });
            if (!ok) fail(line, format("{} failed (see the log)", words[2]));
            return ok;
        }
    fail(line, format("the target has no operation '{}'", words[2]));
    return false;
}

// tap, press, release, slide and type: what a player's pointer and keys do to a widget.
bool ScriptRunner::widgetCommand(const std::vector<std::string>& words, int line) {
    const std::string& command = words.front();
    std::string error;
    auto t = resolve(words[1], error);
    // A target can resolve and still have no object, as an empty reference does; `error` is then
    // empty and the message is made here.
    if (!t || !t->object) {
        fail(line, error.empty() ? format("'{}' is empty", words[1]) : error);
        return false;
    }
    auto& actions = widgetActions();
    const std::string absent = "no interface module is running";
    std::string problem;
    // Each action reports success with an empty string. Tap also receives the frame callback and
    // can run frames itself, while press and release get only the object, so a script sets the
    // time between them with its own commands.
    if (command == "tap") {
        problem = actions.tap ? actions.tap(*t->object, host_.runFrame) : absent;
    } else if (command == "press") {
        problem = actions.press ? actions.press(*t->object) : absent;
    } else if (command == "release") {
        problem = actions.release ? actions.release(*t->object) : absent;
    } else if (command == "slide") {
        // Checked against the float range first, which makes the narrowing below well defined.
        const auto v = readNumber(words[2], numbers::kFloat32);
        if (v.problem)
            problem = *v.problem;
        else
            problem = actions.slide ? actions.slide(*t->object, static_cast<float>(v.value)) : absent;
    } else {
        problem = actions.type ? actions.type(*t->object, unquote(words[2])) : absent;
    }
    if (!problem.empty()) {
        fail(line, format("{} {}: {}", command, words[1], problem));
        return false;
    }
    return true;
}

bool ScriptRunner::screenshotCommand(const std::vector<std::string>& words, int line) {
    // The callback is optional; an empty string from it means the picture was taken.
    const std::string problem =
        host_.screenshot ? host_.screenshot(unquote(words[1])) : "no renderer runs (start with --render)";
    if (!problem.empty()) {
        fail(line, format("screenshot: {}", problem));
        return false;
    }
    return true;
}

// Returns true when no line failed, which includes an empty script. The counters belong to the
// runner and are not reset here, so a second run on the same runner adds to the first.
bool ScriptRunner::run(std::istream& script, const std::string& scriptName) {
    scriptName_ = scriptName;
    std::string text;
    int line = 0;
    std::vector<std::string> words;
    while (std::getline(script, text) && !host_.quitRequested()) {
        // Counted before blank and comment lines are skipped, so reported numbers match the script
        // file.
        ++line;
        if (!splitScriptLine(text, words)) {
            fail(line, "a double quote is left open");
            continue;
        }
        if (words.empty()) continue;
        // An exception from a command becomes a failure of its line, and the lines after it still
        // run. The result of execute can be ignored because failures are already counted.
        try {
            execute(words, line);
        } catch (const std::exception& e) {
            fail(line, e.what());
        }
    }
    out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
    return failed_ == 0;
}

} // namespace rd

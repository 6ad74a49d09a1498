/*
 * Takes one field of each kind through the conversions between scene JSON, the field in memory, a
 * value and the text of a binding's argument. A row of kCases gives the inputs and expected
 * results for a kind, and the probe component has a field registered under the kind's name. The
 * fixture puts three probes on one object, so that decoding, writing and arguments each have their
 * own target, and it supplies the asset provider and the reference lookups. A kind needs its row,
 * its name in fieldName() and its registered field together, or the first test fails.
 */
#include "platform/core/FieldKinds.h"

#include "platform/core/GameObject.h"
#include "platform/scene/FieldCodec.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace {

// As a single value a record reads as its type's name, "Coupling", and not as its contents, so the
// Record case does not compare links.
struct Coupling {
    int links = 0;
};

enum class Aspect { Green, Yellow, Red };

// Holds no data: the cases compare the asset's name only, so a default-made Whistle is enough for
// the provider to hand out.
struct Whistle {
    static constexpr const char* kAssetKind = "Whistle";
};

// A field of every kind.
class KindProbe : public rd::Component {
public:
    // The defaults of flag, count, speed and aspect differ from the values in kCases, so a decode
    // that stored nothing would fail the comparison.
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string name;
    rd::Vec2 at2{0};
    rd::Vec3 at3{0};
    rd::Color tint;
    Aspect aspect = Aspect::Green;
    rd::Ref<rd::GameObject> target;
    rd::Asset<Whistle> whistle;
    std::vector<int> counts;
    Coupling coupling;
};

} // namespace

RD_RECORD(Coupling) {
    type.field("links", &Coupling::links);
}
// The texts stand in the order of the enumerators. Scene data and arguments name a value by its
// text, so "Yellow" is taken and "Blue" refused.
RD_ENUM(Aspect, "Green", "Yellow", "Red");
// The names given here are those of the kinds, not of the members, because field() looks them up
// through fieldName().
RD_COMPONENT(KindProbe) {
    type.field("Bool", &KindProbe::flag)
        .field("Int", &KindProbe::count)
        .field("Float", &KindProbe::speed)
        .field("String", &KindProbe::name)
        .field("Vec2", &KindProbe::at2)
        .field("Vec3", &KindProbe::at3)
        .field("Color", &KindProbe::tint)
        .field("Enum", &KindProbe::aspect)
        .field("Reference", &KindProbe::target)
        .field("Asset", &KindProbe::whistle)
        .field("List", &KindProbe::counts)
        .field("Record", &KindProbe::coupling);
}

namespace {

// One kind's way through the table: the scene data that sets it, the value read back (which a
// control or a script can set again, or not), the binding argument that sets it again (none
// where the kind takes none), and scene data of the wrong shape.
struct KindCase {
    rd::FieldKind kind;
    const char* json;
    const char* read; // Value::toString() of the field after decoding
    bool settable;
    const char* argument; // nullptr: the kind is no binding argument
    const char* wrong;    // scene data the kind refuses
};

// Some results need working out. A Vec2 reads back with a third part of 0. In "#ff8000" the 80 is
// 128, and 128 / 255 gives 0.502, while the alpha left out becomes 1. The refused 1e39 is a valid
// double but lies above the largest float, about 3.4e38. The refused texts are still well-formed
// JSON, because decode() parses them before the kind sees them.
const KindCase kCases[] = {
    {rd::FieldKind::Bool, "true", "true", true, "true", "1"},
    {rd::FieldKind::Int, "-42", "-42", true, "-42", "4.5"},
    {rd::FieldKind::Float, "2.5", "2.5", true, "2.5", "1e39"},
    {rd::FieldKind::String, "\"Willowbank\"", "Willowbank", true, "Willowbank", "7"},
    {rd::FieldKind::Vec2, "{\"x\": 1, \"y\": -2}", "(1, -2, 0)", true, nullptr, "[1, 2, 3]"},
    {rd::FieldKind::Vec3, "[1, 2, 3]", "(1, 2, 3)", true, nullptr, "[1, 2]"},
    {rd::FieldKind::Color, "\"#ff8000\"", "RGBA(1.000, 0.502, 0.000, 1.000)", false, nullptr, "\"#ff80\""},
    {rd::FieldKind::Enum, "\"Yellow\"", "Yellow", true, "Yellow", "\"Blue\""},
    {rd::FieldKind::Reference, "\"/Signal\"", "/Signal", true, "/Signal", "3"},
    {rd::FieldKind::Asset, "\"Long\"", "Long", true, "Long", "[]"},
    {rd::FieldKind::List, "[3, 4, 5]", "3", false, nullptr, "{}"},
    {rd::FieldKind::Record, "{\"links\": 2}", "Coupling", false, nullptr, "[]"},
};

// The probe's field of a kind is named after the kind.
const char* fieldName(rd::FieldKind kind) {
    // The enum's value is the index, so the order here has to be that of rd::FieldKind, and a new
    // kind needs its name added or the index runs past the end. The returned pointer stays valid
    // after the call because string literals live as long as the program.
    constexpr const char* names[] = {"Bool",  "Int",  "Float",     "String", "Vec2", "Vec3",
                                     "Color", "Enum", "Reference", "Asset",  "List", "Record"};
    return names[static_cast<std::size_t>(kind)];
}

class FieldKinds : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        load("Empty");
        // exists() and load() give access to function slots shared by all users of Whistle assets,
        // so TearDown has to empty them again. Both lambdas know the same two names; for others
        // load gives null.
        rd::AssetProvider<Whistle>::exists() = [](std::string_view n) { return n == "Long" || n == "Short"; };
        rd::AssetProvider<Whistle>::load() = [](std::string_view n) -> std::shared_ptr<const Whistle> {
            return n == "Long" || n == "Short" ? std::make_shared<Whistle>() : nullptr;
        };
        signal = &rd::GameObject::create("Signal");
        // Three components of one type on one object: decoded takes the scene data, written takes
        // values and later the refused data, argued takes the binding arguments. A result can
        // therefore not be left over from another route.
        decoded = signal->addComponent<KindProbe>();
        written = signal->addComponent<KindProbe>();
        argued = signal->addComponent<KindProbe>();
        // Only "/Signal" resolves. For another path the lambda fills in the error, leaves found as
        // it was and returns false.
        context.resolve = [this](const std::string& path, const rd::TypeDesc&, rd::ObjectId& found,
                                 std::string& error) {
            if (path != "/Signal") {
                error = "no object at '" + path + "'";
                return false;
            }
            found = signal->id();
            return true;
        };
    }
    void TearDown() override {
        rd::AssetProvider<Whistle>::exists() = nullptr;
        rd::AssetProvider<Whistle>::load() = nullptr;
        EngineFixture::TearDown();
    }

    static const rd::Field& field(rd::FieldKind kind) {
        // Both lookups are dereferenced without a check, so KindProbe must be registered with a
        // field for the kind asked for.
        return *rd::TypeRegistry::find("KindProbe")->findField(fieldName(kind));
    }
    void* at(KindProbe* probe, rd::FieldKind kind) {
        return field(kind).address(static_cast<rd::Component*>(probe));
    }

    std::vector<std::string> decode(rd::FieldKind kind, const char* json, KindProbe* into) {
        std::vector<std::string> problems;
        // A null into passes no field address; the tests do that only while context.checkOnly is
        // set. An empty list means success, and "probe" is the place that the problems begin with.
        rd::decodeField(*field(kind).type, into ? at(into, kind) : nullptr, nlohmann::json::parse(json),
                        "probe", context, problems);
        return problems;
    }

    rd::GameObject* signal = nullptr;
    KindProbe* decoded = nullptr;
    KindProbe* written = nullptr;
    KindProbe* argued = nullptr;
    rd::FieldContext context;
    // The lambda captures this and reads signal when it is called, so it may be made here while
    // signal is still null.
    const rd::FindObject find = [this](const std::string& path) {
        return path == "/Signal" ? signal : nullptr;
    };
};

TEST_F(FieldKinds, EveryKindHasItsEntryAndACaseHere) {
    std::map<rd::FieldKind, int> cases;
    for (const KindCase& c : kCases)
        ++cases[c.kind];
    // The size check alone would miss a kind listed twice or left out of kCases. The map gives 0
    // for a kind without a row and 2 for a doubled one, and both fail the comparison with 1.
    ASSERT_EQ(rd::fieldKinds().size(), rd::kFieldKindCount);
    for (const rd::FieldKindEntry& entry : rd::fieldKinds()) {
        // Compares addresses: the lookup by kind has to return the very entry of the table, not
        // one that looks like it.
        EXPECT_EQ(&rd::fieldKind(entry.kind), &entry) << entry.name;
        EXPECT_EQ(cases[entry.kind], 1) << entry.name << " has no round trip below";
        EXPECT_EQ(field(entry.kind).type->kind, entry.kind) << entry.name;
    }
}

// Scene data into the field, the field read as a value, that value written to a second field
// and read again, the binding argument written to it and read again; the wrong shape refused
// with one line at its place; the check-only walk agreeing with the build.
TEST_F(FieldKinds, EveryKindRoundTripsThroughDecodeReadWriteAndTheBindingArgument) {
    for (const KindCase& c : kCases) {
        const rd::FieldKindEntry& entry = rd::fieldKind(c.kind);
        const rd::TypeDesc& type = *field(c.kind).type;
        SCOPED_TRACE(std::string(entry.name) + " " + c.json);

        EXPECT_TRUE(decode(c.kind, c.json, decoded).empty());
        const rd::Value value = entry.read(type, at(decoded, c.kind));
        EXPECT_EQ(value.toString(), c.read);
        // The same field read through readValue(), which is given only the type, has to agree with
        // the entry's own read.
        EXPECT_EQ(rd::readValue(type, at(decoded, c.kind)).toString(), c.read);

        std::string error;
        // Color, List and Record are not settable: for them write must return false and leave the
        // message that is checked below.
        EXPECT_EQ(entry.write(type, at(written, c.kind), value, error), c.settable) << error;
        if (c.settable)
            EXPECT_EQ(entry.read(type, at(written, c.kind)).toString(), c.read);
        else
            EXPECT_EQ(error, std::string("a ") + type.name + " cannot be set from a single value");

        error.clear();
        // A kind that takes no argument is still given the text "1", so that its refusal can be
        // checked too.
        const auto argument = entry.argument(type, c.argument ? c.argument : "1", find, error);
        if (c.argument) {
            ASSERT_TRUE(argument) << error;
            // Goes through writeValue() rather than entry.write, so the general way of writing is
            // covered as well.
            ASSERT_TRUE(rd::writeValue(type, at(argued, c.kind), *argument, error)) << error;
            EXPECT_EQ(entry.read(type, at(argued, c.kind)).toString(), c.read);
        } else {
            EXPECT_FALSE(argument);
            EXPECT_NE(error.find("cannot be written as a binding's argument"), std::string::npos) << error;
        }

        // Reuses the written probe, whose value has been compared by now, so it does not matter
        // what a refused decode leaves in the field.
        const auto wrong = decode(c.kind, c.wrong, written);
        ASSERT_EQ(wrong.size(), 1u) << c.wrong;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(wrong[0].rfind("probe: ", 0), 0u) << wrong[0];

        // The check-only walk gets no field to write to, yet has to accept the same data and
        // report the same problems word for word. The flag is cleared again because the context is
        // shared with the next kind's decode, which must fill its field.
        context.checkOnly = true;
        EXPECT_TRUE(decode(c.kind, c.json, nullptr).empty());
        EXPECT_EQ(decode(c.kind, c.wrong, nullptr), wrong);
        context.checkOnly = false;
    }
}

// A binding's argument that does not fit its kind is refused before anything is called.
TEST_F(FieldKinds, ABindingArgumentThatDoesNotFitItsKindSaysWhy) {
    struct Refusal {
        rd::FieldKind kind;
        const char* argument;
        const char* why;
    };
    // The messages are compared whole, so rewording one means changing it here. "3 coins" shows
    // that a number followed by other text is refused and not read as 3; "2.5" is a number, but
    // not a whole one.
    const Refusal refusals[] = {
        {rd::FieldKind::Bool, "yes", "'yes' is not true or false"},
        {rd::FieldKind::Int, "2.5", "expected a whole 32-bit number, got 2.5"},
        {rd::FieldKind::Int, "3 coins", "'3 coins' is not a number"},
        {rd::FieldKind::Float, "1e39", "expected a number that a 32-bit float holds, got 1e+39"},
        {rd::FieldKind::Enum, "Blue", "'Blue' is not one of the values of Aspect"},
        {rd::FieldKind::Reference, "/Nowhere", "no object at '/Nowhere'"},
        {rd::FieldKind::Asset, "Hoot", "no Whistle named 'Hoot'"},
    };
    for (const Refusal& r : refusals) {
        std::string error;
        EXPECT_FALSE(rd::fieldKind(r.kind).argument(*field(r.kind).type, r.argument, find, error))
            << r.argument;
        EXPECT_EQ(error, r.why);
    }
}

} // namespace

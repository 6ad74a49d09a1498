#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rd {

// A value of a JSON file read through the scene layer's reader, for game code that reads data
// files of its own (a level's plan). It only reads: a view into the document, which it keeps
// alive. The operations are named as the JSON library inside the scene module names them, so
// that reading code looks the same on both sides of the module's edge.
class JsonValue {
public:
    // Reads `file`; on failure `problem` says where ("file:line:column: reason").
    static bool read(const std::filesystem::path& file, JsonValue& out, std::string& problem);

    JsonValue(); // null

    bool is_null() const;
    bool is_object() const;
    bool is_array() const;
    bool is_string() const;
    bool is_number() const;
    bool is_boolean() const;

    // Objects: the member `key`, or end() when there is none.
    class Member;
    Member find(std::string_view key) const;
    Member end() const;
    bool contains(std::string_view key) const;

    // Arrays (and objects, by count).
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    JsonValue operator[](std::size_t index) const; // null past the end

    // The value as a number, text or truth value; a value of another kind reads as 0, "" or false.
    template <class T> T get() const;

private:
    JsonValue(std::shared_ptr<const void> document, const void* node);
    std::shared_ptr<const void> document_;
    const void* node_ = nullptr;
};

// What find() answers: a member that is there, or the end.
class JsonValue::Member {
public:
    const JsonValue& operator*() const { return *value_; }
    const JsonValue* operator->() const { return &*value_; }
    bool operator==(const Member& other) const { return value_.has_value() == other.value_.has_value(); }

private:
    friend class JsonValue;
    std::optional<JsonValue> value_;
};

template <> float JsonValue::get<float>() const;
template <> double JsonValue::get<double>() const;
template <> int JsonValue::get<int>() const;
template <> bool JsonValue::get<bool>() const;
template <> std::string JsonValue::get<std::string>() const;

} // namespace rd

/*
 * Unpacks each variant into fmt's dynamic argument store, so that fmt checks the pattern at run
 * time; a mismatch yields the pattern followed by fmt's reason instead of an exception.
 */
#include "platform/core/Format.h"

#include <fmt/args.h>
#include <fmt/format.h>

namespace rd::detail {

std::string formatList(std::string_view pattern, const FormatArg* args, std::size_t count) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    store.reserve(count, 0);
    for (std::size_t i = 0; i < count; ++i)
        std::visit([&store](const auto& value) { store.push_back(value); }, args[i]);
    try {
        return fmt::vformat(pattern, store);
    } catch (const fmt::format_error& e) {
        return std::string(pattern) + " (cannot format: " + e.what() + ")";
    }
}

} // namespace rd::detail

// File: cmdline/describe/json_value.cpp
#include "describe/json_value.h"

namespace vesk::cmdline::detail {

const JsonValue* JsonValue::find(std::string_view) const noexcept {
  return nullptr;
}

std::expected<JsonValue, JsonError> parse_json(std::string_view, std::size_t) noexcept {
  return std::unexpected(JsonError{1, 1, "not written yet"});
}

}  // namespace vesk::cmdline::detail

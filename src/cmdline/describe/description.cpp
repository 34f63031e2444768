// File: cmdline/describe/description.cpp
#include <vesk/cmdline/description.h>

namespace vesk::cmdline {

std::expected<Description, Error> describe(const Command&) noexcept {
  return Description{};
}
std::expected<std::string, Error> to_json(const Description&) noexcept {
  return std::string();
}
std::expected<std::string, Error> describe_json(const Command& root) noexcept {
  auto d = describe(root);
  if (!d) return std::unexpected(std::move(d.error()));
  return to_json(*d);
}
std::expected<Description, Error> description_from_json(std::string_view) noexcept {
  return Description{};
}

}  // namespace vesk::cmdline

// File: cmdline/describe/description_diff.cpp
#include <vesk/cmdline/description_diff.h>

namespace vesk::cmdline {

std::string_view to_string(ChangeKind kind) noexcept {
  switch (kind) {
    case ChangeKind::Breaking:
      return "breaking";
    case ChangeKind::Compatible:
      return "compatible";
    case ChangeKind::Metadata:
      return "metadata";
  }
  return "metadata";
}

std::expected<std::vector<DescriptionChange>, Error> diff_descriptions(
    const Description&, const Description&) noexcept {
  return std::vector<DescriptionChange>{};
}

bool has_breaking(std::span<const DescriptionChange> changes) noexcept {
  for (const DescriptionChange& change : changes) {
    if (change.kind == ChangeKind::Breaking) return true;
  }
  return false;
}

}  // namespace vesk::cmdline

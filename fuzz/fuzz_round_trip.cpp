// Any record, back and forth: the bytes choose a variant (any of the 44) and every field
// of it, texts from plain words, hostile ones and raw bytes. Then either to_args gives a
// line that parses back to the very record, rendered the same, or it refuses with a
// reason the record really has.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <vesk/cli/cli.h>
#include <vesk/cli/descriptions.h>
#include <vesk/cli/render.h>
#include <vesk/cli/to_args.h>
#include <vesk/text/utf8.h>
#include "hostile_words.h"

namespace {

constexpr std::string_view kPlain[] = {"abc", "myid",  "perch-7", "listen",
                                       "500", "start", "setup",   "x"};

class Maker {
 public:
  explicit Maker(FuzzedDataProvider& in) : in_(in) {}

  cli::Commands commands() {
    return pick<cli::Commands>(std::make_index_sequence<std::variant_size_v<cli::Commands>>{});
  }

  void fill(std::string& f) { f = text(); }
  void fill(bool& f) { f = in_.ConsumeBool(); }
  void fill(std::uint64_t& f) { f = number<std::uint64_t>(); }
  void fill(std::uint32_t& f) { f = number<std::uint32_t>(); }
  void fill(std::filesystem::path& f) {
    f = in_.ConsumeBool() ? text() : in_.ConsumeRandomLengthString(32);
  }
  void fill(std::vector<std::string>& f) {
    f.resize(in_.ConsumeIntegralInRange<std::size_t>(0, 6));
    for (auto& word : f) word = text();
  }
  template <class T>
  void fill(std::optional<T>& f) {
    if (in_.ConsumeBool()) fill(f.emplace());
  }
  void fill(cli::LiveCommands& f) {
    f = pick<cli::LiveCommands>(std::make_index_sequence<std::variant_size_v<cli::LiveCommands>>{});
  }

 private:
  std::string text() {
    switch (in_.ConsumeIntegralInRange(0, 3)) {
      case 0:
        return std::string(in_.PickValueInArray(kPlain));
      case 1:
        return std::string(in_.PickValueInArray(vesk_test::kHostileWords));
      case 2:
        return std::string(in_.PickValueInArray(vesk_test::kHostileWords)) +
               in_.ConsumeRandomLengthString(16);
      default:
        return in_.ConsumeRandomLengthString(32);
    }
  }

  template <class T>
  T number() {
    constexpr T kEdges[] = {0, 1, 500, std::numeric_limits<T>::max()};
    return in_.ConsumeBool() ? in_.PickValueInArray(kEdges) : in_.ConsumeIntegral<T>();
  }

  template <class Variant, std::size_t... I>
  Variant pick(std::index_sequence<I...>) {
    using Make = Variant (*)(Maker&);
    static constexpr Make makers[] = {
        &Maker::record<Variant, std::variant_alternative_t<I, Variant>>...};
    return makers[in_.ConsumeIntegralInRange<std::size_t>(0, sizeof...(I) - 1)](*this);
  }

  template <class Variant, class Record>
  static Variant record(Maker& maker) {
    Record r{};
    cli::for_each_field<Record>([&](const auto& field) {
      maker.fill(r.*field.member);
      return true;
    });
    return r;
  }

  FuzzedDataProvider& in_;
};

// The words a field of the innermost record holds, by field name (texts, lists, paths).
struct FieldWords {
  bool found = false;
  bool set = false;
  std::vector<std::string> words;
};
void collect(FieldWords& out, const std::string& v) {
  out.set = true;
  out.words.push_back(v);
}
void collect(FieldWords& out, const std::filesystem::path& v) {
  out.set = true;
  out.words.push_back(v.native());
}
void collect(FieldWords& out, const std::vector<std::string>& v) {
  out.set = !v.empty();
  out.words = v;
}
void collect(FieldWords& out, bool v) {
  out.set = v;
}
void collect(FieldWords& out, std::uint64_t) {
  out.set = true;
}
void collect(FieldWords& out, std::uint32_t) {
  out.set = true;
}
template <class T>
void collect(FieldWords& out, const std::optional<T>& v) {
  if (v) collect(out, *v);
}

template <class Variant>
FieldWords field_words_of(const Variant& set, std::string_view name) {
  return std::visit(
      [&]<class Record>(const Record& r) {
        FieldWords out;
        if constexpr (std::is_same_v<Record, cli::commands::Live>) {
          out = field_words_of(r.command, name);
        } else {
          cli::for_each_field<Record>([&](const auto& field) {
            if (field.id != name) return true;
            out.found = true;
            collect(out, r.*field.member);
            return false;
          });
        }
        return out;
      },
      set);
}

// Whether the refusal is borne out by the record.
bool justified(const cli::Commands& record, const cli::ArgsError& error) {
  const FieldWords field = field_words_of(record, error.field);
  if (!field.found || !field.set) return false;
  const auto any = [&](auto&& test) {
    for (const auto& w : field.words) {
      if (test(w)) return true;
    }
    return false;
  };
  switch (error.fault) {
    case cli::ArgsFault::InvalidUtf8:
      return any([](const std::string& w) { return !vesk::text::is_valid_utf8(w); });
    case cli::ArgsFault::ZeroByte:
      return any([](const std::string& w) { return w.find('\0') != std::string::npos; });
    case cli::ArgsFault::EmptyPath:
      return any([](const std::string& w) { return w.empty(); });
    case cli::ArgsFault::Conflict:
      return field_words_of(record, error.other).set;
    case cli::ArgsFault::RefusedValue:
    case cli::ArgsFault::PositionalGap:
    case cli::ArgsFault::OutOfMemory:
      return false;
  }
  return false;
}

[[noreturn]] void fail(const char* what, const cli::Commands& record,
                       const std::vector<std::string>* args) {
  std::fprintf(stderr, "round trip: %s\n  record: %s\n", what,
               cli::to_debug_string(record).c_str());
  if (args != nullptr) {
    for (const auto& a : *args)
      std::fprintf(stderr, "  arg: %s\n", cli::to_debug_string(a).c_str());
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  Maker maker(in);
  const cli::Commands record = maker.commands();

  const auto args = cli::to_args(record);
  if (!args) {
    if (!justified(record, args.error())) fail(args.error().message().c_str(), record, nullptr);
    return 0;
  }
  const std::vector<std::string_view> argv(args->begin(), args->end());
  const auto parsed = cli::Cli::parse_args(argv);
  if (!parsed || !parsed->command) fail("the line does not parse", record, &*args);
  if (!(*parsed->command == record)) fail("the line parses to another record", record, &*args);
  if (cli::to_debug_string(*parsed->command) != cli::to_debug_string(record)) {
    fail("the renderings differ", record, &*args);
  }
  return 0;
}

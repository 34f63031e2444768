// SPDX-License-Identifier: MIT
// File: tests/cmdline/json_value_test.cpp
//
// The engine's strict JSON reader: what valid documents give (written back in a compact
// canonical form, so a table row shows the whole tree), where each value begins, and for
// each refusal the line, column and message.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "alloc_counter.h"
#include "describe/json_value.h"

namespace {

using vesk::cmdline::detail::JsonValue;
using vesk::cmdline::detail::parse_json;
using Type = JsonValue::Type;

constexpr std::size_t kDepth = 64;

// Strings with '"', '\' and every byte outside printable ASCII as \xHH, so the exact
// bytes show; numbers as their text.
void dump(const JsonValue& v, std::string& out) {
  switch (v.type) {
    case Type::Null:
      out += "null";
      return;
    case Type::Bool:
      out += v.boolean ? "true" : "false";
      return;
    case Type::Number:
      out += v.text;
      return;
    case Type::String: {
      out += '"';
      for (const char c : v.text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x7F || c == '"' || c == '\\') {
          static constexpr char kHex[] = "0123456789ABCDEF";
          out += "\\x";
          out += kHex[b >> 4];
          out += kHex[b & 0xF];
        } else {
          out += c;
        }
      }
      out += '"';
      return;
    }
    case Type::Array:
      out += '[';
      for (std::size_t i = 0; i < v.array.size(); ++i) {
        if (i > 0) out += ',';
        dump(v.array[i], out);
      }
      out += ']';
      return;
    case Type::Object:
      out += '{';
      for (std::size_t i = 0; i < v.object.size(); ++i) {
        if (i > 0) out += ',';
        out += v.object[i].first;
        out += ':';
        dump(v.object[i].second, out);
      }
      out += '}';
      return;
  }
}

std::string dumped(const JsonValue& v) {
  std::string out;
  dump(v, out);
  return out;
}

struct Valid {
  std::string_view input;
  std::string_view tree;
};

TEST(JsonValue, ReadsValidDocuments) {
  using namespace std::string_view_literals;
  const Valid cases[] = {
      // Literals and blanks (space, tab, CR, LF only) around the value.
      {"null", "null"},
      {"true", "true"},
      {" \t\r\n false \n", "false"},
      // Numbers keep their text exactly, whatever their size.
      {"0", "0"},
      {"-0", "-0"},
      {"-1.5e3", "-1.5e3"},
      {"1E+10", "1E+10"},
      {"0.0e-0", "0.0e-0"},
      {"123456789012345678901234567890", "123456789012345678901234567890"},
      // Strings: every short escape, \u in both cases, a pair joined, NUL and DEL kept.
      {R"("")", R"("")"},
      {R"("a\"\\\/\b\f\n\r\t")", R"("a\x22\x5C/\x08\x0C\x0A\x0D\x09")"},
      {R"("\u0041\u00e9\u20AC")", R"("A\xC3\xA9\xE2\x82\xAC")"},
      {R"("\ud83d\ude00\uD83D\uDE00")", R"("\xF0\x9F\x98\x80\xF0\x9F\x98\x80")"},
      {R"("\uDBFF\uDFFF")", R"("\xF4\x8F\xBF\xBF")"},
      {R"("a\u0000b")", R"("a\x00b")"},
      {"\"\x7f\"", R"("\x7F")"},
      // Raw UTF-8 of every length, the highest code point included.
      {"\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\"",
       R"("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF")"},
      // Containers: empty, nested, members in the order written.
      {"[]", "[]"},
      {"{ }", "{}"},
      {"[ [ ] , [ { } ] ]", "[[],[{}]]"},
      {R"({"b":1,"a":[true,null],"c":{"d":"e"}})", R"({b:1,a:[true,null],c:{d:"e"}})"},
      {R"([1,-2.5,"x",false])", R"([1,-2.5,"x",false])"},
      // Keys are unescaped; keys that differ only in case are two keys.
      {R"({"\u0061":1,"A":2})", "{a:1,A:2}"},
  };
  for (const Valid& c : cases) {
    SCOPED_TRACE(c.input);
    const auto got = parse_json(c.input, kDepth);
    ASSERT_TRUE(got.has_value()) << got.error().line << ':' << got.error().column << ' '
                                 << got.error().message;
    EXPECT_EQ(dumped(*got), c.tree);
  }
}

TEST(JsonValue, RecordsWhereEachValueBegins) {
  const std::string_view doc =
      "{\n"
      "  \"a\": [1, \"x\",\n"
      "\t\ttrue],\r\n"
      "  \"b\": {\"c\": null}\n"
      "}\n";
  const auto got = parse_json(doc, kDepth);
  ASSERT_TRUE(got.has_value()) << got.error().message;
  auto at = [](const JsonValue* v) {
    return v == nullptr ? std::string("missing")
                        : std::to_string(v->line) + ':' + std::to_string(v->column);
  };
  const JsonValue* a = got->find("a");
  const JsonValue* b = got->find("b");
  ASSERT_TRUE(a != nullptr && b != nullptr);
  ASSERT_EQ(a->array.size(), 3u);
  EXPECT_EQ(at(&*got), "1:1");
  EXPECT_EQ(at(a), "2:8");
  EXPECT_EQ(at(&a->array[0]), "2:9");
  EXPECT_EQ(at(&a->array[1]), "2:12");
  EXPECT_EQ(at(&a->array[2]), "3:3");  // tabs are one byte each
  EXPECT_EQ(at(b), "4:8");
  EXPECT_EQ(at(b->find("c")), "4:14");
}

TEST(JsonValue, FindsMembersOfObjectsOnly) {
  const auto got = parse_json(R"({"a":1,"b":{"a":2},"c":[{"a":3}]})", kDepth);
  ASSERT_TRUE(got.has_value());
  ASSERT_NE(got->find("a"), nullptr);
  EXPECT_EQ(got->find("a")->text, "1");
  EXPECT_EQ(got->find("b")->find("a")->text, "2");  // one level, not a deep search
  EXPECT_EQ(got->find("A"), nullptr);
  EXPECT_EQ(got->find(""), nullptr);
  EXPECT_EQ(got->find("c")->find("a"), nullptr);  // an array has no members
  EXPECT_EQ(got->find("a")->find("a"), nullptr);
}

struct Invalid {
  std::string_view input;
  std::uint32_t line;
  std::uint32_t column;
  std::string_view message;
};

void expect_refused(const Invalid& c, std::size_t max_depth = kDepth) {
  const auto got = parse_json(c.input, max_depth);
  ASSERT_FALSE(got.has_value()) << "read as " << dumped(*got);
  EXPECT_EQ(got.error().message, c.message);
  EXPECT_EQ(got.error().line, c.line);
  EXPECT_EQ(got.error().column, c.column);
}

TEST(JsonValue, RefusesWhatIsNotStrictJson) {
  using namespace std::string_view_literals;
  const Invalid cases[] = {
      // Nothing, or not one value.
      {"", 1, 1, "unexpected end of input"},
      {"  \n \t", 2, 3, "unexpected end of input"},
      {"\xEF\xBB\xBFnull", 1, 1, "unexpected byte order mark"},
      {"1 2", 1, 3, "unexpected text after the value"},
      {"[1]\n\n  x", 3, 3, "unexpected text after the value"},
      {"[1]\0"sv, 1, 4, "unexpected text after the value"},
      {"/* c */ 1", 1, 1, "expected a value"},
      {"\v1", 1, 1, "expected a value"},  // not a JSON blank
      {"\xC2\xA0"
       "1",
       1, 1, "expected a value"},  // nor is a no-break space
      {"\xFF", 1, 1, "expected a value"},
      {"nul", 1, 4, "unexpected end of input"},
      {"nulL", 1, 1, "expected a value"},
      {"True", 1, 1, "expected a value"},
      {"'a'", 1, 1, "expected a value"},
      // Arrays and objects: trailing commas, missing separators, bad keys, ends.
      {"[1,]", 1, 4, "expected a value"},
      {"[,1]", 1, 2, "expected a value"},
      {"\r\n[\r\n  1,\r\n  ]", 4, 3, "expected a value"},
      {"[1 2]", 1, 4, "expected ',' or ']'"},
      {"[1", 1, 3, "unexpected end of input"},
      {R"({"a":1,})", 1, 8, "expected a key"},
      {"{1:2}", 1, 2, "expected a key"},
      {"{a:2}", 1, 2, "expected a key"},
      {R"({"a" 1})", 1, 6, "expected ':'"},
      {R"({"a":1 "b":2})", 1, 8, "expected ',' or '}'"},
      {R"({"a":1])", 1, 7, "expected ',' or '}'"},
      {R"({"a":)", 1, 6, "unexpected end of input"},
      // The same key twice, also when written differently; the second one is shown.
      {R"({"a":1,"a":2})", 1, 8, "duplicate key 'a'"},
      {R"({"a":1,"\u0061":2})", 1, 8, "duplicate key 'a'"},
      {R"({"a\nb":1, "a\nb":2})", 1, 12, R"(duplicate key 'a\nb')"},
      {R"({"x":{"a":1},"a":2,"a":3})", 1, 20, "duplicate key 'a'"},
      // Numbers, positioned at the byte that breaks the grammar.
      {"01", 1, 2, "invalid number"},
      {"-01", 1, 3, "invalid number"},
      {"[00]", 1, 3, "invalid number"},
      {"-", 1, 2, "invalid number"},
      {"-a", 1, 2, "invalid number"},
      {"1.", 1, 3, "invalid number"},
      {"1.e5", 1, 3, "invalid number"},
      {"1e", 1, 3, "invalid number"},
      {"1e+", 1, 4, "invalid number"},
      {"[1e]", 1, 4, "invalid number"},
      {".5", 1, 1, "expected a value"},
      {"+1", 1, 1, "expected a value"},
      {"1.5x", 1, 4, "unexpected text after the value"},
      // Strings: ends, raw controls, escapes (shown at their backslash).
      {R"("abc)", 1, 5, "unexpected end of input"},
      {"\"a\x01\"", 1, 3, "control character in a string"},
      {"\"a\tb\"", 1, 3, "control character in a string"},
      {"\"a\nb\"", 1, 3, "control character in a string"},
      {R"("\x")", 1, 2, "invalid escape"},
      {R"("ab\')", 1, 4, "invalid escape"},
      {R"("\U0041")", 1, 2, "invalid escape"},
      {R"("\u12G4")", 1, 2, "invalid escape"},
      {R"("\u00")", 1, 2, "invalid escape"},
      {R"("\u12)", 1, 6, "unexpected end of input"},
      {R"("\)", 1, 3, "unexpected end of input"},
      // Surrogates: alone, reversed, or followed by anything but a low half.
      {R"("\ud800")", 1, 2, "lone surrogate"},
      {R"("\udc00")", 1, 2, "lone surrogate"},
      {R"("\udc00\ud800")", 1, 2, "lone surrogate"},
      {R"("x\ud800\u0041")", 1, 3, "lone surrogate"},
      {R"("\ud800\ud800")", 1, 2, "lone surrogate"},
      {R"("\ud800\n")", 1, 2, "lone surrogate"},
      {R"("\ud800x")", 1, 2, "lone surrogate"},
      {R"("\ud800\uZZZZ")", 1, 8, "invalid escape"},
      {R"("\ud800)", 1, 8, "unexpected end of input"},
      // Raw bytes that are not UTF-8: overlong, surrogates, past U+10FFFF, cut short.
      {"\"\xC0\xAF\"", 1, 2, "invalid UTF-8"},
      {"\"\xE0\x80\xAF\"", 1, 2, "invalid UTF-8"},
      {"\"\xF0\x80\x80\xAF\"", 1, 2, "invalid UTF-8"},
      {"\"\xED\xA0\x80\"", 1, 2, "invalid UTF-8"},
      {"\"\xF4\x90\x80\x80\"", 1, 2, "invalid UTF-8"},
      {"\"a\xFF\"", 1, 3, "invalid UTF-8"},
      {"\"ab\x80\"", 1, 4, "invalid UTF-8"},
      {"\"\xE2\x82\"", 1, 2, "invalid UTF-8"},
      {"\"\xE2\x82", 1, 2, "invalid UTF-8"},
      {"{\"\xC3\xA9\": 1, \"k\xC3\"", 1, 13, "invalid UTF-8"},
  };
  for (const Invalid& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.input)));
    expect_refused(c);
  }
}

TEST(JsonValue, FindsDuplicatesInLargeObjects) {
  // Past a few members the keys are looked up another way; the first repeat is still
  // the one shown, and distinct keys still pass.
  std::string doc = "{";
  for (int i = 0; i < 100; ++i) doc += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  const std::string distinct = doc + "\"last\":0}";
  const auto got = parse_json(distinct, kDepth);
  ASSERT_TRUE(got.has_value()) << got.error().message;
  EXPECT_EQ(got->object.size(), 101u);
  EXPECT_EQ(got->find("k99")->text, "99");
  for (const int repeated : {0, 15, 16, 99}) {
    const std::string with_repeat = doc + "\"k" + std::to_string(repeated) + "\":0,\"k0\":1}";
    expect_refused({with_repeat, 1, static_cast<std::uint32_t>(doc.size() + 1),
                    "duplicate key 'k" + std::to_string(repeated) + "'"});
  }
}

TEST(JsonValue, RefusesNestingPastTheLimit) {
  // 1 takes one level of array or object, 0 none.
  EXPECT_TRUE(parse_json("[1]", 1).has_value());
  EXPECT_TRUE(parse_json(R"({"a":1})", 1).has_value());
  EXPECT_TRUE(parse_json("1", 0).has_value());
  expect_refused({"[[1]]", 1, 2, "nested too deeply"}, 1);
  expect_refused({R"({"a":{}})", 1, 6, "nested too deeply"}, 1);
  expect_refused({R"([{"a":1}])", 1, 2, "nested too deeply"}, 1);
  expect_refused({"[]", 1, 1, "nested too deeply"}, 0);

  // Exactly at the limit, and one past it: the level that goes over is shown.
  const std::string at_limit = std::string(kDepth, '[') + std::string(kDepth, ']');
  const auto got = parse_json(at_limit, kDepth);
  ASSERT_TRUE(got.has_value()) << got.error().message;
  const JsonValue* v = &*got;
  for (std::size_t level = 1; level < kDepth; ++level) {
    ASSERT_EQ(v->array.size(), 1u);
    v = &v->array[0];
  }
  EXPECT_TRUE(v->array.empty());
  const std::string past = "[" + at_limit + "]";
  expect_refused({past, 1, static_cast<std::uint32_t>(kDepth + 1), "nested too deeply"});

  // Hostile depth fails cleanly at the limit, long before the input ends.
  const std::string deep(100000, '[');
  expect_refused({deep, 1, static_cast<std::uint32_t>(kDepth + 1), "nested too deeply"});
  std::string deep_objects;
  for (int i = 0; i < 100000; ++i) deep_objects += R"({"a":)";
  expect_refused(
      {deep_objects, 1, static_cast<std::uint32_t>(5 * kDepth + 1), "nested too deeply"});
}

TEST(JsonValue, ReportsOutOfMemory) {
  vesk::test_support::refuse_allocations(true);
  const auto got = parse_json(R"(["a long enough string to need the heap", {"k": 1}])", kDepth);
  vesk::test_support::refuse_allocations(false);
  ASSERT_FALSE(got.has_value());
  EXPECT_EQ(got.error().message, "out of memory");
}

}  // namespace

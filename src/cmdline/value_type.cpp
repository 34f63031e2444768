// File: cmdline/value_type.cpp
//
// Names of actions and value types, for diagnostics.
#include <vesk/cmdline/value_type.h>

namespace cmdline {

// The view points at a string literal, so it stays valid for the whole run.
std::string_view to_string(ArgAction action) noexcept {
  switch (action) {
    case ArgAction::Set:
      return "Set";
    case ArgAction::Append:
      return "Append";
    case ArgAction::SetTrue:
      return "SetTrue";
  }
  // Reached only by a value that matches none of the cases, such as an integer cast to the enum;
  // callers still get printable text.
  return "?";
}

std::string_view to_string(ValueType type) noexcept {
  switch (type) {
    case ValueType::Text:
      return "Text";
    case ValueType::Path:
      return "Path";
    case ValueType::U64:
      return "U64";
    case ValueType::U32:
      return "U32";
    case ValueType::Bool:
      return "Bool";
    case ValueType::I64:
      return "I64";
    case ValueType::Choice:
      return "Choice";
  }
  return "?";
}

}  // namespace cmdline

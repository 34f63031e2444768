#include <vesk/harness/render.h>

#include <vesk/text/escape.h>

namespace vesk::harness {

// Failure messages go to a terminal: controls and invalid UTF-8 are shown as escapes.
void render_quoted(std::string& out, std::string_view text) {
  out += '"';
  vesk::text::append_escaped(out, text, vesk::text::kLiteral);
  out += '"';
}

}  // namespace vesk::harness

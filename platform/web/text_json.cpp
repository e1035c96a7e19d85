/*
 * Writes the words of the screen as one JSON object by appending to a single string.
 * ScreenTextJson lays down the keys in a fixed order and leaves positions, texts and links to the
 * helpers, which append complete members or objects. The helpers put no comma before or after
 * their own output, so whoever adds a field must add its comma too.
 */
#include "platform/web/text_json.h"

#include <cstdio>

namespace web_text {
namespace {

// A JSON string: the text is UTF-8 already, so only quotes, backslashes and
// control characters need escapes.
void AppendString(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    // Compared as unsigned, since a signed char would make a UTF-8 byte such as 0xC5 negative, and
    // it would pass for a control character.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

// The name goes out without escaping, so it must be a plain literal.
void AppendNumber(std::string& out, const char* name, long value) {
  out += '"';
  out += name;
  out += "\":";
  out += std::to_string(value);
}

void AppendLine(std::string& out, const pc::ScreenTextLine& line) {
  out += '{';
  AppendNumber(out, "x", line.x);
  out += ',';
  AppendNumber(out, "y", line.y);
  out += ",\"text\":";
  AppendString(out, line.text);
  out += '}';
}

void AppendLink(std::string& out, const pc::ScreenTextLink& link) {
  out += '{';
  AppendNumber(out, "number", link.number);
  out += ",\"target\":";
  AppendString(out, link.target);
  out += ',';
  AppendNumber(out, "page", link.page);
  out += ",\"label\":";
  AppendString(out, link.label);
  const struct {
    const char* name;
    int value;
  } numbers[] = {{"x1", link.x1}, {"y1", link.y1},     {"x2", link.x2},
                 {"y2", link.y2}, {"line", link.line}, {"column", link.column}};
  // Each number takes a comma in front, because the label is already written before them.
  for (const auto& number : numbers) {
    out += ',';
    AppendNumber(out, number.name, number.value);
  }
  out += '}';
}

}  // namespace

std::string ScreenTextJson(const pc::ScreenText& text, int width, int height) {
  std::string out = "{";
  AppendNumber(out, "width", width);
  out += ',';
  AppendNumber(out, "height", height);
  out += text.textMode ? ",\"textMode\":true" : ",\"textMode\":false";
  out += ",\"title\":";
  AppendLine(out, text.title);
  out += ",\"pageNumber\":";
  AppendLine(out, text.pageNumber);
  out += ",\"lines\":[";
  for (size_t i = 0; i < text.lines.size(); ++i) {
    // A comma goes before each element but the first, so an empty list comes out as [].
    if (i > 0) out += ',';
    AppendLine(out, text.lines[i]);
  }
  out += "],\"links\":[";
  for (size_t i = 0; i < text.links.size(); ++i) {
    if (i > 0) out += ',';
    AppendLink(out, text.links[i]);
  }
  out += "]}";
  return out;
}

}  // namespace web_text

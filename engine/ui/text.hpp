#pragma once
// Text: a line of text on a layer. Read as a whole number, it accepts spaces
// around the number and a leading sign, and nothing else; asInt() on any
// other text throws a ParseFault, which aborts the one operation that read it.

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/ui_element.hpp"

namespace croc {

class Text : public UiElement {
  public:
    Text() { color_ = Color{0, 0, 0, 1}; }
    static void describe(TypeBuilder<Text>& t);

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }  // in layer pixels; default 24
    void setFontSize(int size) { fontSize_ = size; }

    std::optional<int> tryInt() const;
    int asInt() const;  // throws ParseFault naming the text and its object

  private:
    std::string text_;
    int fontSize_ = 24;
};

// A whole number in `text`: optional spaces, an optional sign, digits, optional spaces.
std::optional<int> parseWholeNumber(std::string_view text);

}  // namespace croc

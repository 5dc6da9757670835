#pragma once
// Colours as the program stores them in settings lines and card stickers: a colour name such as
// "clRed", or "$" and eight upper-case hexadecimal digits 00BBGGRR. Values are 0x00BBGGRR.

#include <QString>

#include <cstdint>
#include <optional>

namespace colourtext {

using Colour = std::uint32_t;

// The colour's name when it has one, else "$00BBGGRR".
QString toText(Colour colour);

// The form that fits a Marker field (10 characters): the name when it fits, else "$00BBGGRR".
QString toMarker(Colour colour);

// A colour text back to its value: a colour name (any letter case) or "$" and one to eight
// hexadecimal digits, blanks around ignored. Nothing for any other text.
std::optional<Colour> fromText(const QString& text);

// As fromText, with the caller's colour for a text that names no colour (a damaged settings
// line or card must not stop a window from showing).
Colour fromTextOr(const QString& text, Colour fallback);

// Between 0x00BBGGRR and Qt's 0xAARRGGBB (opaque).
std::uint32_t toQRgb(Colour colour);
Colour fromQRgb(std::uint32_t rgb);

}  // namespace colourtext

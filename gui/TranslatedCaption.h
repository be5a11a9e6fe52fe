#pragma once
// Captions and accessible names are written in the source language, Chinese,
// and shown in the language of the translations installed in the application
// (none: as written). Each line of a text is looked up on its own, so that a
// caption the editor composes at run time (a fixed first line, then a line of
// numbers) is translated as well; a line without a translation stays as it is.
#include <QString>
#include <string_view>

namespace qv {

// The translation context of every text of the window.
inline constexpr char kWindowTextContext[] = "Window";

QString translatedCaption(std::string_view utf8);

}  // namespace qv

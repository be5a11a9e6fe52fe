#pragma once
// The child side of the language test: the start-up's choice of language,
// made from this process's environment, and one caption and one text of
// Qt's file dialog as they then read, a line each.
namespace qv::test {

inline constexpr const char* kWindowLanguageChildFlag = "--window-language-child";

int runWindowLanguageChild(int argc, char** argv);

}  // namespace qv::test

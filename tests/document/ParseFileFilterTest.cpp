/*
 * Checks that `parseFileFilter` reads a bar-separated filter text as pairs of description and
 * pattern. Trailing white space of the whole text is cut, but spaces inside fields are kept; a
 * description left without a pattern is dropped, and text that is empty or only white space gives
 * no entries.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "document/FileDialog.h"

namespace qv {
namespace {

// One filter text and the entries it must parse into, in order.
struct FilterCase {
    const char* name;
    std::string filter;
    std::vector<FileFilterEntry> entries;
};

// Test names and failure messages show the case by its name.
inline void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class ParseFileFilter : public ::testing::TestWithParam<FilterCase> {};

// The sizes are asserted first so the loop indexes both vectors in range.
TEST_P(ParseFileFilter, GivesOneEntryPerDescriptionAndPattern) {
    const std::vector<FileFilterEntry> entries = parseFileFilter(GetParam().filter);
    ASSERT_EQ(entries.size(), GetParam().entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].description, GetParam().entries[i].description) << i;
        EXPECT_EQ(entries[i].pattern, GetParam().entries[i].pattern) << i;
    }
}

// "BMP|*.bmp|All" keeps one entry because "All" has no pattern after it, and "||" gives one entry
// with two empty fields.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseFileFilter,
    ::testing::Values(FilterCase{"Empty", "", {}}, FilterCase{"OnlyWhiteSpace", " \t\r\n", {}},
                      FilterCase{"MapFilter", "图片（*.bmp）|*.bmp", {{"图片（*.bmp）", "*.bmp"}}},
                      FilterCase{"TrailingWhiteSpaceCut", "Pictures|*.bmp  \r\n", {{"Pictures", "*.bmp"}}},
                      FilterCase{"InnerSpacesKept", " All files | * ", {{" All files ", " *"}}},
                      FilterCase{"TwoEntries", "BMP|*.bmp|All|*.*", {{"BMP", "*.bmp"}, {"All", "*.*"}}},
                      FilterCase{"SeveralPatterns", "Pictures|*.bmp;*.jpg", {{"Pictures", "*.bmp;*.jpg"}}},
                      FilterCase{"DescriptionWithoutPatternDropped", "BMP|*.bmp|All", {{"BMP", "*.bmp"}}},
                      FilterCase{"LoneDescription", "BMP", {}},
                      FilterCase{"TrailingBar", "BMP|*.bmp|", {{"BMP", "*.bmp"}}},
                      FilterCase{"EmptyFields", "||", {{"", ""}}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace qv

// EquSolv, AreaFind and Sort on any values, doubles of every class
// included: NaNs, infinities, subnormals and huge magnitudes. The
// sanitizers watch every conversion and division; the checks below hold
// each printout to the shapes that arith.h documents.

#include "arith/arith.h"
#include "fuzz_input.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using brevix_fuzz::fail;

namespace {

// Consumes from text a number as "%-10.2f" prints a finite one: an
// optional minus, digits, a point, two digits, then spaces up to ten
// characters. Returns whether one was there.
bool take_number(std::string_view* text)
{
	std::string_view s = *text;
	std::size_t i = 0;
	if (i < s.size() && s[i] == '-')
		++i;
	const std::size_t digits = i;
	while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) != 0)
		++i;
	if (i == digits || i + 3 > s.size() || s[i] != '.' ||
	    std::isdigit(static_cast<unsigned char>(s[i + 1])) == 0 ||
	    std::isdigit(static_cast<unsigned char>(s[i + 2])) == 0)
		return false;
	i += 3;
	while (i < 10 && i < s.size() && s[i] == ' ')
		++i;
	if (i < 10)
		return false;
	text->remove_prefix(i);
	return true;
}

bool take(std::string_view* text, std::string_view prefix)
{
	if (text->substr(0, prefix.size()) != prefix)
		return false;
	text->remove_prefix(prefix.size());
	return true;
}

bool is_equ_solv_message(std::string_view s)
{
	if (s == "All real numbers" || s == "No solution")
		return true;
	if (take(&s, "One solution: "))
		return take_number(&s) && s.empty();
	if (take(&s, "X="))
		return take_number(&s) && s.empty();
	if (take(&s, "X1=") && take_number(&s))
		return (take(&s, ", X2=") || take(&s, " X2=")) && take_number(&s) && s.empty();
	return false;
}

bool is_area_find_message(std::string_view s)
{
	if (s == "Error! No such triangular!\n" || s == "inf       ")
		return true;
	return s.substr(0, 1) != "-" && take_number(&s) && s.empty();
}

void check_sort(std::int16_t a, std::int16_t b, std::int16_t c)
{
	std::int16_t sorted[] = {a, b, c};
	std::sort(std::begin(sorted), std::end(sorted));
	const std::string expected = std::to_string(sorted[0]) + ", " + std::to_string(sorted[1]) +
	                             ", " + std::to_string(sorted[2]) +
	                             "Happy 1 april! Rizud K. Zuzozirav (raruruzo)";
	const std::string printed =
	    brevix_fuzz::captured([&](std::FILE* out) { arith::Sort(a, b, c, out); });
	if (printed != expected)
		fail("Sort", printed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	brevix_fuzz::Input input(data, size);

	const auto a = input.take<std::int16_t>();
	const auto b = input.take<std::int16_t>();
	const auto c = input.take<std::int16_t>();
	const std::string roots =
	    brevix_fuzz::captured([&](std::FILE* out) { arith::EquSolv(a, b, c, out); });
	if (!is_equ_solv_message(roots))
		fail("EquSolv", roots);

	const auto x = input.take<double>();
	const auto y = input.take<double>();
	const auto z = input.take<double>();
	const std::string area =
	    brevix_fuzz::captured([&](std::FILE* out) { arith::AreaFind(x, y, z, out); });
	if (!is_area_find_message(area))
		fail("AreaFind", area);

	check_sort(a, b, c);
	return 0;
}

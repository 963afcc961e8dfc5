// EquSolv, AreaFind and Sort on any values, doubles of every class
// included: NaNs, infinities, subnormals and huge magnitudes. The
// sanitizers watch every conversion and division; the checks below hold
// each printout to the shapes that arith.h documents.

#include "arith/arith.h"
#include "fuzz_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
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

std::string area_of(double a, double b, double c)
{
	return brevix_fuzz::captured([&](std::FILE* out) { arith::AreaFind(a, b, c, out); });
}

// Holds AreaFind to the rules beyond the shape of its message: a negative
// side is no triangle; an area is infinite only beyond the largest double,
// which no sides below 1e154 reach; and halving every side, where that is
// exact, keeps the verdict and quarters the area.
void check_area(double a, double b, double c, const std::string& area)
{
	const std::string no_triangle = "Error! No such triangular!\n";
	if ((a < 0 || b < 0 || c < 0) && area != no_triangle)
		fail("AreaFind of a negative side", area);
	if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || a < 0 || b < 0 || c < 0)
		return;
	if (std::max({a, b, c}) < 1e154 && area == "inf       ")
		fail("AreaFind gave an infinite area to sides below 1e154", area);

	// Halving is exact, and keeps the half-perimeter normal, for sides
	// that are 0 or far above the subnormal range.
	const auto halves_exactly = [](double side) { return side == 0 || side >= 0x1p-1000; };
	if (!halves_exactly(a) || !halves_exactly(b) || !halves_exactly(c))
		return;
	const std::string half = area_of(a / 2, b / 2, c / 2);
	if ((half == no_triangle) != (area == no_triangle))
		fail("AreaFind changed its verdict when the sides were halved",
		     area + " / " + half);
	if (area == no_triangle || half == "inf       ")
		return;
	// The printed areas have two decimals; where the quarter is large,
	// that rounding is far below the tolerance. Four quarters may pass
	// the largest double only by rounding.
	const double whole = std::strtod(area.c_str(), nullptr);
	const double quarter = std::strtod(half.c_str(), nullptr);
	if (area == "inf       " && quarter < std::numeric_limits<double>::max() / 4 * (1 - 1e-9))
		fail("AreaFind gave an infinite area to sides whose halves have a finite quarter",
		     half);
	if (area != "inf       " && quarter > 1e9 && !(std::fabs(whole / quarter - 4) < 1e-9))
		fail("AreaFind's area did not quarter when the sides were halved",
		     area + " / " + half);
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
	const std::string area = area_of(x, y, z);
	if (!is_area_find_message(area))
		fail("AreaFind", area);
	check_area(x, y, z, area);

	check_sort(a, b, c);
	return 0;
}

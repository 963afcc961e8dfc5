// Quadratic equations, triangle areas and the ordering of three integers.

#include "arith/arith.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>

// Every real expression must be worked in doubles, not in a wider format
// such as the x87 unit's, or targets would print different results for
// one input.
static_assert(FLT_EVAL_METHOD == 0,
              "reals must be evaluated in their own type; a build tree first configured for "
              "another target keeps its probe of 32-bit x86: configure it again with --fresh");

namespace arith {

namespace {

// The exponent of b and the divisor of the perimeter: a single-precision
// 2.0, widened to double where it is used.
constexpr float two = 2.0F;

// 2^e, for -1022 <= e <= 1023: the normal double with that exponent and no
// fraction bits. Scaling by it is exact, as ldexp's would be, without the
// mathematics library that the programs otherwise need not load.
double power_of_two(int e)
{
	return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
}

// The exponent e of a positive normal double x, for which 2^e <= x < 2^(e+1).
int binary_exponent(double x)
{
	return static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FFu) - 1023;
}

void print_no_triangle(std::FILE* out)
{
	std::fputs("Error! No such triangular!\n", out);
}

// What the half-perimeter formula makes of three finite sides, none of them
// negative: no triangle, a triangle and its area, or an overflow of the
// half-perimeter or of the product under the root, where it makes no area.
enum class Outcome { no_triangle, triangle, overflows };

struct Area {
	Outcome outcome = Outcome::no_triangle;
	double value = 0.0; // the area, for Outcome::triangle
};

Area half_perimeter_area(double a, double b, double c)
{
	const double P = (a + b + c) / static_cast<double>(two);
	// An infinite half-perimeter would pass the tests below and make an
	// infinite product, an overflow all the same; returning here saves
	// that work, and changes no outcome.
	if (!std::isfinite(P))
		return {.outcome = Outcome::overflows};
	if (P - a < 0 || P - b < 0 || P - c < 0)
		return {};
	// A degenerate triangle has area +0. For sides of -0.0 the product
	// would be -0, which prints as "-0.00". Where the other factors
	// overflow, the product would be infinity times zero, not finite, and
	// the scaled sides would make the same 0 again; this saves that work.
	if (P - a == 0 || P - b == 0 || P - c == 0)
		return {.outcome = Outcome::triangle};
	const double product = ((P - a) * P) * (P - b) * (P - c);
	if (!std::isfinite(product))
		return {.outcome = Outcome::overflows};
	return {.outcome = Outcome::triangle, .value = std::sqrt(product)};
}

} // namespace

void EquSolv(std::int16_t a, std::int16_t b, std::int16_t c, std::FILE* out)
{
	// Negations and 2a are formed in int and 4ac in double, where no
	// 16-bit coefficient can overflow: -(-32768) and 2 * -32768 keep their
	// values instead of wrapping. An integer negation of 0 stays +0, so a
	// zero numerator takes its sign from the divisor alone.
	const int minus_b = -b;
	const int minus_c = -c;

	if (a == 0) {
		if (b != 0) {
			// The message carries the left-justify flag twice, which
			// printf takes as once.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
			std::fprintf(out, "One solution: %--10.2f",
			             static_cast<double>(minus_c) / b);
#pragma GCC diagnostic pop
		} else if (c == 0) {
			std::fputs("All real numbers", out);
		} else {
			std::fputs("No solution", out);
		}
		return;
	}

	if (c == 0 && b != 0) {
		std::fprintf(out, "X1=%-10.2f, X2=%-10.2f", 0.0, static_cast<double>(minus_b) / a);
		return;
	}

	const double descr =
	    std::pow(static_cast<double>(b), static_cast<double>(two)) - 4.0 * a * c;
	const double twice_a = 2 * a;
	if (descr > 0) {
		std::fprintf(out, "X1=%-10.2f", (minus_b + std::sqrt(descr)) / twice_a);
		std::fprintf(out, " X2=%-10.2f", (minus_b - std::sqrt(descr)) / twice_a);
	} else if (descr == 0) {
		std::fprintf(out, "X=%-10.2f", minus_b / twice_a);
	} else {
		std::fputs("No solution", out);
	}
}

void AreaFind(double a, double b, double c, std::FILE* out)
{
	// Sides that are not finite numbers would carry a NaN into the area,
	// and a negative side can hide in the rounding of the half-perimeter,
	// as 1, 1, -1e-17 does. A side of -0.0 is zero, not negative.
	if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || a < 0 || b < 0 ||
	    c < 0) {
		print_no_triangle(out);
		return;
	}
	Area area = half_perimeter_area(a, b, c);
	double NumArea = area.value;
	if (area.outcome == Outcome::overflows) {
		// The largest side is then at least 2^255, and brought into
		// [2^254, 2^255) the half-perimeter stays below 2^256 and the
		// product below 2^1023. Scaling by a power of two is exact, so
		// the scaled sides meet the same tests and the same rounding; a
		// side that it takes below the normal range was already far
		// below the rounding of the half-perimeter.
		const int shift = binary_exponent(std::max({a, b, c})) - 254;
		const double down = power_of_two(-shift);
		const double up = power_of_two(shift);
		area = half_perimeter_area(a * down, b * down, c * down);
		// An area beyond the largest double becomes infinity here.
		NumArea = area.value * up * up;
	}
	if (area.outcome == Outcome::triangle)
		std::fprintf(out, "%-10.2f", NumArea);
	else
		print_no_triangle(out);
}

void SwapArgs(std::int16_t* Arg1, std::int16_t* Arg2)
{
	const std::int16_t Temp = *Arg1;
	*Arg1 = *Arg2;
	*Arg2 = Temp;
}

void Sort(std::int16_t a, std::int16_t b, std::int16_t c, std::FILE* out)
{
	// Two passes of two exchanges order any three values; the strict
	// tests leave equal values where they are.
	for (int pass = 0; pass < 2; ++pass) {
		if (c < b)
			SwapArgs(&b, &c);
		if (b < a)
			SwapArgs(&a, &b);
	}
	std::fprintf(out, "%d, %d, %d", a, b, c);
	std::fputs("Happy 1 april! Rizud K. Zuzozirav (raruruzo)", out);
}

} // namespace arith

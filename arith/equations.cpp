// Quadratic equations, triangle areas and the ordering of three integers.

#include "arith/arith.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace arith {

namespace {

// The exponent of b and the divisor of the perimeter: a single-precision
// 2.0, widened to double where it is used.
constexpr float two = 2.0F;

void print_no_triangle(std::FILE* out)
{
	std::fputs("Error! No such triangular!\n", out);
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
	// Sides that are not finite numbers would carry a NaN into the area.
	if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) {
		print_no_triangle(out);
		return;
	}
	const double P = (a + b + c) / static_cast<double>(two);
	if (P - a < 0 || P - b < 0 || P - c < 0) {
		print_no_triangle(out);
		return;
	}
	// A degenerate triangle has area 0 even when its other factors
	// overflow, where the product would be infinity times zero.
	double NumArea = 0.0;
	if (P - a != 0 && P - b != 0 && P - c != 0)
		NumArea = std::sqrt(((P - a) * P) * (P - b) * (P - c));
	std::fprintf(out, "%-10.2f", NumArea);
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

// probe: runs every routine of the arithmetic module over a fixed list of
// cases and prints what they print, section by section. Every target must
// print the same bytes, bar the line ends; the test compares each
// section's digest with the one that the project records.
//
// The cases cover the edges of each routine: the whole 16-bit domain of the
// factorization routines, tables that only a caller could make, reused
// tables, coefficients at the ends of the integer range, and sides that
// are negative, zero, subnormal, needle-thin, overflowing or not numbers.
// Random cases come from a generator of our own and reals are made from
// their bits, each drawn in a statement of its own, since the order in
// which a call's arguments are worked out is the compiler's choice; so the
// list is the same on every target.
//
// Built with BREVIX_PROBE_CASES, it prints the list of random cases alone,
// the reals by their bits, without running the routines; its test holds
// that list to the same digests on every target.

#include "arith/arith.h"

#include <bit>
#include <cstdint>
#include <cstdio>

namespace {

using arith::factor_row;

#ifdef BREVIX_PROBE_CASES
constexpr bool cases_alone = true;
#else
constexpr bool cases_alone = false;
#endif

// The probe prints with the formats of the module alone ("%d", "%-10.2f"),
// which are all that the DOS runtime knows.
void section(const char* name)
{
	std::fputs("== ", stdout);
	std::fputs(name, stdout);
	std::putchar('\n');
}

// xorshift32: the same sequence everywhere, from integer operations alone.
struct generator {
	std::uint32_t state = 2463534242u;

	std::uint32_t next()
	{
		state ^= state << 13;
		state ^= state >> 17;
		state ^= state << 5;
		return state;
	}

	std::int16_t int16() { return static_cast<std::int16_t>(next() >> 16); }

	// A positive finite double x with 2^e <= x < 2^(e+1), e drawn from low
	// to high, and random bits below its leading one. Needs -1074 <= low
	// <= high <= 1023; an e below -1022 gives a subnormal, with e + 1074
	// bits below its leading one.
	double real(int low, int high)
	{
		const auto span = static_cast<std::uint32_t>(high - low + 1);
		const int e = low + static_cast<int>(next() % span);
		// The operands of ^ may be worked out in either order, so the
		// first word is drawn in a statement of its own.
		const std::uint64_t high_bits = next();
		const std::uint64_t random_bits = (high_bits << 20) ^ next();
		if (e >= -1022) {
			const auto exponent = static_cast<std::uint64_t>(e + 1023);
			return std::bit_cast<double>((exponent << 52) |
			                             (random_bits & 0xFFFFFFFFFFFFFu));
		}
		const std::uint64_t leading = std::uint64_t{1} << (e + 1074);
		return std::bit_cast<double>(leading | (random_bits & (leading - 1)));
	}
};

double from_bits(std::uint64_t bits)
{
	return std::bit_cast<double>(bits);
}

void probe_is_prime()
{
	section("is_prime");
	int column = 0;
	for (int p = -32768; p <= 32767; ++p) {
		std::putchar(arith::is_prime(static_cast<std::int16_t>(p)) != 0 ? '1' : '0');
		if (++column == 64) {
			std::putchar('\n');
			column = 0;
		}
	}
}

void probe_get_order()
{
	section("get_order");
	const std::int16_t numbers[] = {-32768, -32767, -30030, -360,  -2,   -1,    0,     1,
	                                2,      3,      4,      360,   1024, 16384, 30030, 32749,
	                                32767,  -16384, 27000,  15625, 2187, -243};
	const std::int16_t extra_candidates[] = {-32768, 181, 32749, 32767};
	for (const std::int16_t n : numbers) {
		std::printf("%d:", n);
		for (int p = -4; p <= 64; ++p)
			std::printf(" %d", arith::get_order(n, static_cast<std::int16_t>(p)));
		for (const std::int16_t p : extra_candidates)
			std::printf(" %d", arith::get_order(n, p));
		std::putchar('\n');
	}
}

void probe_calc_factorization()
{
	section("calc_factorization");
	for (int n = -32768; n <= 32767; ++n) {
		factor_row table[arith::factorization_rows];
		arith::calc_factorization(static_cast<std::int16_t>(n), table);
		std::printf("%d:", n);
		arith::print_factorization(table);
		std::printf(" = %d\n", arith::calc_number(table));
	}
}

// Tables that calc_factorization does not write: zero and negative
// exponents, consumed rows, powers that wrap, and more rows than are read.
void probe_hand_made_tables()
{
	section("hand-made tables");
	const factor_row tables[][13] = {
	    {{-1, 0}},
	    {{2, 0}, {3, 0}, {-1, 0}},
	    {{3, -1}, {-1, 0}},
	    {{1, -5}, {1, 7}, {-1, 0}},
	    {{0, 0}, {-1, 0}},
	    {{0, -1}, {-1, 0}},
	    {{0, 3}, {-1, 0}},
	    {{2, 15}, {-1, 0}},
	    {{2, 16}, {-1, 0}},
	    {{3, 40}, {7, 9}, {-1, 0}},
	    {{-2, 3}, {-3, 2}, {-1, 0}},
	    {{32767, 2}, {-1, 0}},
	    {{2, 1},
	     {3, 1},
	     {5, 1},
	     {7, 1},
	     {11, 1},
	     {13, 1},
	     {1, 4},
	     {17, 1},
	     {19, 1},
	     {23, 1},
	     {-1, 0}},
	    {{2, 1},
	     {2, 1},
	     {2, 1},
	     {2, 1},
	     {2, 1},
	     {2, 1},
	     {2, 1},
	     {2, 1},
	     {2, 1},
	     {2, 1},
	     {3, 1},
	     {5, 1},
	     {-1, 0}},
	    {{3, 1},
	     {3, 1},
	     {3, 1},
	     {3, 1},
	     {3, 1},
	     {3, 1},
	     {3, 1},
	     {3, 1},
	     {3, 1},
	     {3, 1},
	     {3, 1},
	     {3, 1},
	     {3, 1}},
	};
	for (const auto& table : tables) {
		arith::print_factorization(table);
		std::printf(" = %d\n", arith::calc_number(table));
	}
}

void print_table(const char* name, const factor_row* table)
{
	std::putchar(' ');
	std::fputs(name, stdout);
	arith::print_factorization(table);
	std::printf(" = %d", arith::calc_number(table));
}

// Each pair is factored afresh for each routine, then the routine runs a
// second time on the tables that the first call consumed.
void probe_divisors()
{
	section("calc_GCD and calc_LCM");
	const std::int16_t numbers[] = {-12,  0,    1,    2,     3,     4,     6,     7,     8,
	                                9,    10,   12,   18,    30,    36,    49,    64,    84,
	                                97,   128,  180,  210,   360,   1001,  1024,  2310,  4096,
	                                5040, 7919, 9699, 15015, 16384, 30030, 32749, 32760, 32767};
	for (const std::int16_t x : numbers) {
		for (const std::int16_t y : numbers) {
			std::printf("%d %d:", x, y);
			factor_row num1[arith::factorization_rows];
			factor_row num2[arith::factorization_rows];
			factor_row res[2 * arith::factorization_rows];
			arith::calc_factorization(x, num1);
			arith::calc_factorization(y, num2);
			arith::calc_GCD(num1, num2, res);
			print_table("gcd", res);
			arith::calc_GCD(num1, num2, res);
			print_table("again", res);
			arith::calc_factorization(x, num1);
			arith::calc_factorization(y, num2);
			arith::calc_LCM(num1, num2, res);
			print_table("lcm", res);
			arith::calc_LCM(num1, num2, res);
			print_table("again", res);
			print_table("num1", num1);
			print_table("num2", num2);
			std::putchar('\n');
		}
	}
}

void probe_equsolv()
{
	section("EquSolv");
	const std::int16_t coefficients[] = {-32768, -32767, -10000, -1000, -181,  -100, -7, -5, -4,
	                                     -3,     -2,     -1,     0,     1,     2,    3,  4,  5,
	                                     7,      100,    181,    1000,  10000, 32767};
	if (!cases_alone)
		for (const std::int16_t a : coefficients)
			for (const std::int16_t b : coefficients)
				for (const std::int16_t c : coefficients) {
					std::printf("%d %d %d: ", a, b, c);
					arith::EquSolv(a, b, c);
					std::putchar('\n');
				}
	generator random;
	for (int i = 0; i < 4000; ++i) {
		const std::int16_t a = random.int16();
		const std::int16_t b = random.int16();
		// Small values of c make discriminants near zero likelier.
		const auto c =
		    static_cast<std::int16_t>(i % 2 == 0 ? random.int16() : random.int16() % 8);
		std::printf("%d %d %d: ", a, b, c);
		if (!cases_alone)
			arith::EquSolv(a, b, c);
		std::putchar('\n');
	}
}

// Prints the bits of x as sixteen hexadecimal digits, with the module's
// formats alone.
void print_bits(double x)
{
	const auto bits = std::bit_cast<std::uint64_t>(x);
	for (int shift = 60; shift >= 0; shift -= 4)
		std::putchar("0123456789abcdef"[(bits >> shift) & 0xFu]);
}

void area(double a, double b, double c)
{
	if (cases_alone) {
		print_bits(a);
		std::putchar(' ');
		print_bits(b);
		std::putchar(' ');
		print_bits(c);
	} else {
		arith::AreaFind(a, b, c);
	}
	std::putchar('\n');
}

void probe_area_find()
{
	section("AreaFind");
	const double sides[] = {
	    -from_bits(0x7FEFFFFFFFFFFFFFu), // the most negative double
	    -1.0,
	    -from_bits(1), // the negative subnormal nearest zero
	    -0.0,
	    0.0,
	    from_bits(1),                   // the smallest subnormal
	    from_bits(0x000FFFFFFFFFFFFFu), // the largest subnormal
	    from_bits(0x0010000000000000u), // the smallest normal
	    1e-300,
	    0.5,
	    1.0,
	    2.0,
	    3.0,
	    4.0,
	    5.0,
	    1e16,
	    1.2e16,
	    1e154,
	    1e200,
	    1e300,
	    from_bits(0x7FE0000000000000u), // 2^1023
	    from_bits(0x7FEFFFFFFFFFFFFFu), // the largest double
	    from_bits(0x7FF0000000000000u), // infinity
	    from_bits(0x7FF8000000000000u), // a quiet NaN
	};
	if (!cases_alone)
		for (const double a : sides)
			for (const double b : sides)
				for (const double c : sides)
					area(a, b, c);

	generator random;
	// Draws three sides from low to high, one after another, for area.
	const auto three_sides = [&random](int low, int high) {
		const double a = random.real(low, high);
		const double b = random.real(low, high);
		const double c = random.real(low, high);
		area(a, b, c);
	};
	for (int i = 0; i < 3000; ++i) {
		// Sides of one scale, most of them triangles.
		three_sides(-8, 8);
		// A needle: two long sides and a short one.
		const double long_side = random.real(0, 60);
		const double short_side = random.real(-40, 0);
		area(long_side, long_side, short_side);
		// Sides big enough that the formula overflows.
		three_sides(1000, 1023);
		// Tiny sides, subnormal or nearly, whose product underflows.
		three_sides(-1074, -1000);
	}
}

void probe_sort()
{
	section("Sort");
	const std::int16_t values[] = {-32768, -1, 0, 1, 2, 32767};
	for (const std::int16_t a : values)
		for (const std::int16_t b : values)
			for (const std::int16_t c : values) {
				arith::Sort(a, b, c);
				std::putchar('\n');
			}
}

} // namespace

int main()
{
	// The other sections' cases are fixed lists, the same everywhere.
	if (!cases_alone) {
		probe_is_prime();
		probe_get_order();
		probe_calc_factorization();
		probe_hand_made_tables();
		probe_divisors();
	}
	probe_equsolv();
	probe_area_find();
	if (!cases_alone)
		probe_sort();
	section("end");
	return 0;
}

// Quadratic equations, triangle areas and the ordering of three integers.

#include "arith/arith.h"
#include "support.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <regex>
#include <string>

#include <gtest/gtest.h>

namespace {

using namespace brevix_test;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double tiniest = std::numeric_limits<double>::denorm_min();

std::string equ_solv(std::int16_t a, std::int16_t b, std::int16_t c)
{
	return captured([&](std::FILE* out) { arith::EquSolv(a, b, c, out); });
}

std::string area_find(double a, double b, double c)
{
	return captured([&](std::FILE* out) { arith::AreaFind(a, b, c, out); });
}

std::string sort(std::int16_t a, std::int16_t b, std::int16_t c)
{
	return captured([&](std::FILE* out) { arith::Sort(a, b, c, out); });
}

const std::string no_triangle = "Error! No such triangular!\n";
const std::string greeting = "Happy 1 april! Rizud K. Zuzozirav (raruruzo)";

TEST(EquSolv, Cases)
{
	const struct {
		std::int16_t a, b, c;
		const char* expected;
	} cases[] = {
	    // a = 0: a linear equation or none.
	    {0, 0, 0, "All real numbers"},
	    {0, 0, 5, "No solution"},
	    {0, 0, -32768, "No solution"},
	    {0, 2, -4, "One solution: 2.00      "},
	    {0, 5, 0, "One solution: 0.00      "},
	    {0, -5, 0, "One solution: -0.00     "},
	    {0, -1, -32768, "One solution: -32768.00 "},
	    // c = 0 and b != 0: the root 0 and -b/a.
	    {2, 4, 0, "X1=0.00      , X2=-2.00     "},
	    {-3, 1, 0, "X1=0.00      , X2=0.33      "},
	    // Two roots, the one with +sqrt first, unsorted.
	    {1, -3, 2, "X1=2.00       X2=1.00      "},
	    {1, 5, 6, "X1=-2.00      X2=-3.00     "},
	    {3, 7, -1, "X1=0.14       X2=-2.47     "},
	    {1, 0, -32768, "X1=181.02     X2=-181.02   "},
	    {32767, 32767, -32768, "X1=0.62       X2=-1.62     "},
	    // A double root, b = 0 included, with the sign of a zero root.
	    {1, 2, 1, "X=-1.00     "},
	    {1, 0, 0, "X=0.00      "},
	    {-1, 0, 0, "X=-0.00     "},
	    {-32768, 0, 0, "X=-0.00     "},
	    // A negative discriminant.
	    {1, 0, 1, "No solution"},
	    {-32768, -32768, -32768, "No solution"},
	    // Values that once wrapped around in 16 bits: 4ac, -c, -b and 2a.
	    {100, 0, 100, "No solution"},
	    {0, 3, -32768, "One solution: 10922.67  "},
	    {1, -32768, 0, "X1=0.00      , X2=32768.00  "},
	    {1, -32768, 32767, "X1=32767.00   X2=1.00      "},
	    {-32768, 0, 1, "X1=-0.01      X2=0.01      "},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(testing::Message() << c.a << ", " << c.b << ", " << c.c);
		EXPECT_EQ(equ_solv(c.a, c.b, c.c), c.expected);
	}
}

// Every message that EquSolv prints; each number is a group.
const std::string number = R"((-?[0-9]+\.[0-9][0-9] *))";
const std::regex equ_solv_message{"All real numbers|No solution|One solution: " + number +
                                  "|X1=" + number + ", X2=" + number + "|X1=" + number +
                                  " X2=" + number + "|X=" + number};

void expect_equ_solv_message(std::int16_t a, std::int16_t b, std::int16_t c)
{
	const std::string text = equ_solv(a, b, c);
	std::smatch m;
	ASSERT_TRUE(std::regex_match(text, m, equ_solv_message))
	    << a << ", " << b << ", " << c << ": " << text;
	// Each number fills a field of at least ten characters.
	for (std::size_t i = 1; i < m.size(); ++i) {
		if (m[i].matched) {
			ASSERT_GE(m[i].length(), 10) << a << ", " << b << ", " << c << ": " << text;
		}
	}
}

TEST(EquSolv, PrintsAMessageForEveryExtremeAndRandomCoefficient)
{
	const std::int16_t extremes[] = {-32768, -32767, -256, -2, -1, 0, 1, 2, 255, 32766, 32767};
	for (auto a : extremes)
		for (auto b : extremes)
			for (auto c : extremes)
				expect_equ_solv_message(a, b, c);

	std::mt19937 random(20261222);
	std::uniform_int_distribution<int> coefficient(-32768, 32767);
	for (int i = 0; i < 20000; ++i)
		expect_equ_solv_message(static_cast<std::int16_t>(coefficient(random)),
		                        static_cast<std::int16_t>(coefficient(random)),
		                        static_cast<std::int16_t>(coefficient(random)));
}

TEST(AreaFind, Cases)
{
	const struct {
		const char* name;
		double a, b, c;
		std::string expected;
	} cases[] = {
	    {"3-4-5", 3, 4, 5, "6.00      "},
	    {"equilateral", 2, 2, 2, "1.73      "},
	    {"fractional sides", 0.5, 0.5, 0.5, "0.11      "},
	    {"large area", 30000, 40000, 50000, "600000000.00"},
	    {"degenerate", 1, 1, 2, "0.00      "},
	    {"all sides zero", 0, 0, 0, "0.00      "},
	    {"negative zeros", -0.0, -0.0, -0.0, "0.00      "},
	    {"no triangle", 1, 1, 3, no_triangle},
	    {"no triangle, long side first", 3, 1, 1, no_triangle},
	    {"negative side a", -1, 3, 3, no_triangle},
	    {"negative side b", 3, -1, 3, no_triangle},
	    {"negative side c", 3, 3, -1, no_triangle},
	    {"all sides negative", -3, -4, -5, no_triangle},
	    // A side that is not a finite number once printed "nan".
	    {"NaN side", nan, 1, 1, no_triangle},
	    {"NaN sides", nan, nan, nan, no_triangle},
	    {"infinite side", inf, 1, 1, no_triangle},
	    {"infinite sides", inf, inf, inf, no_triangle},
	    {"negative infinite side", 1, 1, -inf, no_triangle},
	    // Degenerate triangles whose product once met infinity times zero.
	    {"degenerate with huge sides", 1e200, 1e200, tiniest, "0.00      "},
	    {"degenerate with huge sides, tiny first", tiniest, 1e200, 1e200, "0.00      "},
	    // Found by fuzzing: the short side is lost in rounding, P - b is 0
	    // and P - a times P overflows.
	    {"degenerate by rounding, product overflows", 0x1.f6f6f8a916f6fp+631,
	     0x1.f6f6f6f6f6f6fp+759, 0x1.f6f6f6f6f6f6fp+759, "0.00      "},
	    // Degenerate triangles whose only zero factor is P - b or P - c.
	    {"degenerate at P - b", 1e200, 2e200, 1e200, "0.00      "},
	    {"degenerate at P - c", 1e200, 1e200, 2e200, "0.00      "},
	    // A needle loses its short side in the half-perimeter, at every
	    // scale, as the formula rounds it.
	    {"needle", 1.2e16, 1.2e16, 1, "0.00      "},
	    {"needle scaled up", std::ldexp(1.2e16, 900), std::ldexp(1.2e16, 900),
	     std::ldexp(1.0, 900), "0.00      "},
	    // Negative sides that rounding once hid in the half-perimeter, in
	    // each place.
	    {"negative side a lost in the sum", -1e-17, 1, 1, no_triangle},
	    {"negative side b lost in the sum", 1, -1e-17, 1, no_triangle},
	    {"negative side c lost in the sum", 1, 1, -1e-17, no_triangle},
	    {"negative subnormal side a", -tiniest, 0, 0, no_triangle},
	    {"negative subnormal side b", 0, -tiniest, 0, no_triangle},
	    {"negative subnormal side c", 0, 0, -tiniest, no_triangle},
	    {"negative side, the others overflow", 1e308, 1e308, -1e308, no_triangle},
	    // Sums that overflow once passed every test and printed "inf".
	    {"no triangle, the sum overflows", 1.7e308, 1e308, 1e300, no_triangle},
	    {"degenerate, the sum overflows", 0, 1e308, 1e308, "0.00      "},
	    // Where x87 arithmetic keeps intermediates, their wider range
	    // once changed the digits of an area near the largest double.
	    {"area near the largest double", 0x1.7dddf6b095ff1p+511, 0x1.7dddf6b095ff1p+511,
	     0x1.7dddf6b095ff1p+511,
	     "43301270189221946062277232939304771247986421546989174705526009096308560950036196"
	     "25929553871356289087596278720595177231848233041134699313510121079536080406363155"
	     "46134742905130651848384500084576387625643954135924937725517424644356406008779502"
	     "19892887932668185910040948312533030868924000829105872635082984914944.00"},
	    // An area too large for a double.
	    {"overflowing area", 1e200, 1e200, 1e200, "inf       "},
	    {"overflowing perimeter", 1e308, 1e308, 1e308, "inf       "},
	    {"tiny sides", tiniest, tiniest, tiniest, "0.00      "},
	    // Sides on which nothing overflows, and which scaled to the range
	    // of overflowing ones would print otherwise: the scaled sides
	    // are for an overflow alone.
	    {"one subnormal side", 0, 0, tiniest, no_triangle},
	    {"tiny equilateral", 2e-232, 2e-232, 2e-232, "0.00      "},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(area_find(c.a, c.b, c.c), c.expected);
	}
}

// Areas beyond the reach of the product under the root, which once
// printed "inf"; they are printed in full, with hundreds of digits.
TEST(AreaFind, HugeAreasThatADoubleHolds)
{
	const struct {
		const char* name;
		double a, b, c;
		double area;
	} cases[] = {
	    {"equilateral", 1e100, 1e100, 1e100, 4.330127018922193e199},
	    {"3-4-5", 3e100, 4e100, 5e100, 6e200},
	    {"largest area below 2^1024", 0x1p+512, 0x1p+512, 0x1p+512 * std::sqrt(2.0), 0x1p+1023},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		const std::string text = area_find(c.a, c.b, c.c);
		ASSERT_TRUE(std::regex_match(text, std::regex{R"([0-9]+\.[0-9][0-9])"})) << text;
		EXPECT_NEAR(std::strtod(text.c_str(), nullptr) / c.area, 1.0, 1e-12);
	}
}

// Scaling every side by 2^k is exact, so it scales the area by exactly 4^k,
// as long as the area stays finite, whether the half-perimeter or the
// product under the root overflows or not. Sides that make no triangle
// make none at any scale.
TEST(AreaFind, ScalingTheSidesByAPowerOfTwoScalesTheAreaExactly)
{
	std::mt19937_64 random(20261222);
	std::uniform_real_distribution<double> side(0.5, 1000.0);
	for (int i = 0; i < 100; ++i) {
		const double a = side(random), b = side(random), c = side(random);
		// Nothing overflows in the formula on sides this small.
		const double P = (a + b + c) / 2.0;
		const bool is_triangle = !(P - a < 0 || P - b < 0 || P - c < 0);
		const double area =
		    is_triangle ? std::sqrt(((P - a) * P) * (P - b) * (P - c)) : 0.0;
		for (int k = 0; k < 1000 && std::isfinite(std::ldexp(area, 2 * k)); ++k) {
			SCOPED_TRACE(testing::Message()
			             << a << ", " << b << ", " << c << " times 2^" << k);
			char expected[400];
			std::snprintf(expected, sizeof expected, "%-10.2f",
			              std::ldexp(area, 2 * k));
			ASSERT_EQ(area_find(std::ldexp(a, k), std::ldexp(b, k), std::ldexp(c, k)),
			          is_triangle ? expected : no_triangle);
		}
	}
}

TEST(AreaFind, PrintsAnAreaOrTheErrorForExtremeAndRandomSides)
{
	const std::regex message{R"(Error! No such triangular!\n|[0-9]+\.[0-9][0-9] *|inf +)"};
	const double extremes[] = {-inf, -1e308, -1, -tiniest, -0.0,  0.0,   tiniest, 1e-300, 0.5,
	                           1,    2,      3,  1e150,    1e200, 1e308, inf,     nan};
	for (double a : extremes)
		for (double b : extremes)
			for (double c : extremes) {
				const std::string text = area_find(a, b, c);
				ASSERT_TRUE(std::regex_match(text, message))
				    << a << ", " << b << ", " << c << ": " << text;
			}

	// Random bit patterns reach every class of double: NaNs, infinities,
	// subnormals and all magnitudes.
	std::mt19937_64 random(20261222);
	const auto any_double = [&random] {
		const std::uint64_t bits = random();
		double d = 0;
		std::memcpy(&d, &bits, sizeof d);
		return d;
	};
	for (int i = 0; i < 20000; ++i) {
		const double a = any_double(), b = any_double(), c = any_double();
		const std::string text = area_find(a, b, c);
		ASSERT_TRUE(std::regex_match(text, message))
		    << a << ", " << b << ", " << c << ": " << text;
	}
}

TEST(SwapArgs, ExchangesTheValues)
{
	std::int16_t x = -32768;
	std::int16_t y = 32767;
	arith::SwapArgs(&x, &y);
	EXPECT_EQ(x, 32767);
	EXPECT_EQ(y, -32768);
	arith::SwapArgs(&x, &x);
	EXPECT_EQ(x, 32767);
}

TEST(Sort, Cases)
{
	const struct {
		std::int16_t a, b, c;
		const char* numbers;
	} cases[] = {
	    {1, 2, 3, "1, 2, 3"},
	    {1, 3, 2, "1, 2, 3"},
	    {2, 1, 3, "1, 2, 3"},
	    {2, 3, 1, "1, 2, 3"},
	    {3, 1, 2, "1, 2, 3"},
	    {3, 2, 1, "1, 2, 3"},
	    {2, 2, 1, "1, 2, 2"},
	    {1, 2, 2, "1, 2, 2"},
	    {2, 1, 2, "1, 2, 2"},
	    {2, 1, 1, "1, 1, 2"},
	    {7, 7, 7, "7, 7, 7"},
	    {0, -1, 1, "-1, 0, 1"},
	    {32767, -32768, 0, "-32768, 0, 32767"},
	    {-32768, 32767, -32768, "-32768, -32768, 32767"},
	    {-3, -2, -1, "-3, -2, -1"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(testing::Message() << c.a << ", " << c.b << ", " << c.c);
		EXPECT_EQ(sort(c.a, c.b, c.c), c.numbers + greeting);
	}
}

TEST(Sort, LeavesTheCallersValuesAlone)
{
	const std::int16_t a = 3, b = 1, c = 2;
	std::int16_t x = a, y = b, z = c;
	sort(x, y, z);
	EXPECT_EQ(x, a);
	EXPECT_EQ(y, b);
	EXPECT_EQ(z, c);
}

} // namespace

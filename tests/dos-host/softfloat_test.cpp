// The DOS target's software doubles and 64-bit division, compared bit for
// bit with what an x86-64 processor computes. The reference is the SSE2
// instructions themselves, issued through inline assembly so that neither
// the operand order nor the rounding is left to the compiler; the file
// only builds there.

#if defined(__x86_64__)

#include "dos/int64.h"
#include "dos/softfloat.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using std::int32_t;
using std::int64_t;
using std::uint32_t;
using std::uint64_t;

double real(uint64_t a)
{
	return std::bit_cast<double>(a);
}

uint64_t bits(double x)
{
	return std::bit_cast<uint64_t>(x);
}

std::string hex(uint64_t a)
{
	char text[24];
	std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(a));
	return text;
}

// The hardware's results. For a two-operand instruction the destination
// register holds the first operand, which decides which NaN comes back.
uint64_t hardware_add(uint64_t a, uint64_t b)
{
	double x = real(a);
	const double y = real(b);
	asm("addsd %1, %0" : "+x"(x) : "x"(y));
	return bits(x);
}

uint64_t hardware_sub(uint64_t a, uint64_t b)
{
	double x = real(a);
	const double y = real(b);
	asm("subsd %1, %0" : "+x"(x) : "x"(y));
	return bits(x);
}

uint64_t hardware_mul(uint64_t a, uint64_t b)
{
	double x = real(a);
	const double y = real(b);
	asm("mulsd %1, %0" : "+x"(x) : "x"(y));
	return bits(x);
}

uint64_t hardware_div(uint64_t a, uint64_t b)
{
	double x = real(a);
	const double y = real(b);
	asm("divsd %1, %0" : "+x"(x) : "x"(y));
	return bits(x);
}

uint64_t hardware_sqrt(uint64_t a)
{
	double x = real(a);
	asm("sqrtsd %0, %0" : "+x"(x));
	return bits(x);
}

int32_t hardware_to_i32(uint64_t a)
{
	int32_t result = 0;
	asm("cvttsd2si %1, %0" : "=r"(result) : "x"(real(a)));
	return result;
}

int64_t hardware_to_i64(uint64_t a)
{
	int64_t result = 0;
	asm("cvttsd2si %1, %0" : "=r"(result) : "x"(real(a)));
	return result;
}

uint64_t hardware_from_i32(int32_t value)
{
	double result = 0;
	asm("cvtsi2sdl %1, %0" : "+x"(result) : "r"(value));
	return bits(result);
}

uint64_t hardware_from_i64(int64_t value)
{
	double result = 0;
	asm("cvtsi2sdq %1, %0" : "+x"(result) : "r"(value));
	return bits(result);
}

// SSE2 converts only signed integers. Halving a large unsigned value, with
// the bit shifted out kept as a sticky bit, leaves the rounding of the
// one conversion unchanged, and the doubling after it is exact.
uint64_t hardware_from_u64(uint64_t value)
{
	if ((value >> 63) == 0) {
		return hardware_from_i64(static_cast<int64_t>(value));
	}
	const uint64_t half = hardware_from_i64(static_cast<int64_t>((value >> 1) | (value & 1)));
	return hardware_add(half, half);
}

uint64_t hardware_from_f32(uint32_t a)
{
	double result = 0;
	asm("cvtss2sd %1, %0" : "+x"(result) : "x"(std::bit_cast<float>(a)));
	return bits(result);
}

uint32_t hardware_to_f32(uint64_t a)
{
	float result = 0;
	asm("cvtsd2ss %1, %0" : "+x"(result) : "x"(real(a)));
	return std::bit_cast<uint32_t>(result);
}

::testing::AssertionResult same_bits(uint64_t actual, uint64_t expected)
{
	if (actual == expected) {
		return ::testing::AssertionSuccess();
	}
	return ::testing::AssertionFailure()
	       << "got " << hex(actual) << ", expected " << hex(expected);
}

constexpr uint64_t sign = uint64_t{1} << 63;

// Operands at every boundary the arithmetic has: zeros, the subnormal
// range and its ends, the normal range's ends, the integers where the
// conversions change, exact powers and halfway points, infinities, and
// quiet and signalling NaNs with and without payload. Each appears with
// both signs.
std::vector<uint64_t> edge_operands()
{
	const uint64_t magnitudes[] = {
	    0x0000000000000000, // zero
	    0x0000000000000001, // smallest subnormal
	    0x0000000000000002, 0x0000000000000003,
	    0x0008000000000000, // half the smallest normal
	    0x000FFFFFFFFFFFFF, // largest subnormal
	    0x0010000000000000, // smallest normal
	    0x0010000000000001, 0x001FFFFFFFFFFFFF,
	    0x0018000000000000, // 1.5 times the smallest normal
	    0x0020000000000000,
	    0x1E50000000000000, // 2^-538
	    0x1E60000000000000, // 2^-537
	    0x1FF0000000000000, 0x2000000000000000,
	    0x3C90000000000000, // 2^-54
	    0x3CA0000000000000, // 2^-53, half an ulp of 1
	    0x3CA0000000000001,
	    0x3CB0000000000000, // 2^-52, an ulp of 1
	    0x3FB999999999999A, // 0.1
	    0x3FD5555555555555, // 1/3
	    0x3FE0000000000000, // 0.5
	    0x3FEFFFFFFFFFFFFF, // below 1
	    0x3FF0000000000000, // 1
	    0x3FF0000000000001, // 1 + ulp
	    0x3FF0000000000002,
	    0x3FF6A09E667F3BCD, // about the square root of 2
	    0x3FF8000000000000, // 1.5
	    0x3FFFFFFFFFFFFFFF, // below 2
	    0x4000000000000000, // 2
	    0x4008000000000000, // 3
	    0x41DFFFFFFFC00000, // 2^31 - 1
	    0x41DFFFFFFFE00000, // 2^31 - 0.5
	    0x41E0000000000000, // 2^31
	    0x41E0000000100000, // 2^31 + 0.5
	    0x41E0000000200000, // 2^31 + 1
	    0x41EFFFFFFFE00000, // 2^32 - 1
	    0x41F0000000000000, // 2^32
	    0x4330000000000000, // 2^52
	    0x4340000000000000, // 2^53
	    0x4340000000000001, // 2^53 + 2
	    0x43DFFFFFFFFFFFFF, // below 2^63
	    0x43E0000000000000, // 2^63
	    0x43EFFFFFFFFFFFFF, // below 2^64
	    0x43F0000000000000, // 2^64
	    0x5FE0000000000000, // 2^511
	    0x5FEFFFFFFFFFFFFF,
	    0x5FF0000000000000, // 2^512
	    0x7C80000000000000, // 2^969, a quarter ulp of the largest double
	    0x7C90000000000000, // 2^970, half an ulp of the largest double
	    0x7CA0000000000000, // 2^971, an ulp of the largest double
	    0x7FD0000000000000,
	    0x7FE0000000000000, // 2^1023
	    0x7FEFFFFFFFFFFFFE,
	    0x7FEFFFFFFFFFFFFF, // largest double
	    0x7FF0000000000000, // infinity
	    0x7FF8000000000000, // the quiet NaN
	    0x7FF8000000000123, // a quiet NaN with payload
	    0x7FFFFFFFFFFFFFFF,
	    0x7FF0000000000001, // signalling NaNs
	    0x7FF4000000000000, 0x7FF7FFFFFFFFFFFF,
	};
	std::vector<uint64_t> operands;
	for (const uint64_t magnitude : magnitudes) {
		operands.push_back(magnitude);
		operands.push_back(magnitude | sign);
	}
	return operands;
}

// Random operands of several shapes, from one fixed seed so that a run
// repeats. Plain random patterns mostly have middling exponents and dense
// fractions; the structured shapes reach the ends of the range and put
// long runs of equal bits where rounding decides.
class Operands
{
public:
	uint64_t pattern() { return engine(); }

	// A fraction of random bits, or of long runs of ones or zeros, so that
	// sums and products land exactly on or next to halfway points.
	uint64_t fraction()
	{
		const uint64_t mask = (uint64_t{1} << 52) - 1;
		const int shape = static_cast<int>(engine() % 4);
		const int run = static_cast<int>(engine() % 53);
		switch (shape) {
		case 0:
			return engine() & mask;
		case 1:
			return (mask << run) & mask;
		case 2:
			return mask >> run;
		default:
			return ((mask << run) ^ (engine() & 0xF)) & mask;
		}
	}

	// A biased exponent, drawn often from the ends of the range.
	int exponent()
	{
		switch (engine() % 4) {
		case 0:
			return static_cast<int>(engine() % 2047);
		case 1:
			return static_cast<int>(engine() % 64);
		case 2:
			return 2046 - static_cast<int>(engine() % 64);
		default:
			return 1023 - 32 + static_cast<int>(engine() % 64);
		}
	}

	uint64_t with_exponent(int exponent)
	{
		if (exponent < 0) {
			exponent = 0;
		}
		if (exponent > 2046) {
			exponent = 2046;
		}
		const uint64_t negative = (engine() & 1) != 0 ? sign : 0;
		return negative | (static_cast<uint64_t>(exponent) << 52) | fraction();
	}

	uint64_t shaped() { return with_exponent(exponent()); }

	// A small signed offset, mostly within a few binades and sometimes
	// as far as the significand's width.
	int offset()
	{
		const int reach = (engine() & 3) != 0 ? 3 : 60;
		return static_cast<int>(engine() % static_cast<uint64_t>(2 * reach + 1)) - reach;
	}

	std::mt19937_64 engine{20240614};
};

using Binary = uint64_t (*)(uint64_t, uint64_t);

void expect_edge_pairs(Binary soft, Binary hardware)
{
	const std::vector<uint64_t> operands = edge_operands();
	for (const uint64_t a : operands) {
		for (const uint64_t b : operands) {
			ASSERT_TRUE(same_bits(soft(a, b), hardware(a, b)))
			    << "a = " << hex(a) << ", b = " << hex(b);
		}
	}
}

constexpr int random_rounds = 1 << 18;

// Random patterns, random shaped values, and pairs whose result's binade
// is chosen by target(first operand's exponent, offset): for sums that is
// the first operand's own binade, for products and quotients the ends of
// the range, so that cancellation, overflow and underflow all occur.
template <typename Pair>
void expect_random(Binary soft, Binary hardware, Pair second_exponent)
{
	Operands operands;
	for (int round = 0; round < random_rounds; ++round) {
		const uint64_t pairs[][2] = {
		    {operands.pattern(), operands.pattern()},
		    {operands.shaped(), operands.shaped()},
		};
		const uint64_t a = operands.shaped();
		const int exponent_a = static_cast<int>((a >> 52) & 0x7FF);
		const uint64_t b = operands.with_exponent(second_exponent(exponent_a, operands));
		for (const auto& pair : pairs) {
			ASSERT_TRUE(same_bits(soft(pair[0], pair[1]), hardware(pair[0], pair[1])))
			    << "a = " << hex(pair[0]) << ", b = " << hex(pair[1]);
		}
		ASSERT_TRUE(same_bits(soft(a, b), hardware(a, b)))
		    << "a = " << hex(a) << ", b = " << hex(b);
		ASSERT_TRUE(same_bits(soft(b, a), hardware(b, a)))
		    << "a = " << hex(b) << ", b = " << hex(a);
	}
}

// The biased exponent that a product or quotient with the first operand
// needs to land near the subnormal range or near overflow.
int toward_ends(int exponent_a, Operands& operands, bool quotient)
{
	const int target =
	    (operands.engine() & 1) != 0 ? 1 + operands.offset() : 2046 + operands.offset();
	return quotient ? exponent_a - target + 1023 : target - exponent_a + 1023;
}

struct Case {
	const char* what;
	uint64_t a, b;
	uint64_t expected;
};

// Results worked out by hand, which pin both the software and the
// hardware reference to IEEE arithmetic.
void expect_cases(Binary soft, Binary hardware, const std::vector<Case>& cases)
{
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_TRUE(same_bits(soft(c.a, c.b), c.expected));
		EXPECT_TRUE(same_bits(hardware(c.a, c.b), c.expected));
	}
}

constexpr uint64_t one = 0x3FF0000000000000;
constexpr uint64_t infinity = 0x7FF0000000000000;
constexpr uint64_t largest = 0x7FEFFFFFFFFFFFFF;
constexpr uint64_t default_nan = 0xFFF8000000000000;

TEST(SoftAdd, KnownResults)
{
	expect_cases(
	    dos::f64_add, hardware_add,
	    {
	        {"1 + 1", one, one, 0x4000000000000000},
	        {"a tie rounds down to the even 1", one, 0x3CA0000000000000, one},
	        {"a tie rounds up to the even 1 + 2 ulp", 0x3FF0000000000001, 0x3CA0000000000000,
	         0x3FF0000000000002},
	        {"just above a tie rounds up", one, 0x3CA0000000000001, 0x3FF0000000000001},
	        {"half an ulp above the largest double overflows", largest, 0x7C90000000000000,
	         infinity},
	        {"a quarter ulp above it does not", largest, 0x7C80000000000000, largest},
	        {"x + -x is +0", one, one | sign, 0},
	        {"-0 + -0 is -0", sign, sign, sign},
	        {"-0 + +0 is +0", sign, 0, 0},
	        {"subnormals add exactly", 0x000FFFFFFFFFFFFF, 1, 0x0010000000000000},
	        {"inf - inf is the default NaN", infinity, infinity | sign, default_nan},
	        {"the first NaN wins", 0xFFF8000000000001, 0x7FF8000000000002, 0xFFF8000000000001},
	        {"a signalling NaN comes back quiet", one, 0x7FF0000000000001, 0x7FF8000000000001},
	    });
}

TEST(SoftAdd, EdgePairs)
{
	expect_edge_pairs(dos::f64_add, hardware_add);
}

TEST(SoftAdd, RandomOperands)
{
	expect_random(dos::f64_add, hardware_add, [](int exponent_a, Operands& operands) {
		return exponent_a + operands.offset();
	});
}

TEST(SoftSub, KnownResults)
{
	expect_cases(
	    dos::f64_sub, hardware_sub,
	    {
	        {"x - x is +0", one, one, 0},
	        {"-0 - +0 is -0", sign, 0, sign},
	        {"the smallest normal less the largest subnormal", 0x0010000000000000,
	         0x000FFFFFFFFFFFFF, 1},
	        {"inf - inf is the default NaN", infinity, infinity, default_nan},
	        {"a NaN subtrahend keeps its sign", one, 0x7FF8000000000005, 0x7FF8000000000005},
	    });
}

TEST(SoftSub, EdgePairs)
{
	expect_edge_pairs(dos::f64_sub, hardware_sub);
}

TEST(SoftSub, RandomOperands)
{
	expect_random(dos::f64_sub, hardware_sub, [](int exponent_a, Operands& operands) {
		return exponent_a + operands.offset();
	});
}

TEST(SoftMul, KnownResults)
{
	expect_cases(
	    dos::f64_mul, hardware_mul,
	    {
	        {"3 * 1/3", 0x4008000000000000, 0x3FD5555555555555, one},
	        {"2^-537 * 2^-538 is a tie that rounds to 0", 0x1E60000000000000,
	         0x1E50000000000000, 0},
	        {"1.5 * 2^-1074 is a tie that rounds to 2^-1073", 0x3FF8000000000000, 1, 2},
	        {"the largest double times 1 + ulp overflows", largest, 0x3FF0000000000001,
	         infinity},
	        {"0 * inf is the default NaN", 0, infinity, default_nan},
	        {"-0 * 3 is -0", sign, 0x4008000000000000, sign},
	    });
}

TEST(SoftMul, EdgePairs)
{
	expect_edge_pairs(dos::f64_mul, hardware_mul);
}

TEST(SoftMul, RandomOperands)
{
	expect_random(dos::f64_mul, hardware_mul, [](int exponent_a, Operands& operands) {
		return toward_ends(exponent_a, operands, false);
	});
}

TEST(SoftDiv, KnownResults)
{
	expect_cases(
	    dos::f64_div, hardware_div,
	    {
	        {"1 / 3", one, 0x4008000000000000, 0x3FD5555555555555},
	        {"the smallest subnormal halved is a tie to 0", 1, 0x4000000000000000, 0},
	        {"three smallest subnormals halved tie to two", 3, 0x4000000000000000, 2},
	        {"the largest double over a half overflows", largest, 0x3FE0000000000000, infinity},
	        {"0 / 0 is the default NaN", 0, 0, default_nan},
	        {"inf / inf is the default NaN", infinity, infinity | sign, default_nan},
	        {"1 / -0 is -inf", one, sign, infinity | sign},
	        {"-1 / inf is -0", one | sign, infinity, sign},
	    });
}

TEST(SoftDiv, EdgePairs)
{
	expect_edge_pairs(dos::f64_div, hardware_div);
}

TEST(SoftDiv, RandomOperands)
{
	expect_random(dos::f64_div, hardware_div, [](int exponent_a, Operands& operands) {
		return toward_ends(exponent_a, operands, true);
	});
}

TEST(SoftSqrt, KnownResults)
{
	const struct {
		const char* what;
		uint64_t a;
		uint64_t expected;
	} cases[] = {
	    {"the root of 4", 0x4010000000000000, 0x4000000000000000},
	    {"the root of 2", 0x4000000000000000, 0x3FF6A09E667F3BCD},
	    {"the root of the smallest subnormal", 1, 0x1E60000000000000},
	    {"the root of -0 is -0", sign, sign},
	    {"the root of -1 is the default NaN", one | sign, default_nan},
	    {"the root of -inf is the default NaN", infinity | sign, default_nan},
	    {"the root of inf", infinity, infinity},
	    {"a signalling NaN comes back quiet", 0xFFF0000000000001, 0xFFF8000000000001},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_TRUE(same_bits(dos::f64_sqrt(c.a), c.expected));
		EXPECT_TRUE(same_bits(hardware_sqrt(c.a), c.expected));
	}
}

TEST(SoftSqrt, EdgesAndRandomOperands)
{
	for (const uint64_t a : edge_operands()) {
		ASSERT_TRUE(same_bits(dos::f64_sqrt(a), hardware_sqrt(a))) << "a = " << hex(a);
	}
	Operands operands;
	for (int round = 0; round < 4 * random_rounds; ++round) {
		const uint64_t a =
		    (round & 1) != 0 ? operands.pattern() : operands.shaped() & ~sign;
		ASSERT_TRUE(same_bits(dos::f64_sqrt(a), hardware_sqrt(a))) << "a = " << hex(a);
		// Squares of short significands have exact roots, and their
		// neighbours lie closest to halfway between two doubles.
		const uint64_t root = (operands.shaped() & ~sign) & ~((uint64_t{1} << 27) - 1);
		const uint64_t square = hardware_mul(root, root);
		for (const uint64_t near : {square - 1, square, square + 1}) {
			ASSERT_TRUE(same_bits(dos::f64_sqrt(near), hardware_sqrt(near)))
			    << "a = " << hex(near);
		}
	}
}

// The hardware's order of two doubles, in f64_compare's terms.
int hardware_order(uint64_t a, uint64_t b)
{
	const double x = real(a);
	const double y = real(b);
	if (x < y) {
		return -1;
	}
	if (x > y) {
		return 1;
	}
	return x == y ? 0 : 2;
}

void expect_same_order(uint64_t a, uint64_t b)
{
	const int order = hardware_order(a, b);
	ASSERT_EQ(dos::f64_compare(a, b), order) << "a = " << hex(a) << ", b = " << hex(b);
	ASSERT_EQ(dos::f64_eq(a, b), order == 0) << "a = " << hex(a) << ", b = " << hex(b);
	ASSERT_EQ(dos::f64_lt(a, b), order == -1) << "a = " << hex(a) << ", b = " << hex(b);
	ASSERT_EQ(dos::f64_le(a, b), order == -1 || order == 0)
	    << "a = " << hex(a) << ", b = " << hex(b);
	ASSERT_EQ(dos::f64_unordered(a, b), order == 2) << "a = " << hex(a) << ", b = " << hex(b);
}

TEST(SoftCompare, EdgePairs)
{
	const std::vector<uint64_t> operands = edge_operands();
	for (const uint64_t a : operands) {
		for (const uint64_t b : operands) {
			expect_same_order(a, b);
		}
	}
}

TEST(SoftCompare, RandomOperands)
{
	Operands operands;
	for (int round = 0; round < random_rounds; ++round) {
		const uint64_t a = operands.shaped();
		// Neighbouring patterns differ by one ulp, which is where an
		// order on the wrong bits goes wrong first.
		expect_same_order(a, a + 1);
		expect_same_order(a, a ^ sign);
		expect_same_order(operands.pattern(), operands.pattern());
		expect_same_order(a, operands.shaped());
	}
}

TEST(SoftNeg, FlipsOnlyTheSign)
{
	for (const uint64_t a : edge_operands()) {
		double x = real(a);
		asm("xorpd %1, %0" : "+x"(x) : "x"(real(sign)));
		EXPECT_TRUE(same_bits(dos::f64_neg(a), bits(x))) << "a = " << hex(a);
	}
}

// Doubles around every boundary of the conversions to integers: the edge
// operands and their neighbours one ulp away.
std::vector<uint64_t> conversion_operands()
{
	std::vector<uint64_t> operands;
	for (const uint64_t a : edge_operands()) {
		operands.push_back(a);
		operands.push_back(a + 1);
		operands.push_back(a - 1);
	}
	return operands;
}

TEST(SoftConvert, ToSignedIntegers)
{
	for (const uint64_t a : conversion_operands()) {
		ASSERT_EQ(dos::f64_to_i32(a), hardware_to_i32(a)) << "a = " << hex(a);
		ASSERT_EQ(dos::f64_to_i64(a), hardware_to_i64(a)) << "a = " << hex(a);
	}
	Operands operands;
	for (int round = 0; round < random_rounds; ++round) {
		// Exponents from 1023 to 1023 + 64 cover every integer size.
		const uint64_t near =
		    operands.with_exponent(1023 - 2 + static_cast<int>(operands.engine() % 68));
		for (const uint64_t a : {operands.pattern(), near}) {
			ASSERT_EQ(dos::f64_to_i32(a), hardware_to_i32(a)) << "a = " << hex(a);
			ASSERT_EQ(dos::f64_to_i64(a), hardware_to_i64(a)) << "a = " << hex(a);
		}
	}
}

// The unsigned conversions have no SSE2 instruction. In range they must
// give the truncated value, which the signed conversion gives below 2^63
// and, after an exact subtraction of 2^63, above it; out of range they give
// the type's largest value.
uint64_t expected_u64(uint64_t a)
{
	const double x = real(a);
	if (!(x > -1.0 && x < 0x1p64)) {
		return ~uint64_t{0};
	}
	if (x < 0x1p63) {
		return static_cast<uint64_t>(hardware_to_i64(a));
	}
	return static_cast<uint64_t>(hardware_to_i64(hardware_sub(a, bits(0x1p63)))) | sign;
}

uint32_t expected_u32(uint64_t a)
{
	const double x = real(a);
	if (!(x > -1.0 && x < 0x1p32)) {
		return 0xFFFFFFFF;
	}
	return static_cast<uint32_t>(hardware_to_i64(a));
}

TEST(SoftConvert, ToUnsignedIntegers)
{
	const struct {
		const char* what;
		uint64_t a;
		uint32_t expected32;
		uint64_t expected64;
	} cases[] = {
	    {"-0", sign, 0, 0},
	    {"-0.5 truncates to 0", 0xBFE0000000000000, 0, 0},
	    {"-1 is out of range", 0xBFF0000000000000, 0xFFFFFFFF, ~uint64_t{0}},
	    {"2^32 - 1", 0x41EFFFFFFFE00000, 0xFFFFFFFF, 0xFFFFFFFF},
	    {"2^32", 0x41F0000000000000, 0xFFFFFFFF, uint64_t{1} << 32},
	    {"2^63", 0x43E0000000000000, 0xFFFFFFFF, sign},
	    {"below 2^64", 0x43EFFFFFFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFFFFF800},
	    {"2^64", 0x43F0000000000000, 0xFFFFFFFF, ~uint64_t{0}},
	    {"inf", infinity, 0xFFFFFFFF, ~uint64_t{0}},
	    {"NaN", 0x7FF8000000000000, 0xFFFFFFFF, ~uint64_t{0}},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(dos::f64_to_u32(c.a), c.expected32);
		EXPECT_EQ(dos::f64_to_u64(c.a), c.expected64);
	}
	for (const uint64_t a : conversion_operands()) {
		ASSERT_EQ(dos::f64_to_u32(a), expected_u32(a)) << "a = " << hex(a);
		ASSERT_EQ(dos::f64_to_u64(a), expected_u64(a)) << "a = " << hex(a);
	}
	Operands operands;
	for (int round = 0; round < random_rounds; ++round) {
		const uint64_t near =
		    operands.with_exponent(1023 - 2 + static_cast<int>(operands.engine() % 68));
		for (const uint64_t a : {operands.pattern(), near}) {
			ASSERT_EQ(dos::f64_to_u32(a), expected_u32(a)) << "a = " << hex(a);
			ASSERT_EQ(dos::f64_to_u64(a), expected_u64(a)) << "a = " << hex(a);
		}
	}
}

// Integers of every length, from a run of ones or a random pattern cut to
// a random number of bits.
uint64_t random_integer(Operands& operands)
{
	const int length = static_cast<int>(operands.engine() % 65);
	const uint64_t mask = length == 64 ? ~uint64_t{0} : (uint64_t{1} << length) - 1;
	const uint64_t pattern =
	    (operands.engine() & 1) != 0 ? operands.pattern() : (operands.fraction() << 12) | 0xFFF;
	return pattern & mask;
}

TEST(SoftConvert, FromIntegers)
{
	const uint64_t integers[] = {
	    0,
	    1,
	    2,
	    0x7FFFFFFF,
	    0x80000000,
	    0xFFFFFFFF,
	    uint64_t{1} << 53,
	    (uint64_t{1} << 53) + 1, // a tie that rounds down to even
	    (uint64_t{1} << 53) + 3, // a tie that rounds up to even
	    (uint64_t{1} << 54) + 2,
	    (uint64_t{1} << 54) + 6,
	    0x7FFFFFFFFFFFFDFF,
	    0x7FFFFFFFFFFFFE00,
	    0x7FFFFFFFFFFFFFFF,
	    sign,
	    sign + 1,
	    0xFFFFFFFFFFFFFBFF,
	    0xFFFFFFFFFFFFFC00, // rounds up to 2^64
	    0xFFFFFFFFFFFFFFFF,
	};
	Operands operands;
	std::vector<uint64_t> values(std::begin(integers), std::end(integers));
	for (int round = 0; round < random_rounds; ++round) {
		values.push_back(random_integer(operands));
	}
	for (const uint64_t value : values) {
		const auto signed64 = static_cast<int64_t>(value);
		const auto low = static_cast<uint32_t>(value);
		const auto signed32 = static_cast<int32_t>(low);
		ASSERT_TRUE(same_bits(dos::f64_from_u64(value), hardware_from_u64(value)))
		    << hex(value);
		ASSERT_TRUE(same_bits(dos::f64_from_i64(signed64), hardware_from_i64(signed64)))
		    << hex(value);
		ASSERT_TRUE(same_bits(dos::f64_from_u32(low), hardware_from_i64(low)))
		    << hex(value);
		ASSERT_TRUE(same_bits(dos::f64_from_i32(signed32), hardware_from_i32(signed32)))
		    << hex(value);
	}
}

TEST(SoftConvert, FloatToDouble)
{
	const uint32_t floats[] = {
	    0x00000000, 0x80000000, 0x00000001, 0x007FFFFF, 0x00800000, 0x3F800000, 0x7F7FFFFF,
	    0x7F800000, 0xFF800000, 0x7FC00000, 0xFFC00001, 0x7F800001, 0xFFA00000, 0x7FBFFFFF,
	};
	Operands operands;
	std::vector<uint32_t> values(std::begin(floats), std::end(floats));
	for (int round = 0; round < random_rounds; ++round) {
		values.push_back(static_cast<uint32_t>(operands.pattern()));
		// Subnormal floats and NaNs, the two shapes that need more
		// than moving fields.
		values.push_back(static_cast<uint32_t>(operands.pattern()) & 0x807FFFFF);
		values.push_back(static_cast<uint32_t>(operands.pattern()) | 0x7F800000);
	}
	for (const uint32_t a : values) {
		ASSERT_TRUE(same_bits(dos::f64_from_f32(a), hardware_from_f32(a))) << hex(a);
	}
}

TEST(SoftConvert, DoubleToFloat)
{
	const uint64_t doubles[] = {
	    0x47EFFFFFE0000000, // the largest float
	    0x47EFFFFFEFFFFFFF, // just below the tie above it
	    0x47EFFFFFF0000000, // the tie above it, which overflows
	    0x36A0000000000000, // 2^-149, the smallest subnormal float
	    0x3690000000000000, // 2^-150, a tie that rounds to 0
	    0x3690000000000001, // just above it, which rounds up
	    0x36A8000000000000, // 1.5 * 2^-149, a tie to 2^-148
	    0x380FFFFFC0000000, // the largest subnormal float
	    0x380FFFFFE0000000, // a tie that rounds up to the smallest normal
	    0x3FF0000010000000, // a tie that rounds down to 1
	    0x3FF0000030000000, // a tie that rounds up to even
	    0x7FF0000000000001, // a signalling NaN whose payload is lost
	    0xFFF4000020000000,
	};
	std::vector<uint64_t> values(std::begin(doubles), std::end(doubles));
	for (const uint64_t a : conversion_operands()) {
		values.push_back(a);
	}
	Operands operands;
	for (int round = 0; round < random_rounds; ++round) {
		values.push_back(operands.pattern());
		// Exponents near the float's own ends.
		const int exponent = (operands.engine() & 1) != 0 ? 1023 - 126 - 26 : 1023 + 127;
		values.push_back(operands.with_exponent(exponent + operands.offset()));
	}
	for (const uint64_t a : values) {
		ASSERT_TRUE(same_bits(dos::f32_from_f64(a), hardware_to_f32(a))) << hex(a);
	}
}

TEST(Int64Divide, Unsigned)
{
	const uint64_t edges[] = {
	    0,
	    1,
	    2,
	    3,
	    0x7FFFFFFF,
	    0xFFFFFFFF,
	    uint64_t{1} << 32,
	    (uint64_t{1} << 32) + 1,
	    0x7FFFFFFFFFFFFFFF,
	    sign,
	    sign + 1,
	    0xFFFFFFFFFFFFFFFE,
	    0xFFFFFFFFFFFFFFFF,
	};
	std::vector<std::pair<uint64_t, uint64_t>> pairs;
	for (const uint64_t n : edges) {
		for (const uint64_t d : edges) {
			pairs.emplace_back(n, d);
		}
	}
	Operands operands;
	for (int round = 0; round < random_rounds; ++round) {
		pairs.emplace_back(random_integer(operands), random_integer(operands));
		pairs.emplace_back(operands.pattern(), random_integer(operands));
	}
	for (const auto& [n, d] : pairs) {
		if (d == 0) {
			continue;
		}
		const dos::U64Division result = dos::u64_divide(n, d);
		ASSERT_EQ(result.quotient, n / d) << hex(n) << " / " << hex(d);
		ASSERT_EQ(result.remainder, n % d) << hex(n) << " % " << hex(d);
	}
}

TEST(Int64Divide, Signed)
{
	constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
	constexpr int64_t highest = std::numeric_limits<int64_t>::max();
	const int64_t edges[] = {
	    0,
	    1,
	    -1,
	    2,
	    -2,
	    3,
	    -3,
	    0x7FFFFFFF,
	    -0x80000000LL,
	    0x100000000,
	    -0x100000001,
	    highest,
	    lowest + 1,
	    lowest,
	};
	std::vector<std::pair<int64_t, int64_t>> pairs;
	for (const int64_t n : edges) {
		for (const int64_t d : edges) {
			pairs.emplace_back(n, d);
		}
	}
	Operands operands;
	for (int round = 0; round < random_rounds; ++round) {
		pairs.emplace_back(
		    static_cast<int64_t>(random_integer(operands) | (operands.pattern() & sign)),
		    static_cast<int64_t>(random_integer(operands) | (operands.pattern() & sign)));
	}
	for (const auto& [n, d] : pairs) {
		// The language defines neither of these; they are checked below.
		if (d == 0 || (n == lowest && d == -1)) {
			continue;
		}
		const dos::I64Division result = dos::i64_divide(n, d);
		ASSERT_EQ(result.quotient, n / d) << n << " / " << d;
		ASSERT_EQ(result.remainder, n % d) << n << " % " << d;
	}
}

TEST(Int64Divide, UndefinedDivisionsReturn)
{
	const struct {
		uint64_t n;
		uint64_t quotient, remainder;
	} unsigned_cases[] = {
	    {0, ~uint64_t{0}, 0},
	    {12345, ~uint64_t{0}, 12345},
	    {~uint64_t{0}, ~uint64_t{0}, ~uint64_t{0}},
	};
	for (const auto& c : unsigned_cases) {
		SCOPED_TRACE(hex(c.n) + " / 0");
		const dos::U64Division result = dos::u64_divide(c.n, 0);
		EXPECT_EQ(result.quotient, c.quotient);
		EXPECT_EQ(result.remainder, c.remainder);
	}
	constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
	constexpr int64_t highest = std::numeric_limits<int64_t>::max();
	const struct {
		const char* what;
		int64_t n, d;
		int64_t quotient, remainder;
	} cases[] = {
	    {"the lowest value over -1", lowest, -1, lowest, 0},
	    {"a zero dividend over 0", 0, 0, -1, 0},
	    {"a positive dividend over 0", 7, 0, -1, 7},
	    {"the highest value over 0", highest, 0, -1, highest},
	    {"a negative dividend over 0", -7, 0, 1, -7},
	    {"the lowest value over 0", lowest, 0, 1, lowest},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		const dos::I64Division result = dos::i64_divide(c.n, c.d);
		EXPECT_EQ(result.quotient, c.quotient);
		EXPECT_EQ(result.remainder, c.remainder);
	}
}

} // namespace

#endif
